// Current row, deleting, editing, the new-row line, suspended redrawing and the model side
// of the data grid.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridTwips.h"

#include <QApplication>
#include <QBrush>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Records the arguments of each emission of a signal (Qt's test module is not linked).
struct Spy {
    // Each entry holds the arguments of one emission, in order, turned into ints.
    QList<QList<int>> calls;
    int count() const { return int(calls.size()); }
    void clear() { calls.clear(); }
    QList<int> at(int i) const { return calls.at(i); }
};

template <typename T>
int toInt(const T&) { return 0; }  // arguments the tests do not look at
// These overloads are declared before listen so that the lambda in it finds them; as exact
// non-template matches they win over the template, so ints keep their value and model indexes give
// their row.
int toInt(int v);
int toInt(const QModelIndex& i);

template <typename Signal>
void listen(DataGrid& grid, Signal signal, Spy& spy)
{
    QObject::connect(&grid, signal, &grid, [&spy](auto... args) {
        QList<int> values;
        (values.append(toInt(args)), ...);
        spy.calls.append(values);
    });
}

int toInt(int v) { return v; }
int toInt(const QModelIndex& i) { return i.row(); }

class GridEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first column holds check boxes whose cells read Falsch or Wahr, as the rows added
        // below and the setData test show.
        grid.AddColumn("check", "", 600, 2, true, GridColumn::CheckBox);
        grid.AddColumn("name", "Name");
        grid.AddColumn("club", "Verein");
        // Each row text is split at tabs into the columns in order: check box, name nI, club cI.
        for (int i = 1; i <= 6; ++i)
            grid.AddRow(QString("Falsch\tn%1\tc%1").arg(i));
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r <= grid.Rows(); ++r)
            out << grid.Cell(r, "name");
        return out;
    }
    DataGrid grid;
};

} // namespace

TEST_F(GridEditTest, CurrentRowEventsAndSelection)
{
    QList<int> changes;
    int rowCol = 0;
    grid.RowChange = [&](int row) { changes << row; };
    grid.RowColChange = [&] { ++rowCol; };
    // Setting the same row twice raises RowChange and RowColChange once, and a row beyond the six
    // rows is ignored.
    grid.setCurrentRow(3);
    grid.setCurrentRow(3);
    grid.setCurrentRow(99);  // outside: unchanged
    EXPECT_EQ(changes, QList<int>({3}));
    EXPECT_EQ(rowCol, 1);
    EXPECT_TRUE(grid.RowSelected(3));
    EXPECT_EQ(grid.SelCount(), 1);
    // The selection drops the duplicate 2 and is read back in ascending order; SelRow past its end
    // gives 0; the current row stays 3 but is no longer counted among the selected rows.
    grid.setSelection({5, 2, 2});
    EXPECT_EQ(grid.CurrentRow(), 3);
    EXPECT_EQ(grid.SelCount(), 2);
    EXPECT_EQ(grid.SelRow(0), 2);
    EXPECT_EQ(grid.SelRow(1), 5);
    EXPECT_EQ(grid.SelRow(2), 0);
    // Inserting before row 1 shifts the current row from 3 to 4 and the selected row from 2 to 3.
    grid.AddRow("\tnew", 1);
    EXPECT_EQ(grid.CurrentRow(), 4);
    EXPECT_EQ(grid.SelRow(0), 3);
}

TEST_F(GridEditTest, DeleteOneRowNamesItAndMovesCurrent)
{
    grid.setCurrentRow(4);
    QList<int> asked;
    QList<QPair<int, int>> progress;
    QList<int> changes;
    grid.BeforeDelete = [&](int row, bool&) { asked << row; };
    grid.DeleteProgress = [&](int done, int total) { progress << qMakePair(done, total); };
    grid.RowChange = [&](int row) { changes << row; };
    // With only a current row, BeforeDelete is asked with that row, progress runs from 0 to 1 of
    // 1, and RowChange fires for 4 again because row 4 now holds n5.
    EXPECT_EQ(grid.DeleteRows(), 1);
    EXPECT_EQ(asked, QList<int>({4}));
    EXPECT_EQ(progress, (QList<QPair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(names(), QStringList({"n1", "n2", "n3", "n5", "n6"}));
    EXPECT_EQ(grid.CurrentRow(), 4);
    EXPECT_EQ(grid.Cell(4, "name"), "n5");
    EXPECT_EQ(changes, QList<int>({4}));
    EXPECT_EQ(grid.SelCount(), 0);
}

TEST_F(GridEditTest, DeleteSeveralSelectedRowsAsksWithZero)
{
    grid.setCurrentRow(6);
    grid.setSelection({2, 4, 5, 6});
    QList<int> asked;
    QList<int> done;
    grid.BeforeDelete = [&](int row, bool&) { asked << row; };
    grid.DeleteProgress = [&](int d, int total) {
        EXPECT_EQ(total, 4);
        done << d;
    };
    // With several rows selected, BeforeDelete is asked once with 0, progress counts 0 to 4 of 4,
    // and rows 2, 4, 5 and 6 go, leaving n1 and n3.
    EXPECT_EQ(grid.DeleteRows(), 4);
    EXPECT_EQ(asked, QList<int>({0}));
    EXPECT_EQ(done, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(names(), QStringList({"n1", "n3"}));
    EXPECT_EQ(grid.CurrentRow(), 2);  // the last row once the current last row went
    EXPECT_EQ(grid.SelCount(), 0);
    EXPECT_EQ(grid.FindRow("n3", 2), 2);
}

TEST_F(GridEditTest, DeleteCancelledKeepsRowsAndNothingToDelete)
{
    grid.setSelection({1, 2});
    grid.BeforeDelete = [](int, bool& cancel) { cancel = true; };
    // A cancelled delete removes nothing and leaves the selection as it was.
    EXPECT_EQ(grid.DeleteRows(), 0);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.SelCount(), 2);

    DataGrid empty;
    empty.AddColumn("a", "A");
    empty.AddRow("x");
    bool asked = false;
    empty.BeforeDelete = [&](int, bool&) { asked = true; };
    EXPECT_EQ(empty.DeleteRows(), 0);  // no selection, no current row
    EXPECT_FALSE(asked);
}

TEST_F(GridEditTest, DeleteLastRowsLeavesNoCurrentRow)
{
    DataGrid one;
    one.AddColumn("a", "A");
    one.AddRow("x");
    one.setCurrentRow(1);
    QList<int> changes;
    one.RowChange = [&](int row) { changes << row; };
    // Deleting the only row leaves current row 0 and reports that 0 through RowChange.
    EXPECT_EQ(one.DeleteRows(), 1);
    EXPECT_EQ(one.CurrentRow(), 0);
    EXPECT_EQ(changes, QList<int>({0}));
}

TEST_F(GridEditTest, EditAnswersTakeRejectAndKeepOpen)
{
    int answer = 0;
    QStringList log;
    grid.BeforeUpdate = [&](int row, int column, const QString& text, int& a) {
        EXPECT_EQ(a, 0);
        log << QString("before %1 %2 %3").arg(row).arg(column).arg(text);
        a = answer;
    };
    grid.AfterUpdate = [&](int row, int, const QString&) {
        log << QString("update %1 current %2 state %3").arg(row).arg(grid.CurrentRow()).arg(grid.EditState());
    };
    grid.AfterEdit = [&](int, int, const QString& text) { log << "edit " + text; };
    Spy requested;
    listen(grid, &DataGrid::editRequested, requested);

    ASSERT_TRUE(grid.EditCell(2, 3));
    EXPECT_EQ(grid.EditState(), 1);
    EXPECT_EQ(grid.CurrentRow(), 2);
    EXPECT_EQ(requested.count(), 1);
    // The tab in the committed text becomes a space before BeforeUpdate sees it; answer 0 stores
    // it, closes editing before AfterUpdate runs, then raises AfterEdit.
    EXPECT_EQ(grid.CommitEdit("neu\tclub"), 0);
    EXPECT_EQ(grid.Cell(2, 3), "neu club");
    EXPECT_EQ(grid.EditState(), 0);
    EXPECT_EQ(log, QStringList({"before 2 3 neu club", "update 2 current 2 state 0", "edit neu club"}));

    log.clear();
    answer = 1;
    ASSERT_TRUE(grid.EditCell(3, 2));
    // Answer 1 keeps the old text, closes editing and skips AfterUpdate and AfterEdit.
    EXPECT_EQ(grid.CommitEdit("verworfen"), 1);
    EXPECT_EQ(grid.Cell(3, 2), "n3");
    EXPECT_EQ(grid.EditState(), 0);
    EXPECT_EQ(log, QStringList({"before 3 2 verworfen"}));

    answer = 2;
    ASSERT_TRUE(grid.EditCell(3, 2));
    requested.clear();
    // Answer 2 keeps the old text but leaves the edit open and asks the view for an editor again.
    EXPECT_EQ(grid.CommitEdit("offen"), 2);
    EXPECT_EQ(grid.EditState(), 1);
    EXPECT_EQ(grid.Cell(3, 2), "n3");
    EXPECT_EQ(requested.count(), 1);  // the view reopens its editor
    answer = 0;
    EXPECT_EQ(grid.CommitEdit("zu"), 0);
    EXPECT_EQ(grid.Cell(3, 2), "zu");
}

TEST_F(GridEditTest, EditRefusedByLocksInputAndBeforeEdit)
{
    grid.setColumnLocked(2, true);
    EXPECT_FALSE(grid.EditCell(1, 2));
    grid.setColumnLocked(2, false);
    grid.setCellLocked(1, 2, true);
    EXPECT_FALSE(grid.EditCell(1, 2));
    // Model indexes are zero-based, so index(0, 1) is the locked cell at row 1, column 2, and
    // index(0, 2) is its unlocked neighbour.
    EXPECT_TRUE(grid.flags(grid.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.flags(grid.index(0, 1)) & Qt::ItemIsEditable);
    grid.setInputEnabled(false);
    EXPECT_FALSE(grid.EditCell(2, 2));
    EXPECT_FALSE(grid.flags(grid.index(1, 1)) & Qt::ItemIsEditable);
    grid.setInputEnabled(true);
    grid.BeforeEdit = [&](int row, int, bool& cancel) { cancel = !grid.RowSelected(row); };
    EXPECT_FALSE(grid.EditCell(2, 2));
    EXPECT_EQ(grid.EditState(), 0);
    grid.setCurrentRow(2);
    EXPECT_TRUE(grid.EditCell(2, 2));
}

TEST_F(GridEditTest, SetDataRunsTheUserEditSequence)
{
    QStringList log;
    grid.BeforeEdit = [&](int row, int column, bool&) { log << QString("edit %1 %2").arg(row).arg(column); };
    grid.AfterUpdate = [&](int, int, const QString& text) { log << "after " + text; };
    Spy requested;
    listen(grid, &DataGrid::editRequested, requested);
    // setData runs BeforeEdit and AfterUpdate as a user edit would, without asking the view for an
    // editor; Qt::Checked stores Wahr and Qt::Unchecked stores Falsch.
    EXPECT_TRUE(grid.setData(grid.index(1, 2), "Verein X"));
    EXPECT_TRUE(grid.setData(grid.index(4, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(grid.Cell(2, 3), "Verein X");
    EXPECT_EQ(grid.Cell(5, 1), "Wahr");
    EXPECT_EQ(grid.data(grid.index(4, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // A check box cell shows no display text, only its check state.
    EXPECT_EQ(grid.data(grid.index(4, 0), Qt::DisplayRole), QVariant());
    EXPECT_EQ(log, QStringList({"edit 2 3", "after Verein X", "edit 5 1", "after Wahr"}));
    EXPECT_EQ(requested.count(), 0);
    EXPECT_TRUE(grid.setData(grid.index(4, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(grid.Cell(5, 1), "Falsch");
}

TEST_F(GridEditTest, NewRowAnswers)
{
    int answer = 0;
    int inserted = 0;
    grid.BeforeInsert = [&](int& a) {
        EXPECT_EQ(a, 0);
        a = answer;
    };
    grid.AfterInsert = [&] {
        ++inserted;
        EXPECT_EQ(grid.Cell(grid.CurrentRow(), "name"), "Neu, Anna");
    };
    // The new-row line opens in the club column (number 3), with edit state 2 and cells of its own
    // that are not part of any row yet.
    grid.BeginNewRow("club");
    EXPECT_EQ(grid.EditState(), 2);
    EXPECT_EQ(grid.NewRowColumn(), 3);
    grid.setNewRowCell(2, "Neu, Anna");
    EXPECT_EQ(grid.NewRowCell(2), "Neu, Anna");
    EXPECT_EQ(grid.NewRowCell(3), "");

    answer = 2;
    // Answer 2 keeps the line open without adding a row; answer 0 below appends row 7, makes it
    // current and raises AfterInsert, which already sees it current.
    EXPECT_EQ(grid.CommitNewRow(), 2);
    EXPECT_TRUE(grid.NewRowOpen());
    EXPECT_EQ(grid.Rows(), 6);

    answer = 0;
    EXPECT_EQ(grid.CommitNewRow(), 0);
    EXPECT_FALSE(grid.NewRowOpen());
    EXPECT_EQ(grid.EditState(), 0);
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.CurrentRow(), 7);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(grid.FindRow("Neu, Anna", 2), 7);

    grid.BeginNewRow("name");
    grid.setNewRowCell("name", "Weg");
    answer = 1;
    // Answer 1 throws the line away: no row, no AfterInsert.
    EXPECT_EQ(grid.CommitNewRow(), 1);
    EXPECT_FALSE(grid.NewRowOpen());
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(inserted, 1);
}

TEST_F(GridEditTest, ABlankNewRowClosesWithoutARowOrQuestion)
{
    int asked = 0, inserted = 0;
    grid.BeforeInsert = [&](int&) { ++asked; };
    grid.AfterInsert = [&] { ++inserted; };
    // Nothing put in, an empty name put in, an unticked box: all look the same to the user.
    for (const char* check : {"", "Falsch"}) {
        grid.BeginNewRow("name");
        grid.setNewRowCell("name", "");
        grid.setNewRowCell("check", check);
        // An empty name with an empty or Falsch check box counts as blank, so the commit returns 1
        // without asking BeforeInsert.
        EXPECT_EQ(grid.CommitNewRow(), 1) << check;
        EXPECT_FALSE(grid.NewRowOpen());
    }
    // Clicking a cell leaves the line as well.
    grid.BeginNewRow("name");
    EXPECT_TRUE(grid.EditCell(2, 2));
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(inserted, 0);

    // One ticked box is something the user put in.
    grid.CancelEdit();
    grid.BeginNewRow("name");
    grid.setNewRowCell("check", "Wahr");
    // A check box set to Wahr counts as input, so BeforeInsert is asked and row 7 is added.
    EXPECT_EQ(grid.CommitNewRow(), 0);
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(asked, 1);
}

TEST_F(GridEditTest, UserTypedNewRowCellAsksBeforeUpdate)
{
    int answer = 0;
    QList<int> rows;
    grid.BeforeUpdate = [&](int row, int, const QString&, int& a) {
        rows << row;
        EXPECT_EQ(grid.EditState(), 2);
        a = answer;
    };
    grid.BeginNewRow("name");
    // Typing into the new-row line asks BeforeUpdate with row 0, as the line has no row number
    // yet; answer 1 keeps the earlier value A.
    EXPECT_EQ(grid.userSetNewRowCell(2, "A"), 0);
    answer = 1;
    EXPECT_EQ(grid.userSetNewRowCell(2, "B"), 1);
    EXPECT_EQ(grid.NewRowCell(2), "A");
    EXPECT_EQ(rows, QList<int>({0, 0}));
}

TEST_F(GridEditTest, EditCellTakesOverTheOpenNewRow)
{
    grid.BeginNewRow("name");
    grid.setNewRowCell(2, "Offen");
    // A line with content is added as row 7 before editing moves to row 1.
    EXPECT_TRUE(grid.EditCell(1, 2));
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.Cell(7, 2), "Offen");
    EXPECT_EQ(grid.EditState(), 1);
    EXPECT_EQ(grid.CurrentRow(), 1);
}

TEST_F(GridEditTest, LockUpdateNestsAndAnnouncesOnce)
{
    Spy inserted, changed, reset;
    listen(grid, &QAbstractItemModel::rowsInserted, inserted);
    listen(grid, &QAbstractItemModel::dataChanged, changed);
    listen(grid, &QAbstractItemModel::modelReset, reset);
    // Locks nest: only the second release ends the lock, and while locked the model keeps
    // reporting the six rows the view knows.
    grid.LockUpdate(true);
    grid.LockUpdate(true);
    for (int i = 0; i < 50; ++i)
        grid.AddRow("Falsch\tx");
    grid.setCell(1, 2, "changed");
    grid.Sort("name");
    grid.DeleteRow(1);
    EXPECT_TRUE(grid.UpdatesLocked());
    EXPECT_EQ(grid.rowCount(), 6);  // the view still sees the old count
    grid.LockUpdate(false);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    grid.LockUpdate(false);
    EXPECT_FALSE(grid.UpdatesLocked());
    EXPECT_EQ(grid.rowCount(), 55);
    // The view is told once of rows 6 to 54 (zero-based), i.e. 6 plus 50 added minus 1 deleted
    // gives 55, with one dataChanged and no reset.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1), 6);
    EXPECT_EQ(inserted.at(0).at(2), 54);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    grid.LockUpdate(false);  // an extra resume does nothing
    EXPECT_FALSE(grid.UpdatesLocked());

    grid.LockUpdate(true);
    // Removing the columns while locked makes the release announce a single model reset.
    grid.ClearRows(true);
    grid.AddColumn("z", "Z");
    grid.LockUpdate(false);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(GridEditTest, RefreshRaisesAfterRefreshAndTopRowIsRequested)
{
    int refreshed = 0;
    grid.AfterRefresh = [&] { ++refreshed; };
    Spy top;
    listen(grid, &DataGrid::topRowRequested, top);
    grid.Refresh();
    EXPECT_EQ(refreshed, 1);
    // setTopRow asks the view to scroll and stores the row; while updates are locked the request
    // waits until the lock is released.
    grid.setTopRow(4);
    ASSERT_EQ(top.count(), 1);
    EXPECT_EQ(top.at(0).at(0), 4);
    EXPECT_EQ(grid.TopRow(), 4);
    grid.LockUpdate(true);
    grid.setTopRow(2);
    EXPECT_EQ(top.count(), 1);
    grid.LockUpdate(false);
    EXPECT_EQ(top.count(), 2);
}

TEST_F(GridEditTest, ModelRolesFollowColoursAndAlignment)
{
    grid.AddColumn("nr", "Nr", 800, 2, true, GridColumn::Text, 2);
    // Colour values are read with red in the low byte: 255 is pure red and 0x80FFFF gives red 255,
    // green 255, blue 128.
    grid.setForeColor(1, 255);
    grid.setBackColor(1, 0x80FFFF);
    EXPECT_EQ(grid.data(grid.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.data(grid.index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 128));
    EXPECT_FALSE(grid.data(grid.index(1, 1), Qt::BackgroundRole).isValid());
    grid.setAltRowColor1(0xFFFFFF);
    grid.setAltRowColor2(0xEEEEEE);
    // Once alternating colours are set, rows without their own colour alternate: the third row
    // (index 2) takes the first colour and the second row takes the second.
    EXPECT_EQ(grid.data(grid.index(2, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 255));
    EXPECT_EQ(grid.data(grid.index(1, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(grid.data(grid.index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), "Name");
    // The vertical header shows one-based row numbers.
    EXPECT_EQ(grid.headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), "n1");
}

TEST_F(GridEditTest, ClearRowsAndSwapContents)
{
    grid.setCurrentRow(2);
    DataGrid other;
    other.AddColumn("x", "X");
    other.AddRow("only");
    // Columns and rows change places between the two grids, the current row becomes 0 and row ids
    // stay distinct.
    grid.swapContents(other);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.ColumnNumber("x"), 1);
    EXPECT_EQ(grid.FindRow("only", 1), 1);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(other.Rows(), 6);
    EXPECT_EQ(other.FindRow("n4", "name"), 4);
    EXPECT_NE(grid.RowId(1), other.RowId(1));
    other.ClearRows();
    EXPECT_EQ(other.Rows(), 0);
    EXPECT_EQ(other.Cols(), 3);
    // ClearRows alone keeps the columns; with true it removes them as well.
    other.ClearRows(true);
    EXPECT_EQ(other.Cols(), 0);
}

TEST_F(GridEditTest, FitColumnWidthFollowsTheLongestText)
{
    const QString longest(40, QChar('W'));
    grid.setCell(1, 2, longest);
    grid.FitColumnWidth(2);
    const int wide = grid.Column(2).width;
    // Shown in the program's font, the fitted width holds the longest text.
    const QFont font = QApplication::font();
    // The width is kept in twips and converted to pixels for the comparison with the text's
    // advance in the application font.
    EXPECT_GT(gridtwips::toPixels(wide, font), QFontMetrics(font).horizontalAdvance(longest));
    grid.setCell(1, 2, "x");
    grid.FitColumnWidth(2);
    EXPECT_GT(wide, grid.Column(2).width);
}

TEST_F(GridEditTest, ViewIndexesFollowRowsThroughSortAndDelete)
{
    grid.setCell(1, "name", "zz");  // row 1 sorts last
    const QPersistentModelIndex first(grid.index(0, 1));
    const QPersistentModelIndex fourth(grid.index(3, 2));
    grid.Sort("name");
    ASSERT_TRUE(first.isValid());
    // Persistent indexes follow their records: after sorting, zz is last and n4 moves from index 3
    // to 2, then to 1 once n2 is deleted.
    EXPECT_EQ(first.row(), 5);
    EXPECT_EQ(first.data().toString(), "zz");
    EXPECT_EQ(fourth.row(), 2);
    EXPECT_EQ(fourth.data().toString(), "c4");
    grid.DeleteRow(1);
    EXPECT_EQ(fourth.row(), 1);
    EXPECT_EQ(grid.rowCount(), 5);
    grid.setSelection({1, 3});
    // Rows 1 and 3, that is n3 and n5, are removed, leaving n4 first.
    grid.DeleteRows();  // not one block: the view hears of it at once
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.data(grid.index(0, 2)).toString(), "c4");
}

TEST_F(GridEditTest, EditStoresIntoTheSameRecordWhenItsHandlerMovedRows)
{
    QList<int> updated;
    grid.BeforeUpdate = [&](int, int, const QString&, int&) {
        grid.setCell(1, "name", "zz");
        grid.Sort("name");  // the edited row 3 ("n3") becomes row 2
    };
    grid.AfterUpdate = [&](int row, int, const QString&) { updated << row; };
    ASSERT_TRUE(grid.EditCell(3, 3));
    // The commit writes into the record that was edited, now row 2 after the handler's sort, and
    // AfterUpdate reports row 2.
    EXPECT_EQ(grid.CommitEdit("bewegt"), 0);
    EXPECT_EQ(updated, QList<int>({2}));
    EXPECT_EQ(grid.Cell(2, "name"), "n3");
    EXPECT_EQ(grid.Cell(2, "club"), "bewegt");
    EXPECT_EQ(grid.FindRow("bewegt", 3), 2);
}
