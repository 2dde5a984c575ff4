// Columns, rows, cells and searching of the data grid.
#include "platform/grid/DataGrid.h"

#include <QPixmap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Fixture for the row tests: every test starts from a fresh grid with the three columns keyed a, b
// and c, so column numbers 1 to 3 and the keys are the same in each test.
class GridRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn("a", "A");
        grid.AddColumn("b", "B");
        grid.AddColumn("c", "C");
    }
    DataGrid grid;
};

} // namespace

// AddRow returns the new row's 1-based number. Missing tab-separated fields become empty cells,
// and fields beyond the third column are dropped. A position inserts the row before that row.
// Trace: after three appends the first cells are 1, x and empty; "first" at 1 gives first, 1, x,
// empty; "mid" at 3 gives first, 1, mid, x, empty.
TEST_F(GridRowsTest, AddRowFieldsFewerMoreAndInsertPosition)
{
    EXPECT_EQ(grid.AddRow("1\t2"), 1);
    EXPECT_EQ(grid.AddRow("x\ty\tz\textra\tmore"), 2);
    EXPECT_EQ(grid.AddRow(), 3);
    // RowText always joins all three cells with tabs, so a row given two fields ends in a tab and
    // an empty row is two tabs.
    EXPECT_EQ(grid.RowText(1), "1\t2\t");
    // The fourth and fifth fields leave no trace in the row.
    EXPECT_EQ(grid.RowText(2), "x\ty\tz");
    EXPECT_EQ(grid.RowText(3), "\t\t");
    EXPECT_EQ(grid.AddRow("first", 1), 1);
    EXPECT_EQ(grid.AddRow("mid", 3), 3);
    // Position 99 lies past the five rows, so the row is appended and gets number 6, not 99.
    EXPECT_EQ(grid.AddRow("end", 99), 6);
    QStringList a;
    // Rows and Cell both count from 1.
    for (int r = 1; r <= grid.Rows(); ++r)
        a << grid.Cell(r, 1);
    EXPECT_EQ(a, QStringList({"first", "1", "mid", "x", "", "end"}));
}

// Through setCell, tab, CR and LF each become one blank, so "\r\n" gives two blanks, as in "two
// three". In AddRow the tab still separates fields, so only the CR and the LF turn into blanks: "p
// q", "r s" and an empty third cell.
TEST_F(GridRowsTest, SettersReplaceBreakingCharacters)
{
    grid.AddRow();
    // A column key addresses the cell as well as a number does; "b" is column 2.
    grid.setCell(1, "b", "one\ttwo\r\nthree");
    EXPECT_EQ(grid.Cell(1, 2), "one two  three");
    grid.AddRow("p\rq\tr\ns");
    EXPECT_EQ(grid.RowText(2), "p q\tr s\t");
}

// Reads at row 0, past the last row, past the last column or by an unknown key give empty text,
// and writes there are ignored. Column() instead throws std::out_of_range for a bad number or key.
TEST_F(GridRowsTest, CellsOutsideTheGridAreEmptyAndIgnored)
{
    grid.AddRow("1\t2\t3");
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_EQ(grid.Cell(2, 1), "");
    EXPECT_EQ(grid.Cell(1, 4), "");
    EXPECT_EQ(grid.Cell(1, "nokey"), "");
    // Neither write reaches the existing row, as its unchanged text below shows.
    grid.setCell(5, 1, "x");
    grid.setCell(1, "nokey", "x");
    EXPECT_EQ(grid.RowText(1), "1\t2\t3");
    EXPECT_THROW(grid.Column(9), std::out_of_range);
    EXPECT_THROW(grid.Column("nokey"), std::out_of_range);
}

// AddColumn with a key that already exists, compared without case, replaces that column in place.
// It keeps its number, its cells and its display slot, so Cols stays 3 and the cell still reads
// "2".
TEST_F(GridRowsTest, ColumnsByKeyIgnoringCaseAndReAddReplacesInPlace)
{
    grid.AddRow("1\t2\t3");
    EXPECT_EQ(grid.ColumnNumber("B"), 2);
    EXPECT_EQ(grid.Cell(1, "C"), "3");
    // Moving column 3 to display slot 1 gives the display order 3, 1, 2.
    grid.setColumnPosition(3, 1);
    EXPECT_EQ(grid.AddColumn("B", "Neu", 500, 2), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Column(2).caption, "Neu");
    EXPECT_EQ(grid.Column("b").width, 500);
    EXPECT_EQ(grid.Cell(1, 2), "2");
    // DisplayOrder lists column numbers by display slot, and re-adding "B" left it as it was.
    EXPECT_EQ(grid.DisplayOrder(), std::vector<int>({3, 1, 2}));
    // A new key is appended as column 4, and the existing row gains an empty cell for it, hence
    // the trailing tab.
    EXPECT_EQ(grid.AddColumn("d", "D"), 4);
    EXPECT_EQ(grid.RowText(1), "1\t2\t3\t");
    // A new column takes the last display slot.
    EXPECT_EQ(grid.ColumnPosition(4), 4);
    // Putting column 4 into slot 2 shifts columns 1 and 2 one slot to the right: 3, 4, 1, 2, so
    // column 1 is now in slot 3.
    grid.setColumnPosition(4, 2);
    EXPECT_EQ(grid.DisplayOrder(), std::vector<int>({3, 4, 1, 2}));
    EXPECT_EQ(grid.ColumnPosition(1), 3);
}

// Rows start with foreground 0 and background -1. Colours, cell locks and the RowId stay with the
// row's record when a row is inserted before it, and RowOfId reports where that record now is.
TEST_F(GridRowsTest, ColoursLocksAndIds)
{
    grid.AddRow("a");
    grid.AddRow("b");
    EXPECT_EQ(grid.ForeColor(1), 0);
    EXPECT_EQ(grid.BackColor(1), -1);
    grid.setForeColor(2, 255);
    grid.setBackColor(2, 0x80FFFF);
    // Only column 3 of that row is locked; column 2 stays unlocked.
    grid.setCellLocked(2, 3, true);
    // Unlike the row number, the id does not change when a row is inserted before this one, so it
    // can locate the record later.
    const quint64 id = grid.RowId(2);
    grid.AddRow("z", 1);
    EXPECT_EQ(grid.RowOfId(id), 3);
    EXPECT_EQ(grid.ForeColor(3), 255);
    EXPECT_EQ(grid.BackColor(3), 0x80FFFF);
    EXPECT_TRUE(grid.CellLocked(3, 3));
    EXPECT_FALSE(grid.CellLocked(3, 2));
    grid.DeleteRow(3);
    // Once the record is deleted its id maps to 0, which stands for no row.
    EXPECT_EQ(grid.RowOfId(id), 0);
}

// FindRow(text, column, start) compares whole cells exactly and with case. A trailing '*' makes it
// a prefix match without case, umlauts included. The search begins at row start, where 0 acts like
// 1. An unknown column gives 0. The column may be given by number or by key.
TEST_F(GridRowsTest, FindRowExactPrefixStartAndEmpty)
{
    // The literals are decoded as UTF-8 so that "Müller" becomes the same QString the searches
    // use.
    for (const char* t : {"Meier, Anna\t12", "meier, Bernd\t3", "Müller\t", "Meier, Anna\t7", "\t12"})
        grid.AddRow(QString::fromUtf8(t));
    EXPECT_EQ(grid.FindRow("Meier, Anna", 1), 1);
    // Start 2 skips row 1; the next exact match is row 4, "Meier, Anna" with 7.
    EXPECT_EQ(grid.FindRow("Meier, Anna", 1, 2), 4);
    // From row 5 on only the row with an empty name remains, so nothing matches.
    EXPECT_EQ(grid.FindRow("Meier, Anna", 1, 5), 0);
    EXPECT_EQ(grid.FindRow("meier, anna", 1), 0);  // exact is case-sensitive
    EXPECT_EQ(grid.FindRow("Meier", 1), 0);
    EXPECT_EQ(grid.FindRow("12", "b"), 1);
    // Row 1 is skipped, and row 5 is the other row with 12 in column b.
    EXPECT_EQ(grid.FindRow("12", "b", 2), 5);
    EXPECT_EQ(grid.FindRow("", 2), 3);  // empty text finds an empty cell
    EXPECT_EQ(grid.FindRow("", 1), 5);
    EXPECT_EQ(grid.FindRow("MEIER*", 1), 1);
    // The prefix match ignores case, so "meier, Bernd" in row 2 matches "MEIER*".
    EXPECT_EQ(grid.FindRow("MEIER*", 1, 2), 2);
    EXPECT_EQ(grid.FindRow("mü*", 1), 3);
    // A bare "*" matches the first row searched, here row 3.
    EXPECT_EQ(grid.FindRow("*", 1, 3), 3);
    EXPECT_EQ(grid.FindRow("x*", 1), 0);
    EXPECT_EQ(grid.FindRow("a", 9), 0);
    EXPECT_EQ(grid.FindRow("12", "b", 0), 1);
}

// The exact-match index must answer as a scan does after any mix of changes.
TEST(GridIndexTest, MatchesBruteForceOverRandomOperations)
{
    // A two-column grid; "nr" is added with the same arguments as the sort tests' leading-number
    // column, so sorting by it follows a different order than sorting by text.
    DataGrid grid;
    grid.AddColumn("nr", "Nr", 1000, 0, true, GridColumn::Text, 0, 0, true);
    grid.AddColumn("name", "Name");
    // The fixed seed makes every run perform the same operations, so the step reported on failure
    // can be reproduced.
    QRandomGenerator random(4711);
    // Cell values come from only twelve texts, so many cells repeat and searches often meet
    // duplicates.
    auto value = [&] { return QString::number(random.bounded(12)); };
    // Reference search: a linear scan with FindRow's start rule (below 1 means row 1) and exact
    // comparison; 0 means no match.
    auto scan = [&](const QString& text, int column, int start) {
        for (int r = qMax(1, start); r <= grid.Rows(); ++r)
            if (grid.Cell(r, column) == text)
                return r;
        return 0;
    };
    // Per step, ops 0 to 2 append, 3 inserts at a random row, 4 overwrites a cell (a null text one
    // time in five), 5 deletes one row, 6 deletes selected rows, 7 sorts, and 8 clears the grid
    // only one time in forty.
    for (int step = 0; step < 3000; ++step) {
        const int op = random.bounded(9);
        const int rows = grid.Rows();
        if (op <= 2) {
            grid.AddRow(value() + "\t" + value());
        } else if (op == 3) {
            // The position bounded(1, rows + 1) is a row from 1 to rows; with no rows, 0 is
            // passed.
            grid.AddRow(value() + "\t" + value(), rows > 0 ? random.bounded(1, rows + 1) : 0);
        } else if (op == 4 && rows > 0) {
            // bounded(1, 3) picks column 1 or 2.
            grid.setCell(random.bounded(1, rows + 1), random.bounded(1, 3),
                         random.bounded(5) == 0 ? QString() : value());
        } else if (op == 5 && rows > 0) {
            grid.DeleteRow(random.bounded(1, rows + 1));
        } else if (op == 6 && rows > 2) {
            // The two random picks may be the same row, so one or two rows are selected before
            // DeleteRows.
            grid.setRowSelected(random.bounded(1, rows + 1), true);
            grid.setRowSelected(random.bounded(1, rows + 1), true);
            grid.DeleteRows();
        } else if (op == 7) {
            // Both sort keys reorder the rows under the index, one by both columns and one by name
            // alone.
            grid.Sort(random.bounded(2) ? "nr,name" : "name");
        } else if (op == 8 && random.bounded(40) == 0) {
            grid.ClearRows();
        }
        // Three queries follow every step. One text in six is null, which checks that a null text
        // finds empty cells.
        for (int q = 0; q < 3; ++q) {
            const QString text = random.bounded(6) == 0 ? QString() : value();
            const int column = random.bounded(1, 3);
            // Starts range from 0 to Rows() + 1, so starts before the first row and past the last
            // row are covered.
            const int start = random.bounded(grid.Rows() + 2);
            // ASSERT stops at the first mismatch, so the message names the step where index and
            // scan first differed.
            ASSERT_EQ(grid.FindRow(text, column, start), scan(text, column, start))
                << "step " << step << " text " << text.toStdString();
        }
    }
}

// Check marks belong to the record: they move with it under sorting and insertion. Rows 0 and 99
// are ignored and read false. RowText carries only the cells, never the mark.
TEST_F(GridRowsTest, RowCheckMarkFollowsItsRecordAndIsNeverWritten)
{
    grid.AddRow("3\tc");
    grid.AddRow("1\ta");
    grid.AddRow("2\tb");
    EXPECT_FALSE(grid.CheckState(1));
    grid.setCheckState(1, true);
    grid.setCheckState(3, true);
    grid.setCheckState(0, true);   // outside: nothing
    grid.setCheckState(99, true);
    EXPECT_FALSE(grid.CheckState(99));

    // Sorting 3c, 1a, 2b by key "a" gives 1a, 2b, 3c, so the marks set on "3" and "2" are now on
    // rows 3 and 2.
    grid.Sort("a");
    EXPECT_EQ(grid.Cell(1, 1), "1");
    EXPECT_FALSE(grid.CheckState(1));
    EXPECT_TRUE(grid.CheckState(2));
    EXPECT_TRUE(grid.CheckState(3));
    // Inserting at the top shifts 1a, 2b and 3c down to rows 2 to 4, so the mark of "2" is now on
    // row 3.
    grid.AddRow("0", 1);
    EXPECT_FALSE(grid.CheckState(1));
    EXPECT_TRUE(grid.CheckState(3));
    // Deleting row 3 ("2") moves "3" up into row 3 with its mark.
    grid.DeleteRow(3);
    EXPECT_EQ(grid.Cell(3, 1), "3");
    EXPECT_TRUE(grid.CheckState(3));
    EXPECT_EQ(grid.RowText(3), "3\tc\t");
}

// Model indexes count from 0 while grid rows count from 1, so index(0, 0) is grid row 1, column 1.
// The box appears only after setRowCheckBoxes(true), and only in the first visible column.
TEST_F(GridRowsTest, RowCheckBoxShowsInTheFirstVisibleColumnAndTheUserTicksIt)
{
    grid.AddRow("x\ty\tz");
    const QModelIndex erste = grid.index(0, 0);
    EXPECT_FALSE(grid.data(erste, Qt::CheckStateRole).isValid());  // no boxes by default
    EXPECT_FALSE(grid.flags(erste) & Qt::ItemIsUserCheckable);

    grid.setRowCheckBoxes(true);
    EXPECT_EQ(grid.data(erste, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(grid.flags(erste) & Qt::ItemIsUserCheckable);
    // While the first column is visible, the second column has no check state.
    EXPECT_FALSE(grid.data(grid.index(0, 1), Qt::CheckStateRole).isValid());
    EXPECT_TRUE(grid.setData(erste, int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(grid.CheckState(1));
    EXPECT_EQ(grid.Cell(1, 1), "x");  // the cell's text is not the mark

    // A hidden first column hands the box to the next one shown.
    grid.setColumnVisible(1, false);
    // With grid column 1 hidden, model column 1 now reports the row's mark, which the user set
    // before.
    EXPECT_EQ(grid.data(grid.index(0, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Without input the user cannot change it; the program can.
    grid.setInputEnabled(false);
    // With input disabled, setData returns false and the mark stays, while setCheckState still
    // changes it.
    EXPECT_FALSE(grid.setData(grid.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_TRUE(grid.CheckState(1));
    grid.setCheckState(1, false);
    EXPECT_FALSE(grid.CheckState(1));
}

// Pictures are icons stored by key. Adding the same key replaces the icon, so the count stays 2,
// and an unknown key gives a null icon.
TEST_F(GridRowsTest, PicturesAreKeptByKey)
{
    EXPECT_EQ(grid.PictureCount(), 0);
    QPixmap rot(8, 8);
    rot.fill(Qt::red);
    grid.addPicture("ok", QIcon(rot));
    grid.addPicture("fehler", QIcon(rot));
    grid.addPicture("ok", QIcon(rot));  // the same key again replaces it
    EXPECT_EQ(grid.PictureCount(), 2);
    EXPECT_FALSE(grid.Picture("ok").isNull());
    EXPECT_TRUE(grid.Picture("fehlt").isNull());
    grid.AdjustGrid();  // nothing to fit in a grid without a view; it changes no cell
    EXPECT_EQ(grid.Rows(), 0);
}
