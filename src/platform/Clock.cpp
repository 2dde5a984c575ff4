#include "platform/Clock.h"

namespace {
Clock* installed = nullptr;
}

Clock& Clock::instance() {
    if (installed)
        return *installed;
    static SystemClock system;
    return system;
}

Clock* Clock::install(Clock* c) {
    Clock* previous = installed;
    installed = c;
    return previous;
}

QDateTime SystemClock::Now() { return QDateTime::currentDateTime(); }

TestClock::TestClock(const QDateTime& start) : now_(start) {}
