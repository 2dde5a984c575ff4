/*
 * Checks the database save in two parts. The first part covers the file-kind helpers: filter text,
 * base name, extension and dated-copy names. The second part drives DatenbankSpeichernUnter and
 * DatenbankDateiSchreiben on a form whose grid holds Meier, an empty row and Müller. Each fixture
 * test scripts the file dialog and message boxes in the order the code opens them. It then
 * compares the written bytes, the recorded dialog calls, the global file state and the status
 * field. The expected file comes from erwarteteDatei, so a change to the row or closing-line
 * format fails most save tests at once.
 */
#include "frame/StartFixture.h"

#include "database/DatenbankSpeichern.h"
#include "frame/FormZarvento.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QFileInfo>

using namespace starttest;

namespace {

// Twenty keys, as many as the tab-separated fields of each row below (19 tabs), so every field
// lands in a column. For example, field 2 "12" falls under startnummer and field 12 "10" under
// nurstrecke.
const QStringList Spalten{
    "checkdruck", "platz",      "startnummer", "strecke", "namevorname", "jahr",      "vereinort",
    "zeit",       "ak",         "platzmw",     "fehler",  "platztotal",  "nurstrecke", "gedruckt",
    "walker",     "name_bike",  "name_run",    "bike_time", "run_time",  "end_time"};

// Meier is plain ASCII, so its UTF-8 bytes equal its single-byte file form. Müller holds ü and ö,
// which is why erwarteteDatei encodes it as Latin-1 rather than UTF-8.
const QString Meier = QStringLiteral(
    "Falsch\t\t12\t10/m\tMeier, Hans\t1980\tSV Nord\t0:45:12\tM40\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t");
const QString Müller = QStringLiteral(
    "Wahr\t1\t7\t5/w\tMüller, Jörg\t1975\tTV Süd\t0:25:30,5\tW45\t1\t\t3\t5\tWahr\tFalsch\t\t\t\t\t");

class SpeichernTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        // Key and caption are the same text, and the columns are added in the order of Spalten.
        for (const QString& k : Spalten)
            f.Grid1->AddColumn(k, k);
    }
    // The empty middle row is saved as well, as 20 empty fields.
    void zeilen() {
        f.Grid1->AddRow(Meier);
        f.Grid1->AddRow(QString());
        f.Grid1->AddRow(Müller);
    }
    // Bytes of a saved kind-1 file: each row ends in CRLF and the empty row becomes 19 tabs. A
    // closing line then names the race settings file by base name, so basis "Stadtlauf" gives
    // "#Stadtlauf.ini#\r\n".
    QByteArray erwarteteDatei(const QByteArray& basis) const {
        return Meier.toUtf8() + "\r\n" + QByteArray(19, '\t') + "\r\n"
               + QString(Müller).toLatin1() + "\r\n#" + basis + ".ini#\r\n";
    }

    FormZarvento f;
};

} // namespace

// Five kinds, numbered from 1 in filter order. Index 0 and index 6 lie outside and give no
// extension.
TEST(DatenbankDateien, FilterNamesAndExtensions) {
    EXPECT_EQ(DatenbankSpeichernFilter(),
              QStringLiteral("CSV-Läuferdatei (*.csv)|*.csv|CSV-alte Version (*.csv)|*.csv|Excel-Datei (*.xls)|*.xls|"
                             "Zarvento (*.zvt)|*.zvt|Voreinstellung Zarvento/Vornamen (*.ini)|*.ini|"));
    EXPECT_EQ(DatenbankDateiartName(4), QStringLiteral("Zarvento (*.zvt)"));
    EXPECT_EQ(DatenbankDateiartEndung(0), QString());
    EXPECT_EQ(DatenbankDateiartEndung(6), QString());
}

// The base name is the file name without its folder, cut at the first dot and trimmed of spaces.
// So "Stadtlauf.2019.csv" gives "Stadtlauf", and a dot in a folder name is ignored.
TEST(DatenbankDateien, BaseName) {
    const struct {
        const char* pfad;
        const char* basis;
    } fälle[] = {{"/daten/Lauf/Stadtlauf.2019.csv", "Stadtlauf"},
                 {"/daten/Lauf/Stadtlauf.csv", "Stadtlauf"},
                 {"/daten/Lauf.2019/Stadtlauf", "Stadtlauf"},
                 {"/daten/ Stadt lauf .csv", "Stadt lauf"},
                 {"Stadtlauf.csv", "Stadtlauf"}};
    for (const auto& fall : fälle)
        EXPECT_EQ(DatenbankBasisname(QString::fromUtf8(fall.pfad)), QString::fromUtf8(fall.basis)) << fall.pfad;
}

// A missing or different extension is replaced by the kind's, while a matching one is kept in any
// case ("CSV"). Only the last extension counts (".2019.csv" with kind 5 gives ".2019.ini"), and
// kind 7 leaves the path unchanged.
TEST(DatenbankDateien, ExtensionFitsTheKind) {
    const struct {
        const char* pfad;
        int art;
        const char* ergebnis;
    } fälle[] = {{"/d/Stadtlauf", 1, "/d/Stadtlauf.csv"},
                 {"/d/Stadtlauf.txt", 3, "/d/Stadtlauf.xls"},
                 {"/d/Stadtlauf.CSV", 1, "/d/Stadtlauf.CSV"},
                 {"/d/Stadtlauf.csv", 4, "/d/Stadtlauf.zvt"},
                 {"/d/Lauf.2019/Stadtlauf", 2, "/d/Lauf.2019/Stadtlauf.csv"},
                 {"/d/Stadtlauf.2019.csv", 5, "/d/Stadtlauf.2019.ini"},
                 {"/d/Stadtlauf.txt", 7, "/d/Stadtlauf.txt"}};
    for (const auto& fall : fälle)
        EXPECT_EQ(DatenbankPfadMitEndung(QString::fromUtf8(fall.pfad), fall.art), QString::fromUtf8(fall.ergebnis))
            << fall.pfad << " " << fall.art;
}

// The stamp reads day.month.year_hour.minute.second. It is appended with a leading underscore and
// ".csv" to the whole file name, its own ".csv" included.
TEST(DatenbankDateien, DatedCopyNameHasAFixedFormatAndNeverReplacesACopy) {
    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/Stadtlauf.csv");
    const QDateTime zeit(QDate(2026, 12, 13), QTime(20, 25, 48));
    EXPECT_EQ(SicherungsZeitstempelText(zeit), QStringLiteral("13.12.2026_20.25.48"));
    const QString erste = DatierteKopieName(datei, zeit);
    EXPECT_EQ(erste, datei + QStringLiteral("_13.12.2026_20.25.48.csv"));
    // Creating the first name on disk makes the next call choose the "_2" name instead.
    QFile(erste).open(QIODevice::WriteOnly);
    EXPECT_EQ(DatierteKopieName(datei, zeit), datei + QStringLiteral("_13.12.2026_20.25.48_2.csv"));
}

// The dotted name shows that the closing line and the race file beside it use the base name up to
// the first dot, not the full file name.
TEST_F(SpeichernTest, KindOneWritesRowsClosingLineAndRaceFileBeside) {
    zeilen();
    const QString datei = pfad(QStringLiteral("Stadtlauf.2019.csv"));
    dialoge->expectFileDialog(datei, 1);
    EXPECT_TRUE(DatenbankSpeichernUnter(f));

    // One dialog call only: a file that does not exist yet brings no overwrite question.
    ASSERT_EQ(dialoge->calls().size(), 1);
    const auto& anfrage = dialoge->calls().first().file;
    EXPECT_TRUE(anfrage.save);
    EXPECT_EQ(anfrage.title, QStringLiteral("Datenbank speichern"));
    EXPECT_EQ(anfrage.filter, DatenbankSpeichernFilter());
    EXPECT_EQ(anfrage.filterIndex, 1);

    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.2019.csv")), erwarteteDatei("Stadtlauf"));
    EXPECT_TRUE(lesen(QStringLiteral("Stadtlauf.ini")).startsWith("#Vorgaben Zarvento#aus#Stadtlauf\r\n"));
    EXPECT_EQ(G().DatenbankDatei, datei);
    // The chosen kind stays in the dialog, where later quick saves read it.
    EXPECT_EQ(f.CommonDialogDatei.FilterIndex, 1);
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Stadtlauf.2019.csv gespeichert  "));
    // No first-name list goes with a database.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.vorname"), QStringLiteral("Vorname.txt")}, QDir::Files),
              QStringList());
}

TEST_F(SpeichernTest, TypedNameWithoutExtensionGetsCsv) {
    zeilen();
    dialoge->expectFileDialog(pfad(QStringLiteral("Stadtlauf")), 1);
    EXPECT_TRUE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Stadtlauf.csv")));
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv")), erwarteteDatei("Stadtlauf"));
}

TEST_F(SpeichernTest, OverwritingKeepsTheOldContentInADatedCopy) {
    zeilen();
    // Without automatic saving the writer would ask too; the dialog's answer stands for both.
    f.CheckAutomSpeichernDatenbank->setChecked(false);
    // The fixed clock fixes the dated copy's name.
    uhr.set(QDateTime(QDate(2026, 12, 13), QTime(20, 25, 48)));
    schreiben(QStringLiteral("Stadtlauf.csv"), "alt\r\n");
    const QString datei = pfad(QStringLiteral("Stadtlauf.csv"));
    dialoge->expectFileDialog(datei, 1).expectMsgBox(MsgAnswer::Yes);
    EXPECT_TRUE(DatenbankSpeichernUnter(f));

    // Two calls only: the writer does not repeat the question the dialog already asked.
    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_EQ(dialoge->calls().at(1).prompt, QStringLiteral("Datei ") + datei + QStringLiteral(" schon vorhanden! Überschreiben?"));
    EXPECT_EQ(dialoge->calls().at(1).style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv_13.12.2026_20.25.48.csv")), QByteArray("alt\r\n"));
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv")), erwarteteDatei("Stadtlauf"));
    EXPECT_EQ(G().SicherungsZeitstempel, QStringLiteral("13.12.2026_20.25.48"));

    // A second save in the same second keeps the first copy.
    dialoge->expectFileDialog(datei, 1).expectMsgBox(MsgAnswer::Yes);
    // Same second: the first copy stays untouched, and the content of the previous save goes into
    // the "_2" copy.
    EXPECT_TRUE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv_13.12.2026_20.25.48.csv")), QByteArray("alt\r\n"));
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv_13.12.2026_20.25.48_2.csv")), erwarteteDatei("Stadtlauf"));
}

TEST_F(SpeichernTest, DecliningOrCancellingWritesNothingAndRestoresTheState) {
    zeilen();
    G().DatenbankDatei = QStringLiteral("/vorher/alt.csv");
    // Index 3 differs from the dialog's 1, so the checks below prove the index was put back.
    f.CommonDialogDatei.FilterIndex = 3;
    schreiben(QStringLiteral("Stadtlauf.csv"), "alt\r\n");
    dialoge->expectFileDialog(pfad(QStringLiteral("Stadtlauf.csv")), 1).expectMsgBox(MsgAnswer::No);
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv")), QByteArray("alt\r\n"));
    // A No answer leaves no dated copy behind.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("Stadtlauf.csv")});
    EXPECT_EQ(G().DatenbankDatei, QStringLiteral("/vorher/alt.csv"));
    EXPECT_EQ(f.CommonDialogDatei.FilterIndex, 3);

    dialoge->expectFileCancel();
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(G().DatenbankDatei, QStringLiteral("/vorher/alt.csv"));
    EXPECT_EQ(f.CommonDialogDatei.FilterIndex, 3);
}

TEST_F(SpeichernTest, TheLoadedFileIsProtectedUnlessAllowed) {
    zeilen();
    const QString geladen = pfad(QStringLiteral("Geladen.csv"));
    schreiben(QStringLiteral("Geladen.csv"), "geladen\r\n");
    G().GewählteDatei = geladen;

    // Choosing the loaded file brings a warning and reopens the dialog; the third scripted answer
    // cancels that second dialog.
    dialoge->expectFileDialog(geladen, 1).expectMsgBox(MsgAnswer::OK).expectFileCancel();
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    ASSERT_EQ(dialoge->calls().size(), 3);
    EXPECT_EQ(dialoge->calls().at(1).prompt,
              QStringLiteral("Datenbankdatei kann nicht überschrieben werden, bitte wählen Sie eine andere Datei!"));
    EXPECT_EQ(dialoge->calls().at(1).style, MsgStyle::Exclamation);
    EXPECT_EQ(lesen(QStringLiteral("Geladen.csv")), QByteArray("geladen\r\n"));

    // Allowed: the loaded file is saved over (its dated copy kept); another file becomes the loaded one.
    f.CheckDateiGeladenÜberschreiben->setChecked(true);
    dialoge->clear();
    // Yes answers the overwrite question, since the loaded file exists.
    dialoge->expectFileDialog(geladen, 1).expectMsgBox(MsgAnswer::Yes);
    EXPECT_TRUE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(lesen(QStringLiteral("Geladen.csv")), erwarteteDatei("Geladen"));
    dialoge->expectFileDialog(pfad(QStringLiteral("Neu.csv")), 1);
    EXPECT_TRUE(DatenbankSpeichernUnter(f));
    // Saving to another file makes that file the loaded one.
    EXPECT_EQ(G().GewählteDatei, pfad(QStringLiteral("Neu.csv")));
}

TEST_F(SpeichernTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    zeilen();
    uhr.set(QDateTime(QDate(2026, 12, 13), QTime(20, 25, 48)));
    schreiben(QStringLiteral("Stadtlauf.csv"), "alt\r\n");
    const QString datei = pfad(QStringLiteral("Stadtlauf.csv"));
    // Only writes to exactly this path fail; the dated copy, under another name, is still written.
    textfile::setWriteFailureHook([datei](const QString& p) { return p == datei; });
    // Yes to overwriting, then OK to the failure report.
    dialoge->expectFileDialog(datei, 1).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    ASSERT_EQ(dialoge->calls().size(), 3);
    EXPECT_TRUE(dialoge->calls().at(2).prompt.startsWith(QStringLiteral("Die Datenbank konnte nicht gespeichert werden")));
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv")), QByteArray("alt\r\n"));
    // The dated copy is made before the write that fails.
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf.csv_13.12.2026_20.25.48.csv")), QByteArray("alt\r\n"));
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Stadtlauf.csv nicht gespeichert  "));
    // No race settings file follows a failed database write.
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("Stadtlauf.ini"))));
}

TEST_F(SpeichernTest, ATargetInsideAFileIsReported) {
    zeilen();
    // A regular file named "ordner" occupies the path the target needs as a folder.
    schreiben(QStringLiteral("ordner"), "eine Datei");
    dialoge->expectFileDialog(pfad(QStringLiteral("ordner/Lauf.csv")), 1).expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(dialoge->calls().size(), 2);
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Lauf.csv nicht gespeichert  "));
}

TEST_F(SpeichernTest, EmptyGridOffersNothingUnlessClosingAsks) {
    // An empty grid returns false before any dialog opens.
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    EXPECT_TRUE(dialoge->calls().isEmpty());
    dialoge->expectFileDialog(pfad(QStringLiteral("Leer.csv")), 1);
    // The second argument lets an empty grid be saved; the file then holds only the closing line.
    EXPECT_TRUE(DatenbankSpeichernUnter(f, true));
    EXPECT_EQ(lesen(QStringLiteral("Leer.csv")), QByteArray("#Leer.ini#\r\n"));
}

TEST_F(SpeichernTest, TheWriterAsksBeforeReplacingUnlessAutomaticSavingIsOn) {
    zeilen();
    schreiben(QStringLiteral("Lauf.csv"), "alt\r\n");
    // No extension here: the writer adds the one for FilterIndex 1 and writes "Lauf.csv".
    G().DatenbankDatei = pfad(QStringLiteral("Lauf"));
    f.CommonDialogDatei.FilterIndex = 1;
    f.CheckAutomSpeichernDatenbank->setChecked(false);
    dialoge->expectMsgBox(MsgAnswer::No);
    EXPECT_FALSE(DatenbankDateiSchreiben(f));
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Sollen die Datei ") + pfad(QStringLiteral("Lauf.csv")) + QStringLiteral(" überschrieben werden?   "));
    EXPECT_EQ(lesen(QStringLiteral("Lauf.csv")), QByteArray("alt\r\n"));

    f.CheckAutomSpeichernDatenbank->setChecked(true);
    // With automatic saving on there is no question, so the call count stays at the single No from
    // above.
    EXPECT_TRUE(DatenbankDateiSchreiben(f));
    EXPECT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(lesen(QStringLiteral("Lauf.csv")), erwarteteDatei("Lauf"));
}
