// Sorting a check-box column by its state, and the fixed sort whose ties never depend on the
// order before it.
#include "platform/grid/DataGrid.h"

#include <gtest/gtest.h>

namespace {

class GridSortFixedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn("box", "Box", 600, 0, true, GridColumn::CheckBox);
        grid.AddColumn("key", "Key");
        grid.AddColumn("tag", "Tag");
    }
    std::string tags() const
    {
        std::string s;
        for (int r = 1; r <= grid.Rows(); ++r)
            s += grid.Cell(r, "tag").toStdString();
        return s;
    }
    DataGrid grid;
};

// An empty check-box cell is unticked like "Falsch": both come before the ticked rows, in the
// order they had, and no empty cell goes after the ticked ones.
TEST_F(GridSortFixedTest, CheckBoxColumnSortsByItsState)
{
    for (const char* line : {"Wahr\t\ta", "\t\tb", "Falsch\t\tc", "Wahr\t\td", "\t\te", "wahr\t\tf"})
        grid.AddRow(QString::fromUtf8(line));
    grid.Sort("box");
    EXPECT_EQ(tags(), "bcefad");
}

// Equal keys stand in creation order, whatever order a sort before left; the rows the caller
// names as last come after all others.
TEST_F(GridSortFixedTest, TiesInCreationOrderAndChosenRowsLast)
{
    grid.AddColumn("pos", "Pos", 600, 0, true, GridColumn::Text, 0, 0, true);
    for (const char* line : {"\tx\ta\t5", "\tx\tb\t4", "\tw\tc\t3", "\tx\td\t2", "\tw\te\t1"})
        grid.AddRow(QString::fromUtf8(line));
    grid.Sort("pos");
    ASSERT_EQ(tags(), "edcba");
    // A plain sort keeps the ties in the order before it; the fixed sort in creation order.
    grid.Sort("key");
    EXPECT_EQ(tags(), "ecdba");
    grid.Sort("pos");
    grid.SortFixed("key");
    EXPECT_EQ(tags(), "ceabd");
    grid.SortFixed("key", [this](int row) { return grid.Cell(row, "tag") == "c" || grid.Cell(row, "tag") == "a"; });
    EXPECT_EQ(tags(), "ebdca");
}

} // namespace
