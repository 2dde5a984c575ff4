// The two clocks of the race clock behind one seam, so tests can set them.
//
// Elapsed times and countdowns run on the monotonic clock: a change of the machine's clock
// during a race (a correction by hand, a time server, midnight) must not change them. The time
// of day that the window shows, and the time of day a countdown or a start refers to, come from
// the wall clock.
#pragma once

#include <QElapsedTimer>
#include <QTime>
#include <QtGlobal>

class Zeitquelle {
public:
    virtual ~Zeitquelle() = default;
    // Milliseconds on a clock that only runs forward at a steady rate; its zero is arbitrary.
    virtual qint64 MonotonMs() = 0;
    // The time of day on the machine's clock.
    virtual QTime Uhrzeit() = 0;
};

// The machine's clocks: the boot-time clock (monotonic, counting sleep too; QElapsedTimer where
// there is none) and the platform clock's time of day.
class SystemZeitquelle : public Zeitquelle {
public:
    SystemZeitquelle();
    qint64 MonotonMs() override;
    QTime Uhrzeit() override;

private:
    QElapsedTimer seitStart_;
    bool bootzeitGeht_ = false;
};
