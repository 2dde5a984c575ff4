// Every command of the race clock's window, clicked on its menu bar as the user clicks it, must
// reach its handler. The clock's effects show as time passes, so each command is clicked in one
// window while a second window, built the same way, stays untouched; then time passes for both.
// The clicked one must differ from the untouched one (its display, a control, a window), or
// have asked something or ended the program. The commands are found in the widget tree.
#include "fenster_testhilfe.h"
#include "platform/ScriptedDialogs.h"
#include "support/Bedienung.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Lets the clock's timers tick for a while of real time.
void ticken(int millisekunden) {
    QElapsedTimer seit;
    seit.start();
    while (seit.elapsed() < millisekunden) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

TEST(ZeitanzeigeBedienung, JederBefehlErreichtSeinenHandler) {
    QList<bedienung::Steuerelement> liste;
    {
        UhrFenster fenster;
        liste = bedienung::Steuerelemente(&fenster.form);
    }
    ASSERT_GE(liste.size(), 5) << "the menu bar's commands were not found";

    QStringList tot;
    for (const bedienung::Steuerelement& s : liste) {
        SCOPED_TRACE(s.beschreibung());
        ScopedScriptedDialogs dialoge;
        dialoge->setUnexpectedHandler([](const QString&) {});  // every dialog gets its safe answer
        int beendet = 0;
        UhrFenster geklickt, ruhig;
        geklickt.form.setBeenden([&beendet] { ++beendet; });
        ruhig.form.setBeenden([] {});
        QAction* eintrag = nullptr;
        QAction* eintragRuhig = nullptr;
        QString grund;
        QWidget* ziel = bedienung::bereitstellen(&geklickt.form, s, &eintrag, grund);
        QWidget* zielRuhig = bedienung::bereitstellen(&ruhig.form, s, &eintragRuhig, grund);
        if (!ziel || !zielRuhig || !bedienung::klicken(ziel, eintrag, grund)) {
            tot << QString::fromStdString(s.beschreibung()) + QStringLiteral(": ") + grund;
            continue;
        }
        for (UhrFenster* u : {&geklickt, &ruhig}) u->quelle.vergehen(1500);
        ticken(150);
        const QString nachher = bedienung::Zustand({&geklickt.form}, ziel);
        const QString unberührt = bedienung::Zustand({&ruhig.form}, zielRuhig);
        if (nachher == unberührt && dialoge->calls().isEmpty() && beendet == 0)
            tot << QString::fromStdString(s.beschreibung()) + QStringLiteral(": keine Wirkung");
    }
    EXPECT_TRUE(tot.isEmpty()) << liste.size() << " Befehle, ohne Handler:\n" << tot.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
