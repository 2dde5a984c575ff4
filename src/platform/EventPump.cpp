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
}  // namespace

void pumpEvents() {
    QElapsedTimer& t = sinceLastPump();
    if (t.isValid() && t.elapsed() < intervalMs)
        return;
    pumpEventsNow();
}

void pumpEventsNow() {
    sinceLastPump().start();
    QCoreApplication::processEvents(InputOrderScope::active() ? QEventLoop::ExcludeUserInputEvents
                                                              : QEventLoop::AllEvents);
}

InputOrderScope::InputOrderScope() { ++inputOrderDepth; }
InputOrderScope::~InputOrderScope() { --inputOrderDepth; }
bool InputOrderScope::active() { return inputOrderDepth > 0; }
