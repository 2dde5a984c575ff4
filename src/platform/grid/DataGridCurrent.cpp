// Current row and column, scrolling, selection and deleting rows of the data grid.
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridImpl.h"

#include <algorithm>

// The id is stored before the comparison; when the record is unchanged nothing is sent. Otherwise
// the row number is read after the store, so the signal and events carry the new row. While
// updates are locked the signal is only marked for LockUpdate(false) to replay.
void DataGrid::changeCurrentRecord(quint64 id, bool raiseEvents)
{
    const quint64 old = d->currentId;
    d->currentId = id;
    if (old == id)
        return;
    const int row = CurrentRow();
    if (d->lockCount == 0)
        emit currentRowChanged(row);
    else
        d->changedWhileLocked = true;
    if (raiseEvents) {
        if (RowChange)
            RowChange(row);
        if (RowColChange)
            RowColChange();
    }
}

// indexOfId counts from 0, so adding 1 gives the row number from 1; a current id that indexOfId
// does not find (such as 0, no record) comes out as row 0 here.
int DataGrid::CurrentRow() const { return d->indexOfId(d->currentId) + 1; }

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row > d->rowCount())
        return;
    const quint64 id = row == 0 ? 0 : d->rows[size_t(row - 1)].id;
    // Row 0 leaves the selection alone. Otherwise the selection is replaced only when it is not
    // already exactly this row, so repeated calls send no selectionChanged.
    if (id != 0 && !(d->selected.size() == 1 && d->selected.contains(id))) {
        d->selected.clear();
        d->selected.insert(id);
        d->selCacheValid = false;
        if (d->lockCount == 0)
            emit selectionChanged();
        else
            d->changedWhileLocked = true;
    }
    changeCurrentRecord(id, true);
}

int DataGrid::CurrentColumn() const { return d->currentColumn; }

void DataGrid::setCurrentColumn(int column)
{
    // Column 0 is accepted and means none; the same column again raises nothing.
    if (column < 0 || column > d->columnCount() || column == d->currentColumn)
        return;
    d->currentColumn = column;
    if (d->lockCount == 0)
        emit currentColumnChanged(column);
    else
        d->changedWhileLocked = true;
    // RowColChange runs even while updates are locked; only the view's signal waits.
    if (RowColChange)
        RowColChange();
}

int DataGrid::TopRow() const { return d->topRow; }

void DataGrid::setTopRow(int row)
{
    // A request below 1 is raised to 1; while locked the scroll is marked pending instead of sent.
    d->topRow = qMax(1, row);
    if (d->lockCount == 0)
        emit topRowRequested(d->topRow);
    else
        d->pendingTop = true;
}

// No signal, because the view already shows this row at the top.
void DataGrid::reportTopRow(int row) { d->topRow = qMax(1, row); }

bool DataGrid::RowSelected(int row) const
{
    // Selection is kept by record id, so it follows rows through sorting, inserting and deleting.
    return d->validRow(row) && d->selected.contains(d->rows[size_t(row - 1)].id);
}

void DataGrid::setRowSelected(int row, bool selected)
{
    if (!d->validRow(row) || RowSelected(row) == selected)
        return;
    const quint64 id = d->rows[size_t(row - 1)].id;
    if (selected)
        d->selected.insert(id);
    else
        d->selected.remove(id);
    // Marks the sorted row list stale, so the next SelRow rebuilds it.
    d->selCacheValid = false;
    if (d->lockCount == 0)
        emit selectionChanged();
    else
        d->changedWhileLocked = true;
}

void DataGrid::clearSelection()
{
    if (d->selected.isEmpty())
        return;
    d->selected.clear();
    d->selCacheValid = false;
    if (d->lockCount == 0)
        emit selectionChanged();
    else
        d->changedWhileLocked = true;
}

void DataGrid::setSelection(const std::vector<int>& rows)
{
    QSet<quint64> ids;
    ids.reserve(qsizetype(rows.size()));
    for (int row : rows) {
        if (d->validRow(row))
            ids.insert(d->rows[size_t(row - 1)].id);
    }
    // Compared as sets: duplicate rows collapse, and an unchanged selection sends no signal.
    if (ids == d->selected)
        return;
    d->selected.swap(ids);
    d->selCacheValid = false;
    if (d->lockCount == 0)
        emit selectionChanged();
    else
        d->changedWhileLocked = true;
}

int DataGrid::SelCount() const { return int(d->selected.size()); }

int DataGrid::SelRow(int k) const
{
    // The list is rebuilt lazily from ids. For example, with selected records at rows 5 and 2, it
    // becomes [2, 5], so SelRow(0) is 2 and SelRow(2) is 0.
    if (!d->selCacheValid) {
        d->selectedRows.clear();
        d->selectedRows.reserve(size_t(d->selected.size()));
        for (quint64 id : d->selected) {
            const int i = d->indexOfId(id);
            if (i >= 0)
                d->selectedRows.push_back(i + 1);
        }
        std::sort(d->selectedRows.begin(), d->selectedRows.end());
        d->selCacheValid = true;
    }
    return k >= 0 && size_t(k) < d->selectedRows.size() ? d->selectedRows[size_t(k)] : 0;
}

// Removes rows (indexes from 0, ascending, no duplicates) in one pass. The current row
// passes to the row that takes the place of the first removed one when it goes itself.
void DataGrid::removeRowIndexes(const std::vector<int>& ascending)
{
    if (ascending.empty())
        return;
    const int count = d->rowCount();
    std::vector<char> gone(size_t(count), 0);
    for (int i : ascending)
        gone[size_t(i)] = 1;

    const int currentIndex = d->indexOfId(d->currentId);
    const bool currentGone = currentIndex >= 0 && gone[size_t(currentIndex)];
    if (d->editState == 1) {
        const int editIndex = d->indexOfId(d->editId);
        // An edit of a removed row ends silently, leaving no editor on a missing record.
        if (editIndex < 0 || gone[size_t(editIndex)]) {
            d->editState = 0;
            d->editId = 0;
        }
    }
    for (int i : ascending)
        d->selected.remove(d->rows[size_t(i)].id);

    // For example, {3,4,5} gives 5-3+1 = 3, which is contiguous, so one beginRemoveRows covers it.
    // {3,5} gives 3 ≠ 2, so it falls back to locking, and LockUpdate(false) then reports the
    // change.
    const bool contiguous = ascending.back() - ascending.front() + 1 == int(ascending.size());
    const bool single = d->lockCount == 0 && contiguous;
    if (single)
        beginRemoveRows(QModelIndex(), ascending.front(), ascending.back());
    else
        LockUpdate(true);

    d->keepRows(gone);
    d->rowsChangedPlaces();

    if (single) {
        // shownRows must match the new count before endRemoveRows, or the view and model would
        // disagree.
        d->shownRows = d->rowCount();
        endRemoveRows();
    } else {
        d->changedWhileLocked = true;
    }
    if (currentGone) {
        // For example, with 10 rows, removing {3,4} leaves 8 rows and the current row passes to
        // index 3. Removing {8,9} gives min(8,7) = 7, the new last row. With no rows left, next is
        // -1 and the id is 0.
        const int next = qMin(ascending.front(), d->rowCount() - 1);
        changeCurrentRecord(next >= 0 ? d->rows[size_t(next)].id : 0, true);
    }
    if (single) {
        emit selectionChanged();
        // The surviving current row may have moved up, so its new number is sent again.
        if (!currentGone && d->currentId != 0)
            emit currentRowChanged(CurrentRow());
    } else {
        LockUpdate(false);
    }
}

void DataGrid::DeleteRow(int row)
{
    if (d->validRow(row))
        removeRowIndexes({row - 1});
}

int DataGrid::DeleteRows()
{
    // Ids are collected rather than row numbers, because BeforeDelete may change the rows.
    std::vector<quint64> ids;
    if (SelCount() > 0) {
        for (int k = 0; k < SelCount(); ++k)
            ids.push_back(RowId(SelRow(k)));
    } else if (CurrentRow() > 0) {
        ids.push_back(d->currentId);
    } else {
        return 0;
    }
    bool cancel = false;
    if (BeforeDelete)
        BeforeDelete(ids.size() == 1 ? RowOfId(ids.front()) : 0, cancel);
    if (cancel)
        return 0;

    // The handler may have let other work run: take the rows that are still there.
    std::vector<int> indexes;
    indexes.reserve(ids.size());
    for (quint64 id : ids) {
        const int i = d->indexOfId(id);
        if (i >= 0)
            indexes.push_back(i);
    }
    // Sorting and removing duplicates meets removeRowIndexes' precondition.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    const int total = int(indexes.size());
    removeRowIndexes(indexes);
    clearSelection();
    if (DeleteProgress) {
        // Progress is reported after the removal, in total+1 calls. For example, total 3 gives
        // (0,3), (1,3), (2,3), (3,3).
        for (int done = 0; done <= total; ++done)
            DeleteProgress(done, total);
    }
    return total;
}
