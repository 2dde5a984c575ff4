// Columns, rows, cells, sorting and searching of the data grid.
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridImpl.h"
#include "platform/grid/GridSort.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

// ---- Impl helpers ------------------------------------------------------------------------

int DataGrid::Impl::columnIndex(const QString& key) const
{
    // Looks up the key exactly first, then by its lower-case form, so "NAME" finds a column keyed
    // "Name" when no column is keyed "NAME" exactly; -1 when neither map holds it.
    auto it = keyExact.constFind(key);
    if (it != keyExact.constEnd())
        return it.value();
    it = keyLower.constFind(key.toLower());
    return it != keyLower.constEnd() ? it.value() : -1;
}

// Must run after every change to the columns vector (replace, clear, swap): both maps hold column
// indexes and go stale otherwise. When two keys differ only in case, the later column wins in
// keyLower, because insert replaces the earlier entry.
void DataGrid::Impl::rebuildKeys()
{
    keyExact.clear();
    keyLower.clear();
    for (int i = 0; i < columnCount(); ++i) {
        keyExact.insert(columns[size_t(i)].key, i);
        keyLower.insert(columns[size_t(i)].key.toLower(), i);
    }
}

// Id 0 never names a row, because newRowId starts at 1. While rows are still in id order, a binary
// search finds the id; otherwise a map from id to index is built on first use and kept until
// rowsChangedPlaces drops it.
int DataGrid::Impl::indexOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    if (idsAscending) {
        const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                         [](const GridRow& row, quint64 wanted) { return row.id < wanted; });
        return it != rows.end() && it->id == id ? int(it - rows.begin()) : -1;
    }
    if (!idMapValid) {
        idToIndex.clear();
        idToIndex.reserve(rowCount());
        for (int i = 0; i < rowCount(); ++i)
            idToIndex.insert(rows[size_t(i)].id, i);
        idMapValid = true;
    }
    return idToIndex.value(id, -1);
}

// order[to] is the old index of the row that goes to place to. Each cycle is walked once by moving
// rows into the hole it leaves. Example order {2,0,1}: rows[0]=old 2, rows[2]=old 1, rows[1]=the
// saved old 0, giving old 2, 0, 1.
void DataGrid::Impl::permuteRows(const std::vector<int>& order)
{
    const size_t n = order.size();
    // The rows along the cycles of the permutation, in place: no second list of rows.
    std::vector<bool> placed(n, false);
    for (size_t start = 0; start < n; ++start) {
        if (placed[start] || size_t(order[start]) == start)
            continue;
        GridRow first = std::move(rows[start]);
        size_t to = start;
        for (;;) {
            placed[to] = true;
            const size_t from = size_t(order[to]);
            if (from == start) {
                rows[to] = std::move(first);
                break;
            }
            rows[to] = std::move(rows[from]);
            to = from;
        }
    }
    for (GridCells& column : cells)
        column.permute(order, spareSlots);
    // After a permutation the positions no longer follow the ids, so indexOfId must stop using its
    // binary search.
    idsAscending = false;
}

// gone[i] nonzero drops row i; kept rows close up in their old order. Locks and checked marks are
// keyed by row id, so a dropped row's entries are erased; the lookups are skipped while both are
// empty.
void DataGrid::Impl::keepRows(const std::vector<char>& gone)
{
    size_t kept = 0;
    for (size_t i = 0; i < gone.size(); ++i) {
        if (!gone[i]) {
            if (kept != i)
                rows[kept] = rows[i];
            ++kept;
        } else if (!locks.isEmpty() || !checkedRows.isEmpty()) {
            locks.remove(rows[i].id);
            checkedRows.remove(rows[i].id);
        }
    }
    rows.resize(kept);
    for (GridCells& column : cells)
        column.keep(gone);
}

// placeOf[old index] is the new index. The id map is updated entry by entry instead of being
// dropped, and the search index learns the same moves; the selection cache is rebuilt later.
void DataGrid::Impl::rowsMoved(const std::vector<int>& placeOf)
{
    if (idMapValid) {
        for (auto it = idToIndex.begin(); it != idToIndex.end(); ++it)
            it.value() = placeOf[size_t(it.value())];
    }
    index.rowsMoved(placeOf);
    selCacheValid = false;
}

// For changes whose new positions are not known as a mapping (an insert in the middle, a clear, a
// swap): the id map is dropped and rebuilt on the next lookup, and the search index is
// invalidated.
void DataGrid::Impl::rowsChangedPlaces()
{
    idMapValid = false;
    idToIndex.clear();
    index.invalidate();
    selCacheValid = false;
}

// TAB, CR and LF would break the tab-separated row text of AddRow and RowText, so each becomes a
// blank: "a\tb\nc" gives "a b c". The text is copied only when one is found; otherwise it is
// returned as given.
QString DataGrid::Impl::cleanCell(const QString& text)
{
    for (QChar c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            QString out = text;
            for (QChar& o : out) {
                if (o == u'\t' || o == u'\r' || o == u'\n')
                    o = u' ';
            }
            return out;
        }
    }
    return text;
}

// One counter for all grids of the process, so ids are unique across grids and grow with creation
// order, which SortFixed uses to break ties. Relaxed order is enough: only each value's uniqueness
// counts.
quint64 DataGrid::Impl::newRowId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// ---- construction ------------------------------------------------------------------------

DataGrid::DataGrid(QObject* parent) : QAbstractTableModel(parent), d(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as std::unique_ptr needs for its deleter.
DataGrid::~DataGrid() = default;

// ---- columns -----------------------------------------------------------------------------

int DataGrid::AddColumn(const QString& key, const QString& caption, int width, int alignment,
                        bool visible, int kind, int headerAlignment, int /*reserved*/,
                        bool numericSort)
{
    GridColumn column;
    column.key = key;
    column.caption = caption;
    column.width = width;
    column.alignment = alignment;
    column.visible = visible;
    column.kind = kind;
    column.headerAlignment = headerAlignment;
    column.numericSort = numericSort;

    // A key already present (exactly or in another case) replaces that column's definition in
    // place and keeps its cells and display position; the 1-based number of that column is
    // returned. While the grid is locked the signals are left out and only the flags record the
    // change.
    const int existing = d->columnIndex(key);
    if (existing >= 0) {
        d->columns[size_t(existing)] = column;
        d->rebuildKeys();
        if (d->lockCount > 0) {
            d->changedWhileLocked = d->columnsChangedWhileLocked = true;
        } else {
            emit headerDataChanged(Qt::Horizontal, existing, existing);
            if (!d->rows.empty())
                emit dataChanged(index(0, existing), index(d->rowCount() - 1, existing));
            emit columnsChanged();
        }
        return existing + 1;
    }

    // A new column goes last: its 1-based number is appended to the display order, it gets an
    // empty cell for every existing row, and every row's lock vector grows by one entry.
    const int at = d->columnCount();
    if (d->lockCount == 0)
        beginInsertColumns(QModelIndex(), at, at);
    d->columns.push_back(column);
    d->rebuildKeys();
    d->display.push_back(at + 1);
    d->cells.emplace_back();
    d->cells.back().appendEmpty(d->rows.size());
    for (std::vector<bool>& locks : d->locks)
        locks.resize(size_t(at) + 1, false);
    // While editState is 2, newRow holds one entry per column, so it must grow with the columns.
    if (d->editState == 2)
        d->newRow.resize(size_t(at) + 1);
    if (d->lockCount == 0) {
        d->shownColumns = d->columnCount();
        endInsertColumns();
        emit columnsChanged();
    } else {
        d->changedWhileLocked = d->columnsChangedWhileLocked = true;
    }
    return at + 1;
}

int DataGrid::Cols() const { return d->columnCount(); }

int DataGrid::ColumnNumber(const QString& key) const { return d->columnIndex(key) + 1; }

// Unlike the setters, which ignore a bad number, this throws std::out_of_range, since it has no
// column to return a reference to.
const GridColumn& DataGrid::Column(int number) const
{
    if (!d->validColumn(number))
        throw std::out_of_range("DataGrid: no column " + std::to_string(number));
    return d->columns[size_t(number - 1)];
}

const GridColumn& DataGrid::Column(const QString& key) const
{
    const int i = d->columnIndex(key);
    if (i < 0)
        throw std::out_of_range("DataGrid: no column " + key.toStdString());
    return d->columns[size_t(i)];
}

void DataGrid::setColumnCaption(int number, const QString& caption)
{
    if (!d->validColumn(number))
        return;
    d->columns[size_t(number - 1)].caption = caption;
    if (d->lockCount > 0) {
        d->changedWhileLocked = d->columnsChangedWhileLocked = true;
        return;
    }
    emit headerDataChanged(Qt::Horizontal, number - 1, number - 1);
    emit columnsChanged();
}

void DataGrid::setColumnWidth(int number, int twips)
{
    if (!d->validColumn(number))
        return;
    d->columns[size_t(number - 1)].width = qMax(0, twips);
    if (d->lockCount > 0)
        d->changedWhileLocked = d->columnsChangedWhileLocked = true;
    else
        emit columnsChanged();
}

void DataGrid::setColumnVisible(int number, bool visible)
{
    if (!d->validColumn(number))
        return;
    d->columns[size_t(number - 1)].visible = visible;
    if (d->lockCount > 0)
        d->changedWhileLocked = d->columnsChangedWhileLocked = true;
    else
        emit columnsChanged();
}

void DataGrid::setColumnLocked(int number, bool locked)
{
    if (!d->validColumn(number))
        return;
    d->columns[size_t(number - 1)].locked = locked;
    cellsChanged(-1, number - 1, number - 1);
}

void DataGrid::setColumnMode(int number, int mode)
{
    if (d->validColumn(number))
        d->columns[size_t(number - 1)].mode = mode;
}

void DataGrid::setColumnHeaderClicked(int number, bool clicked)
{
    if (d->validColumn(number))
        d->columns[size_t(number - 1)].headerClicked = clicked;
}

// display lists column numbers in shown order; the result is the 1-based place of the number
// there, or 0 when it is absent.
int DataGrid::ColumnPosition(int number) const
{
    for (size_t i = 0; i < d->display.size(); ++i) {
        if (d->display[i] == number)
            return int(i) + 1;
    }
    return 0;
}

// The position is clamped to 1..column count. Example: display {1,2,3}, column 3 to position 1:
// erase gives {1,2}, insert gives {3,1,2}.
void DataGrid::setColumnPosition(int number, int position)
{
    const int from = ColumnPosition(number);
    if (from == 0)
        return;
    const int to = qBound(1, position, d->columnCount());
    if (to == from)
        return;
    d->display.erase(d->display.begin() + (from - 1));
    d->display.insert(d->display.begin() + (to - 1), number);
    if (d->lockCount > 0)
        d->changedWhileLocked = d->columnsChangedWhileLocked = true;
    else
        emit columnsChanged();
}

// Returns a copy, so later moves do not change what the caller holds.
std::vector<int> DataGrid::DisplayOrder() const { return d->display; }

// ---- rows and cells ----------------------------------------------------------------------

void DataGrid::ClearRows(bool all)
{
    // Any edit in progress and its pending new row are discarded along with the rows.
    d->editState = 0;
    d->editId = 0;
    d->newRow.clear();
    if (d->lockCount == 0)
        beginResetModel();
    d->rows.clear();  // keeps its capacity: a grid is usually filled again at once
    for (GridCells& column : d->cells)
        column.clear();
    d->locks.clear();
    d->checkedRows.clear();
    // With all set the columns go too, and the key maps are rebuilt empty so no lookup finds a
    // removed column.
    if (all) {
        d->cells.clear();
        d->columns.clear();
        d->display.clear();
        d->rebuildKeys();
        d->currentColumn = 0;
    }
    d->selected.clear();
    d->rowsChangedPlaces();
    // An empty grid is trivially in id order, so the binary search in indexOfId may be used again.
    d->idsAscending = true;
    d->topRow = 1;
    if (d->lockCount == 0) {
        d->shownRows = 0;
        d->shownColumns = d->columnCount();
        endResetModel();
        if (all)
            emit columnsChanged();
        emit selectionChanged();
        emit newRowChanged();
    } else {
        d->changedWhileLocked = true;
        d->columnsReplaced = d->columnsReplaced || all;
        d->columnsChangedWhileLocked = d->columnsChangedWhileLocked || all;
    }
    // Runs whether or not the grid is locked, so the current record is always reset.
    changeCurrentRecord(0, true);
}

int DataGrid::AddRow(const QString& tabText, int position)
{
    GridRow row;
    row.id = Impl::newRowId();
    const size_t columns = d->columns.size();
    const int count = d->rowCount();
    // A position of 0 or below, or past the last row, appends; otherwise the row is inserted
    // before that 1-based position: with 3 rows, position 2 gives at 1.
    const bool append = position <= 0 || position > count;
    const int at = append ? count : position - 1;
    // An empty cell in every column first, filled in place below.
    for (GridCells& column : d->cells) {
        if (append)
            column.appendEmpty();
        else
            column.insertEmpty(size_t(at));
    }

    // Split at TAB; CR and LF inside a field become blanks as in every cell setter.
    const QChar* text = tabText.constData();
    const qsizetype length = tabText.size();
    qsizetype start = 0;
    size_t field = 0;
    bool lineBreak = false;
    // The loop runs to i == length to store the last field. Fields beyond the column count are
    // ignored; missing ones leave empty cells. An empty field is not stored: "a\t\tc" over 3
    // columns sets column 1 to "a" and column 3 to "c".
    for (qsizetype i = 0; i <= length && field < columns; ++i) {
        if (i < length) {
            const char16_t u = text[i].unicode();
            if (u == u'\r' || u == u'\n')
                lineBreak = true;
            if (u != u'\t')
                continue;
        }
        if (i > start) {
            const QStringView cell(text + start, i - start);
            // Only a field that held CR or LF is copied and cleaned; the others are stored
            // straight from a view of the text.
            if (lineBreak)
                d->cells[field].set(size_t(at), Impl::cleanCell(cell.toString()));
            else
                d->cells[field].set(size_t(at), cell);
        }
        lineBreak = false;
        ++field;
        start = i + 1;
    }

    const bool notify = d->lockCount == 0;
    if (notify)
        beginInsertRows(QModelIndex(), at, at);
    // An appended row has the largest id yet, so id order and the id map stay valid and are
    // extended in place, and the search index adds the row by reading its cells through the
    // lambda. An insert shifts later rows, so all position-based lookups are dropped.
    if (append) {
        d->rows.push_back(std::move(row));
        if (d->idMapValid)
            d->idToIndex.insert(d->rows.back().id, at);
        const Impl& g = *d;
        d->index.rowAppended(at, [&g, at](int column) { return g.cell(size_t(at), size_t(column)); });
    } else {
        d->rows.insert(d->rows.begin() + at, std::move(row));
        d->rowsChangedPlaces();
        d->idsAscending = false;
    }
    if (notify) {
        d->shownRows = d->rowCount();
        endInsertRows();
    } else {
        d->changedWhileLocked = true;
    }
    return at + 1;
}

int DataGrid::Rows() const { return d->rowCount(); }

// Only grows the capacity of rows and of every column's cells; a smaller count does nothing.
void DataGrid::ReserveRows(int rows)
{
    if (rows <= d->rowCount())
        return;
    d->rows.reserve(size_t(rows));
    for (GridCells& column : d->cells)
        column.reserve(size_t(rows));
}

// Rows and columns are 1-based; an invalid pair gives an empty string.
QString DataGrid::Cell(int row, int column) const
{
    if (!d->validRow(row) || !d->validColumn(column))
        return QString();
    return d->cell(size_t(row - 1), size_t(column - 1)).toString();
}

QString DataGrid::Cell(int row, const QString& key) const { return Cell(row, ColumnNumber(key)); }

// Returns the view into the grid's cell storage itself, not a copy; an empty view for an invalid
// pair.
QStringView DataGrid::CellRef(int row, int column) const
{
    if (!d->validRow(row) || !d->validColumn(column))
        return {};
    return d->cell(size_t(row - 1), size_t(column - 1));
}

// Only a cache hint through the GCC/Clang builtin; it changes nothing and can be skipped without
// effect on results.
void DataGrid::PrefetchRow(int row, bool texts) const
{
    if (!d->validRow(row))
        return;
    const size_t r = size_t(row - 1);
    for (const GridCells& column : d->cells)
        column.prefetch(r, texts);
    __builtin_prefetch(&d->rows[r]);
}

void DataGrid::setCell(int row, int column, const QString& text)
{
    if (!d->validRow(row) || !d->validColumn(column))
        return;
    storeCell(row - 1, column - 1, Impl::cleanCell(text));
}

void DataGrid::setCell(int row, const QString& key, const QString& text)
{
    setCell(row, ColumnNumber(key), text);
}

// An unchanged cell emits no signal. The search index is told the old value while the view still
// shows it, before set replaces the cell's content.
void DataGrid::storeCell(int rowIndex, int columnIndex, const QString& text)
{
    const QStringView cell = d->cell(size_t(rowIndex), size_t(columnIndex));
    if (cell == text)
        return;
    d->index.cellChanged(columnIndex, rowIndex, cell, text);
    d->cells[size_t(columnIndex)].set(size_t(rowIndex), text);
    cellsChanged(rowIndex, columnIndex, columnIndex);
}

// The reserved length is every cell's size plus one per column, one more than the TABs needed, so
// the string is allocated once. AddRow reads this text back into the same cells when no cell held
// TAB, CR or LF.
QString DataGrid::RowText(int row) const
{
    if (!d->validRow(row))
        return QString();
    const size_t r = size_t(row - 1);
    const size_t columns = d->cells.size();
    qsizetype length = qsizetype(columns);
    for (size_t i = 0; i < columns; ++i)
        length += d->cell(r, i).size();
    QString text;
    text.reserve(length);
    for (size_t i = 0; i < columns; ++i) {
        if (i > 0)
            text.append(u'\t');
        text.append(d->cell(r, i));
    }
    return text;
}

// 0 for a row that does not exist; BackColor gives -1, the number for no colour.
int DataGrid::ForeColor(int row) const
{
    return d->validRow(row) ? d->rows[size_t(row - 1)].fore : 0;
}

// Setting the colour a row already has emits nothing; a change repaints every column of the row.
void DataGrid::setForeColor(int row, int colour)
{
    if (!d->validRow(row) || d->rows[size_t(row - 1)].fore == colour)
        return;
    d->rows[size_t(row - 1)].fore = colour;
    cellsChanged(row - 1, 0, d->columnCount() - 1);
}

int DataGrid::BackColor(int row) const
{
    return d->validRow(row) ? d->rows[size_t(row - 1)].back : -1;
}

void DataGrid::setBackColor(int row, int colour)
{
    if (!d->validRow(row) || d->rows[size_t(row - 1)].back == colour)
        return;
    d->rows[size_t(row - 1)].back = colour;
    cellsChanged(row - 1, 0, d->columnCount() - 1);
}

// Locks are keyed by row id, so they follow a row through sorts and inserts. A lock vector shorter
// than the column count leaves the later columns unlocked.
bool DataGrid::CellLocked(int row, int column) const
{
    if (!d->validRow(row) || !d->validColumn(column))
        return false;
    const auto it = d->locks.constFind(d->rows[size_t(row - 1)].id);
    return it != d->locks.constEnd() && size_t(column - 1) < it->size() && (*it)[size_t(column - 1)];
}

void DataGrid::setCellLocked(int row, int column, bool locked)
{
    if (!d->validRow(row) || !d->validColumn(column) || CellLocked(row, column) == locked)
        return;
    // operator[] creates the row's entry on first use; it is widened to the current column count
    // before the flag is set.
    std::vector<bool>& locks = d->locks[d->rows[size_t(row - 1)].id];
    if (locks.size() < d->columns.size())
        locks.resize(d->columns.size(), false);
    locks[size_t(column - 1)] = locked;
    cellsChanged(row - 1, column - 1, column - 1);
}

quint64 DataGrid::RowId(int row) const
{
    return d->validRow(row) ? d->rows[size_t(row - 1)].id : 0;
}

// A missing id gives -1 from indexOfId and so 0 here.
int DataGrid::RowOfId(quint64 id) const { return d->indexOfId(id) + 1; }

// Tells the view that cells changed: one row (rowIndex >= 0) or every row (-1).
void DataGrid::cellsChanged(int rowIndex, int firstColumn, int lastColumn)
{
    // While locked, only the flag is set; what the view has missed is reported once the lock is
    // released.
    if (d->lockCount > 0) {
        d->changedWhileLocked = true;
        return;
    }
    // lastColumn is below firstColumn when a row colour changes in a grid without columns
    // (columnCount() - 1 is -1).
    if (d->rows.empty() || lastColumn < firstColumn)
        return;
    const int top = rowIndex < 0 ? 0 : rowIndex;
    const int bottom = rowIndex < 0 ? d->rowCount() - 1 : rowIndex;
    emit dataChanged(index(top, firstColumn), index(bottom, lastColumn));
}

// ---- sorting and searching -----------------------------------------------------------------

void DataGrid::Sort(const QString& keys, int /*direction*/)
{
    sortRows(keys, {}, false);
}

void DataGrid::SortFixed(const QString& keys, const std::function<bool(int row)>& last)
{
    sortRows(keys, last, true);
}

// When last is given, rows for which it is true get code 1 and the others 0, and this key comes
// before every column key, so the rows form two groups before any column is compared.
void DataGrid::sortRows(const QString& keys, const std::function<bool(int row)>& last, bool tiesByIdentity)
{
    std::vector<gridsort::SortKey> sortKeys;
    std::vector<quint64> lastCodes;
    if (last) {
        lastCodes.resize(size_t(d->rowCount()));
        for (int r = 0; r < d->rowCount(); ++r)
            lastCodes[size_t(r)] = last(r + 1) ? 1 : 0;
        gridsort::SortKey key;
        key.kind = gridsort::KeyKind::Given;
        key.codes = lastCodes.data();
        sortKeys.push_back(key);
    }
    const size_t ownKeys = sortKeys.size();
    int firstColumn = -1;
    // Items are 1-based column numbers or column keys separated by commas: "3, Name" sorts by
    // column 3, then by Name. Unknown keys and numbers out of range, "0" included, are skipped.
    for (const QString& part : keys.split(u',')) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        bool number = false;
        int c = item.toInt(&number) - 1;
        if (!number)
            c = d->columnIndex(item);
        if (c < 0 || c >= d->columnCount())
            continue;
        const GridColumn& column = d->columns[size_t(c)];
        gridsort::SortKey key;
        // A time key takes precedence over a check box column, which takes precedence over the
        // numericSort flag; any other column compares as text.
        key.kind = gridsort::isTimeColumnKey(column.key)  ? gridsort::KeyKind::Time
                   : column.kind == GridColumn::CheckBox ? gridsort::KeyKind::Check
                   : column.numericSort                  ? gridsort::KeyKind::Numeric
                                                         : gridsort::KeyKind::Text;
        key.cells = &d->cells[size_t(c)];
        sortKeys.push_back(std::move(key));
        if (firstColumn < 0)
            firstColumn = c;
    }
    // No usable column key leaves the rows and the sortedBy flags as they were.
    if (sortKeys.size() == ownKeys)
        return;
    // Row ids grow with every new row: creation order.
    std::vector<quint64> ids;
    // Only SortFixed breaks ties by row id, that is by creation order; Sort passes no ids to
    // stableOrder.
    if (tiesByIdentity) {
        ids.reserve(d->rows.size());
        for (const GridRow& row : d->rows)
            ids.push_back(row.id);
    }
    for (int c = 0; c < d->columnCount(); ++c)
        d->columns[size_t(c)].sortedBy = c == firstColumn;

    // order[i] is the old index of the row that goes to place i.
    const std::vector<int>& order =
        gridsort::stableOrder(d->rowCount(), sortKeys, d->sortSpace, tiesByIdentity ? ids.data() : nullptr);
    bool moved = false;
    // An order that moves no row emits no layout signals.
    for (size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != int(i);
    if (!moved)
        return;

    const bool notify = d->lockCount == 0;
    QModelIndexList before;
    // Persistent indexes are taken before the rows move and remapped through placeOf after, so the
    // view's current cell and selection follow their rows.
    if (notify) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        before = persistentIndexList();
    }
    // placeOf inverts order: order {2,0,1} gives placeOf {1,2,0}.
    std::vector<int> placeOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        placeOf[size_t(order[i])] = int(i);
    // The rows move first; rowsMoved then rewrites the id map, which still holds the old indexes,
    // through placeOf.
    d->permuteRows(order);
    d->rowsMoved(placeOf);
    if (notify) {
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before)
            after.append(index(placeOf[size_t(i.row())], i.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        // The current row keeps its record but may now sit at another number, so the view is told.
        emit currentRowChanged(CurrentRow());
        emit selectionChanged();
    } else {
        d->changedWhileLocked = true;
    }
}

// Sorts by the column's number, then runs the OrderChange and AfterSort callbacks, each only when
// set.
void DataGrid::userSortByColumn(int column)
{
    if (!d->validColumn(column))
        return;
    Sort(QString::number(column));
    if (OrderChange)
        OrderChange();
    if (AfterSort)
        AfterSort();
}

// The search starts at startRow, values below 1 counting as 1. A trailing '*' asks for cells
// beginning with the text before it. The exact flag is not used, and adding one turns the 0-based
// index into a row number.
int DataGrid::FindRow(const QString& text, int column, int startRow, bool /*exact*/) const
{
    if (!d->validColumn(column))
        return 0;
    const int start = qMax(1, startRow) - 1;
    const int count = d->rowCount();
    if (start >= count)
        return 0;
    const size_t c = size_t(column - 1);
    const GridCells& cells = d->cells[c];
    // The index reads cells through this accessor, which returns views into the column's storage.
    const auto cell = [&cells](int r) { return cells.view(size_t(r)); };
    if (text.endsWith(u'*'))
        return d->index.findPrefix(int(c), QStringView(text).chopped(1), start, count, cell) + 1;
    return d->index.find(int(c), text, start, count, cell) + 1;
}

int DataGrid::FindRow(const QString& text, const QString& key, int startRow, bool exact) const
{
    return FindRow(text, ColumnNumber(key), startRow, exact);
}

// ---- swapping contents -------------------------------------------------------------------

void DataGrid::swapContents(DataGrid& other)
{
    // Swapping a grid with itself would reset it for nothing, so it returns at once.
    if (&other == this)
        return;
    DataGrid* grids[2] = {this, &other};
    for (int i = 0; i < 2; ++i) {
        Impl& g = *grids[i]->d;
        g.editState = 0;
        g.editId = 0;
        g.newRow.clear();
        if (g.lockCount == 0)
            grids[i]->beginResetModel();
    }
    // Column definitions, display order, rows, cells, locks, checked rows and the id-order flag
    // change grids; lock counts, selection and edit state stay with each grid and are reset below.
    std::swap(d->columns, other.d->columns);
    std::swap(d->display, other.d->display);
    std::swap(d->rows, other.d->rows);
    std::swap(d->cells, other.d->cells);
    std::swap(d->locks, other.d->locks);
    std::swap(d->checkedRows, other.d->checkedRows);
    std::swap(d->idsAscending, other.d->idsAscending);
    for (int i = 0; i < 2; ++i) {
        DataGrid* grid = grids[i];
        Impl& g = *grid->d;
        // Each grid's key maps, id map and search index still describe its old content, so they
        // are rebuilt or dropped for the content it now holds.
        g.rebuildKeys();
        g.rowsChangedPlaces();
        g.selected.clear();
        g.currentColumn = 0;
        g.topRow = 1;
        if (g.lockCount == 0) {
            g.shownRows = g.rowCount();
            g.shownColumns = g.columnCount();
            grid->endResetModel();
            emit grid->columnsChanged();
            emit grid->selectionChanged();
            emit grid->newRowChanged();
        } else {
            g.changedWhileLocked = g.columnsChangedWhileLocked = true;
            g.columnsReplaced = true;
        }
    }
    // The current record is reset only after both grids hold consistent content, since each call
    // may reach code that reads either grid.
    for (DataGrid* grid : grids)
        grid->changeCurrentRecord(0, true);
}
