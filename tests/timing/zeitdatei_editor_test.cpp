// The time-file editor: open and merge with marked rows, the edit guard, insert from the
// button and from the context menu, delete, the mark commands, dated copies, closing, the
// hand-over to the import with the editor's options, and the options back at their initial
// states once the window is closed.
#include "timing/zeitdatei_editor_testhilfe.h"

#include "frame/FormZarventoCommandBar.h"
#include "platform/grid/DataGrid.h"
#include "race/Zeilenprüfung.h"
#include "support/Fenstersystem.h"
#include "support/Werkzeugleiste.h"
#include "timing/FormZeitDateiBearbeiten.h"

#include <QToolButton>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace editortest;

namespace {

// Opens three arrivals, marks rows 1 and 2 and sets row 2's bib to 22, then reopens the grown file
// with Yes to merge. Expected result 1, 22, 3, 4: the marked rows stay as edited, arrival 0003
// (time 0:41:00,0, the same as marked row 2) is left out, and 0004 and 0005 follow with bibs 3 and
// 4.
TEST_F(EditorTest, OpeningMergesLaterArrivalsBehindTheMarkedRows) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(spalte(IO), (QStringList{"", "", ""}));
    // The status shows "..." and only the last 55 characters of the path, so the expectation cuts
    // the path the same way.
    EXPECT_EQ(e->Statuspanel1->text(), "Datei geladen: ..." + (G().Arbeitsordner + "lauf.erg").right(55));
    EXPECT_EQ(G().BearbeiteteZeitdatei, G().Arbeitsordner + "lauf.erg");

    // Rows 1 and 2 confirmed; row 2's bib corrected (only a marked row can be edited).
    eg().setCheckState(1, true);
    eg().setCheckState(2, true);
    EXPECT_FALSE(eg().EditCell(3, Startnummer)) << "an unmarked row is not edited";
    EXPECT_FALSE(eg().EditCell(2, Einlauf)) << "the arrival number is locked";
    // The ASSERT stops the test if the edit cannot start, so CommitEdit only runs on an open edit
    // of row 2's bib.
    ASSERT_TRUE(eg().EditCell(2, Startnummer));
    eg().CommitEdit("22");

    // The capture went on: the file now has two more arrivals and one with the time of the
    // last marked row.
    öffnen(dateiSchreiben("lauf.erg", {"0001;1;0:40:00,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                       "0003;8;0:41:00,0;+0.1s;10:00:00", "0004;3;0:42:00,0;;10:00:00",
                                       "0005;4;0:43:00,0;;10:00:00"}),
           MsgAnswer::Yes);
    // The prompt is compared exactly, with its trailing blanks, its line breaks and the default
    // line.
    EXPECT_EQ(dialoge->lastCall().prompt, "Sollen die markiert gesperrten Zeiten ergänzt werden?   \n"
                                          "Ansonsten werden alle Zeiten überschrieben!   \nStandard: [Ja]");
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "22", "3", "4"})) << "the equal time is dropped, the edit kept";
    EXPECT_EQ(spalte(Einlauf), (QStringList{"0001", "0002", "0004", "0005"})) << "numbers as the file has them";
    EXPECT_EQ(marken(), (QList<bool>{true, true, false, false}));

    // No replaces everything by the file.
    öffnen(G().Arbeitsordner + "lauf.erg", MsgAnswer::No);
    // With No the file's five arrivals replace the grid: bib 8 from 0003 is back, row 2 reads 2
    // again because the edit to 22 is gone, and all marks are cleared.
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2", "8", "3", "4"}));
    EXPECT_EQ(marken(), (QList<bool>{false, false, false, false, false}));
}

// The click goes through fenstersystem::klicken on the tool button, so it tests how the button is
// wired, not only ZeitdateiÖffnen.
TEST_F(EditorTest, OeffnenOnTheToolBarAsksForATimeFileAndLoadsIt) {
    // A click on the button itself, as the user gives it.
    const QString pfad = dateiSchreiben("lauf.erg", dreiEinläufe);
    dialoge->expectFileDialog(pfad);
    QToolButton* öffnenKnopf = e->Coolbar2->Button("btnZÖffnen");
    ASSERT_NE(öffnenKnopf, nullptr);
    ASSERT_TRUE(fenstersystem::klicken(öffnenKnopf));
    // No dialog comes earlier in this test, so one recorded call means the click opened the file
    // dialog and nothing else.
    ASSERT_EQ(dialoge->calls().size(), 1) << "the click opened no file dialog";
    EXPECT_EQ(dialoge->lastCall().file.title, "Zeitdatei öffnen");
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2", "3"}));
}

// Checks that Ende keeps its place at the right end of the tool bar when the window grows and
// shrinks.
TEST_F(EditorTest, EndeStandsOnTheToolBarAtItsRightEndAtEverySize) {
    using namespace werkzeugleiste;
    CommandBar& leiste = *e->Coolbar2;
    QToolButton* ende = leiste.Button("btnZEnde");
    ASSERT_NE(ende, nullptr);
    const auto nachGröße = [&](int breite) {
        // A width of 0 keeps the current size, so the first call only processes events for the
        // window as it opens.
        if (breite > 0) e->resize(breite, e->height());
        // Two rounds of event processing let the resize and any layout work posted by it run
        // before the checks.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    // As the window opens; then wider, narrower down to its smallest width, and wider again
    // (Ende comes back from wherever a narrow window left it).
    nachGröße(0);
    EXPECT_TRUE(aufDerLeiste(leiste, ende)) << "beim Öffnen, Breite " << e->width();
    EXPECT_TRUE(amRechtenEnde(leiste, ende)) << "beim Öffnen, Breite " << e->width();
    // The widths go down to the smallest size hint and back up to 2000, so Ende must come back to
    // the right end after a narrow width, while Öffnen and Speichern must stay on the bar at every
    // width.
    for (const int breite : {1400, 900, 761, 600, e->minimumSizeHint().width(), 1000, 2000}) {
        nachGröße(breite);
        EXPECT_TRUE(aufDerLeiste(leiste, ende)) << "Breite " << e->width();
        EXPECT_TRUE(amRechtenEnde(leiste, ende)) << "Breite " << e->width();
        EXPECT_TRUE(aufDerLeiste(leiste, leiste.Button("btnZÖffnen"))) << "Breite " << e->width();
        EXPECT_TRUE(aufDerLeiste(leiste, leiste.Button("btnZSpeichern"))) << "Breite " << e->width();
    }
}

TEST_F(EditorTest, MergeWithoutAMarkedRowKeepsOnlyTimesAboveZero) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    // With no marked rows none of the three earlier rows stays; of the file's times 0:00:00 and
    // 0:10:00 only the second is above zero, so only bib 6 remains.
    öffnen(dateiSchreiben("zwei.erg", {"0001;5;0:00:00;;10:00:00", "0002;6;0:10:00;;10:00:00"}), MsgAnswer::Yes);
    EXPECT_EQ(spalte(Startnummer), QStringList{"6"});
}

TEST_F(EditorTest, AnOddLineIsKeptAsAnArrivalAndSaid) {
    // The arrival field "2a" is not a valid number. The row is still loaded and numbered 0002, and
    // a notice says so; the scripted OK closes it.
    öffnen(dateiSchreiben("lauf.erg", {"0001;1;0:40:00,0;;10:00:00", "2a;2;0:41:00,0;;10:00:00",
                                       "0003;3;0:42:00,0;;10:00:00"}),
           MsgAnswer::OK);  // the notice
    EXPECT_EQ(dialoge->lastCall().title, "Zeitmessung einlesen");
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("Dabei fiel auf")) << dialoge->lastCall().prompt.toStdString();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("als 0002 übernommen")) << dialoge->lastCall().prompt.toStdString();
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(spalte(Einlauf), (QStringList{"0001", "0002", "0003"}));
    // value(1) is the second row, the one read from the "2a" line, and its time stays as the file
    // gives it.
    EXPECT_EQ(spalte(Zeit).value(1), "0:41:00,0");
}

// The editor reads through the capture file's reader: fields after the fifth are said. (A line
// over the limit is refused as the import refuses it: zeitdatei_editor_oeffnen_test.cpp.)
TEST_F(EditorTest, FieldsAfterTheFifthAreSaid) {
    // Raw bytes are written here so the second arrival can carry a sixth field ";x".
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n" + "0001;1;0:40:00,0;;10:00:00\r\n" +
                       "0002;2;0:41:00,0;;10:00:00;x\r\n";
    öffnen(bytesSchreiben("lauf.erg", bytes), MsgAnswer::OK);  // the notice
    const QString hinweis = dialoge->lastCall().prompt;
    EXPECT_EQ(dialoge->lastCall().title, "Zeitmessung einlesen");
    EXPECT_TRUE(hinweis.contains(QString::fromUtf8("Einlauf 2: 6 Felder statt 5"))) << hinweis.left(1000).toStdString();
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2"}));
    // The extra field does not displace the fifth one: both rows keep the start time 10:00:00.
    EXPECT_EQ(spalte(Startzeit), (QStringList{"10:00:00", "10:00:00"}));
}

// Cancelling the file dialog, and then choosing a file that does not exist, both leave the three
// rows and the stored path unchanged.
TEST_F(EditorTest, CancelOrAMissingOrUnreadableFileKeepsRowsAndPath) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    dialoge->expectFileCancel();
    e->ZeitdateiÖffnen();
    EXPECT_EQ(G().BearbeiteteZeitdatei, G().Arbeitsordner + "lauf.erg") << "cancel keeps the path";
    EXPECT_EQ(eg().Rows(), 3);

    dialoge->expectFileDialog(G().Arbeitsordner + "fehlt.erg").expectMsgBox(MsgAnswer::OK);
    e->ZeitdateiÖffnen();
    // The missing file gets its own message with the import's title, not the refusal used for
    // unreadable files.
    EXPECT_EQ(dialoge->lastCall().prompt, "Zeitdatei \"" + G().Arbeitsordner + "fehlt.erg\" nicht gefunden! Abbruch!   ");
    EXPECT_EQ(dialoge->lastCall().title, "Zeitmessung einlesen");
    EXPECT_EQ(eg().Rows(), 3);
}

// Current row 3 with Yes puts a new row at position 3 and moves old row 3 to 4. The new row has no
// bib, the time 0:41:00,0 as in row 2 above it, and the start time 10:00:00. Arrivals are
// renumbered 0001 to 0004.
TEST_F(EditorTest, InsertFromTheButtonMarksTheNewRowTheContextMenuDoesNot) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    eg().setCurrentRow(3);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->GridZeitdateiBearbeiten[0]->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Einlauf einfügen ?");
    EXPECT_EQ(spalte(Einlauf), (QStringList{"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2", "", "3"}));
    EXPECT_EQ(spalte(Zeit), (QStringList{"0:40:00,0", "0:41:00,0", "0:41:00,0", "0:42:00,0"}));
    EXPECT_EQ(spalte(Fehler), (QStringList{"", "", "Einlauf eingefügt", ""}));
    EXPECT_EQ(eg().Cell(3, Startzeit), "10:00:00");
    EXPECT_EQ(marken(), (QList<bool>{false, false, true, false})) << "the button marks the new row";

    eg().setCurrentRow(2);
    // No message box answer is scripted for the context menu insert. Its new row at position 2
    // stays unmarked, so its bib cannot be edited.
    e->mnuPopUp_Click(0);
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "", "2", "", "3"}));
    EXPECT_EQ(marken(), (QList<bool>{false, false, false, true, false})) << "the menu marks nothing";
    EXPECT_FALSE(eg().EditCell(2, Startnummer)) << "so its row cannot be edited yet";

    eg().setCurrentRow(1);
    e->mnuPopUp_Click(0);
    // RowText joins the cells with tabs: the new first row has arrival 0001, empty bib and time,
    // and the insert note.
    EXPECT_EQ(eg().RowText(1), "\t0001\t\t\tEinlauf eingefügt\t");

    // No still renumbers.
    eg().setCell(2, Einlauf, "0099");
    dialoge->expectMsgBox(MsgAnswer::No);
    e->GridZeitdateiBearbeiten_Click(0);
    EXPECT_EQ(eg().Cell(2, Einlauf), "0002");
    EXPECT_EQ(eg().Rows(), 6);
}

TEST_F(EditorTest, DeleteAsksWithTheRowNumberAndRenumbers) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    eg().setCurrentRow(2);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->GridZeitdateiBearbeiten_Click(1);
    // The delete prompt names the current row, "2.", and after the delete the arrivals are
    // numbered again 0001, 0002.
    EXPECT_EQ(dialoge->lastCall().prompt, "2.Einlauf löschen ?");
    EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "3"}));
    EXPECT_EQ(spalte(Einlauf), (QStringList{"0001", "0002"}));
}

// Covers mark all, unmark all with No then Yes, and marking up to the current row. Current row 2
// marks rows 1 and 2; with no selection every mark is cleared.
TEST_F(EditorTest, MarkAllNoneAndUpToTheSelection) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->ZeitdateiAlleMarkieren->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Sollen alle Zeilen markiert werden?   ");
    EXPECT_EQ(marken(), (QList<bool>{true, true, true}));
    dialoge->expectMsgBox(MsgAnswer::No);
    e->ZeitdatenDeMarkieren->click();
    EXPECT_EQ(marken(), (QList<bool>{true, true, true})) << "No changes nothing";
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->ZeitdatenDeMarkieren->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Sollen alle Markierungen entfernt werden?   ");
    EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
    eg().setCurrentRow(2);
    e->ZeitdatenBisMarkieren->click();
    EXPECT_EQ(marken(), (QList<bool>{true, true, false}));
    eg().clearSelection();
    e->ZeitdatenBisMarkieren->click();
    EXPECT_EQ(marken(), (QList<bool>{false, false, false})) << "no selection: every row unmarked";
}

TEST_F(EditorTest, DatedCopiesGoBesideTheOpenedFileOrIntoTheWorkFolder) {
    const QDateTime t(QDate(2026, 12, 13), QTime(19, 5, 12));
    // The copy's name is the opened path plus "_dd.MM.yyyy_hh.mm.ss.erg". With no path the suffix
    // is added to the work folder.
    EXPECT_EQ(ZeitdateiKopieName("/x/lauf.erg", t), "/x/lauf.erg_13.12.2026_19.05.12.erg");
    EXPECT_EQ(ZeitdateiKopieName(QString(), t), G().Arbeitsordner + "_13.12.2026_19.05.12.erg");

    // The clock is fixed, so every copy in this test has the same time in its name. This is what
    // leads to the "_2" name at the end.
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(11, 0, 0)));
    e->ZeitdateiSpeichern();
    const QString ohneDatei = G().Arbeitsordner + "_13.06.2026_11.00.00.erg";
    EXPECT_TRUE(QFileInfo::exists(ohneDatei)) << "an empty grid is written too, into the work folder";
    EXPECT_EQ(G().ZeitdateiKopie, ohneDatei);

    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    e->ZeitdateiSpeichern();
    const QString kopie = G().Arbeitsordner + "lauf.erg_13.06.2026_11.00.00.erg";
    EXPECT_EQ(G().ZeitdateiKopie, kopie);
    EXPECT_EQ(e->Statuspanel1->text(), "Datei gespeichert: ..." + kopie.right(55));
    EXPECT_EQ(ZeitdateiLesen(kopie).zeilen.size(), 3);
    e->ZeitdateiSpeichern();
    EXPECT_EQ(G().ZeitdateiKopie, G().Arbeitsordner + "lauf.erg_13.06.2026_11.00.00_2.erg")
        << "a copy of the same second never replaces the first";
}

// The insert note in the Fehler column is written into the copy and read back from it. The
// reopened copy therefore still shows which row was inserted.
TEST_F(EditorTest, AnInsertedArrivalSurvivesReopeningItsCopy) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    eg().setCurrentRow(3);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->GridZeitdateiBearbeiten_Click(0);
    ASSERT_TRUE(e->ZeitdateiSpeichern());
    const QString kopie = G().ZeitdateiKopie;
    öffnen(kopie, MsgAnswer::No);
    EXPECT_EQ(spalte(Fehler), (QStringList{"", "", "Einlauf eingefügt", ""}));
}

TEST_F(EditorTest, EndeWritesACopyThenAsksAndNoKeepsTheWindow) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    dialoge->expectMsgBox(MsgAnswer::No);
    e->Coolbar2_ButtonClick("btnZEnde");
    EXPECT_EQ(dialoge->lastCall().prompt, "Soll die Zeitbearbeitung wirklich beendet werden?   ");
    // The copy carries the time the test clock gives at that moment. It is written before the
    // question, so it exists even though No was answered.
    EXPECT_TRUE(QFileInfo::exists(G().Arbeitsordner + "lauf.erg_13.06.2026_09.30.05.erg"));
    EXPECT_EQ(ZeitdateiEditorGeladen(*f), e);
    EXPECT_TRUE(e->isVisible());

    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->close();
    EXPECT_EQ(ZeitdateiEditorGeladen(*f), nullptr);
    EXPECT_EQ(ZeitdateiLesen(G().ZeitdateiKopie).zeilen.size(), 3) << "Yes writes the copy it named";
}

TEST_F(EditorTest, HandOverImportsEveryRowWithTheEditorsOptionsAndDeletesTheCopy) {
    läuferAnlegen({{"1", "10/m", "Adler, Anton", "1980", "0:30:00", "M45"},
                   {"2", "10/w", "Berg, Berta", "1985", "", "W40"},
                   {"3", "5/m", "Castor, Carl", "1990", "", "M35"}});
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));

    // With no marked row the hand-over is refused with an exclamation box, and runner 1's time
    // 0:30:00 stays.
    dialoge->expectMsgBox(MsgAnswer::OK);
    e->ZeitdatenEinlesenNach->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Keine Daten ausgewählt! Abbruch!   ");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    EXPECT_EQ(zelle("1", Sp::zeit), "0:30:00");

    e->OptionZeitÜberschreiben->setChecked(true);
    eg().setCheckState(2, true);  // one marked row is enough; all rows go over
    // The place computation hook is replaced by one that does nothing, so the import runs without
    // it.
    setPlatzAKBerechnenHook([](FormZarvento&) {});
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->ZeitdatenEinlesenNach->click();
    EXPECT_EQ(dialoge->lastCall().prompt, ZeitimportFrage());
    // Runner 1 had 0:30:00; the checked overwrite option lets the file's 0:40:00,0 replace it.
    EXPECT_EQ(zelle("1", Sp::zeit), "0:40:00,0") << "overwritten: the editor's option holds";
    EXPECT_EQ(zelle("3", Sp::zeit), "0:42:00,0");
    EXPECT_FALSE(QFileInfo::exists(G().ZeitdateiKopie)) << "the handed-over copy is deleted";
    // The main window's status field 2 names the copy by file name only, even though the copy
    // itself is already deleted.
    EXPECT_EQ(f->Statusfeld(2), "Datei " + QFileInfo(G().ZeitdateiKopie).fileName() + " geladen  ");
    EXPECT_EQ(eg().Rows(), 3) << "the editor keeps its rows and marks";
    EXPECT_TRUE(eg().CheckState(2));

    // A later import from the menu asks for its file: nothing of the hand-over is left over.
    dialoge->expectFileCancel();
    // The import from the menu must ask for its file again, so the hand-over's copy path is not
    // reused.
    ZeitdateiLaden_Click(*f);
    EXPECT_EQ(dialoge->lastCall().kind, ScriptedDialogs::Kind::FileDialog);
}

TEST_F(EditorTest, HandOverWaitsWhileTheMainWindowIsBusy) {
    läuferAnlegen({{"1", "10/m", "Adler, Anton", "1980", "", "M45"}});
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    eg().setCheckState(1, true);
    // The flag makes the main window count as busy, so the hand-over is refused and runner 1 gets
    // no time. The flag is set back at the end.
    G().ZeitmessungLäuft = true;
    dialoge->expectMsgBox(MsgAnswer::OK);
    e->ZeitdatenEinlesenNach_Click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith("Zarvento ist noch mit einer anderen Aufgabe beschäftigt"));
    EXPECT_EQ(zelle("1", Sp::zeit), "");
    G().ZeitmessungLäuft = false;
}

TEST_F(EditorTest, ACopyThatCannotBeWrittenIsReportedAndClosingKeepsTheWindow) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    // The opened file's name now names a file, so no copy beside it can be made.
    G().BearbeiteteZeitdatei = G().Arbeitsordner + "lauf.erg/x.erg";
    dialoge->expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(e->ZeitdateiSpeichern());
    EXPECT_TRUE(dialoge->lastCall().prompt.endsWith("Die Zeilen des Fensters sind nicht gesichert!   "));
    EXPECT_TRUE(e->Statuspanel1->text().startsWith("Datei nicht gespeichert: "));

    // Closing still asks first (Yes); then saving the copy fails (OK). The window stays, because
    // its rows were saved nowhere.
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    e->close();
    EXPECT_EQ(ZeitdateiEditorGeladen(*f), e) << "the rows exist nowhere else: the window stays";
    EXPECT_EQ(eg().Rows(), 3);
}

TEST_F(EditorTest, HandOverAfterTheMainWindowClosedIsRefused) {
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    eg().setCheckState(1, true);
    // Hiding the main window is enough for the hand-over to treat it as ended, so no copy is
    // written.
    f->hide();
    dialoge->expectMsgBox(MsgAnswer::OK);
    e->ZeitdatenEinlesenNach_Click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Zarvento schon beendet! Abbruch!   ");
    EXPECT_TRUE(G().ZeitdateiKopie.isEmpty()) << "nothing written";
}

TEST_F(EditorTest, TheWindowComesForwardOnce500MsAfterLoadingAndAfterEachOpening) {
    // Timer1 is a single-shot 500 ms timer, running right after loading. Calling its handler stops
    // it, and each opening starts it again.
    EXPECT_TRUE(e->Timer1->isSingleShot());
    EXPECT_EQ(e->Timer1->interval(), 500);
    EXPECT_TRUE(e->Timer1->isActive());
    e->Timer1_Timer();
    EXPECT_FALSE(e->Timer1->isActive());
    öffnen(dateiSchreiben("lauf.erg", dreiEinläufe));
    EXPECT_TRUE(e->Timer1->isActive());
    EXPECT_FALSE(e->isModal());
    EXPECT_EQ(e->windowTitle(), "Zeitmessung bearbeiten");
}

TEST_F(EditorTest, OptionsAreReadWhileOpenAndBackAtTheirInitialStatesAfterClosing) {
    // Deleting times, split A and the duathlon run-time box are disabled outside duathlon mode.
    EXPECT_FALSE(e->OptionZeitLöschen->isEnabled());
    EXPECT_FALSE(e->ZeitzuordnungA->isEnabled());
    EXPECT_FALSE(e->chkDuathlonEndzeitRunTime->isEnabled());
    e->OptionZeitÜberschreiben->setChecked(true);
    e->chkDuathlonEndzeitRunTime->setChecked(false);
    // While the window is open ZeitimportOptionen reads its controls: overwrite, target Lauf, and
    // the unchecked run-time box as false.
    EXPECT_EQ(ZeitimportOptionen(), (Zeitimportoptionen{Zeitübernahme::Überschreiben, Zeitziel::Lauf, false}));
    e->close();
    // Once the window is closed the options go back to their default value, and "all splits"
    // counts as chosen again.
    EXPECT_EQ(ZeitimportOptionen(), Zeitimportoptionen{});
    EXPECT_TRUE(ZeitzuordnungAlleGewählt());

    // In duathlon mode the splits can be chosen; "Standard: Lauf" is off but stays selected.
    G().Duathlonmodus = true;
    // A new window is opened in duathlon mode. It starts with Ergänzen and the run-time box
    // checked, whatever the closed window had.
    ZeitdateiBearbeitenAnzeigen(*f);
    e = ZeitdateiEditorGeladen(*f);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->OptionZeitErgänzen->isChecked()) << "a new window starts with the initial options";
    EXPECT_TRUE(e->chkDuathlonEndzeitRunTime->isChecked());
    EXPECT_FALSE(e->ZeitzuordnungAlle->isEnabled());
    EXPECT_TRUE(e->ZeitzuordnungAlle->isChecked());
    EXPECT_TRUE(e->OptionZeitLöschen->isEnabled());
    EXPECT_FALSE(e->ZeitzuordnungC->isEnabled());
    // Choosing split B sets the import target to Run, so "all splits" no longer counts as chosen.
    e->ZeitzuordnungB->setChecked(true);
    EXPECT_EQ(ZeitimportOptionen().ziel, Zeitziel::Run);
    EXPECT_FALSE(ZeitzuordnungAlleGewählt());
}

}  // namespace
