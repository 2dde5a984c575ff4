/*
 * Tests of the window layout rules and of the progress percentages shown in a status panel. The
 * layout checks start from odd(), the design geometry changed in a few places, so a control left
 * alone can be told apart from one reset to the design. fitToWindow must return the input
 * untouched for the listed sizes, none of which exceeds 13230 by 9500 on both sides. Larger
 * windows move and size the controls the rule names by the excess. Progress percentages round
 * halves to even and are reported only at whole tens.
 */
#include "frame/Progress.h"
#include "frame/WindowLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace WindowLayout;

namespace {

// A geometry that differs from the design everywhere, so that "unchanged" is visible.
Controls odd() {
    // Fields not changed here stay equal to the design. The three changes give one rect the rule
    // resizes, one it moves and one it centres.
    Controls c = designGeometry();
    c.Grid1 = {1, 2, 3, 4};
    c.sevFrame4.top = 77;
    c.xpFrameBitteWarten.left = 99;
    return c;
}

} // namespace

TEST(WindowLayout, SizesAtOrBelowTheThresholdLeaveEverythingUnchanged) {
    const struct {
        int w, h;
    } cases[] = {{13230, 9500}, {13230, 20000}, {30000, 9500}, {1000, 1000}, {13231, 9500}, {13230, 9501}};
    // 13231 by 9500 and 13230 by 9501 are one twip over on a single side, and the geometry still
    // stays as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(fitToWindow(odd(), c.w, c.h), odd());
    }
}

TEST(WindowLayout, LargerWindowMovesAndSizesEveryControlOfTheRule) {
    // The window is 1000 twips wider and 600 taller than the design, so each expected value is a
    // design figure plus the excess, sometimes minus a fixed margin.
    const int W = 13230 + 1000, H = 9500 + 600;
    const Controls c = fitToWindow(odd(), W, H);
    // For example, the height is 5295 + 600 - 1200 = 4695.
    EXPECT_EQ(c.Grid1.height, 5295 + 600 - 1200);
    EXPECT_EQ(c.Grid1.width, 12360 + 1000);
    EXPECT_EQ(c.Grid1.left, 1);  // places the rule does not name stay
    EXPECT_EQ(c.Grid1.top, 2);
    EXPECT_EQ(c.sevTabStrip1.height, 8055 + 600 - 460);
    EXPECT_EQ(c.sevTabStrip1.width, 12885 + 1000);
    EXPECT_EQ(c.sevFrame1.height, 7605 + 600 - 460);
    EXPECT_EQ(c.sevFrame1.width, 12805 + 1000);
    EXPECT_EQ(c.sevFrame7.width, 12800 + 1000);
    EXPECT_EQ(c.sevFrame13.width, 12800 + 1000);
    EXPECT_EQ(c.sevFrame13.height, 7605 + 600 - 460);
    for (const Rect* r : {&c.sevFrame4, &c.sevFrame5, &c.sevFrame6})
        EXPECT_EQ(r->top, 5640 + 600 - 660);
    EXPECT_EQ(c.sevFrame5.left, designGeometry().sevFrame5.left);
    EXPECT_EQ(c.xpFrameBitteWarten.top, 3120);
    EXPECT_EQ(c.xpFrameBitteWarten.left, 5368);  // 14230 / 2 - 3495 / 2 = 5367.5, half to even
    // Applying the rule twice gives the same result: it depends on the size only.
    EXPECT_EQ(fitToWindow(c, W, H), c);
}

// The correction applies only when top is below -60. It then returns a fixed rectangle whatever
// the left edge and size were, as the case with left 400 and top -61 shows.
TEST(WindowLayout, TopEdgeRuleOnlyBelowMinusSixty) {
    EXPECT_FALSE(topEdgeCorrection({0, -60, 5000, 5000}).has_value());
    EXPECT_FALSE(topEdgeCorrection({-500, 300, 5000, 5000}).has_value());
    const auto fix = topEdgeCorrection({400, -61, 5000, 5000});
    ASSERT_TRUE(fix.has_value());
    EXPECT_EQ(*fix, (Rect{-60, -60, 15480, 11190}));
}

// The pairs show 15 twips per pixel: 18255 / 15 = 1217 and 435 / 15 = 29. Halves of a pixel round
// to even.
TEST(WindowLayout, TwipsAndPixels) {
    EXPECT_EQ(toPixels(18255), 1217);
    EXPECT_EQ(toPixels(435), 29);
    EXPECT_EQ(toTwips(29), 435);
    EXPECT_EQ(toPixels(22.5), 2);  // 1.5 -> 2
    EXPECT_EQ(toPixels(37.5), 2);  // 2.5 -> 2
}

// ---- progress rule ----------------------------------------------------------------------

namespace {

// The texts status panel 3 shows, in order, for a loop over n rows (each change once).
std::vector<int> shownPercentages(long long n) {
    // A value is recorded only when wholeTen yields one and it differs from the last recorded
    // value, as a panel that changes only on a new value would show.
    std::vector<int> shown;
    for (long long i = 1; i <= n; ++i)
        if (const auto p = Progress::wholeTen(i, n))
            if (shown.empty() || shown.back() != *p)
                shown.push_back(*p);
    return shown;
}

} // namespace

// Each whole ten is reached: row 1 is 0.1 %, which rounds to 0, and row 100 is exactly 10 %.
TEST(Progress, ThousandRowsShowEveryTenthFromZeroToHundred) {
    EXPECT_EQ(shownPercentages(1000), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST(Progress, ThreeRowsShowOnlyTheEnd) {
    // 33 % and 67 % are not whole tens; the first row already is past 0 %.
    EXPECT_EQ(shownPercentages(3), (std::vector<int>{100}));
    // A single row is already 100 %.
    EXPECT_EQ(shownPercentages(1), (std::vector<int>{100}));
}

TEST(Progress, HalvesGoToTheEvenNeighbour) {
    const struct {
        long long i, n;
        int percent;
    } cases[] = {
        {1, 200, 0},    // 0.5 -> 0
        {3, 200, 2},    // 1.5 -> 2
        {5, 200, 2},    // 2.5 -> 2
        {9, 200, 4},    // 4.5 -> 4
        {19, 200, 10},  // 9.5 -> 10: written
        {21, 200, 10},  // 10.5 -> 10: written
        {29, 200, 14},  // 14.5 -> 14
        {1, 3, 33},
        {2, 3, 67},
        {7, 0, 0},      // no rows: nothing to divide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "/" << c.n);
        EXPECT_EQ(Progress::percent(c.i, c.n), c.percent);
    }
    // 21/200 is 10.5 %, which rounds to 10, a whole ten. 29/200 rounds to 14, which is not a whole
    // ten. With n = 0 no value is given.
    EXPECT_TRUE(Progress::wholeTen(21, 200).has_value());
    EXPECT_FALSE(Progress::wholeTen(29, 200).has_value());
    EXPECT_FALSE(Progress::wholeTen(1, 0).has_value());
}

TEST(Progress, TextCarriesPrefixNumberVerbAndTwoBlanks) {
    // The optional prefix comes before the number, and two blanks follow the verb.
    EXPECT_EQ(Progress::text(40, QStringLiteral("berechnet")), QStringLiteral("40% berechnet  "));
    EXPECT_EQ(Progress::text(100, QStringLiteral("gelöscht"), QStringLiteral("Laufdaten: ")),
              QStringLiteral("Laufdaten: 100% gelöscht  "));
}
