/*
 * Throttles event-loop turns for long loops: pumpEvents runs the loop only after 50 ms since the
 * last run, pumpEventsNow always runs it, and both count calls. While any InputOrderScope lives,
 * queued user input is held back.
 */
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr qint64 intervalMs = 50;

QElapsedTimer& sinceLastPump() {
    static QElapsedTimer timer;
    return timer;
}

int inputOrderDepth = 0;
quint64 calls = 0;

void runNow() {
    sinceLastPump().start();
    QCoreApplication::processEvents(InputOrderScope::active() ? QEventLoop::ExcludeUserInputEvents
                                                              : QEventLoop::AllEvents);
}
}  // namespace

void pumpEvents() {
    ++calls;
    QElapsedTimer& t = sinceLastPump();
    // An invalid timer means no run has happened yet, so the first call always pumps.
    if (t.isValid() && t.elapsed() < intervalMs)
        return;
    runNow();
}

void pumpEventsNow() {
    ++calls;
    runNow();
}

quint64 pumpEventsCalls() { return calls; }

InputOrderScope::InputOrderScope() { ++inputOrderDepth; }
InputOrderScope::~InputOrderScope() { --inputOrderDepth; }
bool InputOrderScope::active() { return inputOrderDepth > 0; }
