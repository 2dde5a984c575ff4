// The closing line of a runner database: the writer names the race settings file beside the
// database so that the reader finds that very file again, whatever the database is called, and
// no runner line is ever taken for the closing line.
#include "LeseFixture.h"

#include "database/DatenbankSpeichern.h"
#include "database/Schlusszeile.h"
#include "frame/BusyScope.h"
#include "frame/FormZarventoCommandBar.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "race/StartnummernTimer.h"

#include <QCoreApplication>
#include <QTimer>

#include <QCheckBox>
#include <QFileInfo>

using namespace lesetest;

namespace {

// Rows in the reader's normal form for the fixture's age classes and reference year.
const QStringList Läufer{
    QStringLiteral("Falsch\t2\t205\t10/m\tBäcker, Jörg\t1986\tTSV Süd\t0:41:07\tM45\t1\t\t1\t10\tFalsch\tFalsch\t\t\t\t\t"),
    QStringLiteral("Wahr\t1\t12\t5/m\tMeier, Hans\t1980\tSV Nord\t0:25:30,5\tM50\t1\t\t1\t5\tWahr\tFalsch\t\t\t\t\t"),
    QStringLiteral("Falsch\t1\t17\t5/w\tMüller, Eva (Walker)\t12.05.1990\tSV Nord\t0:52:10\tW40\t1\t\t2\t5\tFalsch\tWahr\t\t\t\t\t"),
};

class Schlusszeilentest : public LeseFixture {
protected:
    // Saves the grid as a CSV-Läuferdatei (kind 1) without the dialog.
    bool speichern(const QString& name) {
        G().DatenbankDatei = pfad(name);
        f.CommonDialogDatei.FilterIndex = 1;
        return DatenbankDateiSchreiben(f, true);
    }
    void läuferAnlegen(const QStringList& zeilen) {
        f.Grid1->ClearRows(true);
        SpaltenAnlegen(*f.Grid1);
        for (const QString& z : zeilen)
            f.Grid1->AddRow(z);
    }
    QStringList sortiert(QStringList zeilen) const {
        zeilen.sort();
        return zeilen;
    }
};

} // namespace

TEST(Schlusszeile, TheWriterNamesOnlyWhatTheReaderFindsAgain) {
    const struct {
        const char* fall;
        const char* laufdatei;
        const char* zeile;  // empty: no line can name it
    } fälle[] = {
        {"schlicht", "Stadtlauf.ini", "#Stadtlauf.ini#"},
        {"Doppelpunkt", "Lauf 10:00.ini", "#Lauf 10:00.ini#"},
        {"Raute im Namen", "Lauf#1.ini", "#Lauf#1.ini#"},
        {"Umlaut der Codepage", "Köln.ini", "#Köln.ini#"},
        {"Zeichen außerhalb der Codepage", "Łódź.ini", ""},
        {"kein Name vor der Endung", ".ini", ""},
        {"Rückstrich", "a\\b.ini", ""},
        {"Steuerzeichen", "a\rb.ini", ""},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.fall);
        const QString laufdatei = QString::fromUtf8(fall.laufdatei);
        const QString zeile = SchlusszeileFür(laufdatei);
        EXPECT_EQ(zeile, QString::fromUtf8(fall.zeile));
        if (!zeile.isEmpty()) {
            EXPECT_TRUE(IstSchlusszeile(zeile));
            EXPECT_EQ(LaufdateiAusSchlusszeile(zeile), laufdatei);
            // Through the file's code page and back, the line still names the file.
            EXPECT_EQ(LaufdateiAusSchlusszeile(cp1252::decode(cp1252::encode(zeile))), laufdatei);
        }
    }
}

TEST(Schlusszeile, ARunnerLineIsNeverAClosingLine) {
    // Every runner line holds TABs between its cells, whatever its first and last cell hold.
    const QString läufer = QStringLiteral("#Falsch\t\t12\t10/m\tMeier, Hans\t1980\t\t\t\t\t\t\t\t\t\t\t\t\t\tEnde#");
    EXPECT_FALSE(IstSchlusszeile(läufer));
    EXPECT_EQ(LaufdateiAusSchlusszeile(läufer), QString());
    EXPECT_FALSE(IstSchlusszeile(QStringLiteral("#Stadtlauf.ini\t#")));
    EXPECT_TRUE(IstSchlusszeile(QStringLiteral("#Stadtlauf.ini#")));
}

TEST_F(Schlusszeilentest, EveryDatabaseNameFindsItsRaceFileAgain) {
    for (const char* name : {"Stadtlauf.csv", "Lauf 10:00.csv", "Lauf#1.csv", "Köln.2026.csv", "Lauf, Nord.csv"}) {
        SCOPED_TRACE(name);
        const QString datenbank = QString::fromUtf8(name);
        läuferAnlegen(Läufer);
        f.txtNameLauf->setText(QStringLiteral("Lauf aus ") + datenbank);
        ASSERT_TRUE(speichern(datenbank));
        EXPECT_TRUE(dialoge->calls().isEmpty());
        const QString basis = DatenbankBasisname(datenbank);
        EXPECT_TRUE(QFileInfo::exists(pfad(basis + QStringLiteral(".ini"))));
        EXPECT_TRUE(lesen(datenbank).endsWith(cp1252::encode(QLatin1Char('#') + basis + QStringLiteral(".ini#\r\n"))));

        f.txtNameLauf->setText(QStringLiteral("anderer Lauf"));
        ASSERT_TRUE(lies(pfad(datenbank)));
        EXPECT_EQ(f.txtNameLauf->text(), QStringLiteral("Lauf aus ") + datenbank);
        EXPECT_EQ(G().AktuelleLaufdatei, pfad(basis + QStringLiteral(".ini")));
        EXPECT_EQ(sortiert(zeilentexte()), sortiert(Läufer));
        EXPECT_TRUE(dialoge->calls().isEmpty());
        dialoge->clear();
    }
}

TEST_F(Schlusszeilentest, ARaceFileThatNoLineCanNameIsReportedWhenSaving) {
    läuferAnlegen(Läufer);
    f.txtNameLauf->setText(QStringLiteral("Lauf in Łódź"));
    dialoge->expectMsgBox(MsgAnswer::OK);
    ASSERT_TRUE(speichern(QStringLiteral("Łódź.csv")));
    ASSERT_EQ(dialoge->calls().size(), 1);
    const QString meldung = dialoge->lastCall().prompt;
    EXPECT_TRUE(meldung.contains(pfad(QStringLiteral("Łódź.ini")))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("nicht mitgeladen"))) << meldung.toStdString();
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    // The rows are saved whole and no line names another file; the settings lie beside.
    QByteArray erwartet;
    for (const QString& z : Läufer)
        erwartet += cp1252::encode(z) + "\r\n";
    EXPECT_EQ(lesen(QStringLiteral("Łódź.csv")), erwartet);
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("Łódź.ini"))));

    // A file "Lódz.ini" that a folded line would name is not loaded; the rows all are.
    f.txtNameLauf->setText(QStringLiteral("Lódz"));
    ASSERT_TRUE(lies(pfad(QStringLiteral("Łódź.csv"))));
    EXPECT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(f.txtNameLauf->text(), QStringLiteral("Lódz"));
    EXPECT_EQ(dialoge->calls().size(), 1);
}

TEST_F(Schlusszeilentest, RunnersWhoseLineStartsAndEndsWithHashSurviveSavingAndReading) {
    // Eleven runners; one of them came from a line with a trailing TAB, so that its first cell
    // begins with "#" and its last ends with "#".
    QStringList zeilen;
    for (int i = 1; i <= 10; ++i)
        zeilen << QStringLiteral("Falsch\t\t\t\tLäufer %1, Max\t1980\t\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t").arg(i, 2, 10, QLatin1Char('0'));
    zeilen << QStringLiteral("#Wahr\t\t\t\tRaute, Rita\t1975\t\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\tEnde#");
    läuferAnlegen(zeilen);
    ASSERT_TRUE(speichern(QStringLiteral("Raute.csv")));
    ASSERT_TRUE(lies(pfad(QStringLiteral("Raute.csv"))));
    EXPECT_EQ(f.Grid1->Rows(), 11);
    EXPECT_EQ(sortiert(zeilentexte()), sortiert(zeilen));

    // Saved again, the file still holds all eleven.
    ASSERT_TRUE(speichern(QStringLiteral("Raute.csv")));
    ASSERT_TRUE(lies(pfad(QStringLiteral("Raute.csv"))));
    EXPECT_EQ(f.Grid1->Rows(), 11);
}

// A database whose first saved row begins with "ÿþ" or "þÿ": in Windows-1252 the file would begin
// with the bytes of a UTF-16 byte-order mark, and the reader refuses such a file. Whatever a
// first cell holds, what was saved is read back, every row as it was.
TEST_F(Schlusszeilentest, AFirstCellThatBeginsAsAUtf16MarkIsReadBack) {
    for (const QString& anfang : {QStringLiteral("\u00FF\u00FE"), QStringLiteral("\u00FE\u00FFx")}) {
        SCOPED_TRACE(qPrintable(anfang));
        const QStringList zeilen{
            anfang + QStringLiteral("\t\t12\t10/m\tAdler, Anton\t1980\t\t\tM50\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t"),
            QStringLiteral("Falsch\t\t13\t10/w\tBerg, Berta\t1985\t\t\tW45\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t"),
        };
        läuferAnlegen(zeilen);
        ASSERT_TRUE(speichern(QStringLiteral("Marke.csv")));
        dialoge->clear();
        ASSERT_TRUE(lies(pfad(QStringLiteral("Marke.csv"))));
        EXPECT_EQ(sortiert(zeilentexte()), sortiert(zeilen));
    }
}

namespace {

// Every message box with whether a long operation of the window ran when it came.
class MeldungenMitVorgang : public Dialogs {
public:
    explicit MeldungenMitVorgang(const FormZarvento& f) : f_(f) {}
    int MsgBox(const QString& text, int style, const QString&) override {
        meldungen.append({text, OperationScope::running(f_)});
        return ScriptedDialogs::safeAnswer(style);
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    int MsgBoxWithCheck(const QString&, int style, const QString&, const QString&, bool&) override {
        return ScriptedDialogs::safeAnswer(style);
    }
    FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }

    QList<std::pair<QString, bool>> meldungen;

private:
    const FormZarvento& f_;
};

} // namespace

// The bib-range check that loading a race switches on comes when its timer ticks, whatever the
// program does then. A database being read lets events run between its rows: the check, with
// its boxes and the tab change that saves the settings, waits until the reading has ended.
TEST_F(Schlusszeilentest, TheBibRangeCheckWaitsUntilTheReadingHasEnded) {
    verbindeStartnummernTimer(f);
    // A bib range for race 4, which has no course: the check reports it.
    f.txtHauptlaufStrecke[4]->clear();
    f.txtHauptlaufFestVonStartnummer[4]->setText(QStringLiteral("900"));
    MeldungenMitVorgang meldungen(f);
    Dialogs* vorher = Dialogs::install(&meldungen);
    // The tick is due at once: the first turn of the event loop inside the reading would run it.
    f.TimerPrüfeSnLauf->setInterval(0);
    TimerPrüfeSnLaufEinschalten(f);
    const bool gelesen = liesBytes(QStringLiteral("lauf.csv"), cp1252::encode(Läufer.join(QStringLiteral("\r\n"))));
    const qsizetype währendDesLesens = meldungen.meldungen.size();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Dialogs::install(vorher);
    EXPECT_TRUE(gelesen);
    EXPECT_EQ(währendDesLesens, 0);
    qsizetype prüfungen = 0;
    for (const auto& [text, imVorgang] : meldungen.meldungen) {
        EXPECT_FALSE(imVorgang) << qPrintable(text);
        if (text.startsWith(QStringLiteral("Prüfe bitte Startnummer")))
            ++prüfungen;
    }
    EXPECT_GE(prüfungen, 1);
    EXPECT_FALSE(f.TimerPrüfeSnLauf->isActive());
}
