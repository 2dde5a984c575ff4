// The clock seam and the event pump of long loops.
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

#ifdef __linux__
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

TEST(Clock, TestClockStandsStillUntilSetOrAdvanced) {
    TestClock clock(QDateTime(QDate(2026, 6, 13), QTime(9, 59, 58, 750)));
    ScopedClock use(&clock);
    Clock& c = Clock::instance();
    EXPECT_EQ(c.Date(), QDate(2026, 6, 13));
    EXPECT_EQ(c.Time(), QTime(9, 59, 58, 750));
    EXPECT_DOUBLE_EQ(c.Timer(), 9 * 3600 + 59 * 60 + 58.75);

    clock.advanceMs(1300);
    EXPECT_EQ(c.Time(), QTime(10, 0, 0, 50));
    EXPECT_DOUBLE_EQ(c.Timer(), 36000.05);

    // Across midnight the date moves on and the seconds start again at zero.
    clock.set(QDateTime(QDate(2026, 6, 13), QTime(23, 59, 59, 900)));
    clock.advanceMs(200);
    EXPECT_EQ(c.Date(), QDate(2026, 6, 14));
    EXPECT_DOUBLE_EQ(c.Timer(), 0.1);
    EXPECT_EQ(c.Now(), QDateTime(QDate(2026, 6, 14), QTime(0, 0, 0, 100)));
}

TEST(Clock, InstallRestoresTheSystemClock) {
    Clock* system = &Clock::instance();
    TestClock a;
    TestClock b;
    {
        ScopedClock useA(&a);
        {
            ScopedClock useB(&b);
            EXPECT_EQ(&Clock::instance(), &b);
        }
        EXPECT_EQ(&Clock::instance(), &a);
    }
    EXPECT_EQ(&Clock::instance(), system);
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::instance().Now();
    EXPECT_LE(before.msecsTo(now), 2000);
    EXPECT_GE(before.msecsTo(now), 0);
}

TEST(Clock, TheSystemsMonotonicClockRunsAtThePaceOfRealTime) {
    SystemClock system;
    const qint64 before = system.MonotonicMs();
    QThread::msleep(20);
    const qint64 after = system.MonotonicMs();
    EXPECT_GE(after - before, 15);
    EXPECT_LT(after - before, 60'000);
}

TEST(Clock, ASuspendOfTheTestClockMovesBothClocksOn) {
    TestClock clock(QDateTime(QDate(2026, 6, 13), QTime(10, 0)));
    const double monotonic = clock.Monotonic();
    clock.suspendMs(10 * 60 * 1000);
    EXPECT_EQ(clock.Time(), QTime(10, 10));
    EXPECT_DOUBLE_EQ(clock.Monotonic() - monotonic, 600.0);
}

#ifdef __linux__
// The kernel's clocks of a machine, as the system clock reads them: the boot-time clock goes on
// while the machine sleeps, the plain monotonic clocks stand still. Any other clock is refused.
struct KernelClocks {
    static inline double boot = 0;
    static inline double awake = 0;
    static int read(clockid_t id, timespec* t) {
        double s = 0;
        if (id == CLOCK_BOOTTIME)
            s = boot;
        else if (id == CLOCK_MONOTONIC || id == CLOCK_MONOTONIC_RAW || id == CLOCK_MONOTONIC_COARSE)
            s = awake;
        else
            return -1;
        t->tv_sec = time_t(s);
        t->tv_nsec = long(std::llround((s - double(t->tv_sec)) * 1e9));
        return 0;
    }
};

// A duration across a suspend (the finish laptop's lid closed for ten minutes) counts the time
// the machine slept: the system clock measures durations on the boot-time clock. This holds
// wherever the suite runs, unlike the time-namespace test below that needs root.
TEST(Clock, TheSystemClockMeasuresDurationsOnTheBootTimeClock) {
    KernelClocks::boot = 5000.25;
    KernelClocks::awake = 4400.25;  // the machine slept ten minutes since it booted
    SystemClock system(&KernelClocks::read);
    const double start = system.Monotonic();
    EXPECT_DOUBLE_EQ(start, 5000.25);

    KernelClocks::boot += 2.5;  // awake for 2.5 s
    KernelClocks::awake += 2.5;
    KernelClocks::boot += 600;  // asleep for ten minutes
    KernelClocks::boot += 1.0;  // awake again for a second
    KernelClocks::awake += 1.0;
    EXPECT_DOUBLE_EQ(system.Monotonic() - start, 603.5);
    EXPECT_EQ(system.MonotonicMs(), 5603750);
}

double seconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A machine that slept for ten minutes since it booted: its boot-time clock is ten minutes
// ahead of the plain monotonic one, which stood still meanwhile. A time namespace gives a child
// process exactly that difference (root, Linux 5.6 on); the system clock must measure on the
// clock that counted the sleep, or every net time after a closed lid comes out short.
TEST(Clock, TheSystemClockCountsTheTimeTheMachineSlept) {
    constexpr int ohneNamensraum = 77;
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        if (unshare(CLONE_NEWTIME) != 0) _exit(ohneNamensraum);
        const int fd = open("/proc/self/timens_offsets", O_WRONLY);
        const char versatz[] = "boottime 600 0\n";
        if (fd < 0 || write(fd, versatz, sizeof versatz - 1) != ssize_t(sizeof versatz - 1)) _exit(ohneNamensraum);
        close(fd);
        const pid_t enkel = fork();  // the first process of the new namespace
        if (enkel < 0) _exit(ohneNamensraum);
        if (enkel == 0) {
            SystemClock system;
            const double boot = seconds(CLOCK_BOOTTIME);
            const double gemessen = system.Monotonic();
            const double wach = seconds(CLOCK_MONOTONIC);
            if (boot - wach < 599) _exit(ohneNamensraum);  // the offset did not take
            _exit(std::fabs(gemessen - boot) < 1.0 ? 0 : 1);
        }
        int status = 0;
        waitpid(enkel, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == ohneNamensraum) GTEST_SKIP() << "no time namespace here (needs root and Linux 5.6)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the system clock measures on a clock that stops while the machine sleeps";
}
#endif

TEST(EventPump, RunsPendingEventsNowAndThenAtMostEvery50Ms) {
    int calls = 0;
    QTimer::singleShot(0, [&calls] { ++calls; });
    pumpEventsNow();
    EXPECT_EQ(calls, 1);

    QElapsedTimer since;
    since.start();
    QTimer::singleShot(0, [&calls] { ++calls; });
    pumpEvents();
    if (since.elapsed() < 40) {   // only meaningful while the 50 ms have not passed
        EXPECT_EQ(calls, 1);
    }

    // Once the interval is over, the next call lets the event loop run.
    while (since.elapsed() < 60) {
    }
    pumpEvents();
    EXPECT_EQ(calls, 2);
}

}  // namespace
