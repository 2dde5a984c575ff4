#include "frame/FormZarvento.h"
#include "platform/ScriptedDialogs.h"
#include "race/StartnummernTimer.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TimerPruefeSnLauf, SwitchedOnTwiceGivesOneTickThatSwitchesItOff) {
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

    // The rule does not depend on the length of the interval: a short one keeps the test fast.
    f.TimerPrüfeSnLauf->setInterval(5);
    TimerPrüfeSnLaufEinschalten(f);
    TimerPrüfeSnLaufEinschalten(f);
    EXPECT_TRUE(f.TimerPrüfeSnLauf->isActive());
    QEventLoop loop;
    QObject::connect(f.TimerPrüfeSnLauf, &QTimer::timeout, &loop, [&loop] {
        // Wait a few more intervals, in which a second tick would come.
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // guard: the tick never came
    loop.exec();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(f.TimerPrüfeSnLauf->isActive());
    ASSERT_EQ(dialoge->calls().size(), 3);
    EXPECT_EQ(dialoge->calls().at(0).prompt, "Prüfe bitte Startnummer zu Veranstaltung Typ 1 !   ");
    EXPECT_TRUE(dialoge->failures().isEmpty());
}
