#include "frame/FormZarvento.h"
#include "platform/ScriptedDialogs.h"
#include "race/StartnummernTimer.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TimerPruefeSnLauf, EachSwitchingOnGivesOneTick) {
    FormZarvento f;
    verbindeStartnummernTimer(f);
    // The tick checks the bib ranges: the design values give ranges to races 1 to 3, which have
    // no course yet, so each of them is reported once.
    ScopedScriptedDialogs dialoge;
    dialoge->expectMsgBox(MsgAnswer::OK).expectMsgBox(MsgAnswer::OK).expectMsgBox(MsgAnswer::OK);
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
    EXPECT_EQ(dialoge->calls().size(), 3);
    EXPECT_TRUE(dialoge->failures().isEmpty());
}
