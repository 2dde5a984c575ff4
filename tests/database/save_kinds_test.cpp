// The five kinds of the save dialog: the bytes each writes, replacing an existing file (its old
// content kept in the dated copy) and a failed write, which is reported and keeps the old file.
#include "speichern_testhilfe.h"

#include "database/DatenbankSpeichern.h"
#include "database/DatenbankÖffnen.h"
#include "frame/Vorgaben.h"
#include "race/Vornamen.h"

#include <QLineEdit>

using namespace dbtest;

namespace {

// Fixture whose speichern queues the file dialog's answer (target path and kind 1 to 5) and runs
// DatenbankSpeichernUnter; any further question must be queued by the test itself.
class SpeicherartTest : public DatenbankFixture {
protected:
    // Saves through the dialog in the kind; true when written.
    bool speichern(const QString& name, int art) {
        dialoge->expectFileDialog(pfad(name), art);
        return DatenbankSpeichernUnter(f);
    }
};

} // namespace

// Kind 2 writes five semicolon-separated fields per row through cp's encoding, ";;;;" for an empty
// row, CRLF line ends, and no settings file beside the .csv.
TEST_F(SpeicherartTest, OldVersionWritesFiveFieldsWithSemicolons) {
    zeilen();
    ASSERT_TRUE(speichern(QStringLiteral("Alt"), 2));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Alt.csv")));
    EXPECT_EQ(lesen(QStringLiteral("Alt.csv")),
              cp(QStringLiteral("12;10/m;Meier, Hans;1980;SV Nord\r\n;;;;\r\n7;5/w;Müller, Jörg;1975;TV Süd\r\n")));
    // No closing line and no race settings file.
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Alt.csv")});
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Alt.csv gespeichert  "));
}

// A semicolon inside a cell becomes a comma, so "SV;Nord" is written "SV,Nord" and each line keeps
// exactly five fields.
TEST_F(SpeicherartTest, OldVersionKeepsItsFiveFieldsWhenACellHoldsASemicolon) {
    f.Grid1->AddRow(Meier);
    f.Grid1->setCell(1, Sp::namevorname, QStringLiteral("Meier; Hans"));
    f.Grid1->setCell(1, Sp::vereinort, QStringLiteral("SV;Nord"));
    ASSERT_TRUE(speichern(QStringLiteral("Alt"), 2));
    EXPECT_EQ(lesen(QStringLiteral("Alt.csv")), cp(QStringLiteral("12;10/m;Meier, Hans;1980;SV,Nord\r\n")));
}

// Kind 3 replaces the given extension with .xls ("Liste.txt" becomes "Liste.xls") and writes a
// UTF-8 XML spreadsheet: a caption row plus one row per grid row, and 20 column entries.
TEST_F(SpeicherartTest, ExcelFileIsTheSpreadsheetWithCaptions) {
    zeilen();
    ASSERT_TRUE(speichern(QStringLiteral("Liste.txt"), 3));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Liste.xls")));
    const QString xml = QString::fromUtf8(lesen(QStringLiteral("Liste.xls")));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"))) << xml.left(80).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"String\">Name, Vorname</Data>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"String\">Müller, Jörg</Data>")));
    // Header line and three rows, all 20 columns.
    EXPECT_EQ(xml.count(QStringLiteral("<Row>")), 4);
    EXPECT_EQ(xml.count(QStringLiteral("<Column ")), 20);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Liste.xls")});
}

// Kind 4 writes the grid file, which DataGrid::LoadFromFile reads back with the same row texts and
// row 3's colour.
TEST_F(SpeicherartTest, GridFileLoadsBackWithColumnsAndRows) {
    zeilen();
    f.Grid1->setForeColor(3, 255);
    ASSERT_TRUE(speichern(QStringLiteral("Lauf.csv"), 4));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Lauf.zvt")));
    EXPECT_TRUE(lesen(QStringLiteral("Lauf.zvt")).startsWith("#ZarventoGrid 1\r\n"));
    DataGrid zurück;
    ASSERT_TRUE(zurück.LoadFromFile(pfad(QStringLiteral("Lauf.zvt"))));
    EXPECT_TRUE(HatLäuferspalten(zurück));
    ASSERT_EQ(zurück.Rows(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(zurück.RowText(r), f.Grid1->RowText(r)) << r;
    EXPECT_EQ(zurück.ForeColor(3), 255);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Lauf.zvt")});
}

// Kind 5 turns "Vorgabe.2026" into "Vorgabe.ini", whose first line carries the base name, and
// writes the loaded first names to "Vorgabe.vorname" beside it.
TEST_F(SpeicherartTest, SettingsKindWritesTheSettingsAndTheFirstNamesBeside) {
    zeilen();
    schreiben(QStringLiteral("namen.txt"), "w;Eva;\r\nm;Hans;x\r\n");
    ASSERT_TRUE(VornamenLaden(f, pfad(QStringLiteral("namen.txt"))));
    f.txtNameLauf->setText(QStringLiteral("Stadtlauf Süd"));
    ASSERT_TRUE(speichern(QStringLiteral("Vorgabe.2026"), 5));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Vorgabe.ini")));
    const QByteArray ini = lesen(QStringLiteral("Vorgabe.ini"));
    EXPECT_TRUE(ini.startsWith("#Vorgaben Zarvento#aus#Vorgabe\r\n")) << ini.left(60).toStdString();
    EXPECT_TRUE(ini.contains(cp(QStringLiteral("Stadtlauf Süd"))));
    // The list as the first-name loader reads it: sorted, the remark column emptied.
    EXPECT_EQ(lesen(QStringLiteral("Vorgabe.vorname")), QByteArray("m;Hans;\r\nw;Eva;\r\n"));
    // The settings file can be read back as one.
    f.txtNameLauf->setText(QStringLiteral("anders"));
    // The race name was changed just before, so only reading the file back can restore "Stadtlauf
    // Süd".
    EXPECT_EQ(VorgabenLesen(f, pfad(QStringLiteral("Vorgabe.ini"))).status, VorgabenLeseergebnis::Gelesen);
    EXPECT_EQ(f.txtNameLauf->text(), QStringLiteral("Stadtlauf Süd"));
}

// With automatic saving off, each kind gets the file dialog and one overwrite Yes; the old bytes
// must reappear in a copy named from the old name, an underscore, the clock's date and time, and
// the extension again.
TEST_F(SpeicherartTest, ReplacingAnExistingFileKeepsItsDatedCopyInEveryKind) {
    zeilen();
    f.CheckAutomSpeichernDatenbank->setChecked(false);
    uhr.set(QDateTime(QDate(2026, 12, 13), QTime(20, 25, 48)));
    const struct {
        int art;
        const char* name;
        const char* kopie;
    } fälle[] = {{1, "A.csv", "A.csv_13.12.2026_20.25.48.csv"},
                 {2, "B.csv", "B.csv_13.12.2026_20.25.48.csv"},
                 {3, "C.xls", "C.xls_13.12.2026_20.25.48.xls"},
                 {4, "D.zvt", "D.zvt_13.12.2026_20.25.48.zvt"},
                 {5, "E.ini", "E.ini_13.12.2026_20.25.48.ini"}};
    for (const auto& fall : fälle) {
        const QString name = QString::fromUtf8(fall.name);
        schreiben(name, "alt\r\n");
        // Cleared per case so the call and pending counts below cover this kind alone.
        dialoge->clear();
        // One question only: the dialog's; the writer does not ask again.
        dialoge->expectFileDialog(pfad(name), fall.art).expectMsgBox(MsgAnswer::Yes);
        EXPECT_TRUE(DatenbankSpeichernUnter(f)) << fall.art;
        EXPECT_EQ(dialoge->calls().size(), 2) << fall.art;
        EXPECT_EQ(dialoge->pending(), 0) << fall.art;
        EXPECT_EQ(lesen(QString::fromUtf8(fall.kopie)), QByteArray("alt\r\n")) << fall.art;
        EXPECT_NE(lesen(name), QByteArray("alt\r\n")) << fall.art;
        EXPECT_FALSE(lesen(name).isEmpty()) << fall.art;
    }
}

// The hook fails every write to the target; the third dialog call is the error message, shared by
// kinds 1 to 3, while kinds 4 and 5 each have their own text.
TEST_F(SpeicherartTest, AFailedWriteIsReportedInEveryKindAndTheOldFileStays) {
    zeilen();
    uhr.set(QDateTime(QDate(2026, 12, 13), QTime(20, 25, 48)));
    const struct {
        int art;
        const char* name;
        const char* meldung;
    } fälle[] = {{1, "A.csv", "Die Datenbank konnte nicht gespeichert werden"},
                 {2, "B.csv", "Die Datenbank konnte nicht gespeichert werden"},
                 {3, "C.xls", "Die Datenbank konnte nicht gespeichert werden"},
                 {4, "D.zvt", "Während des Speicherns ist ein Fehler aufgetreten!"},
                 {5, "E.ini", "Die Einstellungen konnten nicht gespeichert werden!"}};
    for (const auto& fall : fälle) {
        const QString name = QString::fromUtf8(fall.name);
        const QString ziel = pfad(name);
        schreiben(name, "alt\r\n");
        // Reset per case to check that a failed save leaves the current database name as it was.
        G().DatenbankDatei = pfad(QStringLiteral("vorher.csv"));
        textfile::setWriteFailureHook([ziel](const QString& p) { return p == ziel; });
        dialoge->clear();
        dialoge->expectFileDialog(ziel, fall.art).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        EXPECT_FALSE(DatenbankSpeichernUnter(f)) << fall.art;
        ASSERT_EQ(dialoge->calls().size(), 3) << fall.art;
        EXPECT_TRUE(dialoge->calls().at(2).prompt.startsWith(QString::fromUtf8(fall.meldung)))
            << dialoge->calls().at(2).prompt.toStdString();
        EXPECT_EQ(lesen(name), QByteArray("alt\r\n")) << fall.art;
        EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei ") + name + QStringLiteral(" nicht gespeichert  ")) << fall.art;
        // A failed save is no save: the current file is the one of before.
        EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("vorher.csv"))) << fall.art;
    }
    // A failed kind 1 save leaves no settings file A.ini beside its target.
    EXPECT_FALSE(vorhanden(QStringLiteral("A.ini")));
}

// "ordner" is a plain file, so "ordner/Lauf" cannot be created: each kind shows one message and no
// overwrite question, and "ordner" keeps its bytes.
TEST_F(SpeicherartTest, ATargetWhoseFolderIsAFileIsReportedInEveryKind) {
    zeilen();
    schreiben(QStringLiteral("ordner"), "eine Datei");
    for (int art = 1; art <= 5; ++art) {
        dialoge->clear();
        dialoge->expectFileDialog(pfad(QStringLiteral("ordner/Lauf")), art).expectMsgBox(MsgAnswer::OK);
        EXPECT_FALSE(DatenbankSpeichernUnter(f)) << art;
        EXPECT_EQ(dialoge->calls().size(), 2) << art;
        EXPECT_EQ(dialoge->pending(), 0) << art;
        EXPECT_TRUE(f.Statusfeld(2).endsWith(QStringLiteral(" nicht gespeichert  "))) << art;
    }
    EXPECT_EQ(lesen(QStringLiteral("ordner")), QByteArray("eine Datei"));
}
