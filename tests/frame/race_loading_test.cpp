// "Lauf laden" in its three ways (the race file a database named, beside the database or in
// the program folder; the dialog), the reload rule of the second press, and "sichern".
#include "frame/FormZarventoCommandBar.h"
#include "frame/Laufvorgaben.h"
#include "platform/grid/DataGrid.h"
#include "vorgaben_testhilfe.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace vorgabentest;

namespace {

// Fixture for LaufLaden built on VorgabenTest. It adds a temporary folder for race files said to
// lie beside the database, points the program settings path at Zarvento.ini in the program folder,
// and marks the program settings and the first-name list as loaded, which the save steps of a load
// check before writing.
class RaceLoadingTest : public VorgabenTest {
protected:
    void SetUp() override {
        VorgabenTest::SetUp();
        ASSERT_TRUE(datenbank.isValid());
        ini = imOrdner("Zarvento.ini");
        f->txtOptionen->setText(ini);
        setProgrammvorgabenGeladen(*f, true);
        setVornamenlisteGeladen(*f, true);
    }

    // Writes a minimal race file and returns its path for a pending path or a scripted dialog. The
    // file holds the marker line the reader requires, a race name, one course and one ticked
    // age-class entry.
    QString laufdatei(const QString& ordner, const QString& name, const QString& lauf) {
        const QString pfad = ordner + "/" + name;
        schreibeZeilen(pfad, {"#Vorgaben Zarvento#aus#" + pfad, "txtNameLauf=" + lauf, "txtHauptlauf(1).Text=5km",
                              "Hauptlauf 1=5km=M30=Wahr"});
        return pfad;
    }

    // Every path through LaufLaden, including cancel, refusal and a missing file, is expected to
    // end with both command bars, the frame and the tab strip enabled.
    void erwarteBedienungFrei() {
        EXPECT_TRUE(f->Coolbar1->isEnabled());
        EXPECT_TRUE(f->Coolbar2->isEnabled());
        EXPECT_TRUE(f->sevFrame1->isEnabled());
        EXPECT_TRUE(f->sevTabStrip1->isEnabled());
    }

    // Folder in which tests place the race files that count as lying beside the database.
    QTemporaryDir datenbank;
    // Path of the program settings file; tests read its bytes to see what a load saved there.
    QString ini;
};

// Traces the reload rule. The first press takes LaufdateiAusDatenbank and clears it but keeps
// LaufdateiImDatenbankordner. The second press loads that remembered file again and clears it.
// Only the third press reaches the dialog.
TEST_F(RaceLoadingTest, RaceFileBesideTheDatabaseLoadsTwiceWithoutDialog) {
    const QString lauf = laufdatei(datenbank.path(), "Stadtlauf.ini", "Stadtlauf 2026");
    // Both pending paths name the same file, the case of a race file found next to the database.
    G().LaufdateiAusDatenbank = lauf;
    G().LaufdateiImDatenbankordner = lauf;
    f->CheckAutoHinzufuegen->setChecked(true);
    f->sevTabStrip1->setCurrentIndex(2);

    LaufLaden(*f);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_EQ(f->txtNameLauf->text(), "Stadtlauf 2026");
    EXPECT_EQ(G().AktuelleLaufdatei, lauf);
    EXPECT_EQ(G().GewählteDatei, lauf);
    EXPECT_TRUE(G().LaufdateiAusDatenbank.isEmpty());
    EXPECT_EQ(G().LaufdateiImDatenbankordner, lauf);
    EXPECT_EQ(f->Statusfeld(2), "Datei Stadtlauf.ini geladen  ");
    // A finished load starts the start-number check timer and clears the auto-add box.
    EXPECT_TRUE(f->TimerPrüfeSnLauf->isActive());
    EXPECT_FALSE(f->CheckAutoHinzufuegen->isChecked());
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2);  // no dialog, no tab change
    erwarteBedienungFrei();
    // The program settings now hold the race.
    EXPECT_TRUE(dateiBytes(ini).contains("txtNameLauf=Stadtlauf 2026\r\n"));
    // The first line of the program settings names a file in the program folder made from the race
    // name plus .ini, not the race file that was loaded.
    EXPECT_TRUE(dateiBytes(ini).startsWith(
        ("#Vorgaben Zarvento#aus#" + home.path() + "/Stadtlauf 2026.ini\r\n").toLocal8Bit()));

    // The second press loads the same file again, without dialog and without saving first.
    f->txtNameLauf->setText("Geändert");
    // Keeping the bytes shows that the second press did not save the edited name before reloading.
    const QByteArray vorher = dateiBytes(lauf);
    LaufLaden(*f);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_EQ(f->txtNameLauf->text(), "Stadtlauf 2026");
    EXPECT_EQ(dateiBytes(lauf), vorher);
    EXPECT_TRUE(G().LaufdateiImDatenbankordner.isEmpty());

    // The third press opens the dialog, after saving this race into its file.
    f->txtNameLauf->setText("Stadtlauf 2026 neu");
    // The save runs before the dialog, so even a cancel leaves the edited name in the file and
    // AktuelleLaufdatei unchanged.
    dialoge->expectFileCancel();
    LaufLaden(*f);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_TRUE(dateiBytes(lauf).contains("txtNameLauf=Stadtlauf 2026 neu\r\n"));
    EXPECT_EQ(G().AktuelleLaufdatei, lauf);
}

// The file beside the database does not exist here, so only the path in the program folder is
// loaded and nothing is left for a dialog-free second press.
TEST_F(RaceLoadingTest, RaceFileOnlyInTheProgramFolder) {
    const QString lauf = laufdatei(home.path(), "Waldlauf.ini", "Waldlauf");
    G().LaufdateiAusDatenbank = lauf;
    G().LaufdateiImDatenbankordner = datenbank.path() + "/Waldlauf.ini";  // not there

    LaufLaden(*f);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_EQ(f->txtNameLauf->text(), "Waldlauf");
    EXPECT_EQ(G().AktuelleLaufdatei, lauf);

    // The next press opens the dialog.
    dialoge->expectFileCancel();
    LaufLaden(*f);
    EXPECT_EQ(dialoge->calls().size(), 1);
}

// With no race loaded before, the dialog path writes only the first-name list. The request must
// carry the fixed title, the pipe-separated filter with index 1, the program folder as start and
// no preset file name.
TEST_F(RaceLoadingTest, DialogWithoutCurrentRaceExportsOnlyTheNames) {
    const QString lauf = laufdatei(datenbank.path(), "Berglauf.ini", "Berglauf");
    f->sevTabStrip1->setCurrentIndex(2);
    dialoge->expectFileDialog(lauf);

    LaufLaden(*f);
    ASSERT_EQ(dialoge->calls().size(), 1);
    const FileDialogRequest& r = dialoge->calls().first().file;
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.title, "Lauf laden");
    EXPECT_EQ(r.filter, "Lauf (*.ini)|*.ini|");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initialDir, home.path());
    EXPECT_TRUE(r.fileName.isEmpty());

    // A load through the dialog switches to the first tab, unlike the dialog-free load, which
    // keeps the current tab.
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 0);
    EXPECT_EQ(f->txtNameLauf->text(), "Berglauf");
    EXPECT_EQ(G().AktuelleLaufdatei, lauf);
    EXPECT_EQ(f->Statusfeld(2), "Datei Berglauf.ini geladen  ");
    // Before the dialog only the first-name list was written; no race file was made.
    EXPECT_TRUE(QFile::exists(imOrdner("Vorname.txt")));
    // No file named only .ini appears, which is what an empty current race path plus the extension
    // would give.
    EXPECT_FALSE(QFile::exists(imOrdner(".ini")));
    EXPECT_EQ(QDir(datenbank.path()).entryList(QDir::Files), QStringList{"Berglauf.ini"});
    erwarteBedienungFrei();
}

// A current race path without an extension gets .ini added before the save, so the old race is
// written to "Alter Lauf.ini".
TEST_F(RaceLoadingTest, DialogSavesTheCurrentRaceFirstAddingIni) {
    const QString alt = datenbank.path() + "/Alter Lauf";  // loaded last, without extension
    G().AktuelleLaufdatei = alt;
    f->txtNameLauf->setText("Alter Lauf");
    const QString neu = laufdatei(datenbank.path(), "Neuer.ini", "Neuer Lauf");
    dialoge->expectFileDialog(neu);
    LaufLaden(*f);
    EXPECT_TRUE(dateiBytes(alt + ".ini").contains("txtNameLauf=Alter Lauf\r\n"));
    EXPECT_EQ(f->txtNameLauf->text(), "Neuer Lauf");
}

// Cancel and a chosen file that is missing both return before anything is applied. The second
// press scripts a file choice followed by a critical message box, which gives three recorded
// dialogs in all.
TEST_F(RaceLoadingTest, CancelAndNotFoundChangeNothing) {
    f->txtNameLauf->setText("Bleibt");
    f->CheckAutoHinzufuegen->setChecked(true);
    f->setStatusfeld(2, "vorher");

    dialoge->expectFileCancel();
    LaufLaden(*f);
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 0);
    erwarteBedienungFrei();

    const QString fehlt = datenbank.path() + "/fehlt.ini";
    dialoge->expectFileDialog(fehlt).expectMsgBox(MsgAnswer::OK);
    LaufLaden(*f);
    ASSERT_EQ(dialoge->calls().size(), 3);
    const auto& box = dialoge->lastCall();
    EXPECT_EQ(box.prompt, "Datei \"" + fehlt + "\" nicht gefunden! Abbruch!   ");
    EXPECT_EQ(box.style, MsgStyle::OkOnly + MsgStyle::Critical);
    EXPECT_EQ(box.title, "Datenbank öffnen");
    erwarteBedienungFrei();

    EXPECT_EQ(f->txtNameLauf->text(), "Bleibt");
    EXPECT_TRUE(f->CheckAutoHinzufuegen->isChecked());
    EXPECT_EQ(f->Statusfeld(2), "vorher");
    EXPECT_TRUE(G().AktuelleLaufdatei.isEmpty());
    EXPECT_FALSE(f->TimerPrüfeSnLauf->isActive());
    // The program settings file is not written on either path, because nothing was loaded.
    EXPECT_FALSE(QFile::exists(ini));
}

// A file without the marker line is refused with a message. The earlier good file stays current,
// so the next save goes there and the refused file keeps its bytes.
TEST_F(RaceLoadingTest, RefusedFileNeverBecomesTheCurrentRaceFile) {
    const QString gut = laufdatei(datenbank.path(), "gut.ini", "Guter Lauf");
    dialoge->expectFileDialog(gut);
    LaufLaden(*f);
    ASSERT_EQ(G().AktuelleLaufdatei, gut);

    const QString fremd = datenbank.path() + "/fremd.ini";
    schreibeZeilen(fremd, {"[Einstellungen]", "txtNameLauf=Fremd"});
    const QByteArray fremdVorher = dateiBytes(fremd);
    dialoge->expectFileDialog(fremd).expectMsgBox(MsgAnswer::OK);
    LaufLaden(*f);
    EXPECT_EQ(dialoge->lastCall().prompt, "Die Datei " + fremd + " ist beschädigt!   ");
    EXPECT_EQ(f->txtNameLauf->text(), "Guter Lauf");
    EXPECT_EQ(G().AktuelleLaufdatei, gut);
    EXPECT_NE(f->Statusfeld(2), "Datei fremd.ini geladen  ");
    erwarteBedienungFrei();

    // The next load saves into the good file, never into the refused one.
    f->txtNameLauf->setText("Guter Lauf 2");
    dialoge->expectFileCancel();
    LaufLaden(*f);
    EXPECT_EQ(dateiBytes(fremd), fremdVorher);
    EXPECT_TRUE(dateiBytes(gut).contains("txtNameLauf=Guter Lauf 2\r\n"));
}

// Grid1 gets a year column. A race name containing Pyramidenlauf in any letter case sets its mode
// to 2, and any other name sets it to 0.
TEST_F(RaceLoadingTest, PyramidRaceSetsTheYearColumn) {
    const int jahr = f->Grid1->AddColumn("jahr", "Jahr");
    struct Fall {
        const char* name;
        int modus;
    };
    // Each case rewrites the same lauf.ini and sets it as pending, so every pass is a first-press
    // load without a dialog.
    for (const Fall& fall : {Fall{"Pyramidenlauf 2026", 2}, Fall{"Stadtlauf", 0}, Fall{"3. PYRAMIDENLAUF", 2}}) {
        SCOPED_TRACE(fall.name);
        G().LaufdateiAusDatenbank = laufdatei(datenbank.path(), "lauf.ini", QString::fromUtf8(fall.name));
        LaufLaden(*f);
        EXPECT_EQ(f->Grid1->Column(jahr).mode, fall.modus);
    }
}

// With no year column in the grid, the pyramid name adds no columns and the load still finishes
// with its status text.
TEST_F(RaceLoadingTest, WithoutRunnerColumnsTheYearRuleIsSkipped) {
    ASSERT_EQ(f->Grid1->ColumnNumber("jahr"), 0);
    G().LaufdateiAusDatenbank = laufdatei(datenbank.path(), "lauf.ini", "Pyramidenlauf");
    LaufLaden(*f);
    EXPECT_EQ(f->Grid1->Cols(), 0);
    EXPECT_EQ(f->Statusfeld(2), "Datei lauf.ini geladen  ");
}

// A race file that names txtOptionen and txtWinWord changes neither box. The program settings are
// still saved to the original path and never to the path named in the race file.
TEST_F(RaceLoadingTest, RaceFileCannotRedirectProgramSettingsOrWordProcessor) {
    const QString lauf = datenbank.path() + "/lauf.ini";
    const QString umgeleitet = datenbank.path() + "/umgeleitet.ini";
    schreibeZeilen(lauf, {"#Vorgaben Zarvento#", "txtNameLauf=Lauf", "txtOptionen=" + umgeleitet,
                          "txtWinWord=/tmp/fremdes-programm"});
    f->txtWinWord->setText("/usr/bin/soffice");
    G().LaufdateiAusDatenbank = lauf;
    LaufLaden(*f);
    EXPECT_EQ(f->txtOptionen->text(), ini);
    EXPECT_EQ(f->txtWinWord->text(), "/usr/bin/soffice");
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_FALSE(QFile::exists(umgeleitet));
}

// The hook fails only the program settings path. The load still applies the race and reports the
// failed save in an exclamation box that names that path.
TEST_F(RaceLoadingTest, FailedProgramSettingsSaveIsReported) {
    G().LaufdateiAusDatenbank = laufdatei(datenbank.path(), "lauf.ini", "Lauf");
    textfile::setWriteFailureHook([&](const QString& p) { return p == ini; });
    dialoge->expectMsgBox(MsgAnswer::OK);
    LaufLaden(*f);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(ini));
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    EXPECT_EQ(f->txtNameLauf->text(), "Lauf");
}

// Sichern takes LaufdateiAusDatenbank first and otherwise AktuelleLaufdatei, adding .ini to a path
// without an extension. With neither set it writes nothing, not even the first-name list.
TEST_F(RaceLoadingTest, SichernWritesThePendingOrTheCurrentRaceFile) {
    verbindeLaufvorgabenHandler(*f);  // harmless without the button
    f->txtNameLauf->setText("Sommerlauf");

    // Nothing pending, no race loaded: nothing written, nothing said.
    cmdIniLokalSichern_Click(*f);
    EXPECT_EQ(QDir(datenbank.path()).entryList(QDir::Files), QStringList{});
    EXPECT_FALSE(QFile::exists(imOrdner("Vorname.txt")));

    const QString vorgemerkt = datenbank.path() + "/vorgemerkt.ini";
    G().LaufdateiAusDatenbank = vorgemerkt;
    cmdIniLokalSichern_Click(*f);
    EXPECT_TRUE(dateiBytes(vorgemerkt).contains("txtNameLauf=Sommerlauf\r\n"));
    EXPECT_TRUE(QFile::exists(imOrdner("Vorname.txt")));

    G().LaufdateiAusDatenbank.clear();
    G().AktuelleLaufdatei = datenbank.path() + "/aktuell";
    cmdIniLokalSichern_Click(*f);
    EXPECT_TRUE(dateiBytes(datenbank.path() + "/aktuell.ini").contains("txtNameLauf=Sommerlauf\r\n"));

    // The hook fails only the current race file, so the message can only come from that save.
    textfile::setWriteFailureHook([](const QString& p) { return p.endsWith("aktuell.ini"); });
    dialoge->expectMsgBox(MsgAnswer::OK);
    cmdIniLokalSichern_Click(*f);
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith("Die Einstellungen konnten nicht gespeichert werden!"));
}

// Checks that exactly one button of that object name exists and that, once the handlers are
// connected, a real click saves the current race file.
TEST_F(RaceLoadingTest, TheWindowsSichernButtonIsConnected) {
    ASSERT_NE(f->cmdIniLokalSichern, nullptr);
    ASSERT_EQ(f->findChildren<QPushButton*>("cmdIniLokalSichern").size(), 1);
    verbindeLaufvorgabenHandler(*f);
    G().AktuelleLaufdatei = datenbank.path() + "/lauf.ini";
    f->cmdIniLokalSichern->click();
    EXPECT_TRUE(QFile::exists(datenbank.path() + "/lauf.ini"));
}

}  // namespace
