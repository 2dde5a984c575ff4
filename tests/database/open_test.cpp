// Opening through the dialog "Datenbank öffnen" (its four kinds) and "neu".
#include "speichern_testhilfe.h"

#include "database/DatenbankSpeichern.h"
#include "database/DatenbankÖffnen.h"
#include "database/Läuferanzahl.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Vorgaben.h"
#include "platform/grid/DataGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

using namespace dbtest;

namespace {

// Rows without bib and course: the reader finds nothing to remark on them.
const QByteArray Zwei = "Falsch\t\t\t\tAlt, Anna\t1970\tSV Ost\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t\r\n"
                        "Falsch\t\t\t\tBaum, Bert\t1980\tTV West\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t\r\n";

// Fixture for the open and new commands. It queues dialog answers and checks that a command left
// the grid and the program state as expected.
class ÖffnenTest : public DatenbankFixture {
protected:
    void SetUp() override {
        DatenbankFixture::SetUp();
        // A fixed reference year for every test.
        G().Bezugsjahr = 2031;
    }
    // Queues the file dialog's answer: a file in the test folder and the filter index. Tests pair
    // 1 with csv, 2 with ini, 3 with txt and 4 with zvt, the order of the open filter.
    void zuOrdnen(const QString& datei, int art) { dialoge->expectFileDialog(pfad(datei), art); }
    // Every control the open command disables is usable again.
    void bedienbar() {
        EXPECT_TRUE(f.Coolbar1->isEnabled());
        EXPECT_TRUE(f.Coolbar2->isEnabled());
        EXPECT_TRUE(f.sevFrame1->isEnabled());
        EXPECT_TRUE(f.sevTabStrip1->isEnabled());
        EXPECT_FALSE(f.BitteWartenSichtbar());
    }
    // The grid as the user left it, before the command.
    void geladeneDatenbank() {
        // zeilen leaves three rows, which several tests count later.
        zeilen();
        G().GewählteDatei = pfad(QStringLiteral("Vorher.csv"));
        G().DatenbankDatei = pfad(QStringLiteral("Vorher.csv"));
        G().DatenbankDirektSpeichern = true;
        G().ZeitenEingelesen = true;
    }
    // Checks the rows, all 20 columns, both file names and both flags against geladeneDatenbank.
    void unverändert(const QStringList& vorherZeilen) {
        EXPECT_EQ(zeilenTexte(), vorherZeilen);
        EXPECT_EQ(f.Grid1->Cols(), 20);
        EXPECT_EQ(G().GewählteDatei, pfad(QStringLiteral("Vorher.csv")));
        EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Vorher.csv")));
        EXPECT_TRUE(G().DatenbankDirektSpeichern);
        EXPECT_TRUE(G().ZeitenEingelesen);
    }
};

} // namespace

// With an empty grid, no save or close question comes before reading.
TEST_F(ÖffnenTest, AnEmptyGridReadsAtOnceAndTakesTheFileOver) {
    schreiben(QStringLiteral("Lauf.csv"), Zwei);
    // Quick entry and both flags are set so the open can be seen to reset them.
    f.CheckAutoHinzufuegen->setChecked(true);
    G().ZeitenEingelesen = true;
    G().DatenbankDirektSpeichern = true;
    zuOrdnen(QStringLiteral("Lauf.csv"), 1);
    DatenbankÖffnen(f);

    // The file dialog is the only dialog.
    ASSERT_EQ(dialoge->calls().size(), 1);
    const FileDialogRequest& anfrage = dialoge->calls().first().file;
    EXPECT_FALSE(anfrage.save);
    EXPECT_EQ(anfrage.title, QStringLiteral("Datenbank öffnen"));
    EXPECT_EQ(anfrage.filter, QStringLiteral("CSV-Läuferdatei (*.csv)|*.csv|Voreinstellung Zarvento (*.ini)|*.ini|"
                                             "Vornamen Zarvento (*.txt)|*.txt|Zarvento (*.zvt)|*.zvt|"));
    EXPECT_EQ(anfrage.filterIndex, 1);

    EXPECT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(f.Grid1->Cell(1, QStringLiteral("namevorname")), QStringLiteral("Alt, Anna"));
    EXPECT_EQ(G().GewählteDatei, pfad(QStringLiteral("Lauf.csv")));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Lauf.csv")));
    EXPECT_EQ(G().DialogDateiVorgabe, pfad(QStringLiteral("Lauf.csv")));
    // Opening clears direct saving and the read-times flag.
    EXPECT_FALSE(G().DatenbankDirektSpeichern);
    EXPECT_FALSE(G().ZeitenEingelesen);
    EXPECT_FALSE(f.CheckAutoHinzufuegen->isChecked());
    // Panel 2 names the loaded file, with two trailing blanks.
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Lauf.csv geladen  "));
    EXPECT_EQ(f.sevTabStrip1->currentIndex(), 0);
    bedienbar();
}

TEST_F(ÖffnenTest, NoToTheCloseQuestionKeepsEverything) {
    schreiben(QStringLiteral("Lauf.csv"), Zwei);
    geladeneDatenbank();
    const QStringList vorher = zeilenTexte();
    zuOrdnen(QStringLiteral("Lauf.csv"), 1);
    // Two No answers: to the offer to save first, and to closing.
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::No);
    DatenbankÖffnen(f);
    // The calls are the file dialog, the save offer and the close question.
    ASSERT_EQ(dialoge->calls().size(), 3);
    EXPECT_EQ(dialoge->calls().at(1).prompt,
              QStringLiteral("Soll die vorhandene Datenbank vor dem Löschen gesichert werden?   "));
    EXPECT_EQ(dialoge->calls().at(1).style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(dialoge->calls().at(2).prompt,
              QStringLiteral("Soll die aktuelle Datenbank wirklich geschlossen werden?   "));
    unverändert(vorher);
    // Declining to close leaves panel 2 with two blanks.
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("  "));
    bedienbar();
}

TEST_F(ÖffnenTest, YesToTheSaveOfferThenCancelStillAsksToCloseAndReads) {
    schreiben(QStringLiteral("Lauf.csv"), Zwei);
    geladeneDatenbank();
    G().Fehleranzahl = 4;
    G().AnzahlLäufer = 9;
    f.setStatusfeld(5, QStringLiteral("Zählung"));
    zuOrdnen(QStringLiteral("Lauf.csv"), 1);
    // Yes to saving, then the save dialog is cancelled. The close question still comes and gets
    // Yes.
    dialoge->expectMsgBox(MsgAnswer::Yes).expectFileCancel().expectMsgBox(MsgAnswer::Yes);
    DatenbankÖffnen(f);
    // Call 2 is the save dialog that was cancelled.
    EXPECT_EQ(dialoge->calls().at(2).title, QStringLiteral("Datenbank speichern"));
    // All queued answers were used, so no question was skipped.
    EXPECT_EQ(dialoge->pending(), 0);
    EXPECT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Lauf.csv")));
    // The runner count is reset by the open.
    EXPECT_EQ(G().AnzahlLäufer, 0);
    // The sort combo is back at "...".
    EXPECT_EQ(f.LaufSortierungNach->currentText(), QStringLiteral("..."));
    bedienbar();
}

TEST_F(ÖffnenTest, AMissingFileIsReportedAndChangesNothing) {
    geladeneDatenbank();
    const QStringList vorher = zeilenTexte();
    zuOrdnen(QStringLiteral("Fehlt.csv"), 1);
    // Only one message is queued: the missing file is reported before any save or close question.
    dialoge->expectMsgBox(MsgAnswer::OK);
    DatenbankÖffnen(f);
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Datei \"") + pfad(QStringLiteral("Fehlt.csv")) + QStringLiteral("\" nicht gefunden! Abbruch!   "));
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Critical);
    EXPECT_EQ(dialoge->lastCall().title, QStringLiteral("Datenbank öffnen"));
    unverändert(vorher);
    // The dialog's start path is cleared even though nothing was read.
    EXPECT_TRUE(G().DialogDateiVorgabe.isEmpty());
    bedienbar();
}

TEST_F(ÖffnenTest, CancelLeavesTheGridAndSwitchesQuickEntryOff) {
    geladeneDatenbank();
    const QStringList vorher = zeilenTexte();
    f.CheckAutoHinzufuegen->setChecked(true);
    G().DialogDateiVorgabe = pfad(QStringLiteral("Vorher.csv"));
    dialoge->expectFileCancel();
    DatenbankÖffnen(f);
    // The dialog opens at the stored start path, which the open then clears.
    EXPECT_EQ(dialoge->calls().first().file.initialDir, pfad(QStringLiteral("Vorher.csv")));
    EXPECT_TRUE(G().DialogDateiVorgabe.isEmpty());
    unverändert(vorher);
    EXPECT_FALSE(f.CheckAutoHinzufuegen->isChecked());
    // Panel 2 shows the current database again.
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Vorher.csv geladen  "));
    bedienbar();
}

TEST_F(ÖffnenTest, AFolderIsNoDatabaseFile) {
    geladeneDatenbank();
    const QStringList vorher = zeilenTexte();
    // A folder named like a database file is reported as not found.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Ordner.csv")));
    zuOrdnen(QStringLiteral("Ordner.csv"), 1);
    dialoge->expectMsgBox(MsgAnswer::OK);
    DatenbankÖffnen(f);
    EXPECT_TRUE(dialoge->lastCall().prompt.endsWith(QStringLiteral("\" nicht gefunden! Abbruch!   ")));
    unverändert(vorher);
    bedienbar();
}

TEST_F(ÖffnenTest, ADatabaseThatCannotBeReadLeavesTheGridAsItWas) {
    // A file that opens but fails on reading, even for root.
    const QString unlesbar = QStringLiteral("/proc/self/mem");
    // The test needs a path that is a file yet fails on reading.
    if (!QFileInfo(unlesbar).isFile())
        GTEST_SKIP() << "no file that fails on reading";
    geladeneDatenbank();
    f.ComboVereinsdaten[1]->addItem(QStringLiteral("SV Nord"));
    const QStringList vorher = zeilenTexte();
    dialoge->expectFileDialog(unlesbar, 1);
    // No to saving, Yes to closing, then OK to the read error.
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    DatenbankÖffnen(f);
    EXPECT_EQ(dialoge->pending(), 0);
    unverändert(vorher);
    // The club list keeps its one entry.
    EXPECT_EQ(f.ComboVereinsdaten[1]->count(), 1);
    bedienbar();
}

TEST_F(ÖffnenTest, GridFileReplacesTheGrid) {
    DataGrid quelle;
    SpaltenAnlegen(quelle);
    quelle.AddRow(Müller);
    // Row 1 gets a foreground colour, to show that colours come back from a grid file.
    quelle.setForeColor(1, 255);
    ASSERT_TRUE(quelle.SaveToFile(pfad(QStringLiteral("Lauf.zvt"))));
    geladeneDatenbank();
    f.ComboVereinsdaten[1]->addItem(QStringLiteral("Verein der alten Datenbank"));
    zuOrdnen(QStringLiteral("Lauf.zvt"), 4);
    // No to saving and Yes to closing. A grid file is read only after the close question.
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes);
    DatenbankÖffnen(f);
    EXPECT_EQ(zeilenTexte(), QStringList{Müller});
    EXPECT_EQ(f.Grid1->ForeColor(1), 255);
    EXPECT_TRUE(HatLäuferspalten(*f.Grid1));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Lauf.zvt")));
    // Both flags are cleared as with a csv file.
    EXPECT_FALSE(G().ZeitenEingelesen);
    EXPECT_FALSE(G().DatenbankDirektSpeichern);
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Lauf.zvt geladen  "));
    // The club lists are those of the loaded rows.
    ASSERT_EQ(f.ComboVereinsdaten[1]->count(), 1);
    EXPECT_EQ(f.ComboVereinsdaten[1]->itemText(0), QStringLiteral("TV Süd"));
    bedienbar();
}

TEST_F(ÖffnenTest, ACorruptOrForeignGridFileIsRefusedAndTheGridStays) {
    DataGrid fremd;
    // A grid file whose single column is not a runner column.
    fremd.AddColumn(QStringLiteral("a"), QStringLiteral("A"));
    fremd.AddRow(QStringLiteral("x"));
    ASSERT_TRUE(fremd.SaveToFile(pfad(QStringLiteral("Fremd.zvt"))));
    DataGrid gekürzt;
    SpaltenAnlegen(gekürzt);
    gekürzt.AddRow(Meier);
    ASSERT_TRUE(gekürzt.SaveToFile(pfad(QStringLiteral("Gekürzt.zvt"))));
    QByteArray halb = lesen(QStringLiteral("Gekürzt.zvt"));
    // Cuts the last third of a valid grid file.
    halb.chop(halb.size() / 3);
    schreiben(QStringLiteral("Gekürzt.zvt"), halb);
    QByteArray zufall;
    // Fixed byte noise, so the file is the same on every run.
    for (int i = 0; i < 4096; ++i) zufall.append(char((i * 7919 + 13) % 256));
    schreiben(QStringLiteral("Zufall.zvt"), zufall);

    for (const char* name : {"Fremd.zvt", "Gekürzt.zvt", "Zufall.zvt"}) {
        // Each file starts from fresh state: program state, runner columns and the three rows.
        ProgrammzustandZurücksetzen();
        f.Grid1->ClearRows(true);
        SpaltenAnlegen(*f.Grid1);
        geladeneDatenbank();
        const QStringList vorher = zeilenTexte();
        // Clears the dialog log, so lastCall is this file's message.
        dialoge->clear();
        zuOrdnen(QString::fromUtf8(name), 4);
        dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        DatenbankÖffnen(f);
        EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Während des Lesens der Daten ist ein Fehler aufgetreten."))
            << name;
        EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly) << name;
        unverändert(vorher);
        // The runner columns survive a refused file.
        EXPECT_TRUE(HatLäuferspalten(*f.Grid1)) << name;
        bedienbar();
    }
}

TEST_F(ÖffnenTest, SettingsFileIsReadAndTheProgramSettingsSaved) {
    const QString programmvorgaben = pfad(QStringLiteral("Zarvento.ini"));
    // The path where program settings are written.
    f.txtOptionen->setText(programmvorgaben);
    // Marks program settings as loaded.
    setProgrammvorgabenGeladen(f, true);
    f.txtNameLauf->setText(QStringLiteral("Alter Lauf"));
    geladeneDatenbank();
    QFile::copy(QStringLiteral(ZARVENTO_FIXTURES "/settings/vorgaben_beispiel.ini"), pfad(QStringLiteral("Rennen.ini")));
    // The race name the example settings file holds.
    const QString erwarteterName = QStringLiteral("34.Läuferfest am See");

    zuOrdnen(QStringLiteral("Rennen.ini"), 2);
    // One Yes, to overwriting the program settings file. A settings file asks no save or close
    // question.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    DatenbankÖffnen(f);
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Soll die vorhandene Datei \"") + programmvorgaben + QStringLiteral("\" überschrieben werden?   "));
    EXPECT_EQ(f.txtNameLauf->text(), erwarteterName);
    EXPECT_EQ(f.txtOptionen->text(), programmvorgaben);
    // The program settings file is written with its header.
    EXPECT_TRUE(lesen(QStringLiteral("Zarvento.ini")).startsWith("#Vorgaben Zarvento#aus#"));
    EXPECT_TRUE(f.TimerPrüfeSnLauf->isActive());
    // Reading settings does not touch the grid.
    EXPECT_EQ(f.Grid1->Rows(), 3);  // the grid keeps its rows
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Rennen.ini")));
    EXPECT_EQ(G().GewählteDatei, pfad(QStringLiteral("Rennen.ini")));
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Rennen.ini geladen  "));
    bedienbar();
}

TEST_F(ÖffnenTest, ARefusedSettingsFileIsNotTakenOver) {
    f.txtOptionen->setText(pfad(QStringLiteral("Zarvento.ini")));
    geladeneDatenbank();
    schreiben(QStringLiteral("Kaputt.ini"), "[Anderes Programm]\r\nx=1\r\n");
    zuOrdnen(QStringLiteral("Kaputt.ini"), 2);
    // Yes to a first question, then OK to the message that the file is damaged.
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    DatenbankÖffnen(f);
    EXPECT_TRUE(dialoge->lastCall().prompt.endsWith(QStringLiteral(" ist beschädigt!   ")));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Vorher.csv")));
    EXPECT_EQ(G().GewählteDatei, pfad(QStringLiteral("Vorher.csv")));
    // A refused file writes no program settings and starts no timer.
    EXPECT_FALSE(vorhanden(QStringLiteral("Zarvento.ini")));
    EXPECT_FALSE(f.TimerPrüfeSnLauf->isActive());
    bedienbar();
}

TEST_F(ÖffnenTest, FirstNameListReplacesTheProgramFoldersListAfterConfirmation) {
    schreiben(QStringLiteral("Vorname.txt"), "m;Alt;\r\n");
    // Hans has a third field.
    schreiben(QStringLiteral("namen.txt"), "w;Eva;\r\nm;Hans;Fehler\r\n");
    geladeneDatenbank();

    zuOrdnen(QStringLiteral("namen.txt"), 3);
    // No to overwriting the program folder's list leaves that file and the database name as they
    // were.
    dialoge->expectMsgBox(MsgAnswer::No);
    DatenbankÖffnen(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Soll die vorhandene Datei \"") + pfad(QStringLiteral("Vorname.txt"))
                                              + QStringLiteral("\" überschrieben werden?   "));
    EXPECT_EQ(lesen(QStringLiteral("Vorname.txt")), QByteArray("m;Alt;\r\n"));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Vorher.csv")));

    zuOrdnen(QStringLiteral("namen.txt"), 3);
    // With Yes the list is loaded and written back.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    DatenbankÖffnen(f);
    EXPECT_EQ(f.sevGridVN->Rows(), 2);
    // The m row comes first and Hans's third field is dropped.
    EXPECT_EQ(lesen(QStringLiteral("Vorname.txt")), QByteArray("m;Hans;\r\nw;Eva;\r\n"));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("namen.txt")));
    // The runner grid keeps its rows.
    EXPECT_EQ(f.Grid1->Rows(), 3);
    bedienbar();
}

TEST_F(ÖffnenTest, NewGivesTwentyColumnsNoRowsAndEmptyPanelsAndClubLists) {
    zeilen();
    f.ComboVereinsdaten[0]->addItems({QStringLiteral("SV Nord"), QStringLiteral("TV Süd")});
    f.ComboVereinsdaten[1]->addItems({QStringLiteral("SV Nord"), QStringLiteral("TV Süd")});
    // Panels 2, 4 and 5 get text, so clearing them can be seen.
    for (int feld : {2, 4, 5}) f.setStatusfeld(feld, QStringLiteral("alt"));
    G().DatenbankDatei = pfad(QStringLiteral("Vorher.csv"));
    G().AnzahlWalker = 3;

    // No to the delete question: nothing changes.
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::No);
    // No to the save offer and No to deleting: the grid and the club lists stay.
    DatenbankNeu(f);
    EXPECT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(f.ComboVereinsdaten[1]->count(), 2);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Soll die vorhandene Datenbank wirklich gelöscht werden?   "));

    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes);
    // No to saving and Yes to deleting: the grid is cleared to its 20 empty columns.
    DatenbankNeu(f);
    EXPECT_EQ(f.Grid1->Rows(), 0);
    EXPECT_EQ(f.Grid1->Cols(), 20);
    EXPECT_TRUE(HatLäuferspalten(*f.Grid1));
    for (int feld : {2, 4, 5}) EXPECT_EQ(f.Statusfeld(feld), QString()) << feld;
    EXPECT_EQ(f.ComboVereinsdaten[0]->count(), 0);
    EXPECT_EQ(f.ComboVereinsdaten[1]->count(), 0);
    EXPECT_EQ(G().AnzahlWalker, 0);
    EXPECT_FALSE(G().NurSpaltenAnlegen);
    // The stored database name is not changed by "neu".
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Vorher.csv")));

    // On an empty grid nothing is asked.
    dialoge->clear();
    DatenbankNeu(f);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_EQ(f.Grid1->Cols(), 20);
}

TEST_F(ÖffnenTest, TheLoadedDatabaseStaysProtectedWhenItsRaceFileWasLoadedWithIt) {
    // The database ends with a line naming its race file, Lauf.ini.
    schreiben(QStringLiteral("Lauf.csv"), Zwei + "#Lauf.ini#\r\n");
    f.txtOptionen->setText(pfad(QStringLiteral("Zarvento.ini")));
    f.txtNameLauf->setText(QStringLiteral("Lauf der Datenbank"));
    QString fehler;
    // Writes the race file with a race name, so loading the database can be seen to load it.
    ASSERT_TRUE(VorgabenSpeichern(f, pfad(QStringLiteral("Lauf.ini")), QStringLiteral("Lauf"), QString(), &fehler));
    // Changes the name, so only loading the race file can bring it back.
    f.txtNameLauf->setText(QStringLiteral("vorher"));
    zuOrdnen(QStringLiteral("Lauf.csv"), 1);
    DatenbankÖffnen(f);
    ASSERT_EQ(f.Grid1->Rows(), 2);
    ASSERT_EQ(f.txtNameLauf->text(), QStringLiteral("Lauf der Datenbank"));  // loaded with it
    // Overwriting the loaded file is not allowed.
    ASSERT_FALSE(f.CheckDateiGeladenÜberschreiben->isChecked());
    const QByteArray vorher = lesen(QStringLiteral("Lauf.csv"));
    const QStringList dateienVorher = dateien();

    // The loaded file, typed with or without its extension, is refused; then cancelled.
    const QString verweigert =
        QStringLiteral("Datenbankdatei kann nicht überschrieben werden, bitte wählen Sie eine andere Datei!");
    dialoge->clear();
    // The loaded path, with and without its extension, is each answered by a refusal; then the
    // dialog is cancelled.
    dialoge->expectFileDialog(pfad(QStringLiteral("Lauf.csv")), 1).expectMsgBox(MsgAnswer::OK);
    dialoge->expectFileDialog(pfad(QStringLiteral("Lauf")), 1).expectMsgBox(MsgAnswer::OK);
    dialoge->expectFileCancel();
    EXPECT_FALSE(DatenbankSpeichernUnter(f));
    // The calls are dialog, refusal, dialog, refusal and the cancelled dialog.
    ASSERT_EQ(dialoge->calls().size(), 5);
    EXPECT_EQ(dialoge->calls().at(1).prompt, verweigert);
    EXPECT_EQ(dialoge->calls().at(3).prompt, verweigert);
    EXPECT_EQ(lesen(QStringLiteral("Lauf.csv")), vorher);
    EXPECT_EQ(dateien(), dateienVorher);  // no dated copy either
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Lauf.csv")));

    // Another name is saved as usual.
    dialoge->clear();
    dialoge->expectFileDialog(pfad(QStringLiteral("Kopie.csv")), 1);
    // Another name is written and the save reports success.
    EXPECT_TRUE(DatenbankSpeichernUnter(f));
    EXPECT_TRUE(vorhanden(QStringLiteral("Kopie.csv")));
}

TEST_F(ÖffnenTest, AFailedOpenKeepsTheCountsThePanelsAndTheSortedView) {
    DataGrid fremd;
    fremd.AddColumn(QStringLiteral("a"), QStringLiteral("A"));
    fremd.AddRow(QStringLiteral("x"));
    ASSERT_TRUE(fremd.SaveToFile(pfad(QStringLiteral("Fremd.zvt"))));
    // Three files that fail to open: a foreign grid file, an unreadable file and a database
    // followed by zero bytes.
    const struct {
        const char* fall;
        QString datei;
        int art;
    } fälle[] = {
        {"fremde Gitterdatei", pfad(QStringLiteral("Fremd.zvt")), 4},
        {"unlesbare Datenbank", QStringLiteral("/proc/self/mem"), 1},  // opens, fails on reading
        {"Datenbank mit NUL-Bytes dahinter", pfad(QStringLiteral("Nul.csv")), 1},
    };
    // The two runner rows followed by 2 MiB of zero bytes.
    schreiben(QStringLiteral("Nul.csv"), Zwei + QByteArray(2 * 1024 * 1024, '\0'));
    f.txtHauptlaufStrecke[1]->setText(QStringLiteral("10km"));
    f.txtHauptlaufStrecke[2]->setText(QStringLiteral("5km"));
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.fall);
        // Cases whose file does not exist here are skipped.
        if (!QFileInfo(fall.datei).isFile())
            continue;
        f.Grid1->ClearRows(true);
        SpaltenAnlegen(*f.Grid1);
        geladeneDatenbank();
        // Counts the runners of the three rows, which the two course texts make 2.
        LäuferAnzahlErmitteln(f);
        const qint32 läufer = G().AnzahlLäufer;
        ASSERT_EQ(läufer, 2);
        G().Fehleranzahl = 1;
        // Sort index 3, so a reset to "..." would show.
        f.LaufSortierungNach->setCurrentIndex(3);
        const QString sortiert = f.LaufSortierungNach->currentText();
        const QString panel5 = f.Statusfeld(5);
        // Panel 5 holds the count text and must come back unchanged.
        ASSERT_FALSE(panel5.isEmpty());

        dialoge->clear();
        dialoge->expectFileDialog(fall.datei, fall.art);
        // No to saving, Yes to closing, then OK to the read error.
        dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        DatenbankÖffnen(f);
        EXPECT_EQ(dialoge->pending(), 0);
        EXPECT_EQ(f.Grid1->Rows(), 3);
        EXPECT_EQ(G().AnzahlLäufer, läufer);
        EXPECT_EQ(G().Fehleranzahl, 1);
        EXPECT_EQ(f.Statusfeld(5), panel5);
        EXPECT_EQ(f.LaufSortierungNach->currentIndex(), 3);
        EXPECT_EQ(f.LaufSortierungNach->currentText(), sortiert);

        // "Anmeldung als Walker" counts on from the runners the grid holds.
        f.Grid1->setCurrentRow(1);
        cmdWalker_Click(f);
        EXPECT_TRUE(f.Statusfeld(5).contains(QStringLiteral("Summe Läufer=2 davon 1 Walker"))) << f.Statusfeld(5).toStdString();
        bedienbar();
    }
}
