// The machine's clocks of the race clock: the time of day follows the machine's clock, the
// monotonic clock does not.
#include "clock/Zeitquelle.h"
#include "platform/Clock.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(SystemZeitquelle, UhrzeitKommtVonDerRechneruhr) {
    TestClock rechneruhr(QDateTime(QDate(2026, 6, 13), QTime(9, 59, 58, 750)));
    ScopedClock benutzt(&rechneruhr);
    SystemZeitquelle quelle;
    EXPECT_EQ(quelle.Uhrzeit(), QTime(9, 59, 58, 750));
    rechneruhr.set(QDateTime(QDate(2026, 6, 13), QTime(3, 0)));
    EXPECT_EQ(quelle.Uhrzeit(), QTime(3, 0));
}

TEST(SystemZeitquelle, MonotoneUhrFolgtDerRechneruhrNicht) {
    TestClock rechneruhr;
    ScopedClock benutzt(&rechneruhr);
    SystemZeitquelle quelle;
    const qint64 vorher = quelle.MonotonMs();
    rechneruhr.advanceMs(-3'600'000);  // the machine's clock set back an hour
    QThread::msleep(20);
    const qint64 nachher = quelle.MonotonMs();
    EXPECT_GE(nachher - vorher, 15);
    EXPECT_LT(nachher - vorher, 60'000);
}

}  // namespace
