// Sort keys and the multi-key order of the data grid.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridSort.h"

#include <gtest/gtest.h>

namespace {

// Collects one column's texts by key in row order, so a sorted column can be compared in one step.
QStringList column(const DataGrid& grid, const QString& key)
{
    QStringList out;
    for (int r = 1; r <= grid.Rows(); ++r)
        out << grid.Cell(r, key);
    return out;
}

} // namespace

// leadingNumber reads the number at the start of a text. Blanks before and between digits are
// skipped ("1 2" is 12), leading zeros vanish, and a second point ends it ("1.2.3" is 1.2).
// Letters, a minus sign or empty text give 0.
TEST(GridSortRules, LeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12a", 12}, {"  7", 7}, {"3.5x", 3.5}, {"1.2.3", 1.2}, {"abc", 0},
                 {"", 0},     {"0012", 12}, {"1 2", 12}, {".5", 0.5}, {"-4", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(gridsort::leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// timeSeconds accepts m:ss or h:mm:ss, with blanks around it and a fraction after ',' or '.'.
// Minutes and seconds after the first part must stay below 60. Examples: "25:30" is 1530, "12:5"
// is 725, and "1:02:03.25" is 3600 + 120 + 3.25.
TEST(GridSortRules, TimeTexts)
{
    const struct {
        const char* text;
        bool ok;
        double seconds;
    } cases[] = {{"0:25:30", true, 1530},  {"0:25:30,5", true, 1530.5}, {"1:02:03.25", true, 3723.25},
                 {"25:30", true, 1530},    {" 0:05:00 ", true, 300},    {"12:5", true, 725},
                 {"ohne", false, 0},       {"0:61:00", false, 0},       {"0:25:70", false, 0},
                 {"1:2:3:4", false, 0},    {"a:10", false, 0},          {"10:", false, 0},
                 {"0:25:30,", false, 0},   {"", false, 0},              {"1530", false, 0},
                 {"0:60:00", false, 0},    {"0:25:60", false, 0},       {"0:59:59,9", true, 3599.9}};
    for (const auto& c : cases) {
        // On failure the test does not look at s, so nothing is assumed about its value then.
        double s = -1;
        EXPECT_EQ(gridsort::timeSeconds(QString::fromUtf8(c.text), s), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(s, c.seconds) << c.text;
    }
}

// germanFold lowercases, drops accents and turns ß into "ss", and the accents of other languages
// are dropped as well.
TEST(GridSortRules, GermanFold)
{
    EXPECT_EQ(gridsort::germanFold(u"Äpfel"), u"apfel");
    EXPECT_EQ(gridsort::germanFold(u"Straße"), u"strasse");
    EXPECT_EQ(gridsort::germanFold(u"Müller, Jörg"), u"muller, jorg");
    EXPECT_EQ(gridsort::germanFold(u"Élodie Çelik"), u"elodie celik");
}

// Fixture with four columns: name, nr (sorted by leading number), zeit and tag. Tag holds a label
// that shows where each input row ended up.
class GridSortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn("name", "Name");
        grid.AddColumn("nr", "Nr", 1000, 0, true, GridColumn::Text, 0, 0, true);
        grid.AddColumn("zeit", "Zeit");
        grid.AddColumn("tag", "Tag");
    }
    void rows(const QStringList& lines)
    {
        for (const QString& l : lines)
            grid.AddRow(l);
    }
    DataGrid grid;
};

// "ähnlich" folds to "ahnlich" and comes before "apfel". The ties Apfel, apfel and Äpfel order by
// code unit: 'A' (0x41) < 'a' (0x61) < 'Ä' (0xC4), and 's' (0x73) < 'ß' (0xDF) puts Strasse first.
TEST_F(GridSortTest, GermanOrderEqualFoldsStayAdjacent)
{
    rows({"Zebra", "apfel", "Äpfel", "Straße", "apfel", "Strasse", "ähnlich", "Apfel"});
    grid.Sort("name");
    // Equal folds order by exact text (code units), so equal texts end side by side.
    EXPECT_EQ(column(grid, "name"),
              QStringList({"ähnlich", "Apfel", "apfel", "apfel", "Äpfel", "Strasse", "Straße", "Zebra"}));
}

// Empty names go after all others, and the sort is stable: the two "b" rows keep 1 before 4, and
// the empty ones keep 2 before 5.
TEST_F(GridSortTest, EmptyCellsLastPerKey)
{
    rows({"b\t\t\t1", "\t\t\t2", "a\t\t\t3", "b\t\t\t4", "\t\t\t5"});
    grid.Sort("name");
    EXPECT_EQ(column(grid, "tag"), QStringList({"3", "1", "4", "2", "5"}));
}

// Values: g 0, b 9, a 10, d and f 12, e 100, and c empty.
TEST_F(GridSortTest, NumericColumnByLeadingNumber)
{
    rows({"\t10\t\ta", "\t9\t\tb", "\t\t\tc", "\t12a\t\td", "\t100\t\te", "\t12\t\tf", "\tx\t\tg"});
    grid.Sort("nr");
    // "x" has the value 0; "12a" and "12" are equal and keep their order; empty last.
    EXPECT_EQ(column(grid, "tag"), QStringList({"g", "b", "a", "d", "f", "e", "c"}));
}

// Valid times come first by seconds: 59:00 is 3540, then 3599.9, then 3600. Next come "ohne" in
// either spelling, in input order, then other texts (abc before DNF), and the empty cell last.
TEST_F(GridSortTest, TimeColumnRanks)
{
    rows({"\t\tohne\ta", "\t\t1:00:00\tb", "\t\t\tc", "\t\tDNF\td", "\t\t0:59:59,9\te",
          "\t\t59:00\tf", "\t\tabc\tg", "\t\tOhne\th"});
    grid.Sort("zeit");
    EXPECT_EQ(column(grid, "tag"), QStringList({"f", "e", "b", "a", "h", "g", "d", "c"}));
}

// Trace for "name,nr": the a rows 2, 6 and 5 (5 has no nr, so last), the b rows 3 and 7 (nr 1)
// then 1, and the empty name 4. "2, 1" names columns by number with a blank after the comma: nr 1
// gives 3, 7, 4; nr 2 gives 2, 6, 1; empty gives 5.
TEST_F(GridSortTest, MultiKeyByKeysOrNumbersIsStable)
{
    rows({"b\t2\t\t1", "a\t2\t\t2", "b\t1\t\t3", "\t1\t\t4", "a\t\t\t5", "a\t2\t\t6", "b\t1\t\t7"});
    grid.Sort("name,nr");
    EXPECT_EQ(column(grid, "tag"), QStringList({"2", "6", "5", "3", "7", "1", "4"}));
    grid.Sort("2, 1");
    EXPECT_EQ(column(grid, "tag"), QStringList({"3", "7", "4", "2", "6", "1", "5"}));
}

// An unknown key is skipped without error, and sortedBy marks the first key that exists.
TEST_F(GridSortTest, UnknownKeysAreSkippedAndFirstKeyFlagged)
{
    rows({"b", "a"});
    grid.Sort("nosuchkey, name");
    EXPECT_EQ(column(grid, "name"), QStringList({"a", "b"}));
    EXPECT_TRUE(grid.Column("name").sortedBy);
    EXPECT_FALSE(grid.Column("nr").sortedBy);
}

// Current row and selection follow their records: "c" moves from row 2 to 3. The count of 2 shows
// that the current row counts as selected, and SelRow lists the rows in ascending order.
TEST_F(GridSortTest, CurrentRowAndSelectionFollowRecords)
{
    rows({"d", "c", "b", "a"});
    grid.setCurrentRow(2);  // "c"
    grid.setRowSelected(4, true);  // "a"
    grid.Sort("name");
    EXPECT_EQ(grid.CurrentRow(), 3);
    EXPECT_EQ(grid.Cell(grid.CurrentRow(), "name"), "c");
    ASSERT_EQ(grid.SelCount(), 2);
    EXPECT_EQ(grid.SelRow(0), 1);
    EXPECT_EQ(grid.SelRow(1), 3);
}

// Sort called by the program raises no event. userSortByColumn raises OrderChange and then
// AfterSort, and moves the sortedBy flag to that column (4 is tag).
TEST_F(GridSortTest, ProgramSortRaisesNoEventsUserSortDoes)
{
    rows({"b", "a"});
    QStringList events;
    grid.OrderChange = [&] { events << "order"; };
    grid.AfterSort = [&] { events << "after"; };
    grid.Sort("name");
    EXPECT_TRUE(events.isEmpty());
    grid.userSortByColumn(4);
    EXPECT_EQ(events, QStringList({"order", "after"}));
    EXPECT_TRUE(grid.Column("tag").sortedBy);
    EXPECT_FALSE(grid.Column("name").sortedBy);
}
