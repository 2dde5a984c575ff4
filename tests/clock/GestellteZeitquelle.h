// A set clock for the race clock's tests: the monotonic clock and the time of day stand still
// until a test moves them, together (time passes) or the time of day alone (the machine's clock
// is changed).
#pragma once

#include "clock/Zeitquelle.h"

class GestellteZeitquelle : public Zeitquelle {
public:
    explicit GestellteZeitquelle(QTime uhrzeit = QTime(10, 0)) : uhrzeit_(uhrzeit) {}

    qint64 MonotonMs() override { return monoton_; }
    QTime Uhrzeit() override { return uhrzeit_; }

    // Time passes: both clocks move on; the time of day starts again at midnight.
    void vergehen(qint64 ms) {
        monoton_ += ms;
        uhrzeit_ = uhrzeit_.addMSecs(int(ms % (24LL * 3600 * 1000)));
    }
    // Someone sets the machine's clock; the monotonic clock does not notice.
    void uhrStellen(QTime uhrzeit) { uhrzeit_ = uhrzeit; }

private:
    qint64 monoton_ = 5'000'000;
    QTime uhrzeit_;
};
