// Editing cells and the new-row line of the data grid.
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridImpl.h"

int DataGrid::EditState() const { return d->editState; }

int DataGrid::EditRow() const { return d->editState == 1 ? RowOfId(d->editId) : 0; }

int DataGrid::EditColumn() const { return d->editState == 1 ? d->editColumn : 0; }

bool DataGrid::EditCell(int row, int column)
{
    if (!d->validRow(row) || !d->validColumn(column) || !d->inputEnabled)
        return false;
    if (d->columns[size_t(column - 1)].locked || CellLocked(row, column))
        return false;
    const quint64 id = d->rows[size_t(row - 1)].id;
    if (d->editState == 2) {
        // Leaving the new-row line takes it over, as when the grid loses the focus.
        if (CommitNewRow() == 2)
            return false;
    }
    if (d->editState == 1)
        CancelEdit();
    // The new-row handlers may have moved rows: find the record again.
    row = RowOfId(id);
    if (row == 0)
        return false;
    bool cancel = false;
    if (BeforeEdit)
        BeforeEdit(row, column, cancel);
    row = RowOfId(id);
    if (cancel || row == 0)
        return false;
    if (d->currentId != id)
        changeCurrentRecord(id, true);
    setCurrentColumn(column);
    d->editState = 1;
    d->editId = id;
    d->editColumn = column;
    if (!d->suppressEditRequest)
        emit editRequested(row, column);
    return true;
}

int DataGrid::CommitEdit(const QString& newText)
{
    if (d->editState != 1)
        return 1;
    int row = RowOfId(d->editId);
    const int column = d->editColumn;
    if (row == 0 || !d->validColumn(column)) {
        CancelEdit();
        return 1;
    }
    const QString text = Impl::cleanCell(newText);
    const quint64 id = d->editId;
    int answer = 0;
    if (BeforeUpdate)
        BeforeUpdate(row, column, text, answer);
    if (d->editState != 1 || d->editId != id || d->editColumn != column)
        return 1;  // the handler ended this edit or started another: nothing is stored
    // The handler may have let other work run: the record may stand elsewhere now.
    row = RowOfId(id);
    if (row == 0) {
        d->editState = 0;
        d->editId = 0;
        return 1;
    }
    if (answer == 2) {
        if (!d->suppressEditRequest)
            emit editRequested(row, column);
        return 2;
    }
    d->editState = 0;
    d->editId = 0;
    if (answer != 0) {
        cellsChanged(row - 1, column - 1, column - 1);  // the view shows the old text again
        return answer;
    }
    storeCell(row - 1, column - 1, text);
    if (AfterUpdate)
        AfterUpdate(row, column, text);
    if (AfterEdit)
        AfterEdit(row, column, text);
    return 0;
}

void DataGrid::CancelEdit()
{
    if (d->editState != 1)
        return;
    const int row = RowOfId(d->editId);
    d->editState = 0;
    d->editId = 0;
    if (row > 0)
        cellsChanged(row - 1, d->editColumn - 1, d->editColumn - 1);
}

void DataGrid::BeginNewRow(const QString& key)
{
    CancelEdit();
    d->newRow.assign(d->columns.size(), QString());
    d->newRowColumn = ColumnNumber(key);
    d->editState = 2;
    if (d->lockCount == 0)
        emit newRowChanged();
    else
        d->changedWhileLocked = true;
}

bool DataGrid::NewRowOpen() const { return d->editState == 2; }

int DataGrid::NewRowColumn() const { return d->editState == 2 ? d->newRowColumn : 0; }

QString DataGrid::NewRowCell(int column) const
{
    if (d->editState != 2 || !d->validColumn(column))
        return QString();
    return d->newRow[size_t(column - 1)];
}

void DataGrid::setNewRowCell(int column, const QString& text)
{
    if (d->editState != 2 || !d->validColumn(column))
        return;
    d->newRow[size_t(column - 1)] = Impl::cleanCell(text);
    if (d->lockCount == 0)
        emit newRowChanged();
    else
        d->changedWhileLocked = true;
}

void DataGrid::setNewRowCell(const QString& key, const QString& text)
{
    setNewRowCell(ColumnNumber(key), text);
}

int DataGrid::userSetNewRowCell(int column, const QString& text)
{
    if (d->editState != 2 || !d->validColumn(column))
        return 1;
    const QString clean = Impl::cleanCell(text);
    int answer = 0;
    if (BeforeUpdate)
        BeforeUpdate(0, column, clean, answer);
    if (answer == 0)
        setNewRowCell(column, clean);
    else if (d->lockCount == 0)
        emit newRowChanged();  // the view shows the old text again
    return answer;
}

int DataGrid::CommitNewRow()
{
    if (d->editState != 2)
        return 1;
    // A line in which nothing was typed (or put) is no record: it closes without a row and
    // without asking, however it is left, so that a click elsewhere only does what it says.
    if (d->newRowBlank()) {
        DiscardNewRow();
        return 1;
    }
    int answer = 0;
    if (BeforeInsert)
        BeforeInsert(answer);
    if (d->editState != 2)
        return 1;  // the handler closed the line itself
    if (answer == 2)
        return 2;
    std::vector<QString> cells;
    cells.swap(d->newRow);
    d->editState = 0;
    if (answer != 0) {
        if (d->lockCount == 0)
            emit newRowChanged();
        return answer;
    }
    QString text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text.append(u'\t');
        text.append(cells[i]);
    }
    const int row = AddRow(text);
    if (d->lockCount == 0)
        emit newRowChanged();
    setCurrentRow(row);
    if (AfterInsert)
        AfterInsert();
    return 0;
}

bool DataGrid::Impl::newRowBlank() const
{
    for (size_t i = 0; i < newRow.size(); ++i) {
        const bool box = i < columns.size() && columns[i].kind == GridColumn::CheckBox;
        if (!newRow[i].isEmpty() && !(box && newRow[i] == gridFalseText()))
            return false;
    }
    return true;
}

void DataGrid::DiscardNewRow()
{
    if (d->editState != 2)
        return;
    d->editState = 0;
    d->newRow.clear();
    if (d->lockCount == 0)
        emit newRowChanged();
}
