#include "frame/Laufvorgaben.h"

#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"
#include "frame/Vorgaben.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolders.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Both tool bars, the data frame and the main tab strip enabled again; inside another
// operation (a database being read) only when that one ends.
void bedienungFreigeben(FormZarvento& f) {
    OperationScope::release(f, OperationScope::AllControls);
}

void zurückZumGrid(FormZarvento& f) {
    bedienungFreigeben(f);
    if (f.Grid1View) f.Grid1View->setFocus();
}

QString mitIniEndung(const QString& pfad) {
    return pfad.endsWith(QLatin1String(".ini")) ? pfad : pfad + QStringLiteral(".ini");
}

// Writes the race's settings to ziel (nothing when empty) and the program's first-name list;
// a failure is reported.
void laufvorgabenSichern(FormZarvento& f, const QString& ziel) {
    QString fehler;
    if (!VorgabenSpeichern(f, ziel, VorgabenMarkertext(f), ProgrammVornamendatei(), &fehler))
        SpeicherfehlerMelden(fehler);
}

// Takes a pending name when its file exists, emptying that name.
bool vorgemerktNehmen(QString& vorgemerkt) {
    if (vorgemerkt.isEmpty() || !DateiVorhanden(vorgemerkt)) return false;
    G().GewählteDatei = vorgemerkt;
    vorgemerkt.clear();
    return true;
}

// The user chooses the race file; false when nothing is to be loaded.
bool laufdateiWählen(FormZarvento& f) {
    f.Coolbar1->setEnabled(false);
    f.Coolbar2->setEnabled(false);
    f.sevFrame1->setEnabled(false);
    f.sevTabStrip1->setCurrentIndex(0);
    f.sevTabStrip1->setEnabled(false);
    pumpEventsNow();

    // The settings of the race loaded last are saved before another race replaces them;
    // without one only the first-name list is written.
    laufvorgabenSichern(f, G().AktuelleLaufdatei.isEmpty() ? QString() : mitIniEndung(G().AktuelleLaufdatei));

    CommonDialog& dialog = f.CommonDialogDatei;
    dialog.DialogTitle = QStringLiteral("Lauf laden");
    dialog.FileName.clear();
    dialog.Filter = QStringLiteral("Lauf (*.ini)|*.ini|");
    dialog.FilterIndex = 1;
    dialog.InitDir = ProgramFolders::programFolder();
    dialog.ShowOpen();
    G().GewählteDatei = dialog.FileName;

    if (G().GewählteDatei.isEmpty()) {
        zurückZumGrid(f);
        return false;
    }
    if (!DateiVorhanden(G().GewählteDatei)) {
        MsgBox(QStringLiteral("Datei \"") + G().GewählteDatei + QStringLiteral("\" nicht gefunden! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Datenbank öffnen"));
        zurückZumGrid(f);
        return false;
    }
    return true;
}

}  // namespace

void LaufLaden(FormZarvento& f) {
    // Loaded by the database reader, the race file is part of that operation: the window, the
    // pointer and the tool bars stay with it.
    const bool eigenständig = !OperationScope::running(f);
    const OperationScope vorgang(f, OperationScope::None);
    ModulGlobalState& g = G();
    // The file named as loaded afterwards (by the open command around a database's race file
    // too) stays the one loaded before unless this race file is read.
    const QString gewähltVorher = g.GewählteDatei;
    if (!vorgemerktNehmen(g.LaufdateiAusDatenbank) && !vorgemerktNehmen(g.LaufdateiImDatenbankordner) &&
        !laufdateiWählen(f)) {
        g.GewählteDatei = gewähltVorher;
        return;
    }

    const VorgabenLeseergebnis gelesen = VorgabenLesen(f, g.GewählteDatei, Vorgabenart::Laufvorgaben);
    const bool geladen = gelesen.status == VorgabenLeseergebnis::Gelesen;
    // Only a file that was read becomes the current race file: a refused one would otherwise
    // be overwritten with this race's settings at the next load.
    if (geladen) g.AktuelleLaufdatei = g.GewählteDatei;
    if (gelesen.status == VorgabenLeseergebnis::Unlesbar)
        MsgBox(gelesen.fehler, MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));

    QString fehler;
    if (!ProgrammvorgabenSpeichern(f, &fehler)) SpeicherfehlerMelden(fehler);

    f.TimerPrüfeSnLauf->start();

    // A pyramid race gives the year column its other value type. The runner columns may not
    // exist yet.
    if (const int jahr = f.Grid1->ColumnNumber(QStringLiteral("jahr")); jahr > 0)
        f.Grid1->setColumnMode(jahr, f.txtNameLauf->text().toLower().contains(QLatin1String("pyramidenlauf")) ? 2 : 0);

    pumpEventsNow();
    bedienungFreigeben(f);

    if (geladen)
        f.setStatusfeld(2, QStringLiteral("Datei ") + LetztesFeld(g.GewählteDatei, QStringLiteral("/")) +
                               QStringLiteral(" geladen  "));
    else
        g.GewählteDatei = gewähltVorher;

    if (eigenständig)
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    f.CheckAutoHinzufuegen->setChecked(false);
    if (f.Grid1View) f.Grid1View->setFocus();
    pumpEventsNow();
}

void cmdIniLokalSichern_Click(FormZarvento& f) {
    const ModulGlobalState& g = G();
    QString ziel;
    if (!g.LaufdateiAusDatenbank.isEmpty()) ziel = g.LaufdateiAusDatenbank;
    else if (!g.AktuelleLaufdatei.isEmpty()) ziel = mitIniEndung(g.AktuelleLaufdatei);
    else return;
    laufvorgabenSichern(f, ziel);
}

void verbindeLaufvorgabenHandler(FormZarvento& f) {
    QObject::connect(f.cmdIniLokalSichern, &QPushButton::clicked, &f, [&f] { cmdIniLokalSichern_Click(f); });
}
