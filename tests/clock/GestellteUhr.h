// A set clock for the race clock's tests: the test clock of the platform layer, given by its
// time of day. The monotonic clock and the time of day stand still until a test moves them,
// together (time passes) or the time of day alone (the machine's clock is changed).
#pragma once

#include "platform/Clock.h"

class GestellteUhr : public TestClock {
public:
    explicit GestellteUhr(QTime uhrzeit = QTime(10, 0)) : TestClock(QDateTime(QDate(2026, 6, 13), uhrzeit)) {}

    // Time passes: both clocks move on.
    void vergehen(qint64 ms) { advanceMs(ms); }
    // Someone sets the machine's clock; the monotonic clock does not notice.
    void uhrStellen(QTime uhrzeit) { set(QDateTime(Now().date(), uhrzeit)); }
};
