// The system clock behind a seam, so tests can set the time. Both programs read it: the
// results program and the race clock.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <time.h>

class Clock {
public:
    virtual ~Clock() = default;

    // The process-wide clock; the system clock unless something else was installed.
    static Clock& instance();
    // Installs c (nullptr restores the system clock); returns the previous installed one (nullptr for the default).
    static Clock* install(Clock* c);

    virtual QDateTime Now() = 0;
    QDate Date() { return Now().date(); }
    QTime Time() { return Now().time(); }
    // Seconds since midnight, with milliseconds.
    double Timer() { return Now().time().msecsSinceStartOfDay() / 1000.0; }
    // Seconds on a clock that only moves forward at the pace of real time, from an arbitrary
    // origin: a change of the machine's time of day (time sync, daylight saving, a user
    // setting the clock) does not move it, and it goes on counting while the machine sleeps
    // (a finish laptop whose lid was closed). Durations are measured on it.
    virtual double Monotonic() = 0;
    // The same reading in whole milliseconds.
    qint64 MonotonicMs();
};

// The machine's clocks: the wall clock for the time of day, the boot-time clock for durations
// (the plain monotonic clock stops during a suspend, so every time measured across one would
// come out short by the time the machine slept).
class SystemClock : public Clock {
public:
    // How the kernel's clocks are read; a test passes a stand-in to see which clock durations
    // come from.
    using KernelClockReader = int (*)(clockid_t, timespec*);
    explicit SystemClock(KernelClockReader readKernelClock = ::clock_gettime) : readKernelClock_(readKernelClock) {}
    QDateTime Now() override;
    double Monotonic() override;

private:
    KernelClockReader readKernelClock_;
};

// A clock that stands still until set or advanced. Advancing moves the time of day and the
// monotonic reading together; setting the time of day is a jump of the machine's clock and
// leaves the monotonic reading where it is.
class TestClock : public Clock {
public:
    explicit TestClock(const QDateTime& start = QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    QDateTime Now() override { return now_; }
    double Monotonic() override { return monotonicMs_ / 1000.0; }
    void set(const QDateTime& t) { now_ = t; }
    void advanceMs(qint64 ms) {
        now_ = now_.addMSecs(ms);
        monotonicMs_ += ms;
    }
    // The machine sleeps for ms (lid closed) and wakes up: no timer of the program runs
    // meanwhile, but the time of day and the boot-time clock have both moved on by ms when it
    // wakes, as they do on a real machine.
    void suspendMs(qint64 ms) { advanceMs(ms); }

private:
    QDateTime now_;
    qint64 monotonicMs_ = 1000000;
};

// Installs a clock for its lifetime and restores the previous one after.
class ScopedClock {
public:
    explicit ScopedClock(Clock* c) : previous_(Clock::install(c)) {}
    ~ScopedClock() { Clock::install(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};
