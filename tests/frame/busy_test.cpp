// The busy pattern: what a long operation locks while it runs, and that everything is
// unlocked again however the operation ends.
#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Busy : public ::testing::Test {
protected:
    void SetUp() override {
        w.Grid1->AddColumn(QStringLiteral("startnummer"), QStringLiteral("Startnummer"));
        for (int i = 1; i <= 5; ++i)
            w.Grid1->AddRow(QString::number(i));
        w.Grid1->setCurrentRow(3);
        w.show();
        QApplication::processEvents();
    }

    void expectUnlocked() {
        EXPECT_TRUE(w.Coolbar1->isEnabled());
        EXPECT_TRUE(w.Coolbar2->isEnabled());
        EXPECT_TRUE(w.sevFrame1->isEnabled());
        EXPECT_TRUE(w.xpFrameBitteWarten->isHidden());
        EXPECT_FALSE(w.Grid1->UpdatesLocked());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    FormZarvento w;
};

} // namespace

TEST_F(Busy, FullFormLocksEverythingAndGivesItBack) {
    {
        BusyScope busy(w);
        EXPECT_FALSE(w.Coolbar1->isEnabled());
        EXPECT_FALSE(w.Coolbar2->isEnabled());
        EXPECT_FALSE(w.sevFrame1->isEnabled());
        EXPECT_FALSE(w.xpFrameBitteWarten->isHidden());
        EXPECT_TRUE(w.BitteWartenSichtbar());
        EXPECT_TRUE(w.Grid1->UpdatesLocked());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The tab strip stays usable unless the operation locks it itself.
        EXPECT_TRUE(w.sevTabStrip1->isEnabled());
    }
    expectUnlocked();
    EXPECT_EQ(w.Grid1->CurrentRow(), 1);
}

TEST_F(Busy, AnOperationThatStopsEarlyStillUnlocks) {
    try {
        BusyScope busy(w);
        busy.progress(1, 10, QStringLiteral("sortiert"));
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error&) {
    }
    expectUnlocked();
    const auto early = [this](int stopAt) {
        BusyScope busy(w);
        for (int i = 1; i <= 10; ++i) {
            if (i == stopAt)
                return;
            busy.progress(i, 10, QStringLiteral("sortiert"));
        }
    };
    early(4);
    expectUnlocked();
}

TEST_F(Busy, ShortFormLeavesBarsPointerAndCurrentRowAlone) {
    {
        BusyScope busy(w, BusyScope::Form::Short);
        EXPECT_TRUE(w.Coolbar1->isEnabled());
        EXPECT_TRUE(w.Coolbar2->isEnabled());
        EXPECT_FALSE(w.sevFrame1->isEnabled());
        EXPECT_FALSE(w.xpFrameBitteWarten->isHidden());
        EXPECT_TRUE(w.Grid1->UpdatesLocked());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    expectUnlocked();
    EXPECT_EQ(w.Grid1->CurrentRow(), 3);
}

TEST_F(Busy, AScopeInsideAnotherLeavesTheWindowLockedUntilTheOuterEnds) {
    {
        BusyScope busy(w);
        {
            BusyScope innen(w, BusyScope::Form::Short);
            EXPECT_TRUE(w.Grid1->UpdatesLocked());
        }
        // The inner step has ended; the outer operation still holds the window.
        EXPECT_FALSE(w.Coolbar1->isEnabled());
        EXPECT_FALSE(w.Coolbar2->isEnabled());
        EXPECT_FALSE(w.sevFrame1->isEnabled());
        EXPECT_FALSE(w.xpFrameBitteWarten->isHidden());
        EXPECT_TRUE(w.Grid1->UpdatesLocked());
    }
    expectUnlocked();
}

TEST_F(Busy, ProgressWritesPanelThreeAtWholeTensAndTheLastTextStays) {
    QStringList seen;
    {
        BusyScope busy(w);
        for (int i = 1; i <= 1000; ++i) {
            busy.progress(i, 1000, QStringLiteral("berechnet"));
            if (seen.isEmpty() || seen.last() != w.Statusfeld(3))
                seen.append(w.Statusfeld(3));
        }
    }
    QStringList expected;
    for (int p = 0; p <= 100; p += 10)
        expected.append(QStringLiteral("%1% berechnet  ").arg(p));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(w.Statusfeld(3), QStringLiteral("100% berechnet  "));

    // Three rows: 33 % and 67 % leave the panel as it was.
    w.setStatusfeld(3, QStringLiteral("vorher"));
    BusyScope busy(w);
    busy.progress(1, 3, QStringLiteral("gelöscht"), QStringLiteral("Laufdaten: "));
    EXPECT_EQ(w.Statusfeld(3), QStringLiteral("vorher"));
    busy.progress(3, 3, QStringLiteral("gelöscht"), QStringLiteral("Laufdaten: "));
    EXPECT_EQ(w.Statusfeld(3), QStringLiteral("Laufdaten: 100% gelöscht  "));
}

TEST_F(Busy, BedienungFreigebenUnlocksWhatAnInterruptedOperationLeft) {
    w.Coolbar1->setEnabled(false);
    w.Coolbar2->setEnabled(false);
    w.sevFrame1->setEnabled(false);
    w.Grid1->LockUpdate(true);
    w.BedienungFreigeben();
    EXPECT_TRUE(w.Coolbar1->isEnabled());
    EXPECT_TRUE(w.Coolbar2->isEnabled());
    EXPECT_TRUE(w.sevFrame1->isEnabled());
    EXPECT_FALSE(w.Grid1->UpdatesLocked());
    EXPECT_EQ(w.Grid1->CurrentRow(), 1);
    // With nothing locked it changes nothing further and leaves the redraw on.
    w.BedienungFreigeben();
    EXPECT_FALSE(w.Grid1->UpdatesLocked());
}

TEST_F(Busy, NestedOperationsGiveTheWindowBackOnlyWhenTheOutermostEnds) {
    {
        BusyScope außen(w);
        {
            BusyScope innen(w);
            BusyScope kurz(w, BusyScope::Form::Short);
        }
        // The inner operations have ended, the outer one runs on: nothing is given back yet.
        EXPECT_FALSE(w.Coolbar1->isEnabled());
        EXPECT_FALSE(w.Coolbar2->isEnabled());
        EXPECT_FALSE(w.sevFrame1->isEnabled());
        EXPECT_TRUE(w.BitteWartenSichtbar());
        EXPECT_TRUE(w.Grid1->UpdatesLocked());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
    }
    expectUnlocked();
}

TEST_F(Busy, WhatANestedStepEnablesWaitsForTheOutermostOperation) {
    {
        OperationScope befehl(w, OperationScope::Toolbars);
        EXPECT_TRUE(OperationScope::running(w));
        {
            // A step inside (a race file loaded while a database is read) hands the window
            // back as far as it may.
            OperationScope schritt(w, OperationScope::AllControls);
            OperationScope::release(w, OperationScope::AllControls);
            EXPECT_FALSE(w.Coolbar1->isEnabled());
            EXPECT_FALSE(w.sevTabStrip1->isEnabled());
        }
        EXPECT_EQ(OperationScope::depth(w), 1);
        EXPECT_FALSE(w.Coolbar2->isEnabled());
        EXPECT_FALSE(w.sevFrame1->isEnabled());
        EXPECT_FALSE(w.sevTabStrip1->isEnabled());
    }
    {
        // What no operation has taken goes back at once ("Lauf laden" in its own command
        // gives the data frame back for the grid's focus; the bars stay with the command).
        OperationScope befehl(w, OperationScope::Toolbars);
        w.sevFrame1->setEnabled(false);
        OperationScope::release(w, OperationScope::Toolbars | OperationScope::DataFrame);
        EXPECT_TRUE(w.sevFrame1->isEnabled());
        EXPECT_FALSE(w.Coolbar1->isEnabled());
    }
    EXPECT_FALSE(OperationScope::running(w));
    EXPECT_TRUE(w.Coolbar1->isEnabled());
    EXPECT_TRUE(w.Coolbar2->isEnabled());
    EXPECT_TRUE(w.sevFrame1->isEnabled());
    EXPECT_TRUE(w.sevTabStrip1->isEnabled());

    // Outside any operation a release gives back at once.
    w.sevTabStrip1->setEnabled(false);
    OperationScope::release(w, OperationScope::TabStrip);
    EXPECT_TRUE(w.sevTabStrip1->isEnabled());
}

TEST_F(Busy, WhoWaitsForTheEndIsCalledOnceAfterTheOutermostOperation) {
    int aufrufe = 0;
    {
        BusyScope außen(w);
        OperationScope::whenIdle(w, &w, [&] { ++aufrufe; });
        {
            BusyScope innen(w);
        }
        QApplication::processEvents();
        EXPECT_EQ(aufrufe, 0);
    }
    EXPECT_EQ(aufrufe, 0);  // from the event loop, not inside the ending operation
    QApplication::processEvents();
    EXPECT_EQ(aufrufe, 1);
    {
        BusyScope noch(w);
    }
    QApplication::processEvents();
    EXPECT_EQ(aufrufe, 1);
}
