#include "race/StartnummernTimer.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "race/Startnummern.h"

#include <QTimer>

namespace {

// The check shows its boxes and selects tabs, whose handler saves the settings and takes the
// reference year: none of that may happen in the middle of a long operation (a database being
// read lets events run between its rows). It waits for the operation to end.
void prüfenWennFrei(FormZarvento& f) {
    if (OperationScope::running(f)) {
        OperationScope::whenIdle(f, &f, [&f] { prüfenWennFrei(f); });
        return;
    }
    PrüfungStartnummernbereiche(f);
}

} // namespace

void TimerPrüfeSnLaufEinschalten(FormZarvento& f) {
    f.TimerPrüfeSnLauf->start();
}

void TimerPrüfeSnLauf_Timer(FormZarvento& f) {
    f.TimerPrüfeSnLauf->stop();
    prüfenWennFrei(f);
}

void verbindeStartnummernTimer(FormZarvento& f) {
    QObject::connect(f.TimerPrüfeSnLauf, &QTimer::timeout, &f, [&f] { TimerPrüfeSnLauf_Timer(f); });
}
