/*
 * Holds the installed clock in a file-local pointer and falls back to a SystemClock built on first
 * use, whose monotonic reading prefers the Linux boot-time clock and otherwise uses
 * std::chrono::steady_clock.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>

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

// Rounds to the nearest millisecond, so a reading of 12.3456 s gives 12346.
qint64 Clock::MonotonicMs() { return qint64(std::llround(Monotonic() * 1000.0)); }

QDateTime SystemClock::Now() { return QDateTime::currentDateTime(); }

double SystemClock::Monotonic() {
#ifdef __linux__
    timespec now{};
    if (readKernelClock_(CLOCK_BOOTTIME, &now) == 0)
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
#endif
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TestClock::TestClock(const QDateTime& start) : now_(start) {}
