#include "clock/Zeitquelle.h"

#include "platform/Clock.h"

#ifdef __linux__
#include <time.h>
#endif

namespace {

#ifdef __linux__
bool bootzeit(qint64& ms) {
    timespec jetzt{};
    if (clock_gettime(CLOCK_BOOTTIME, &jetzt) != 0)
        return false;
    ms = qint64(jetzt.tv_sec) * 1000 + jetzt.tv_nsec / 1'000'000;
    return true;
}
#endif

}  // namespace

SystemZeitquelle::SystemZeitquelle() {
    seitStart_.start();
#ifdef __linux__
    qint64 ms = 0;
    bootzeitGeht_ = bootzeit(ms);
#endif
}

qint64 SystemZeitquelle::MonotonMs() {
#ifdef __linux__
    // The boot-time clock runs on while the machine sleeps (a laptop with its lid closed during
    // the race), which the plain monotonic clock does not; neither follows a change of the time.
    qint64 ms = 0;
    if (bootzeitGeht_ && bootzeit(ms))
        return ms;
#endif
    return seitStart_.elapsed();
}

QTime SystemZeitquelle::Uhrzeit() { return Clock::instance().Time(); }
