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
