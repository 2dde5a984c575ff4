/*
 * Tests how the main window ends: by closing it, by the "Ende" command (ProgrammBeenden), by
 * Form_Unload and by SIGTERM. Each ending is checked against the questions the fake dialogs
 * record, the files written into the program folder and the exit codes that the ScopedAppExit hook
 * collects instead of ending the process. Every test starts from neu(), so any settings file seen
 * afterwards comes only from the ending under test. NebenFenster stands in for the program's other
 * windows, counting and optionally refusing close requests. Several tests keep the wait frame or a
 * BusyScope open, to show that a close request waits for the outermost operation and is then asked
 * exactly once.
 */
#include "frame/StartFixture.h"

#include "frame/FormZarventoCommandBar.h"
#include "frame/AppExit.h"
#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "platform/Signalende.h"
#include "platform/grid/DataGrid.h"
#include "timing/FormZeitDateiBearbeiten.h"
#include "timing/Zeitdatei.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <csignal>

using namespace starttest;

namespace {

// Prompts are compared exactly, trailing blanks included. SpeicherFrage is asked when the grid has
// rows, BeendenFrage when it is empty, as the first assertion of each table row checks.
const QString SpeicherFrage = QStringLiteral("Soll die vorhandene Datenbank vor dem Beenden gesichert werden?   ");
const QString BeendenFrage = QStringLiteral("Soll die Zarvento wirklich beendet werden?   ");

// Another window of the program that records its close requests and may refuse them.
class NebenFenster : public QWidget {
public:
    // WA_DontShowOnScreen lets show() make the widget visible to the program without drawing a
    // window. The tests give it the object names of the program's own windows.
    explicit NebenFenster(const QString& name, bool weigert = false) : weigert_(weigert) {
        setObjectName(name);
        setAttribute(Qt::WA_DontShowOnScreen);
    }
    // Counts every closeEvent, whether accepted or refused, so a test can tell "asked once" from
    // "not asked".
    int anfragen = 0;

protected:
    // Leaving the event accepted lets the close go ahead. ignore() refuses it, and the widget
    // stays visible, as AnotherWindowMayRefuseAndStaysOpen checks.
    void closeEvent(QCloseEvent* e) override {
        ++anfragen;
        if (weigert_)
            e->ignore();
    }

private:
    bool weigert_;
};

// The program folder, the dialog fakes and the helpers pfad, lesen and schreiben come from
// StartFixture. This fixture adds a started window and a record of exit codes.
class BeendenTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        neu();
    }
    // A fresh program folder and a freshly started window.
    void neu() {
        f.reset();
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        dialoge->clear();
        beendet.clear();
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        verbindeBeendenHandler(*f);
        Form_Load(*f);
        f->TimerPrüfeSnLauf->stop();
        ASSERT_TRUE(dialoge->calls().isEmpty());
        // The run name decides the name of the settings file that the first line of Zarvento.ini
        // points to; here that is Stadtlauf.ini.
        f->txtNameLauf->setText(QStringLiteral("Stadtlauf"));
    }
    void TearDown() override {
        f.reset();
        StartFixture::TearDown();
    }

    // The time-file editor, open with one corrected arrival (bib 7, "korrigiert").
    void editorMitKorrekturÖffnen() {
        zeilenAnlegen();
        ZeitdateiBearbeitenAnzeigen(*f);
        FormZeitDateiBearbeiten* editor = ZeitdateiEditorGeladen(*f);
        ASSERT_NE(editor, nullptr);
        // A tab-separated editor row. The fields the tests later read back from the dated copy are
        // bib 7 and the error text "korrigiert".
        editor->sevZeitdateiBearbeiten->AddRow(QStringLiteral("\t0001\t7\t0:40:00,0\tkorrigiert\t10:00:00"));
    }
    // One row with bib 12 makes the grid non-empty, which switches the end question from
    // BeendenFrage to SpeicherFrage.
    void zeilenAnlegen() {
        f->Grid1->AddColumn(QStringLiteral("startnummer"), QStringLiteral("SNr"));
        f->Grid1->AddColumn(QStringLiteral("namevorname"), QStringLiteral("Name"));
        f->Grid1->AddRow(QStringLiteral("12\tMeier, Hans"));
    }
    // Settings file and first-name list of the program folder.
    bool einstellungenGeschrieben() const { return QFileInfo::exists(pfad(QStringLiteral("Zarvento.ini"))); }
    bool vornamenGeschrieben() const { return QFileInfo::exists(pfad(QStringLiteral("Vorname.txt"))); }
    // Lines end in CRLF. If there is none, indexOf gives -1 and left(-1) returns the whole file.
    QByteArray ersteZeileDerEinstellungen() const {
        const QByteArray alles = lesen(QStringLiteral("Zarvento.ini"));
        return alles.left(alles.indexOf("\r\n"));
    }

    std::unique_ptr<FormZarvento> f;
    QList<int> beendet;
    // Replaces the program's exit for the fixture's lifetime. An empty list means the program did
    // not end, {0} a normal end, and {128 + signal} an end by signal.
    ScopedAppExit ende{[this](int code) { beendet.append(code); }};
};

} // namespace

TEST_F(BeendenTest, ClosingTheWindowWithEachAnswer) {
    const struct {
        const char* name;
        bool zeilen;
        int antwort;
        bool dateiWählen;       // answer the save dialog with a file (else cancel it)
        bool geschlossen;
        bool gespeichert;       // settings and first names written
        // Whether Lauf.csv exists afterwards; only a file chosen in the save dialog writes the
        // database.
        bool datenbank;
    } fälle[] = {
        {"Zeilen, Ja, Dialog abgebrochen", true, MsgAnswer::Yes, false, true, true, false},
        {"Zeilen, Ja, Datei gewählt", true, MsgAnswer::Yes, true, true, true, true},
        {"Zeilen, Nein", true, MsgAnswer::No, false, true, true, false},
        {"Zeilen, Abbrechen", true, MsgAnswer::Cancel, false, false, false, false},
        {"leer, Ja, Dialog abgebrochen", false, MsgAnswer::Yes, false, true, true, false},
        {"leer, Nein", false, MsgAnswer::No, false, false, false, false},
    };
    // Both "Nein" rows differ. With rows, No still closes and saves the settings. With an empty
    // grid, No answers "really end?" and keeps the window open.
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        neu();
        if (fall.zeilen)
            zeilenAnlegen();
        const QString datenbank = pfad(QStringLiteral("Lauf.csv"));
        // Answers are queued before close() consumes them. Only Yes is followed by the "Datenbank
        // speichern" file dialog, which is either answered with Lauf.csv or cancelled.
        dialoge->expectMsgBox(fall.antwort);
        const bool dialogErwartet = fall.antwort == MsgAnswer::Yes;
        if (dialogErwartet) {
            if (fall.dateiWählen)
                dialoge->expectFileDialog(datenbank, 1);
            else
                dialoge->expectFileCancel();
        }
        NebenFenster anderes(QStringLiteral("FormZeitError"));
        anderes.show();

        EXPECT_EQ(f->close(), fall.geschlossen);

        ASSERT_GE(dialoge->calls().size(), 1);
        const auto& frage = dialoge->calls().first();
        EXPECT_EQ(frage.prompt, fall.zeilen ? SpeicherFrage : BeendenFrage);
        // The style is the button set plus the question icon, e.g. YesNoCancel + Question when the
        // grid has rows.
        EXPECT_EQ(frage.style, (fall.zeilen ? MsgStyle::YesNoCancel : MsgStyle::YesNo) + MsgStyle::Question);
        EXPECT_EQ(frage.title, QStringLiteral("Zarvento"));
        EXPECT_EQ(dialoge->calls().size(), dialogErwartet ? 2 : 1);
        if (dialogErwartet) {
            EXPECT_EQ(dialoge->calls().at(1).title, QStringLiteral("Datenbank speichern"));
        }
        // Zero pending answers means every queued answer was consumed; no dialog that the row
        // expected was skipped.
        EXPECT_EQ(dialoge->pending(), 0);

        EXPECT_EQ(einstellungenGeschrieben(), fall.gespeichert);
        EXPECT_EQ(vornamenGeschrieben(), fall.gespeichert);
        EXPECT_EQ(QFileInfo::exists(datenbank), fall.datenbank);
        if (fall.gespeichert) {
            // The first settings line names the program and the run's own settings file in the
            // program folder.
            EXPECT_EQ(ersteZeileDerEinstellungen(),
                      ("#Vorgaben Zarvento#aus#" + home.path() + "/Stadtlauf.ini").toUtf8());
        }
        // The other windows are asked only when the main window really closes.
        EXPECT_EQ(anderes.anfragen, fall.geschlossen ? 1 : 0);
        // Closing the window never goes through the exit hook; only ProgrammBeenden, Form_Unload
        // with the wait frame shown, and the signal record a code.
        EXPECT_TRUE(beendet.isEmpty());
        anderes.hide();
    }
}

TEST_F(BeendenTest, AFailedSettingsWriteIsReportedAndTheWindowStillCloses) {
    // A directory in place of Zarvento.ini makes writing the settings fail. The second queued
    // answer acknowledges the error message, and close() still returns true.
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Zarvento.ini"))));
    zeilenAnlegen();
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::OK);
    EXPECT_TRUE(f->close());
    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_TRUE(dialoge->calls().at(1).prompt.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!")));
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("Zarvento.ini"))).isDir());
}

// "Ende" writes the open editor's corrections to a dated copy without asking the editor. With no
// time file opened, the copy lands in the work folder.
TEST_F(BeendenTest, EndeWritesTheOpenEditorsDatedCopyFirstWithoutAsking) {
    editorMitKorrekturÖffnen();
    dialoge->expectMsgBox(MsgAnswer::No);

    ProgrammBeenden(*f);

    ASSERT_EQ(dialoge->calls().size(), 1) << "the editor is not asked";
    EXPECT_EQ(dialoge->calls().first().prompt, SpeicherFrage);
    EXPECT_EQ(beendet, QList<int>{0});
    const ZeitdateiInhalt kopie = ZeitdateiLesen(G().ZeitdateiKopie);
    ASSERT_EQ(kopie.zeilen.size(), 1) << G().ZeitdateiKopie.toStdString();
    EXPECT_EQ(kopie.zeilen.first().StartNr, "7");
    EXPECT_EQ(kopie.zeilen.first().Fehler, "korrigiert");
    EXPECT_TRUE(G().ZeitdateiKopie.startsWith(G().Arbeitsordner)) << "no file opened: the work folder";
}

TEST_F(BeendenTest, ASignalWritesTheOpenEditorsDatedCopyAndEndsWithoutAsking) {
    // A log-out or shut-down: nobody answers a question, and the editor's corrections exist
    // nowhere else.
    editorMitKorrekturÖffnen();
    // Binds the signal ending to this window so it can reach the open editor.
    BeiSignalBeenden(f.get());

    ::raise(SIGTERM);
    // The ending is only recorded during event processing. The loop runs up to 200 rounds of 10
    // ms, about 2 s, and stops as soon as a code arrives.
    for (int i = 0; i < 200 && beendet.isEmpty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Signalende::install({});

    // On Linux SIGTERM is 15, so the expected code is 143.
    EXPECT_EQ(beendet, QList<int>{128 + SIGTERM});
    EXPECT_TRUE(dialoge->calls().isEmpty()) << "nothing is asked";
    const ZeitdateiInhalt kopie = ZeitdateiLesen(G().ZeitdateiKopie);
    ASSERT_EQ(kopie.zeilen.size(), 1) << G().ZeitdateiKopie.toStdString();
    EXPECT_EQ(kopie.zeilen.first().Fehler, "korrigiert");
}

// The editor is open but holds no corrections, so no dated copy is made and ZeitdateiKopie stays
// empty.
TEST_F(BeendenTest, EndeWithAnEmptyEditorWritesNoCopy) {
    zeilenAnlegen();
    ZeitdateiBearbeitenAnzeigen(*f);
    dialoge->expectMsgBox(MsgAnswer::No);
    ProgrammBeenden(*f);
    EXPECT_TRUE(G().ZeitdateiKopie.isEmpty());
    EXPECT_EQ(beendet, QList<int>{0});
}

// A refusing window does not stop the main window from closing. It is asked once and stays
// visible.
TEST_F(BeendenTest, AnotherWindowMayRefuseAndStaysOpen) {
    zeilenAnlegen();
    dialoge->expectMsgBox(MsgAnswer::No);
    NebenFenster editor(QStringLiteral("FormZeitDateiBearbeiten"), true);
    editor.show();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(editor.anfragen, 1);
    EXPECT_TRUE(editor.isVisible());
    editor.hide();
}

// With the wait frame shown, Form_Unload still asks the end question. It then clears the cancel
// flag, writes the settings and ends with 0 at once, without asking the other window.
TEST_F(BeendenTest, WithTheBusyFrameShownUnloadEndsAtOnceWithoutAskingOtherWindows) {
    zeilenAnlegen();
    NebenFenster anderes(QStringLiteral("FormAnmeldung"));
    anderes.show();
    f->xpFrameBitteWarten->show();
    dialoge->expectMsgBox(MsgAnswer::No);
    bool abbrechen = true;
    Form_Unload(*f, abbrechen);
    EXPECT_FALSE(abbrechen);
    EXPECT_EQ(beendet, QList<int>{0});
    EXPECT_EQ(anderes.anfragen, 0);
    EXPECT_TRUE(einstellungenGeschrieben());
    anderes.hide();
}

// While the wait frame is shown, close() returns false and nothing is asked or written. The
// request is kept until the frame hides, and it is answered in the next event processing.
TEST_F(BeendenTest, ACloseRequestDuringALongOperationWaitsUntilItHasEnded) {
    zeilenAnlegen();
    f->xpFrameBitteWarten->show();
    EXPECT_FALSE(f->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_FALSE(einstellungenGeschrieben());

    // Switching tabs hides the frame's page but the operation still runs.
    f->sevTabStrip1->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->calls().isEmpty());

    // Cancel answers the deferred question, so the program keeps running and writes no settings.
    dialoge->expectMsgBox(MsgAnswer::Cancel);
    f->xpFrameBitteWarten->hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->calls().first().prompt, SpeicherFrage);
    EXPECT_TRUE(beendet.isEmpty());
    EXPECT_FALSE(einstellungenGeschrieben());

    // Once handled, ending an operation later asks nothing.
    f->xpFrameBitteWarten->show();
    f->xpFrameBitteWarten->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialoge->calls().size(), 1);
}

// Nested BusyScopes: only the end of the outer one lets the deferred question come.
TEST_F(BeendenTest, ACloseRequestWaitsForTheOutermostOperation) {
    zeilenAnlegen();
    {
        BusyScope außen(*f);
        {
            BusyScope innen(*f);
            EXPECT_FALSE(f->close());
        }
        // A nested operation has ended; the outer one still runs.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialoge->calls().isEmpty());
        EXPECT_TRUE(beendet.isEmpty());
        dialoge->expectMsgBox(MsgAnswer::Cancel);
    }
    // It does not come when the scope ends, but in the next event processing.
    EXPECT_TRUE(dialoge->calls().isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->calls().first().prompt, SpeicherFrage);
    EXPECT_FALSE(einstellungenGeschrieben());
}

// Three rows of Lauf.csv are read through the "open database" button. A zero-interval timer fires
// while the command processes events, and it sends one close request the first time the wait frame
// is visible.
TEST_F(BeendenTest, ACloseRequestDuringAReadingIsAnsweredWhenTheOpenCommandHasEnded) {
    QByteArray bytes;
    for (const char* name : {"Alt, Anna", "Baum, Bert", "Christ, Clara"})
        bytes += QByteArray("Falsch\t\t\t\t") + name + "\t1970\tSV Ost\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t\r\n";
    schreiben(QStringLiteral("Lauf.csv"), bytes);
    dialoge->expectFileDialog(pfad(QStringLiteral("Lauf.csv")), 1);

    // The close request comes while the rows are read; the bib computation and the count at
    // the end of the reading hide the wait frame of their own before the command ends.
    bool angefragt = false;
    QTimer dazwischen;
    dazwischen.setInterval(0);
    QObject::connect(&dazwischen, &QTimer::timeout, [&] {
        if (angefragt || !f->BitteWartenSichtbar())
            return;
        angefragt = true;
        EXPECT_FALSE(f->close());
    });
    dazwischen.start();
    f->Coolbar2->Button(QStringLiteral("btnDbÖffnen"))->click();
    dazwischen.stop();

    ASSERT_TRUE(angefragt);
    // The only recorded call is the file dialog of the command; the question waits until the
    // command has ended.
    EXPECT_EQ(dialoge->calls().size(), 1);  // nothing asked inside the command
    EXPECT_EQ(f->Grid1->Rows(), 3);
    dialoge->expectMsgBox(MsgAnswer::Cancel);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_EQ(dialoge->lastCall().prompt, SpeicherFrage);
    EXPECT_TRUE(beendet.isEmpty());
}

// The "Ende" command with each answer. It ends and writes the settings and first names only where
// endet is set, and it never asks the open editor window.
TEST_F(BeendenTest, CommandEnde) {
    const struct {
        const char* name;
        bool zeilen;
        int antwort;
        bool dialog;
        bool endet;
    } fälle[] = {
        {"Zeilen, Ja", true, MsgAnswer::Yes, true, true},
        {"Zeilen, Nein", true, MsgAnswer::No, false, true},
        {"Zeilen, Abbrechen", true, MsgAnswer::Cancel, false, false},
        {"leer, Ja", false, MsgAnswer::Yes, true, true},
        {"leer, Nein", false, MsgAnswer::No, false, false},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        neu();
        if (fall.zeilen)
            zeilenAnlegen();
        NebenFenster editor(QStringLiteral("FormZeitDateiBearbeiten"));
        editor.show();
        dialoge->expectMsgBox(fall.antwort);
        if (fall.dialog)
            dialoge->expectFileCancel();

        ProgrammBeenden(*f);

        EXPECT_EQ(dialoge->calls().first().prompt, fall.zeilen ? SpeicherFrage : BeendenFrage);
        EXPECT_EQ(dialoge->calls().size(), fall.dialog ? 2 : 1);
        EXPECT_EQ(beendet, fall.endet ? QList<int>{0} : QList<int>{});
        EXPECT_EQ(einstellungenGeschrieben(), fall.endet);
        EXPECT_EQ(vornamenGeschrieben(), fall.endet);
        // "Ende" asks no other window.
        EXPECT_EQ(editor.anfragen, 0);
        editor.hide();
    }
}

// A round trip. Yes, then a cancelled save dialog, still writes the settings. A second window then
// loads them, and the settings tab must show the same values for the same set of controls.
TEST_F(BeendenTest, SettingsWrittenAtTheEndAreReadBackUnchangedAtTheNextStart) {
    f->txtVerein->setText(QStringLiteral("SV Nord"));
    f->CheckAutomSpeichernDatenbank->setChecked(true);
    f->txtHauptlauf[2]->setText(QStringLiteral("10 km"));
    f->Hauptlauf[1]->item(2)->setCheckState(Qt::Checked);
    f->txtDefGlobalAK->setPlainText(QStringLiteral("0-11_U12; 12-99_Erw"));
    const QMap<QString, QString> vorher = Steuerelemente(f->sevFrame13);

    dialoge->expectMsgBox(MsgAnswer::Yes).expectFileCancel();
    ASSERT_TRUE(f->close());
    ASSERT_TRUE(einstellungenGeschrieben());

    ProgrammzustandZurücksetzen();
    FormZarvento zweiter;
    Form_Load(zweiter);
    zweiter.TimerPrüfeSnLauf->stop();
    // Still only the two calls made while closing, so the second start asked nothing.
    EXPECT_EQ(dialoge->calls().size(), 2);
    const QMap<QString, QString> nachher = Steuerelemente(zweiter.sevFrame13);
    EXPECT_EQ(nachher.keys(), vorher.keys());
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
        EXPECT_EQ(nachher.value(it.key()), it.value()) << it.key().toStdString();
}
