// Every button, every tool-bar button and every item of a tool bar's drop-down, in every window
// of the program, clicked as the user clicks it (through the window system, on the control
// itself; a drop-down item in the menu that opens), each in a program started anew. A click
// must reach a handler: it has to change something the user sees (a text, a value, a grid, a
// window), ask something (every dialog gets its safe answer: No, Cancel), write a file, print,
// or hand something to the desktop. A control that does none of these is dead.
//
// Many commands do something only where there is something to do ("-" beside an empty bib
// box, "x" on a list with no ticks). So each window is opened in a few states a results office
// works in, and a control must show its effect in one of them.
//
// The controls are found in the widget tree, so a control added later is clicked too; a window
// that opens from a click and is not among the windows below fails the test until it is added.
#include "app/Befehle.h"
#include "app/Startup.h"
#include "app/Verdrahtung.h"
#include "database/DatenbankÖffnen.h"
#include "database/FormAnmeldung.h"
#include "database/FormLäuferanzahl.h"
#include "frame/AppExit.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/StartFixture.h"
#include "platform/Clock.h"
#include "platform/DocumentPrinter.h"
#include "platform/ProgramFolders.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "support/AufzeichnendeShell.h"
#include "support/Dateien.h"
#include "support/Bedienung.h"
#include "support/ScopedEnv.h"
#include "timing/FormZeitDateiBearbeiten.h"
#include "timing/Zeitnahmezustand.h"
#include "timing/zeitnahme_testhilfe.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using bedienung::Steuerelement;

namespace {

// Print jobs are counted, never printed.
class Druckzähler : public DocumentPrinter {
public:
    quint64 print(const QString&, const QString&, const QString&, Done) override { return ++aufträge; }
    int pendingJobs() const override { return 0; }
    quint64 aufträge = 0;
};

// The windows of the program, by their object names. A window that a click opens must be one
// of these, so that its controls are clicked as well.
const QStringList Fensternamen = {"FormZarvento", "FormAnmeldung", "FormLäuferanzahl", "FormZeitDateiBearbeiten",
                                  "FormZeitError"};

// One program as the user starts it, in a program folder of its own, with a fixed clock, no
// printer or desktop program reached, and every dialog answered with its safe answer.
class Programm {
public:
    Programm() {
        dialoge->setUnexpectedHandler([](const QString&) {});
        vorherigeShell_ = Shell::install(&shell);
        vorherigeDrucker_ = Printers::install(&drucker_);
        vorherigerDruck_ = DocumentPrinter::install(&druck_);
        vorherigerBeobachter_ = setBefehlsbeobachter([this](Befehlsleiste leiste, const QString& parent, const QString& key) {
            befehle << (leiste == Befehlsleiste::Coolbar1 ? QStringLiteral("Coolbar1") : QStringLiteral("Coolbar2")) +
                           QLatin1Char('|') + parent + QLatin1Char('|') + key;
        });
        for (QWidget* w : QApplication::topLevelWidgets()) fensterVorher_.insert(w);
        ProgrammzustandZurücksetzen();
        // A program folder as the program fills it: templates, age classes, help page.
        ProgramFolders::copyTreeWithoutOverwrite(QStringLiteral(ZARVENTO_SOURCE_DIR "/resources"), home_.path());
        f = std::make_unique<FormZarvento>();
        HandlerVerbinden(*f);
        Form_Load(*f);
        f->show();
        bedienung::abwarten();
        // A runner database through the open command, as the user loads it, with the race
        // file its last line names, whose paths point into this program folder.
        QFile::copy(QStringLiteral(ZARVENTO_FIXTURES "/database/Stadtlauf.csv"), pfad("Stadtlauf.csv"));
        QByteArray lauf = dateiBytes(QStringLiteral(ZARVENTO_FIXTURES "/database/normalform/Stadtlauf.ini"));
        const QByteArray heimat = home_.path().toLocal8Bit();
        lauf.replace("/opt/zarvento", heimat).replace("/home/lauf", heimat).replace("/media/stick", heimat + "/stick");
        lauf.replace("/usr/bin/soffice", "").replace("/usr/bin/gedit", "");
        QDir().mkpath(pfad("stick"));
        QFile ini(pfad("Stadtlauf.ini"));
        if (ini.open(QIODevice::WriteOnly)) ini.write(lauf);
        ini.close();
        dialoge->expectFileDialog(pfad("Stadtlauf.csv"), 1);
        DatenbankÖffnen(*f);
        bedienung::abwarten();
        // The bib-range check that the start and the race file switched on would tick in the
        // middle of whichever click comes 500 ms later and select the settings tab: it ran or
        // goes now, before the first click.
        f->TimerPrüfeSnLauf->stop();
        bedienung::abwarten();
    }
    ~Programm() {
        // A backup still being written ends first; the next program knows nothing of this capture.
        QElapsedTimer seit;
        seit.start();
        while (ZN().sicherungenLaufend > 0 && seit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        f.reset();
        zeitnahmetest::ZeitnahmeVergessen();
        // Windows without an owner that the program opened go with it.
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!fensterVorher_.contains(w)) fenster << w;
        for (const QPointer<QWidget>& w : fenster) {
            if (!w || w->parent()) continue;
            const Qt::WindowType art = w->windowType();
            if (art == Qt::Window || art == Qt::Dialog || art == Qt::Tool) delete w.data();
        }
        setBefehlsbeobachter(vorherigerBeobachter_);
        DocumentPrinter::install(vorherigerDruck_);
        Printers::install(vorherigeDrucker_);
        Shell::install(vorherigeShell_);
        ProgrammzustandZurücksetzen();
    }
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    QString pfad(const QString& name) const { return home_.path() + QLatin1Char('/') + name; }

    // The program's windows open now.
    static QList<QWidget*> offeneFenster() {
        QList<QWidget*> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup)
                fenster << w;
        std::sort(fenster.begin(), fenster.end(), [](QWidget* a, QWidget* b) {
            return a->objectName() + a->windowTitle() < b->objectName() + b->windowTitle();
        });
        return fenster;
    }

    // Everything a click can do that the user notices.
    QString zustand(const QWidget* geklickt) const {
        QString text = bedienung::Zustand(offeneFenster(), geklickt);
        text += QStringLiteral("Dialoge %1, geöffnet %2, gesucht %3, gestartet %4, gedruckt %5, beendet %6\n")
                    .arg(dialoge->calls().size())
                    .arg(shell.geöffnet.size())
                    .arg(shell.gesucht.size())
                    .arg(shell.gestartet.size())
                    .arg(druck_.aufträge)
                    .arg(beendet_);
        text += QStringLiteral("Zwischenablage ") + QGuiApplication::clipboard()->text() + QLatin1Char('\n');
        QDirIterator it(home_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList dateien;
        while (it.hasNext()) {
            const QString p = it.next();
            QFile datei(p);
            QByteArray prüfsumme;
            if (it.fileInfo().isFile() && datei.open(QIODevice::ReadOnly))
                prüfsumme = QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Md5).toHex();
            dateien << p + QLatin1Char(' ') + QString::fromLatin1(prüfsumme);
        }
        dateien.sort();
        return text + dateien.join(QLatin1Char('\n'));
    }

private:
    QTemporaryDir home_;
    ScopedEnv heimat_{"ZARVENTO_HOME", home_.path().toLocal8Bit()};
    ScopedScriptedDialogs dialoge_;
    TestClock uhr_{QDateTime(QDate(2026, 6, 13), QTime(9, 30, 5))};
    ScopedClock uhrScope_{&uhr_};
    starttest::ZweiDrucker drucker_;
    Druckzähler druck_;
    int beendet_ = 0;
    ScopedAppExit ende_{[this](int) { ++beendet_; }};
    Befehlsbeobachter vorherigerBeobachter_;
    Shell* vorherigeShell_ = nullptr;
    Printers* vorherigeDrucker_ = nullptr;
    DocumentPrinter* vorherigerDruck_ = nullptr;
    QSet<QWidget*> fensterVorher_;

public:
    AufzeichnendeShell shell;
    // The commands of the main window's table that clicks reached: "bar|drop-down|key".
    QStringList befehle;
    ScriptedDialogs* const dialoge = &*dialoge_;
    std::unique_ptr<FormZarvento> f;
};

// A state of the program a window is clicked in: opens the window and returns it.
struct Lage {
    const char* name;
    std::function<QWidget*(Programm&)> öffnen;
};

QStringList schlüssel(const QList<Steuerelement>& liste) {
    QStringList s;
    for (const Steuerelement& e : liste) s << e.schlüssel() + QLatin1Char('#') + QString::number(e.nummer);
    s.sort();
    return s;
}

// The main window's bars run their commands through the command table: a click on one of
// their buttons or items must reach the table's command of its key (the frame around every
// command changes what the window shows even when no command runs).
enum class Leisten { eigene, Befehlstabelle };

QString befehlDes(const Steuerelement& s) {
    const QStringList leiste = s.leiste.split(QLatin1Char('/'));
    return leiste.value(0) + QLatin1Char('|') + leiste.value(1) + QLatin1Char('|') + s.name;
}

// Clicks every control of the window, for each control in a program started anew in each state
// until the click has an effect; fails for every control that had none in any state, and for a
// window a click opened that is not among Fensternamen.
void AlleKlicken(const QList<Lage>& lagen, int mindestens, Leisten leisten = Leisten::eigene) {
    QList<Steuerelement> liste;
    for (const Lage& lage : lagen) {
        Programm p;
        QWidget* fenster = lage.öffnen(p);
        ASSERT_NE(fenster, nullptr) << lage.name;
        ASSERT_TRUE(fenster->isVisible()) << lage.name;
        ASSERT_EQ(p.dialoge->pending(), 0) << lage.name << ": answers of the set-up unused";
        const QList<Steuerelement> hier = bedienung::Steuerelemente(fenster);
        if (&lage == &lagen.first()) liste = hier;
        ASSERT_EQ(schlüssel(hier), schlüssel(liste)) << lage.name << ": other controls than in the first state";
    }
    ASSERT_GE(liste.size(), mindestens) << "the window's controls were not found";

    QStringList tot, fremdeFenster;
    for (const Steuerelement& s : liste) {
        SCOPED_TRACE(s.beschreibung());
        QStringList gründe;
        for (const Lage& lage : lagen) {
            Programm p;
            QWidget* fenster = lage.öffnen(p);
            QAction* eintrag = nullptr;
            QString grund;
            QWidget* ziel = bedienung::bereitstellen(fenster, s, &eintrag, grund);
            if (ziel) {
                const QString vorher = p.zustand(ziel);
                bedienung::abwarten();
                if (p.zustand(ziel) != vorher) {
                    ADD_FAILURE() << lage.name << ": the window changes without a click:\n"
                                  << bedienung::Unterschied(vorher, p.zustand(ziel)).toStdString();
                    break;
                }
                if (bedienung::klicken(ziel, eintrag, grund)) {
                    // Some work goes on in the background (the capture's backup): its effect
                    // may come a moment later.
                    QElapsedTimer seit;
                    seit.start();
                    bedienung::abwarten();
                    while (p.zustand(ziel) == vorher && seit.elapsed() < 1000)
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                    if (leisten == Leisten::Befehlstabelle && s.art != Steuerelement::Art::Knopf &&
                        !p.befehle.contains(befehlDes(s)))
                        grund = QStringLiteral("erreichte keinen Befehl der Befehlstabelle");
                    else if (p.zustand(ziel) == vorher)
                        grund = QStringLiteral("keine Wirkung");
                }
            }
            for (QWidget* w : Programm::offeneFenster())
                if (!Fensternamen.contains(w->objectName()))
                    fremdeFenster << w->objectName() + QLatin1Char(' ') + w->windowTitle();
            if (grund.isEmpty()) {
                gründe.clear();
                break;
            }
            gründe << QString::fromUtf8(lage.name) + QStringLiteral(": ") + grund;
        }
        if (!gründe.isEmpty()) tot << QString::fromStdString(s.beschreibung()) + QStringLiteral(" (") + gründe.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    EXPECT_TRUE(tot.isEmpty()) << liste.size() << " Steuerelemente, ohne Handler:\n"
                               << tot.join(QLatin1Char('\n')).toStdString();
    fremdeFenster.removeDuplicates();
    EXPECT_TRUE(fremdeFenster.isEmpty()) << "Fenster, deren Knöpfe niemand klickt:\n"
                                         << fremdeFenster.join(QLatin1Char('\n')).toStdString();
}

// ---- the states of the main window ----------------------------------------------------------

// The runner database loaded, its first row current.
const Lage geladen{"Datenbank geladen", [](Programm& p) -> QWidget* { return p.f.get(); }};

// The office has worked: a bib in the search box, the walker's row current and selected with
// certificates of the selected rows chosen, every age class ticked for one of the main races,
// the path boxes emptied and the race renamed (so that "-", "x", "Standard", "sichern" and
// "Urkunde erstellen" have something to do).
const Lage bearbeitet{"bearbeitet", [](Programm& p) -> QWidget* {
                          FormZarvento& f = *p.f;
                          f.txtSucheStartnummer->setText(QStringLiteral("205"));
                          f.Grid1->setCurrentRow(3);
                          f.Grid1->setSelection({3});
                          f.OptUrkunde[1]->setChecked(true);  // certificates of the selected rows
                          // An age class belongs to one main race: each list gets every third.
                          for (int i = 0; i < f.Hauptlauf[1]->count(); ++i)
                              f.Hauptlauf[size_t(1 + i % 3)]->item(i)->setCheckState(Qt::Checked);
                          for (QLineEdit* box : {f.txtZeitnahmeDatei, f.txtZeitnahmeLWSicherung, f.txtWinWord, f.txtTextpad})
                              box->clear();
                          f.txtNameLauf->setText(QStringLiteral("Herbstlauf"));
                          bedienung::abwarten();
                          return &f;
                      }};

// A capture of this morning read back on the timing tab, one of its arrivals clicked: the
// first (start group 1) or the second (start group 2).
Lage zeitnahme(const char* name, int geklickt) {
    return {name, [geklickt](Programm& p) -> QWidget* {
                FormZarvento& f = *p.f;
                QFile erg(G().Arbeitsordner + QStringLiteral("lauf.erg"));
                if (!erg.open(QIODevice::WriteOnly)) return nullptr;
                erg.write("Einlauf;Startnummer;Zeit;Fehler;Startzeit\r\n0001;205;0:41:07,0;;09:00:00\r\n"
                          "0002;12;0:25:30,0;;09:15:00\r\n");
                erg.close();
                p.dialoge->expectMsgBox(MsgAnswer::Yes);  // read the capture back
                f.sevTabStrip1->setCurrentIndex(1);
                bedienung::abwarten();
                p.dialoge->clear();
                G().ZeiteingabeZeile = geklickt;
                return &f;
            }};
}

TEST(AlleKnoepfe, Hauptfenster) {
    AlleKlicken({geladen, bearbeitet, zeitnahme("Zeitnahme, 1. Einlauf", 1), zeitnahme("Zeitnahme, 2. Einlauf", 2)}, 60,
                Leisten::Befehlstabelle);
}

TEST(AlleKnoepfe, Anmeldung) {
    AlleKlicken({{"Anmeldung eingefügt",
                  [](Programm& p) -> QWidget* {
                      btnAnmeldung_Click(*p.f);
                      FormAnmeldung* fenster = FormAnmeldungGeladen();
                      // A registration of someone not in the database: every value can be copied.
                      if (fenster)
                          fenster->Anmldg_EingabeMailText->setPlainText(QStringLiteral(
                              "Laufveranstaltung: Stadtlauf 10:30 Uhr\r\nName: Neumann\r\nVorname: Nina\r\n"
                              "Geburtsdatum: 12.05.1980\r\nGeschlecht: weiblich\r\nVerein: LG Süd\r\n"
                              "Walker: ja\r\nStrecke: 5 km\r\nEMail: nina@example.org\r\n"));
                      bedienung::abwarten();
                      return fenster;
                  }}},
                10);
}

TEST(AlleKnoepfe, Laeuferanzahl) {
    // The window shows counts only; it has no control of its own today.
    AlleKlicken({{"gezählt",
                  [](Programm& p) -> QWidget* {
                      btnLäuferanzahl_Click(*p.f);
                      bedienung::abwarten();
                      return FormLäuferanzahlGeladen();
                  }}},
                0);
}

TEST(AlleKnoepfe, Fehlermanager) {
    AlleKlicken({{"mit Meldungen",
                  [](Programm& p) -> QWidget* {
                      G().Fehlermeldungen = QStringLiteral("Startnummer 205 doppelt");
                      FehlerfensterZeigen(*p.f, true);
                      bedienung::abwarten();
                      return FehlerfensterGeladen(*p.f);
                  }}},
                2);
}

TEST(AlleKnoepfe, ZeitdateiBearbeiten) {
    AlleKlicken({{"Zeitdatei geöffnet",
                  [](Programm& p) -> QWidget* {
                      ZeitdateiBearbeitenAnzeigen(*p.f);
                      FormZeitDateiBearbeiten* e = ZeitdateiEditorGeladen(*p.f);
                      if (!e) return nullptr;
                      // Three arrivals, the first confirmed, the second current.
                      const QString datei = p.pfad("lauf.erg");
                      QFile erg(datei);
                      if (!erg.open(QIODevice::WriteOnly)) return nullptr;
                      erg.write("Einlauf;Startnummer;Zeit;Fehler;Startzeit\r\n0001;205;0:41:07,0;;10:00:00\r\n"
                                "0002;12;0:42:00,0;;10:00:00\r\n0003;230;0:48:00,0;;10:00:00\r\n");
                      erg.close();
                      p.dialoge->expectFileDialog(datei);
                      e->ZeitdateiÖffnen();
                      e->sevZeitdateiBearbeiten->setCheckState(1, true);
                      e->sevZeitdateiBearbeiten->setCurrentRow(2);
                      bedienung::abwarten();
                      return e;
                  }}},
                9);
}

}  // namespace
