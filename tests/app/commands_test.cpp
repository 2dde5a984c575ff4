// The commands of the two tool bars: dispatch per bar and key, drop-down items under their own
// parent only, the frame that disables both bars while a command runs and always enables them
// again, the message of commands this version does not have yet, and the frame's own
// commands: help page, info box, emergency unlock, time file in the text editor.
#include "database/FormLäuferanzahl.h"
#include "frame/AppExit.h"
#include "frame/BusyScope.h"
#include "database/DatenbankSpeichern.h"
#include "database/DatenbankÖffnen.h"
#include "record/Läuferdatensatz.h"
#include "race/FormZeitError.h"
#include "app/Befehle.h"
#include "frame/FormZarventoCommandBar.h"
#include "app/Startup.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"
#include "frame/rahmen_testhilfe.h"

#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <stdexcept>

using namespace rahmentest;

namespace {

// Scripted dialogs that also let a test look at the window while a message box is open, or
// make the first message box fail.
class BeobachtendeDialoge : public ScriptedDialogs {
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        if (beiDialog) beiDialog();
        if (ersteMeldungScheitert) {
            ersteMeldungScheitert = false;
            throw std::runtime_error("Meldung gescheitert");
        }
        return ScriptedDialogs::MsgBox(prompt, style, title);
    }
    FileDialogResult fileDialog(const FileDialogRequest& request) override {
        if (beiDialog) beiDialog();
        return ScriptedDialogs::fileDialog(request);
    }
    std::function<void()> beiDialog;
    bool ersteMeldungScheitert = false;
};

class CommandsTest : public RahmenTest {
protected:
    void SetUp() override {
        RahmenTest::SetUp();
        beob.setUnexpectedHandler([](const QString& m) { ADD_FAILURE() << "unerwarteter Dialog: " << m.toStdString(); });
        vorherigeDialoge = Dialogs::install(&beob);
    }
    void TearDown() override {
        Dialogs::install(vorherigeDialoge);
        EXPECT_EQ(beob.pending(), 0);
        RahmenTest::TearDown();
    }

    void erwarteLeistenFrei() const {
        EXPECT_TRUE(f->Coolbar1->isEnabled());
        EXPECT_TRUE(f->Coolbar2->isEnabled());
    }
    int position1(const QString& key) const { return f->Coolbar1->Position(key); }

    BeobachtendeDialoge beob;
    Dialogs* vorherigeDialoge = nullptr;
};

TEST_F(CommandsTest, EveryCommandOfBothBarsIsBuilt) {
    for (const QString& key : Befehlsschlüssel(Befehlsleiste::Coolbar2))
        EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar2, {}, key)) << key.toStdString();
    for (const char* parent : {"", "btnDatenbank", "btnZeitdatei", "btnTools"})
        for (const QString& key : Befehlsschlüssel(Befehlsleiste::Coolbar1, QString::fromUtf8(parent)))
            EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar1, QString::fromUtf8(parent), key))
                << parent << " " << key.toStdString();
}

TEST_F(CommandsTest, TheTimeCommandsOfBothBarsRun) {
    // "laden und zuordnen" and the hidden "Zeitdatei laden": the time import, which refuses an
    // empty runner grid before anything else.
    const QString leer =
        "Es wurde noch keine Laufveranstaltung eingerichtet! Die Laufzeiten können nicht zugeordnet werden!   ";
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar1, "btnZeitdatei", "btnZtZuordnen"));
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar2, {}, "btnZtÖffnen"));
    beob.expectMsgBox(MsgAnswer::OK);
    f->Coolbar1->MenuItem("btnZeitdatei", "btnZtZuordnen")->trigger();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().prompt, leer);
    erwarteLeistenFrei();

    // "Zeitmessung bearbeiten" on both bars: the editor, shown modeless; a second command shows
    // the same window.
    f->Coolbar1->MenuItem("btnZeitdatei", "btnZtBearbeiten")->trigger();
    QWidget* editor = f->findChild<QWidget*>("FormZeitDateiBearbeiten");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    f->Coolbar2_ButtonClick(f->Coolbar2->Position("btnZtBearbeiten"), "btnZtBearbeiten");
    EXPECT_EQ(f->findChildren<QWidget*>("FormZeitDateiBearbeiten").size(), 1);
    erwarteLeistenFrei();
    editor->close();
}

TEST_F(CommandsTest, DataCheckRunsFromTheButtonBarWhileBothBarsAreDisabled) {
    Grid1SpaltenAnlegen(*f);
    const int r = f->Grid1->AddRow();
    f->Grid1->setCell(r, "namevorname", "Muster");
    f->Grid1->setBackColor(r, FarbeHervorgehoben);
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar2, {}, "btnDatenPrüfen"));
    bool leiste1 = true, leiste2 = true;
    beob.beiDialog = [&] {
        leiste1 = f->Coolbar1->isEnabled();
        leiste2 = f->Coolbar2->isEnabled();
    };
    beob.expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnDatenPrüfen")->click();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().prompt,
              "Bei der Prüfung der Daten sind 2 Fehler aufgetreten!   \nBitte prüfen Sie Ihre Daten!");
    EXPECT_FALSE(leiste1);
    EXPECT_FALSE(leiste2);
    // The highlight is taken first, as every full check does.
    EXPECT_EQ(f->Grid1->BackColor(r), FarbeKeine);
    EXPECT_EQ(f->Grid1->Cell(r, "fehler"), "Jahrgang nicht definiert 0001, Name ohne Vorname?0002");
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, EveryKeyOfTheBarsHasACommandAndEveryCommandAKeyOfItsBar) {
    // The table of commands and the bars built by the window name the same keys.
    QStringList knöpfe1, knöpfe2;
    for (int p = 1; p <= f->Coolbar1->Count(); ++p)
        if (QToolButton* b = f->Coolbar1->Button(f->Coolbar1->Key(p)); b && !b->menu()) knöpfe1 << f->Coolbar1->Key(p);
    for (int p = 1; p <= f->Coolbar2->Count(); ++p)
        if (!f->Coolbar2->Key(p).isEmpty()) knöpfe2 << f->Coolbar2->Key(p);
    ASSERT_FALSE(knöpfe1.isEmpty());  // two empty lists would agree without showing anything
    ASSERT_FALSE(knöpfe2.isEmpty());
    EXPECT_EQ(Befehlsschlüssel(Befehlsleiste::Coolbar1), knöpfe1);
    EXPECT_EQ(Befehlsschlüssel(Befehlsleiste::Coolbar2), knöpfe2);
    for (const char* parent : {"btnDatenbank", "btnZeitdatei", "btnTools"}) {
        EXPECT_FALSE(f->Coolbar1->MenuKeys(QString::fromUtf8(parent)).isEmpty()) << parent;
        EXPECT_EQ(Befehlsschlüssel(Befehlsleiste::Coolbar1, QString::fromUtf8(parent)),
                  f->Coolbar1->MenuKeys(QString::fromUtf8(parent)))
            << parent;
    }
}

TEST_F(CommandsTest, SameKeyOnTheTwoBarsRunsDifferentCommands) {
    // Menu bar: "mit Editor öffnen" asks for a time file.
    beob.expectFileCancel();
    f->Coolbar1_ButtonMenuClick(position1("btnZeitdatei"), "btnZtÖffnen");
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().kind, ScriptedDialogs::Kind::FileDialog);
    EXPECT_EQ(beob.lastCall().file.title, "Zeitdatei öffnen");
    EXPECT_EQ(beob.lastCall().file.filter, "Zeitdatei (*.erg)|*.erg|");
    EXPECT_EQ(beob.lastCall().file.filterIndex, 1);
    EXPECT_TRUE(shell.gestartet.isEmpty());
    erwarteLeistenFrei();

    // Button bar: the same key is the time import (which refuses an empty runner grid).
    beob.clear();
    beob.expectMsgBox(MsgAnswer::OK);
    f->Coolbar2_ButtonClick(f->Coolbar2->Position("btnZtÖffnen"), "btnZtÖffnen");
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_TRUE(beob.lastCall().prompt.startsWith("Es wurde noch keine Laufveranstaltung eingerichtet!"));
    EXPECT_EQ(beob.lastCall().title, "Zarvento!");
}

TEST_F(CommandsTest, DropDownItemRunsOnlyUnderItsOwnParent) {
    // The unlock item under "Zeitdatei", under a separator, under a plain button: nothing.
    for (const char* parent : {"btnZeitdatei", "btnDatenbank", "btnInfo"})
        f->Coolbar1_ButtonMenuClick(position1(QString::fromUtf8(parent)), "btnEntsperren");
    f->Coolbar1_ButtonMenuClick(2, "btnEntsperren");
    f->Coolbar1_ButtonMenuClick(0, "btnEntsperren");
    f->Coolbar1_ButtonMenuClick(99, "btnEntsperren");
    // The drop-down buttons themselves, as plain clicks: nothing.
    for (const char* key : {"btnDatenbank", "btnZeitdatei", "btnTools", "btnPlaceholder"})
        f->Coolbar1_ButtonClick(position1(QString::fromUtf8(key)), QString::fromUtf8(key));
    // A key of the button bar on the menu bar: nothing.
    f->Coolbar1_ButtonClick(4, "btnLaufÖffnen");
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();

    // Under its own parent the item runs.
    beob.expectMsgBox(MsgAnswer::No);
    f->Coolbar1->MenuItem("btnTools", "btnEntsperren")->trigger();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().prompt, "Alle Programmteile entsperren?\n"
                                      "Notvariante zum Entsperren von Programmteilen!\n"
                                      "Nur im Notfall benutzen!");
}

TEST_F(CommandsTest, EmergencyUnlockOnNoLeavesOnlyTheBarsEnabled) {
    // An operation stopped before its end left the data frame and the tab strip disabled.
    f->sevFrame1->setEnabled(false);
    f->sevTabStrip1->setEnabled(false);

    beob.expectMsgBox(MsgAnswer::No);
    f->Coolbar1_ButtonMenuClick(position1("btnTools"), "btnEntsperren");
    EXPECT_EQ(beob.lastCall().style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(beob.lastCall().title, "Zarvento");
    EXPECT_FALSE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->sevTabStrip1->isEnabled());
    erwarteLeistenFrei();

    // Yes enables the rest; the wait frame and the pointer stay as they were.
    f->xpFrameBitteWarten->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beob.expectMsgBox(MsgAnswer::Yes);
    f->Coolbar1_ButtonMenuClick(position1("btnTools"), "btnEntsperren");
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_TRUE(f->sevTabStrip1->isEnabled());
    erwarteLeistenFrei();
    EXPECT_FALSE(f->xpFrameBitteWarten->isHidden());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);  // the menu bar leaves the pointer alone
}

TEST_F(CommandsTest, ButtonBarGivesThePointerBackAndTheMenuBarDoesNot) {
    // A command that leaves an hourglass behind (two levels, as nested operations do).
    beob.beiDialog = [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    setVornamenlisteGeladen(*f, true);
    beob.expectFileCancel();
    f->Coolbar2->Button("btnLaufÖffnen")->click();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    beob.expectMsgBox(MsgAnswer::OK);
    f->Coolbar1->Button("btnInfo")->click();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
}

TEST_F(CommandsTest, BarsAreEnabledAgainWhenACommandFails) {
    beob.ersteMeldungScheitert = true;
    beob.expectMsgBox(MsgAnswer::OK);  // the failure is shown
    f->Coolbar1->Button("btnInfo")->click();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().prompt, "Fehler: Meldung gescheitert");
    EXPECT_EQ(beob.lastCall().style, MsgStyle::OkOnly + MsgStyle::Critical);
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, BarsAreEnabledAgainWhenTheFailureCannotEvenBeShown) {
    // Every dialog fails: the failure leaves the command, the bars are enabled anyway.
    beob.beiDialog = [] { throw std::runtime_error("kein Bildschirm"); };
    setVornamenlisteGeladen(*f, true);
    EXPECT_THROW(f->Coolbar2_ButtonClick(4, "btnLaufÖffnen"), std::runtime_error);
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, HelpOpensTheProgramFoldersPageAndIsSilentWithoutIt) {
    f->Coolbar1->Button("btnHilfe")->click();
    EXPECT_TRUE(shell.geöffnet.isEmpty());
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();

    dateiAnlegen(imOrdner("zarventohilfe.htm"), "<html></html>");
    f->Coolbar1->Button("btnHilfe")->click();
    EXPECT_EQ(shell.geöffnet, QStringList{imOrdner("zarventohilfe.htm")});
    EXPECT_TRUE(beob.calls().isEmpty());
}

TEST_F(CommandsTest, ShippedHelpPageNamesTheCommands) {
    const QByteArray seite = dateiBytes(QStringLiteral(ZARVENTO_SOURCE_DIR) + "/resources/zarventohilfe.htm");
    ASSERT_FALSE(seite.isEmpty());
    for (const char* wort : {"Datenbank", "Zeitdatei", "entsperren", "Lauf laden (*.ini)", "Läuferanzahl",
                             "Daten prüfen", "Pfadnamen automatisch prüfen"})
        EXPECT_TRUE(seite.contains(wort)) << wort;
}

TEST_F(CommandsTest, InfoShowsTheCurrentTitleTrimmedAndTheProgramLines) {
    f->setWindowTitle("  Zarvento V7.3(12)  ");
    beob.expectMsgBox(MsgAnswer::OK);
    f->Coolbar1->Button("btnInfo")->click();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().prompt,
              "Zarvento V7.3(12)\n"
              "Einfache Zarvento mit Datenbank, Zeitmessung und Ausdruck der Ergebnisse\n"
              "\n"
              "Haben Sie Fragen oder Hinweise? Bitte wenden Sie sich an den Autor!");
    EXPECT_EQ(beob.lastCall().style, MsgStyle::OkOnly + MsgStyle::Information);
    EXPECT_EQ(beob.lastCall().title, "Zarvento-Info");

    // Without a title the version comes from the build.
    f->setWindowTitle(QString());
    EXPECT_TRUE(InfoText(*f).startsWith(ProgrammTitel() + "\n"));
    EXPECT_TRUE(ProgrammTitel().startsWith(QStringLiteral("Zarvento V%1.%2(%3)")
                                               .arg(ZARVENTO_VERSION_MAJOR)
                                               .arg(ZARVENTO_VERSION_MINOR)
                                               .arg(ZARVENTO_VERSION_PATCH)));
}

TEST_F(CommandsTest, EndeAsksAndOnNoTheProgramRunsOnWithBothBars) {
    int beendet = 0;
    ScopedAppExit ende([&](int) { ++beendet; });
    beob.expectMsgBox(MsgAnswer::No);
    f->Coolbar1->Button("btnEnde")->click();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().prompt, "Soll die Zarvento wirklich beendet werden?   ");
    EXPECT_EQ(beendet, 0);
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, LaufLadenOpensTheRaceDialog) {
    setVornamenlisteGeladen(*f, true);
    beob.expectFileCancel();
    f->Coolbar2->Button("btnLaufÖffnen")->click();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().file.title, "Lauf laden");
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, DatabaseCommandsRunOnBothBars) {
    // "neu" on an empty grid asks nothing and builds the runner columns.
    f->Coolbar1->MenuItem("btnDatenbank", "btnDbNeu")->trigger();
    EXPECT_EQ(f->Grid1->Cols(), 20);
    f->Coolbar2->Button("btnDbNeu")->click();
    EXPECT_EQ(f->Grid1->Cols(), 20);
    // "öffnen" and "Daten laden" ask for the database file.
    beob.expectFileCancel().expectFileCancel();
    f->Coolbar1->MenuItem("btnDatenbank", "btnDbÖffnen")->trigger();
    f->Coolbar2->Button("btnDbÖffnen")->click();
    ASSERT_EQ(beob.calls().size(), 2);
    for (const auto& c : beob.calls()) EXPECT_EQ(c.file.title, "Datenbank öffnen");
    // Saving and thinning an empty database do nothing.
    beob.clear();
    f->Coolbar1->MenuItem("btnDatenbank", "btnDbSpeichern")->trigger();
    f->Coolbar2->Button("btnDbSpeichern")->click();
    f->Coolbar2->Button("btnDatenAusdünnen")->click();
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, ErrorWindowAndBibComputationRun) {
    G().Fehlermeldungen = "Startnummer 5 außerhalb";
    f->Coolbar1->Button("btnFehlermanager")->click();
    FormZeitError* fenster = FehlerfensterGeladen(*f);
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    fenster->close();

    f->setStatusfeld(5, "alt");
    f->Coolbar2->Button("btnStartnummer")->click();
    EXPECT_NE(f->Statusfeld(5), "alt");
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, AnzeigeWritesTheReportAndOpensIt) {
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar2, {}, "btnDBHTMLReport"));
    f->Coolbar2->Button("btnDBHTMLReport")->click();
    ASSERT_EQ(shell.geöffnet.size(), 1);
    EXPECT_TRUE(shell.geöffnet[0].endsWith("/report/report.htm"));
    EXPECT_TRUE(QFileInfo(shell.geöffnet[0]).isFile());
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, RunnerCountShowsItsWindow) {
    f->Coolbar2->Button("btnLäuferanzahl")->click();
    FormLäuferanzahl* fenster = FormLäuferanzahlGeladen();
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();
    delete fenster;
}

TEST_F(CommandsTest, SaveAsOnAnEmptyGridDoesNothingAndIsAvailable) {
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar2, {}, "btnDbSpeichernUnter"));
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbSpeichernUnter"));
    f->Coolbar2->Button("btnDbSpeichernUnter")->click();
    f->Coolbar1->MenuItem("btnDatenbank", "btnDbSpeichernUnter")->trigger();
    EXPECT_TRUE(beob.calls().isEmpty());
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, TimeFileOpensInTheEditorWithItsPathAsOneArgument) {
    const QString datei = imOrdner("Zeit nahme/lauf 1.erg");
    dateiAnlegen(datei, "1;0:20:10,5\r\n");
    f->txtTextpad->setText("/usr/bin/mein-editor");
    beob.expectFileDialog(datei);
    f->Coolbar1->MenuItem("btnZeitdatei", "btnZtÖffnen")->trigger();
    ASSERT_EQ(shell.gestartet.size(), 1);
    EXPECT_EQ(shell.gestartet[0].programm, "/usr/bin/mein-editor");
    EXPECT_EQ(shell.gestartet[0].argumente, QStringList{datei});
    EXPECT_TRUE(shell.geöffnet.isEmpty());
    EXPECT_EQ(G().GewählteDatei, datei);

    // An editor that does not start, or none configured: the desktop opens the file.
    shell.startGelingt = false;
    beob.expectFileDialog(datei);
    ZeitdateiImTexteditorÖffnen(*f);
    f->txtTextpad->clear();
    beob.expectFileDialog(datei);
    ZeitdateiImTexteditorÖffnen(*f);
    EXPECT_EQ(shell.geöffnet, (QStringList{datei, datei}));
    EXPECT_EQ(shell.gestartet.size(), 2);
}

TEST_F(CommandsTest, TheEditorsFileDialogOpensNextInTheFolderOfTheFileChosen) {
    const QString datei = imOrdner("Zeit nahme/lauf 1.erg");
    dateiAnlegen(datei, "1;0:20:10,5\r\n");
    f->txtTextpad->setText("/usr/bin/mein-editor");
    beob.expectFileDialog(datei).expectFileCancel();
    ZeitdateiImTexteditorÖffnen(*f);
    ZeitdateiImTexteditorÖffnen(*f);
    EXPECT_EQ(beob.lastCall().file.initialDir, QFileInfo(datei).absolutePath());
    EXPECT_EQ(shell.gestartet.size(), 1);
}

TEST_F(CommandsTest, MissingTimeFileIsReported) {
    const QString datei = imOrdner("fehlt.erg");
    beob.expectFileDialog(datei).expectMsgBox(MsgAnswer::OK);
    ZeitdateiImTexteditorÖffnen(*f);
    EXPECT_EQ(beob.lastCall().prompt, "Zeitdatei \"" + datei + "\" nicht gefunden! Abbruch!   ");
    EXPECT_EQ(beob.lastCall().style, MsgStyle::OkOnly + MsgStyle::Critical);
    EXPECT_EQ(beob.lastCall().title, "Zeitdatei öffnen");
    EXPECT_EQ(G().GewählteDatei, datei);
    EXPECT_TRUE(shell.gestartet.isEmpty());
    EXPECT_TRUE(shell.geöffnet.isEmpty());
}


// The commands that change or save the runner data, as a user reaches them on the two bars.
struct Datenbefehl {
    Befehlsleiste leiste;
    const char* parent;
    const char* key;
};
const Datenbefehl Datenbefehle[] = {
    {Befehlsleiste::Coolbar2, "", "btnDbSpeichernUnter"}, {Befehlsleiste::Coolbar2, "", "btnDbSpeichern"},
    {Befehlsleiste::Coolbar2, "", "btnDbNeu"},            {Befehlsleiste::Coolbar2, "", "btnDbÖffnen"},
    {Befehlsleiste::Coolbar2, "", "btnLaufÖffnen"},       {Befehlsleiste::Coolbar2, "", "btnDatenAusdünnen"},
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbSpeichernUnter"},
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbNeu"},
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbÖffnen"},
};

// Clicks every one of them: on the button where a user can click it (nothing happens while it
// is disabled), and once more straight into the dispatch, as a click queued before the bars
// were disabled would arrive.
void alleDatenbefehleAuslösen(FormZarvento& f) {
    for (const Datenbefehl& b : Datenbefehle) {
        const QString parent = QString::fromUtf8(b.parent), key = QString::fromUtf8(b.key);
        if (b.leiste == Befehlsleiste::Coolbar2) {
            if (QToolButton* knopf = f.Coolbar2->Button(key)) knopf->click();
            f.Coolbar2_ButtonClick(f.Coolbar2->Position(key), key);
        } else {
            // A menu item is in reach while its bar is enabled.
            if (f.Coolbar1->isEnabled()) f.Coolbar1->MenuItem(parent, key)->trigger();
            f.Coolbar1_ButtonMenuClick(f.Coolbar1->Position(parent), key);
        }
    }
}

TEST_F(CommandsTest, NoDataCommandStartsWhileAnOperationRuns) {
    SpaltenAnlegen(*f->Grid1);
    f->Grid1->AddRow("Falsch\t\t12\t10/m\tMeier, Hans\t1980");
    G().DatenbankDatei = imOrdner("Lauf.csv");
    G().DatenbankDirektSpeichern = true;
    {
        BusyScope lang(*f);
        alleDatenbefehleAuslösen(*f);
        // A nested operation that ends changes nothing of that.
        { BusyScope kurz(*f, BusyScope::Form::Short); }
        alleDatenbefehleAuslösen(*f);
        EXPECT_TRUE(beob.calls().isEmpty());
        EXPECT_EQ(f->Grid1->Rows(), 1);
        EXPECT_FALSE(QFileInfo::exists(imOrdner("Lauf.csv")));
    }
    // Afterwards the same click runs its command.
    beob.expectFileCancel();
    f->Coolbar2->Button("btnDbSpeichernUnter")->click();
    ASSERT_EQ(beob.calls().size(), 1);
    EXPECT_EQ(beob.lastCall().file.title, "Datenbank speichern");
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, NoDataCommandStartsWhileTheDatabaseIsWritten) {
    // The automatic save and closing the window write outside any command.
    SpaltenAnlegen(*f->Grid1);
    f->Grid1->AddRow("Falsch\t\t12\t10/m\tMeier, Hans\t1980");
    G().DatenbankDatei = imOrdner("Lauf.csv");
    f->CommonDialogDatei.FilterIndex = 1;
    int runden = 0;
    QTimer dazwischen;
    dazwischen.setInterval(0);
    QObject::connect(&dazwischen, &QTimer::timeout, [&] {
        ++runden;
        alleDatenbefehleAuslösen(*f);
    });
    dazwischen.start();
    EXPECT_TRUE(DatenbankDateiSchreiben(*f, true));
    dazwischen.stop();
    EXPECT_GE(runden, 1);
    EXPECT_TRUE(beob.calls().isEmpty());
    EXPECT_EQ(f->Grid1->Rows(), 1);
    EXPECT_EQ(QDir(home.path()).entryList({"*.csv"}, QDir::Files), QStringList{"Lauf.csv"});
    // The writer leaves the bars as they were.
    erwarteLeistenFrei();
}

TEST_F(CommandsTest, NoDataCommandStartsWhileADatabaseIsRead) {
    // A database of many rows whose race file lies beside it, to replace a grid with a row.
    const int anzahl = 20000;
    QByteArray bytes;
    for (int i = 1; i <= anzahl; ++i)
        bytes += "Falsch\t\t\t\tL" + QByteArray::number(i) + ", Max\t1980\tSV Ost\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t\r\n";
    bytes += "#Lauf.ini#\r\n";
    const QString datei = imOrdner("Lauf.csv");
    dateiAnlegen(datei, bytes);
    f->txtOptionen->setText(imOrdner("Zarvento.ini"));
    f->txtNameLauf->setText("Lauf der Datenbank");
    QString fehler;
    ASSERT_TRUE(VorgabenSpeichern(*f, imOrdner("Lauf.ini"), "Lauf", QString(), &fehler)) << fehler.toStdString();

    const struct {
        const char* name;
        bool überDieLeiste;
    } fälle[] = {{"über \"Daten laden\"", true}, {"als Aufruf", false}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        f->Grid1->ClearRows(true);
        SpaltenAnlegen(*f->Grid1);
        f->Grid1->AddRow("Falsch\t\t\t\tAlt, Anna\t1970");
        f->txtNameLauf->setText("vorher");
        beob.clear();
        beob.expectFileDialog(datei, 1).expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes);

        // While the command runs, every turn of the event loop tries the data commands.
        int runden = 0, leistenFrei = 0;
        QTimer dazwischen;
        dazwischen.setInterval(0);
        QObject::connect(&dazwischen, &QTimer::timeout, [&] {
            ++runden;
            if (f->Coolbar1->isEnabled() || f->Coolbar2->isEnabled())
                ++leistenFrei;
            alleDatenbefehleAuslösen(*f);
        });
        dazwischen.start();
        if (fall.überDieLeiste)
            f->Coolbar2->Button("btnDbÖffnen")->click();
        else
            DatenbankÖffnen(*f);
        dazwischen.stop();

        EXPECT_EQ(beob.calls().size(), 3);
        EXPECT_EQ(beob.pending(), 0);
        // The reading let events run (at least once while the race file was loaded and once at
        // its end) and the bars stayed disabled every time.
        EXPECT_GE(runden, 3);
        EXPECT_EQ(leistenFrei, 0);
        EXPECT_EQ(f->Grid1->Rows(), anzahl);
        EXPECT_EQ(f->txtNameLauf->text(), "Lauf der Datenbank");
        EXPECT_EQ(G().DatenbankDatei, datei);
        EXPECT_EQ(dateiBytes(datei), bytes);
        EXPECT_EQ(QDir(home.path()).entryList({"*.csv"}, QDir::Files), QStringList{"Lauf.csv"});
        erwarteLeistenFrei();
        EXPECT_FALSE(f->BitteWartenSichtbar());
    }
}

}  // namespace
