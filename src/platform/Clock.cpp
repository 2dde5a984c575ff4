#include "platform/Clock.h"

#include <chrono>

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

double SystemClock::Monotonic() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TestClock::TestClock(const QDateTime& start) : now_(start) {}
