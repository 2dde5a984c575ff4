#include "frame/FormZarvento.h"
#include "race/StartnummernTimer.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TimerPruefeSnLauf, EachSwitchingOnGivesOneTick) {
    FormZarvento f;
    verbindeStartnummernTimer(f);
    EXPECT_EQ(f.TimerPrüfeSnLauf->interval(), 500);
    EXPECT_FALSE(f.TimerPrüfeSnLauf->isActive());
    int ticks = 0;
    QObject::connect(f.TimerPrüfeSnLauf, &QTimer::timeout, [&ticks] { ++ticks; });

    TimerPrüfeSnLaufEinschalten(f);
    TimerPrüfeSnLaufEinschalten(f);
    QEventLoop loop;
    QTimer::singleShot(1300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(f.TimerPrüfeSnLauf->isActive());
}
