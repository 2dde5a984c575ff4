#include "app/Befehle.h"

#include "database/Ausdünnen.h"
#include "database/DatenbankSpeichern.h"
#include "database/DatenbankÖffnen.h"
#include "database/FormAnmeldung.h"
#include "database/FormLäuferanzahl.h"
#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Laufvorgaben.h"
#include "frame/ProgramState.h"
#include "output/Platzierung.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "output/HtmlReport.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "race/DatenPrüfen.h"
#include "race/FormZeitError.h"
#include "race/Startnummern.h"
#include "platform/Shell.h"
#include "timing/FormZeitDateiBearbeiten.h"
#include "timing/Zeitimport.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <exception>
#include <utility>

namespace {

using Aktion = void (*)(FormZarvento&);

// One command: where it sits, its caption (as the user sees it) and what it runs.
struct Befehl {
    Befehlsleiste leiste;
    const char* parent;  // drop-down of a menu item; "" for a button
    const char* key;
    const char* caption;
    Aktion aktion;
};

void speichern(FormZarvento& f) { DatenbankSpeichern(f); }
void speichernUnter(FormZarvento& f) { DatenbankSpeichernUnter(f); }
// The full check first takes every highlight away with the placing's procedure.
void datenPrüfen(FormZarvento& f) { DatenPrüfen(f, ZeilenfarbeZurücksetzen); }
void htmlReport(FormZarvento& f) { HtmlReportErzeugen(f); }

// Keys compare exactly. The button bar's hidden "Zeitdatei laden" shares its key with the
// menu item "mit Editor öffnen" but runs the time import.
const Befehl befehle[] = {
    // Menu bar: plain buttons.
    {Befehlsleiste::Coolbar1, "", "btnFehlermanager", "Fehlermanager", FehlermanagerAnzeigen},
    {Befehlsleiste::Coolbar1, "", "btnInfo", "Info", InfoAnzeigen},
    {Befehlsleiste::Coolbar1, "", "btnHilfe", "Hilfe", HilfeAnzeigen},
    {Befehlsleiste::Coolbar1, "", "btnEnde", "Ende", ProgrammBeenden},
    // Menu bar: the items of the three drop-downs, each under its own parent.
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbNeu", "neu", DatenbankNeu},
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbÖffnen", "öffnen", DatenbankÖffnen},
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbSpeichern", "speichern", speichern},
    {Befehlsleiste::Coolbar1, "btnDatenbank", "btnDbSpeichernUnter", "speichern unter", speichernUnter},
    {Befehlsleiste::Coolbar1, "btnZeitdatei", "btnZtZuordnen", "laden und zuordnen", ZeitdateiLaden_Click},
    {Befehlsleiste::Coolbar1, "btnZeitdatei", "btnZtÖffnen", "mit Editor öffnen", ZeitdateiImTexteditorÖffnen},
    {Befehlsleiste::Coolbar1, "btnZeitdatei", "btnZtBearbeiten", "Zeitmessung bearbeiten", ZeitdateiBearbeitenAnzeigen},
    {Befehlsleiste::Coolbar1, "btnTools", "btnEntsperren", "entsperren", NotEntsperren},
    // Button bar.
    {Befehlsleiste::Coolbar2, "", "btnDbNeu", "neu", DatenbankNeu},
    {Befehlsleiste::Coolbar2, "", "btnDbÖffnen", "Daten laden", DatenbankÖffnen},
    {Befehlsleiste::Coolbar2, "", "btnLaufÖffnen", "Lauf laden (*.ini)", LaufLaden},
    {Befehlsleiste::Coolbar2, "", "btnAnmeldung", "Anmeldung", btnAnmeldung_Click},
    {Befehlsleiste::Coolbar2, "", "btnZtÖffnen", "Zeitdatei laden", ZeitdateiLaden_Click},
    {Befehlsleiste::Coolbar2, "", "btnZtBearbeiten", "Zeitmessung bearbeiten", ZeitdateiBearbeitenAnzeigen},
    {Befehlsleiste::Coolbar2, "", "btnDbSpeichern", "speichern", speichern},
    {Befehlsleiste::Coolbar2, "", "btnDbSpeichernUnter", "speichern unter", speichernUnter},
    {Befehlsleiste::Coolbar2, "", "btnDBHTMLReport", "Anzeige", htmlReport},
    {Befehlsleiste::Coolbar2, "", "btnLäuferanzahl", "Läuferanzahl", btnLäuferanzahl_Click},
    {Befehlsleiste::Coolbar2, "", "btnStartnummer", "aktuelle Startnummer", cmdStartnummerBerechnen_Click},
    {Befehlsleiste::Coolbar2, "", "btnDatenPrüfen", "Daten prüfen", datenPrüfen},
    {Befehlsleiste::Coolbar2, "", "btnDatenAusdünnen", "Daten ausdünnen", DatenbankAusdünnen},
};

const Befehl* befehlFinden(Befehlsleiste leiste, const QString& parent, const QString& key) {
    for (const Befehl& b : befehle)
        if (b.leiste == leiste && parent == QString::fromUtf8(b.parent) && key == QString::fromUtf8(b.key))
            return &b;
    return nullptr;
}

// Both bars are disabled while a command runs and enabled again when it returns, also when it
// stops early. A command is an operation: while it runs (a dialog, a reading that lets events
// run) no other command starts, and nothing inside it hands the bars back early. The button
// bar also gives the mouse pointer back.
class Befehlsrahmen {
public:
    Befehlsrahmen(FormZarvento& f, bool zeigerZurücksetzen)
        : vorgang_(f, OperationScope::Toolbars), zeiger_(zeigerZurücksetzen) {}
    ~Befehlsrahmen() {
        if (zeiger_)
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    Befehlsrahmen(const Befehlsrahmen&) = delete;
    Befehlsrahmen& operator=(const Befehlsrahmen&) = delete;

private:
    OperationScope vorgang_;
    bool zeiger_;
};

// A click that reaches the dispatch while an operation runs (the bars are disabled then, but a
// click or key press can be queued before) starts nothing.
bool abgewiesen(const FormZarvento& f) { return OperationScope::running(f); }

Befehlsbeobachter& beobachter() {
    static Befehlsbeobachter b;
    return b;
}

// Runs the command of the key, if any. A failure inside a command must not leave the event
// handler of the tool bar: it is shown and the program goes on.
void ausführen(FormZarvento& f, Befehlsleiste leiste, const QString& parent, const QString& key) {
    const Befehl* b = befehlFinden(leiste, parent, key);
    if (!b) return;
    if (beobachter()) beobachter()(leiste, parent, key);
    try {
        b->aktion(f);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Fehler: ") + QString::fromLocal8Bit(e.what()),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
    } catch (...) {
        MsgBox(QStringLiteral("Fehler: unbekannter Fehler"), MsgStyle::OkOnly + MsgStyle::Critical,
               QStringLiteral("Zarvento"));
    }
}

bool istMenüparent(const QString& key) {
    return key == QLatin1String("btnDatenbank") || key == QLatin1String("btnZeitdatei") ||
           key == QLatin1String("btnTools");
}

}  // namespace

void Coolbar1Befehl(FormZarvento& f, const QString& key) {
    if (abgewiesen(f)) return;
    Befehlsrahmen rahmen(f, false);
    ausführen(f, Befehlsleiste::Coolbar1, QString(), key);
}

void Coolbar1Menübefehl(FormZarvento& f, int parentPosition, const QString& itemKey) {
    if (abgewiesen(f)) return;
    Befehlsrahmen rahmen(f, false);
    const QString parent = f.Coolbar1 ? f.Coolbar1->Key(parentPosition) : QString();
    if (!istMenüparent(parent)) return;
    ausführen(f, Befehlsleiste::Coolbar1, parent, itemKey);
}

void Coolbar2Befehl(FormZarvento& f, const QString& key) {
    if (abgewiesen(f)) return;
    Befehlsrahmen rahmen(f, true);
    ausführen(f, Befehlsleiste::Coolbar2, QString(), key);
}

QStringList Befehlsschlüssel(Befehlsleiste leiste, const QString& parentKey) {
    QStringList keys;
    for (const Befehl& b : befehle)
        if (b.leiste == leiste && parentKey == QString::fromUtf8(b.parent)) keys << QString::fromUtf8(b.key);
    return keys;
}

bool BefehlVerfügbar(Befehlsleiste leiste, const QString& parentKey, const QString& key) {
    return befehlFinden(leiste, parentKey, key) != nullptr;
}

Befehlsbeobachter setBefehlsbeobachter(Befehlsbeobachter neu) { return std::exchange(beobachter(), std::move(neu)); }

// ---- the frame's own commands ----------------------------------------------------------------

void HilfeAnzeigen(FormZarvento&) {
    try {
        const QString seite =
            ProgramFolders::pathWithCaseVariant(ProgramFolders::programFolder(), QStringLiteral("zarventohilfe.htm"));
        if (DateiVorhanden(seite)) DateiÖffnen(seite);
    } catch (...) {
        // A help page that cannot be shown shows nothing.
    }
}

QString InfoText(const FormZarvento& f) {
    // The title carries the program version from start-up; a window that never started
    // still names its version.
    QString titel = f.windowTitle().trimmed();
    if (titel.isEmpty()) titel = ProgrammTitel();
    return QStringList{titel, QStringLiteral("Einfache Zarvento mit Datenbank, Zeitmessung und Ausdruck der Ergebnisse"),
                       QString(), QStringLiteral("Haben Sie Fragen oder Hinweise? Bitte wenden Sie sich an den Autor!")}
        .join(QLatin1Char('\n'));
}

void InfoAnzeigen(FormZarvento& f) {
    MsgBox(InfoText(f), MsgStyle::OkOnly + MsgStyle::Information, QStringLiteral("Zarvento-Info"));
}

void NotEntsperren(FormZarvento& f) {
    const int antwort = MsgBox(QStringLiteral("Alle Programmteile entsperren?\n"
                                              "Notvariante zum Entsperren von Programmteilen!\n"
                                              "Nur im Notfall benutzen!"),
                               MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"));
    if (antwort != MsgAnswer::Yes) return;
    f.sevFrame1->setEnabled(true);
    f.Coolbar1->setEnabled(true);
    f.Coolbar2->setEnabled(true);
    f.sevTabStrip1->setEnabled(true);
    // A running capture holds the program on the timing tab through the tab bar and its tabs.
    f.sevTabStrip1->tabBar()->setEnabled(true);
    for (int i = 0; i < f.sevTabStrip1->count(); ++i) f.sevTabStrip1->setTabEnabled(i, true);
}

void ZeitdateiImTexteditorÖffnen(FormZarvento& f) {
    CommonDialog& dialog = f.CommonDialogDatei;
    dialog.DialogTitle = QStringLiteral("Zeitdatei öffnen");
    dialog.FileName.clear();
    dialog.Filter = QStringLiteral("Zeitdatei (*.erg)|*.erg|");
    dialog.FilterIndex = 1;
    if (!dialog.ShowOpen()) return;
    const QString pfad = dialog.FileName;
    G().GewählteDatei = pfad;
    // The next time the dialog opens where this file was found.
    dialog.InitDir = QFileInfo(pfad).absolutePath();
    if (!DateiVorhanden(pfad)) {
        MsgBox(QStringLiteral("Zeitdatei \"") + pfad + QStringLiteral("\" nicht gefunden! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zeitdatei öffnen"));
        return;
    }
    // The editor gets the path as one argument, so blanks in it cannot split it. Without a
    // configured editor that starts, the desktop opens the file with its program for it.
    const QString editor = f.txtTextpad->text().trimmed();
    if (editor.isEmpty() || !Shell::instance().startProgram(editor, {pfad})) DateiÖffnen(pfad);
}
