// The clock seam and the event pump of long loops.
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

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
