// The path check and the year check, the focus-loss and double-click handlers of the path
// boxes, the "Standard" buttons, the "edit" button and the reset with its write probe.
#include "frame/FormZarventoDefaults.h"
#include "frame/Pfade.h"
#include "frame/Tabwechsel.h"
#include "rahmen_testhilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

using namespace rahmentest;

namespace {

// Fixture over RahmenTest; the window f, the dialog stub dialoge, the shell stub shell and the
// folder home come from RahmenTest and the rahmentest helpers.
class PathsTest : public RahmenTest {
protected:
    void SetUp() override {
        RahmenTest::SetUp();
        // Fills the path boxes with valid values so that only the value a test changes can raise a
        // message; the first test shows the year box then holds 2026.
        gültigePfade(imOrdner("temp/lauf.erg"));
        // Both tab strips start on tab 0 so that a test can see a check switch to a settings tab.
        f->sevTabStrip1->setCurrentIndex(0);
        f->sevTabStrip3->setCurrentIndex(0);
    }

    // Runs the check expecting exactly these messages, each answered with OK.
    void prüfenMitMeldungen(const QStringList& meldungen) {
        dialoge->clear();
        // One OK answer is queued for each message the check is expected to show.
        for (int i = 0; i < meldungen.size(); ++i) dialoge->expectMsgBox(MsgAnswer::OK);
        PfadePrüfen(*f);
        EXPECT_EQ(dialoge->prompts(), meldungen);
        // Every message of the path check is an OK-only exclamation box titled Zarvento.
        for (const auto& c : dialoge->calls()) {
            EXPECT_EQ(c.style, MsgStyle::OkOnly + MsgStyle::Exclamation);
            EXPECT_EQ(c.title, "Zarvento");
        }
    }

    static void fokusVerlassen(QLineEdit* box, Qt::FocusReason grund) {
        // sendEvent delivers the focus loss at once, and processEvents then runs any pending
        // events, so their effects are seen before the function returns.
        QFocusEvent e(QEvent::FocusOut, grund);
        QCoreApplication::sendEvent(box, &e);
        QCoreApplication::processEvents();
    }
    static void doppelklick(QLineEdit* box) {
        // The double-click goes straight to the box at local point (5, 5), with its global
        // position mapped from that point.
        const QPointF p(5, 5);
        QMouseEvent e(QEvent::MouseButtonDblClick, p, box->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    }
};

TEST_F(PathsTest, ValidPathsPassSilentlyAndTheYearBecomesBezugsjahr) {
    G().Bezugsjahr = 1999;
    prüfenMitMeldungen({});
    // A passing check copies the year box into Bezugsjahr, overwriting 1999, and leaves both tabs
    // where they were.
    EXPECT_EQ(G().Bezugsjahr, 2026);
    EXPECT_EQ(f->sevTabStrip3->currentIndex(), 0);
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 0);
}

TEST_F(PathsTest, MissingFilesAreReportedInOrderAndShowTheOtherSettings) {
    f->txtVorlageErgebnisliste->setText(imOrdner("druckvorlage/fehlt.rtf"));
    f->txtVorlageUrkunde->clear();  // an empty box names no file yet: no message
    f->txtVorlageUrkundeGesamtsieger->setText(imOrdner("druckvorlage"));  // a folder is no file
    f->txtWinWord->setText("soffice");                                    // no path
    f->txtTextpad->setText("/gibt/es/nicht/editor");                      // not checked
    // Messages come in box order and switch tab strip 3 to index 1; the wrong path is not cleared
    // from its box.
    prüfenMitMeldungen({PfadMeldungErgebnisliste(), PfadMeldungUrkundeGesamtsieger(), PfadMeldungWinWord()});
    EXPECT_EQ(f->sevTabStrip3->currentIndex(), 1);
    EXPECT_EQ(f->txtVorlageErgebnisliste->text(), imOrdner("druckvorlage/fehlt.rtf"));  // left as typed
}

TEST_F(PathsTest, TimeCaptureFileMustBeAnAbsolutePath) {
    const struct {
        QString pfad;
        bool gültig;
    } fälle[] = {
        {imOrdner("temp/lauf.erg"), true},
        {"/nirgends/lauf.erg", true},  // the folder need not exist yet
        {"c:\\lauf.erg", false},
        {"lauf.erg", false},
        {"temp/lauf.erg", false},
        {"\\\\server\\zeit\\lauf.erg", false},
        {"", false},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        // The plain check and the whole check must agree: a drive letter, a relative path, a UNC
        // path or an empty box fails, while an absolute path passes even where its folder is
        // missing.
        EXPECT_EQ(ZeitnahmeDateiPfadGültig(fall.pfad), fall.gültig);
        f->txtZeitnahmeDatei->setText(fall.pfad);
        // The tab goes back to 0 on each round so that each failing case shows its own switch to
        // tab 1.
        f->sevTabStrip3->setCurrentIndex(0);
        prüfenMitMeldungen(fall.gültig ? QStringList{} : QStringList{PfadMeldungZeitnahmeDatei()});
        EXPECT_EQ(f->sevTabStrip3->currentIndex(), fall.gültig ? 0 : 1);
    }
}

TEST_F(PathsTest, BackupFolderMustBeAnExistingFolderGivenByItsAbsolutePath) {
    dateiAnlegen(imOrdner("datei.txt"));
    // A file and a real subfolder under home give the cases an existing non-folder and an existing
    // folder.
    ASSERT_TRUE(QDir(home.path()).mkdir("sicherung"));
    const struct {
        QString pfad;
        bool gültig;
    } fälle[] = {
        {home.path(), true},
        {imOrdner("sicherung/"), true},
        {"/", true},
        {"/gibt/es/nicht", false},
        {imOrdner("datei.txt"), false},
        {"a:\\", false},
        {"a:", false},
        {"sicherung", false},
        {"", false},
    };
    QDir::setCurrent(home.path());  // "sicherung" exists relative to here, but is no absolute path
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        // Only an existing folder named by an absolute path passes; a trailing slash and the root
        // are accepted, drive-letter forms and an existing file are not.
        EXPECT_EQ(SicherungsordnerGültig(fall.pfad), fall.gültig);
        f->txtZeitnahmeLWSicherung->setText(fall.pfad);
        prüfenMitMeldungen(fall.gültig ? QStringList{} : QStringList{PfadMeldungSicherung()});
    }
}

TEST_F(PathsTest, YearOutsideTheRangeIsEmptiedAndTheSettingsTabShown) {
    const struct {
        const char* text;
        bool gültig;
        qint32 jahr;
    } fälle[] = {{"1900", true, 1900}, {"2100", true, 2100}, {"2026abc", true, 2026}, {"1899", false, 0},
                 {"2101", false, 0},   {"", false, 0},       {"abc", false, 0}};
    // Years 1900 through 2100 pass, read by their leading number as in "2026abc"; an empty box or
    // letters alone count as out of range.
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(BezugsjahrGültig(QString::fromUtf8(fall.text)), fall.gültig);
        G().Bezugsjahr = 1234;
        f->sevTabStrip1->setCurrentIndex(0);
        f->txtBezugsjahrAK->setText(QString::fromUtf8(fall.text));
        // The year check shows no message; an invalid year empties its box, keeps the old
        // Bezugsjahr of 1234 and brings tab strip 1 to index 2.
        prüfenMitMeldungen({});
        if (fall.gültig) {
            EXPECT_EQ(G().Bezugsjahr, fall.jahr);
            EXPECT_EQ(f->txtBezugsjahrAK->text(), QString::fromUtf8(fall.text));  // letters stay
            EXPECT_EQ(f->sevTabStrip1->currentIndex(), 0);
        } else {
            EXPECT_EQ(G().Bezugsjahr, 1234);
            EXPECT_TRUE(f->txtBezugsjahrAK->text().isEmpty());
            EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2);
        }
    }
}

TEST_F(PathsTest, UntickedCheckDoesNothingAtAll) {
    // With the tick box cleared, no check runs from any entry point: the direct call, a
    // double-click on a template box or a focus loss, despite the wrong values below.
    f->chkPrüfePfadNamen->setChecked(false);
    f->txtVorlageUrkunde->setText("fehlt.rtf");
    f->txtZeitnahmeDatei->setText("c:\\lauf.erg");
    f->txtBezugsjahrAK->setText("1800");
    verbindePfade(*f);
    PfadePrüfen(*f, true, f->txtVorlageUrkunde);
    doppelklick(f->txtVorlageUrkunde);
    fokusVerlassen(f->txtZeitnahmeDatei, Qt::TabFocusReason);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    // The out-of-range year is not emptied either, so the year check is off too.
    EXPECT_EQ(f->txtBezugsjahrAK->text(), "1800");
}

TEST_F(PathsTest, YearCheckThatSelectsTheSettingsTabShowsEachMessageOnce) {
    // The tab change the year check causes runs the tab handler, whose own check must not
    // repeat the messages of the check that is running.
    setProgrammvorgabenGeladen(*f, true);
    setVornamenlisteGeladen(*f, true);
    // An options path in home lets the test see, by the file written there, that the tab handler
    // ran.
    f->txtOptionen->setText(imOrdner("Zarvento.ini"));
    verbindeTabwechsel(*f);
    verbindePfade(*f);
    f->txtVorlageUrkunde->setText(imOrdner("fehlt.rtf"));
    f->txtBezugsjahrAK->setText("2101");
    // Only one answer is queued, so a repeat of the template message from the tab handler would
    // show as a second prompt.
    dialoge->expectMsgBox(MsgAnswer::OK);
    fokusVerlassen(f->txtVorlageUrkunde, Qt::MouseFocusReason);
    EXPECT_EQ(dialoge->prompts(), QStringList{PfadMeldungUrkunde()});
    // The invalid year still empties its box and selects tab 2 from within the focus-loss check.
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2);
    EXPECT_TRUE(f->txtBezugsjahrAK->text().isEmpty());
    EXPECT_TRUE(QFile::exists(imOrdner("Zarvento.ini")));  // the tab handler ran
}

TEST_F(PathsTest, FocusLeavingABoxChecksUnlessItGoesToAPopupOrAnotherWindow) {
    verbindePfade(*f);
    // Only the time capture file is wrong, so whichever box loses focus, the message is about that
    // file: leaving any box checks every path.
    f->txtZeitnahmeDatei->setText("lauf.erg");
    for (QLineEdit* box : {f->txtVorlageErgebnisliste, f->txtVorlageUrkunde, f->txtVorlageUrkundeGesamtsieger,
                           f->txtWinWord, f->txtTextpad, f->txtZeitnahmeDatei, f->txtZeitnahmeLWSicherung}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Focus going to a popup, another window or the menu bar must not start a check; only the
        // tab reason below does.
        for (Qt::FocusReason grund : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason, Qt::MenuBarFocusReason})
            fokusVerlassen(box, grund);
        EXPECT_TRUE(dialoge->calls().isEmpty());
        dialoge->expectMsgBox(MsgAnswer::OK);
        fokusVerlassen(box, Qt::TabFocusReason);
        EXPECT_EQ(dialoge->prompts(), QStringList{PfadMeldungZeitnahmeDatei()});
        dialoge->clear();
    }
}

TEST_F(PathsTest, ClosingTheWindowWithFocusInAPathBoxChecksNothing) {
    // Destroying the window moves the focus out of the box; no check may run on the window
    // being torn down.
    verbindePfade(*f);
    f->txtZeitnahmeDatei->setText("lauf.erg");  // would give a message
    f->show();
    // The window is shown, made active and focused on the box so that destroying it really moves
    // the focus out of the box.
    QApplication::setActiveWindow(f.get());
    f->sevTabStrip1->setCurrentIndex(2);
    f->sevTabStrip3->setCurrentIndex(1);
    f->txtZeitnahmeDatei->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->txtZeitnahmeDatei->hasFocus());
    // Destroying the window is the focus loss under test; processEvents lets any pending handler
    // run before the check that no dialog was shown.
    f.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(PathsTest, DoubleClickPresetsTheFileNameAndTakesTheChosenTemplate) {
    verbindePfade(*f);
    const QString neu = imOrdner("druckvorlage/VorlageUrkunde.rtf");
    f->txtVorlageUrkundeGesamtsieger->setText(imOrdner("druckvorlage/VorlageUrkundeGesamtSieger.rtf"));
    // The stub answers the file dialog with the path neu.
    dialoge->expectFileDialog(neu);
    doppelklick(f->txtVorlageUrkundeGesamtsieger);
    ASSERT_EQ(dialoge->calls().size(), 1);
    const FileDialogRequest& r = dialoge->lastCall().file;
    // The dialog opens a file rather than saving one, starts in the folder of the current path and
    // presets its file name; the filter uses the "description|pattern|" form with index 1.
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.title, "Datenbank öffnen");
    EXPECT_EQ(r.filter, "Urkunde (*.rtf)|*.rtf|");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initialDir, imOrdner("druckvorlage"));
    EXPECT_EQ(r.fileName, "VorlageUrkundeGesamtSieger.rtf");
    // The chosen file replaces the text in the box.
    EXPECT_EQ(f->txtVorlageUrkundeGesamtsieger->text(), neu);

    // Only the template boxes open the dialog.
    doppelklick(f->txtWinWord);
    doppelklick(f->txtZeitnahmeDatei);
    EXPECT_EQ(dialoge->calls().size(), 1);
}

TEST_F(PathsTest, CancelledDialogLeavesTheWholePathInTheBox) {
    // SetUp left this path in the box; a cancelled dialog keeps it whole, while the dialog itself
    // was preset with the file name only.
    const QString pfad = imOrdner("druckvorlage/VorlageErgebnisliste.rtf");
    dialoge->expectFileCancel();
    txtVorlageErgebnisliste_DblClick(*f);
    EXPECT_EQ(f->txtVorlageErgebnisliste->text(), pfad);
    EXPECT_EQ(dialoge->lastCall().file.fileName, "VorlageErgebnisliste.rtf");

    // A cancel on a box with a missing template: the box stays, the check still reports it.
    f->txtVorlageUrkunde->setText(imOrdner("alt/fehlt.rtf"));
    // The answers are queued in order: the cancel for the dialog, then OK for the check that
    // follows it.
    dialoge->expectFileCancel().expectMsgBox(MsgAnswer::OK);
    txtVorlageUrkunde_DblClick(*f);
    EXPECT_EQ(f->txtVorlageUrkunde->text(), imOrdner("alt/fehlt.rtf"));
    EXPECT_EQ(dialoge->lastCall().prompt, PfadMeldungUrkunde());
}

TEST_F(PathsTest, StandardButtonsSetTheLinuxDefaults) {
    verbindePfade(*f);
    // The shell stub reports this program as found, and the text editor box takes it.
    shell.gefundenesProgramm = "/usr/bin/gedit";
    for (QLineEdit* e : {f->txtZeitnahmeDatei, f->txtZeitnahmeLWSicherung, f->txtWinWord, f->txtTextpad}) e->clear();
    // The four buttons are pressed after their boxes were emptied, and together they refill all
    // four with defaults.
    f->Command1->click();
    f->Command2->click();
    f->Command3->click();
    f->Command4->click();
    EXPECT_EQ(f->txtZeitnahmeDatei->text(), G().Arbeitsordner + "lauf.erg");
    EXPECT_EQ(f->txtZeitnahmeLWSicherung->text(), FormZarventoDefaults::sicherungsOrdner());
    EXPECT_EQ(f->txtWinWord->text(), FormZarventoDefaults::textverarbeitung());
    EXPECT_EQ(f->txtTextpad->text(), "/usr/bin/gedit");
    // The editor lookup was asked once, with the path of Vorname.txt.
    EXPECT_EQ(shell.gesucht, QStringList{imOrdner("Vorname.txt")});
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(PathsTest, EditStartsTheWordProcessorWithTheTemplateAsOneArgument) {
    verbindePfade(*f);
    // The template path holds spaces; it must reach the program as a single argument, not split.
    const QString vorlage = imOrdner("Meine Vorlagen/Urkunde Sieger.rtf");
    f->txtWinWord->setText("/opt/office/program/soffice");
    f->txtVorlageUrkundeGesamtsieger->setText(vorlage);
    f->Command5->click();
    ASSERT_EQ(shell.gestartet.size(), 1);
    EXPECT_EQ(shell.gestartet[0].programm, "/opt/office/program/soffice");
    EXPECT_EQ(shell.gestartet[0].argumente, QStringList{vorlage});

    shell.startGelingt = false;  // nothing is shown when it cannot start
    f->Command5->click();
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(PathsTest, EveryEditButtonOpensItsOwnTemplate) {
    verbindePfade(*f);
    f->txtWinWord->setText("/opt/office/program/soffice");
    f->txtVorlageErgebnisliste->setText(imOrdner("Vorlagen/Liste 2026.rtf"));
    f->txtVorlageUrkunde->setText(imOrdner("Vorlagen/Urkunde.rtf"));
    f->txtVorlageUrkundeGesamtsieger->setText(imOrdner("Vorlagen/Sieger.rtf"));
    const struct {
        const char* knopf;
        QPushButton* button;
        QString vorlage;
    } fälle[] = {
        {"cmdEditErgebnisliste", f->cmdEditErgebnisliste, imOrdner("Vorlagen/Liste 2026.rtf")},
        {"cmdEditUrkunde", f->cmdEditUrkunde, imOrdner("Vorlagen/Urkunde.rtf")},
        {"Command5", f->Command5, imOrdner("Vorlagen/Sieger.rtf")},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.knopf);
        // The record of started programs is cleared on each round so that each button shows
        // exactly one start of its own.
        shell.gestartet.clear();
        fall.button->click();
        ASSERT_EQ(shell.gestartet.size(), 1);
        EXPECT_EQ(shell.gestartet[0].programm, "/opt/office/program/soffice");
        EXPECT_EQ(shell.gestartet[0].argumente, QStringList{fall.vorlage});
    }
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(PathsTest, ResetFillsTheBoxesAndRemovesTheProbe) {
    verbindePfade(*f);
    shell.gefundenesProgramm = "/usr/bin/gedit";
    // A different options path must be replaced by the default Zarvento.ini.
    f->txtOptionen->setText("/irgendwo/anders.ini");
    f->ZuweisenStandards->click();
    const QString vorlagen = imOrdner("druckvorlage");
    EXPECT_EQ(f->txtVorlageErgebnisliste->text(), vorlagen + "/VorlageErgebnisliste.rtf");
    EXPECT_EQ(f->txtVorlageUrkunde->text(), vorlagen + "/VorlageUrkunde.rtf");
    EXPECT_EQ(f->txtVorlageUrkundeGesamtsieger->text(), vorlagen + "/VorlageUrkundeGesamtSieger.rtf");
    EXPECT_EQ(f->txtOptionen->text(), imOrdner("Zarvento.ini"));
    EXPECT_EQ(f->txtWinWord->text(), FormZarventoDefaults::textverarbeitung());
    EXPECT_EQ(f->txtTextpad->text(), "/usr/bin/gedit");
    // The write probe for the program folder is removed again after a successful reset.
    EXPECT_FALSE(QFile::exists(imOrdner(SchreibrechtPrüfdatei())));
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(PathsTest, ResetOnAnUnwritableProgramFolderFillsTheBoxesThenRefuses) {
    const QString probe = imOrdner(SchreibrechtPrüfdatei());
    // The hook makes writing the probe file fail, and no other write.
    textfile::setWriteFailureHook([&](const QString& pfad) { return pfad == probe; });
    f->txtVorlageUrkunde->clear();
    f->txtOptionen->clear();
    dialoge->expectMsgBox(MsgAnswer::OK);
    // The boxes are filled before the probe is written, so they hold their defaults even though
    // the reset then refuses.
    ZuweisenStandards_Click(*f);
    EXPECT_EQ(f->txtVorlageUrkunde->text(), imOrdner("druckvorlage/VorlageUrkunde.rtf"));
    EXPECT_EQ(f->txtOptionen->text(), imOrdner("Zarvento.ini"));
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Critical);
    EXPECT_EQ(dialoge->lastCall().title, "Änderungen an den Systemdateien nicht möglich!");
    // The message has five lines: an error line naming the probe, then the text of
    // SchreibrechtVerweigertText for home.path(), whose layout the last check shows with "/p".
    const QStringList zeilen = dialoge->lastCall().prompt.split('\n');
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_TRUE(zeilen[0].startsWith("Fehler: ")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains(probe));
    EXPECT_EQ(zeilen[1], "Es liegen keine Schreibrechte für Änderungen an den Systemdateien im Programmverzeichnis     ");
    EXPECT_EQ(zeilen[2], home.path() + "/... vor!   ");
    EXPECT_EQ(zeilen[3], "");
    EXPECT_EQ(zeilen[4], "Bitte informieren Sie bei Bedarf Ihren Systemadministrator!   ");
    // No probe is left behind after the failed write.
    EXPECT_FALSE(QFile::exists(probe));

    EXPECT_EQ(SchreibrechtVerweigertText("/p"),
              "Es liegen keine Schreibrechte für Änderungen an den Systemdateien im Programmverzeichnis     \n"
              "/p/... vor!   \n\nBitte informieren Sie bei Bedarf Ihren Systemadministrator!   ");
}

}  // namespace
