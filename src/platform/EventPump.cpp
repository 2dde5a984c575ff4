#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr qint64 intervalMs = 50;

QElapsedTimer& sinceLastPump() {
    static QElapsedTimer timer;
    return timer;
}
}  // namespace

void pumpEvents() {
    QElapsedTimer& t = sinceLastPump();
    if (t.isValid() && t.elapsed() < intervalMs)
        return;
    pumpEventsNow();
}

void pumpEventsNow() {
    sinceLastPump().start();
    QCoreApplication::processEvents();
}
