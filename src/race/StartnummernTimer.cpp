#include "race/StartnummernTimer.h"

#include "frame/FormZarvento.h"
#include "race/Startnummern.h"

#include <QTimer>

void TimerPrüfeSnLaufEinschalten(FormZarvento& f) {
    f.TimerPrüfeSnLauf->start();
}

void TimerPrüfeSnLauf_Timer(FormZarvento& f) {
    f.TimerPrüfeSnLauf->stop();
    PrüfungStartnummernbereiche(f);
}

void verbindeStartnummernTimer(FormZarvento& f) {
    QObject::connect(f.TimerPrüfeSnLauf, &QTimer::timeout, &f, [&f] { TimerPrüfeSnLauf_Timer(f); });
}
