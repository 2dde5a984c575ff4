// The data grid as a Qt table model, its display properties and suspended redrawing.
#include "platform/WinColour.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridImpl.h"
#include "platform/grid/GridTwips.h"

#include <QApplication>
#include <QBrush>
#include <QFontMetrics>

namespace {

// Maps a column's alignment code to Qt flags: 1 gives right, 2 centre, and any other value left.
// The text is always centred vertically.
Qt::Alignment alignmentOf(int code)
{
    const Qt::Alignment horizontal = code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

// What the view draws and measures of a cell: its first few thousand characters, far more
// than any column shows. A cell of megabytes (a broken file) would otherwise be laid out whole
// at every paint; the cell itself stays whole for copying, saving and editing.
constexpr qsizetype shownCharacters = 4000;

// Returns the cell whole when it has at most shownCharacters. A longer cell is cut to that many
// characters, or one fewer when the cut would end on the first half of a surrogate pair, so no
// broken character is drawn or measured. For example, a 5000-character cell with a high surrogate
// at index 3999 yields 3999 characters.
QString shownText(QStringView cell)
{
    if (cell.size() <= shownCharacters)
        return cell.toString();
    QStringView shown = cell.left(shownCharacters);
    if (shown.back().isHighSurrogate())
        shown.chop(1);
    return shown.toString();
}

} // namespace

// ---- Qt model interface --------------------------------------------------------------------

int DataGrid::rowCount(const QModelIndex& parent) const
{
    // Sizes come from the counts the view was last told (shownRows, shownColumns), not from the
    // live ones. While redrawing is suspended the view keeps a size that matches what it was told
    // until announceView reports the difference. A valid parent gives 0 because the table has no
    // children.
    return parent.isValid() ? 0 : d->shownRows;
}

int DataGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->shownColumns;
}

QVariant DataGrid::data(const QModelIndex& index, int role) const
{
    // While redrawing is suspended the view may ask for rows that are gone.
    if (!index.isValid() || !d->validRow(index.row() + 1) || !d->validColumn(index.column() + 1))
        return QVariant();
    const GridRow& row = d->rows[size_t(index.row())];
    const GridColumn& column = d->columns[size_t(index.column())];
    const QStringView cell = d->cell(size_t(index.row()), size_t(index.column()));
    const bool check = column.kind == GridColumn::CheckBox;
    // A column that is not a check-box column answers CheckStateRole only when it shows the row
    // check box. The tick is read from checkedRows by row id, so it follows the record through
    // sorts and inserts.
    if (role == Qt::CheckStateRole && !check)
        return index.column() == d->rowCheckColumn() ? QVariant(d->checkedRows.contains(row.id) ? Qt::Checked : Qt::Unchecked) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns show no text, only their state. Other cells are cut by shownText for
        // display, while EditRole gives the editor the whole cell.
        return check ? QVariant() : QVariant(shownText(cell));
    case Qt::EditRole:
        return cell.toString();
    case Qt::CheckStateRole:
        if (!check)
            return QVariant();
        // Any text other than gridTrueText, empty included, reads as unchecked.
        return cell == gridTrueText() ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
        // A fore code of 0 gives no brush, so the view's own text colour applies.
        const QColor colour = row.fore == 0 ? QColor() : wincolour::toQColor(row.fore);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::BackgroundRole: {
        int code = row.back;
        // A row without a back colour of its own (-1) takes the alternating colours by its
        // position from 0. Rows 0, 2 and 4 get altRowColor1; rows 1, 3 and 5 get altRowColor2.
        // When the converted colour is not valid, the view's default background shows.
        if (code == -1)
            code = index.row() % 2 == 0 ? d->altRowColor1 : d->altRowColor2;
        const QColor colour = wincolour::toQColor(code);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(column.alignment));
    default:
        return QVariant();
    }
}

bool DataGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !d->validRow(index.row() + 1) || !d->validColumn(index.column() + 1))
        return false;
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    // Ticking the row check box bypasses the edit events. It is allowed only where flags offers
    // the cell as checkable, and goes straight to setCheckState.
    if (role == Qt::CheckStateRole && index.column() == d->rowCheckColumn()) {
        if (!(flags(index) & Qt::ItemIsUserCheckable))
            return false;
        setCheckState(row, value.toInt() == Qt::Checked);
        return true;
    }
    QString text;
    if (role == Qt::EditRole) {
        text = value.toString();
    } else if (role == Qt::CheckStateRole && d->columns[size_t(column - 1)].kind == GridColumn::CheckBox) {
        text = value.toInt() == Qt::Checked ? gridTrueText() : gridFalseText();
    } else {
        return false;
    }
    // When this cell is not already being edited, an edit is opened first so that BeforeEdit runs
    // and may refuse. suppressEditRequest keeps EditCell from asking the view for a second editor.
    // Only answer 0 (stored) reports success; answer 2 leaves the edit open but still returns
    // false.
    if (!(d->editState == 1 && EditRow() == row && d->editColumn == column)) {
        // The view's own editor runs: open the edit with its events, without asking the
        // view to open another editor.
        d->suppressEditRequest = true;
        const bool started = EditCell(row, column);
        d->suppressEditRequest = false;
        if (!started)
            return false;
    }
    return CommitEdit(text) == 0;
}

QVariant DataGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header numbers rows from 1.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0)
            return section + 1;
        return QVariant();
    }
    if (!d->validColumn(section + 1))
        return QVariant();
    const GridColumn& column = d->columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return column.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(column.headerAlignment));
    return QVariant();
}

Qt::ItemFlags DataGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !d->validRow(index.row() + 1) || !d->validColumn(index.column() + 1))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& column = d->columns[size_t(index.column())];
    // A cell becomes editable, or checkable for a check-box column, only when input is enabled and
    // neither the column nor the cell is locked. The column showing the row check box is also
    // checkable, alongside editable.
    if (d->inputEnabled && !column.locked && !CellLocked(index.row() + 1, index.column() + 1)) {
        result |= column.kind == GridColumn::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        if (index.column() == d->rowCheckColumn())
            result |= Qt::ItemIsUserCheckable;
    }
    return result;
}

// ---- row check boxes, pictures, fitting -----------------------------------------------------

int DataGrid::Impl::rowCheckColumn() const
{
    // The row check box goes in the first visible column, in display order, that is not itself a
    // check-box column. The result is -1 when row check boxes are off or every visible column is a
    // check box. display holds creation numbers from 1, hence number - 1.
    if (!rowCheckBoxes)
        return -1;
    for (int number : display) {
        const GridColumn& column = columns[size_t(number - 1)];
        if (column.visible && column.kind != GridColumn::CheckBox)
            return number - 1;
    }
    return -1;
}

bool DataGrid::RowCheckBoxes() const { return d->rowCheckBoxes; }

void DataGrid::setRowCheckBoxes(bool shown)
{
    if (d->rowCheckBoxes == shown)
        return;
    d->rowCheckBoxes = shown;
    cellsChanged(-1, 0, d->columnCount() - 1);
}

bool DataGrid::CheckState(int row) const
{
    return d->validRow(row) && d->checkedRows.contains(d->rows[size_t(row - 1)].id);
}

void DataGrid::setCheckState(int row, bool checked)
{
    // An invalid row or an unchanged state returns at once, so a no-op requests no redraw.
    if (!d->validRow(row) || CheckState(row) == checked)
        return;
    if (checked)
        d->checkedRows.insert(d->rows[size_t(row - 1)].id);
    else
        d->checkedRows.remove(d->rows[size_t(row - 1)].id);
    // Only the cell showing the box is redrawn. When no column shows it, the state is still kept
    // by row id.
    const int shown = d->rowCheckColumn();
    if (shown >= 0)
        cellsChanged(row - 1, shown, shown);
}

void DataGrid::AdjustGrid()
{
    // While redrawing is suspended this signal is dropped, not marked for announceView.
    if (d->lockCount == 0)
        emit displayChanged();
}

void DataGrid::addPicture(const QString& key, const QIcon& picture) { d->pictures.insert(key, picture); }

int DataGrid::PictureCount() const { return int(d->pictures.size()); }

QIcon DataGrid::Picture(const QString& key) const { return d->pictures.value(key); }

// ---- suspended redrawing ------------------------------------------------------------------

void DataGrid::LockUpdate(bool lock)
{
    // Locks nest: each true adds one, and each false removes one. Only the false that brings the
    // count to 0 announces; a false with no lock held is ignored.
    if (lock) {
        ++d->lockCount;
        return;
    }
    if (d->lockCount == 0 || --d->lockCount > 0)
        return;
    announceView();
}

bool DataGrid::UpdatesLocked() const { return d->lockCount > 0; }

// Tells the view at once what changed while redrawing was suspended.
void DataGrid::announceView()
{
    if (!d->changedWhileLocked && !d->pendingTop)
        return;
    const bool changed = d->changedWhileLocked;
    d->changedWhileLocked = false;
    if (changed) {
        // Replaced columns reset the whole model, since the old column indexes no longer name the
        // same columns. Otherwise the view's counts are brought to the live ones by inserting or
        // removing the difference at the end, and every cell and header is marked changed. For
        // example, 10 rows shown and 7 now reports rows 7 to 9 removed.
        if (d->columnsReplaced) {
            d->columnsReplaced = false;
            beginResetModel();
            d->shownRows = d->rowCount();
            d->shownColumns = d->columnCount();
            endResetModel();
        } else {
            const int columns = d->columnCount();
            if (columns > d->shownColumns) {
                beginInsertColumns(QModelIndex(), d->shownColumns, columns - 1);
                d->shownColumns = columns;
                endInsertColumns();
            } else if (columns < d->shownColumns) {
                beginRemoveColumns(QModelIndex(), columns, d->shownColumns - 1);
                d->shownColumns = columns;
                endRemoveColumns();
            }
            const int rows = d->rowCount();
            if (rows > d->shownRows) {
                beginInsertRows(QModelIndex(), d->shownRows, rows - 1);
                d->shownRows = rows;
                endInsertRows();
            } else if (rows < d->shownRows) {
                beginRemoveRows(QModelIndex(), rows, d->shownRows - 1);
                d->shownRows = rows;
                endRemoveRows();
            }
            if (rows > 0 && columns > 0)
                emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
            if (columns > 0)
                emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
        }
        if (d->columnsChangedWhileLocked)
            emit columnsChanged();
        if (d->displayChangedWhileLocked)
            emit displayChanged();
        // After any change, the new-row line, current row and column, and selection are all sent
        // again, since their signals were held while locked.
        d->columnsChangedWhileLocked = false;
        d->displayChangedWhileLocked = false;
        emit newRowChanged();
        emit currentRowChanged(CurrentRow());
        emit currentColumnChanged(d->currentColumn);
        emit selectionChanged();
    }
    // A top row asked for while locked is sent only after the row counts are told, so the view can
    // scroll to a row it knows.
    if (d->pendingTop) {
        d->pendingTop = false;
        emit topRowRequested(d->topRow);
    }
}

void DataGrid::Refresh()
{
    // While locked, Refresh only marks data and display as changed. AfterRefresh runs in both
    // cases.
    if (d->lockCount > 0) {
        d->changedWhileLocked = d->displayChangedWhileLocked = true;
    } else {
        if (d->rowCount() > 0 && d->columnCount() > 0)
            emit dataChanged(index(0, 0), index(d->rowCount() - 1, d->columnCount() - 1));
        emit displayChanged();
    }
    if (AfterRefresh)
        AfterRefresh();
}

void DataGrid::FitColumnWidth(int number)
{
    if (!d->validColumn(number))
        return;
    // The width is measured in the application font: the caption, at least the font height for a
    // check-box column, or else the widest cell as shown (cut by shownText). Two average character
    // widths are added, and the result is stored in twips.
    const QFontMetrics metrics(QApplication::font());
    const GridColumn& column = d->columns[size_t(number - 1)];
    int pixels = metrics.horizontalAdvance(column.caption);
    if (column.kind == GridColumn::CheckBox) {
        pixels = qMax(pixels, metrics.height());
    } else {
        const GridCells& cells = d->cells[size_t(number - 1)];
        for (size_t r = 0; r < cells.size(); ++r)
            pixels = qMax(pixels, metrics.horizontalAdvance(shownText(cells.view(r))));
    }
    const int padding = metrics.averageCharWidth() * 2;
    setColumnWidth(number, gridtwips::toTwips(pixels + padding, QApplication::font()));
}

// ---- display properties --------------------------------------------------------------------

namespace {

// Stores a value only when it differs and reports whether it did, so the setters below signal only
// on real changes.
template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// Each generated setter does nothing for an equal value. On a change it flags data and display for
// announceView while locked, and otherwise emits displayChanged at once.
#define DATAGRID_DISPLAY_SETTER(Setter, Type, field)                                               \
    void DataGrid::Setter(Type value)                                                              \
    {                                                                                              \
        if (!assign(d->field, value))                                                              \
            return;                                                                                \
        if (d->lockCount > 0)                                                                      \
            d->changedWhileLocked = d->displayChangedWhileLocked = true;                           \
        else                                                                                       \
            emit displayChanged();                                                                 \
    }

QString DataGrid::Caption() const { return d->caption; }
DATAGRID_DISPLAY_SETTER(setCaption, const QString&, caption)
QString DataGrid::SearchText() const { return d->searchText; }
int DataGrid::SearchColumn() const { return d->searchColumn; }
DATAGRID_DISPLAY_SETTER(setSearchColumn, int, searchColumn)
QString DataGrid::SearchCaption() const { return d->searchCaption; }
DATAGRID_DISPLAY_SETTER(setSearchCaption, const QString&, searchCaption)
int DataGrid::HighlightColor() const { return d->highlightColor; }
DATAGRID_DISPLAY_SETTER(setHighlightColor, int, highlightColor)
int DataGrid::SelForeColor() const { return d->selForeColor; }
DATAGRID_DISPLAY_SETTER(setSelForeColor, int, selForeColor)
bool DataGrid::NoHighlight() const { return d->noHighlight; }
DATAGRID_DISPLAY_SETTER(setNoHighlight, bool, noHighlight)
int DataGrid::AltRowColor1() const { return d->altRowColor1; }
int DataGrid::AltRowColor2() const { return d->altRowColor2; }
bool DataGrid::InputEnabled() const { return d->inputEnabled; }
DATAGRID_DISPLAY_SETTER(setInputEnabled, bool, inputEnabled)
QString DataGrid::Tag() const { return d->tag; }
// The tag changes nothing shown, so no signal is sent.
void DataGrid::setTag(const QString& tag) { d->tag = tag; }

#undef DATAGRID_DISPLAY_SETTER

// The alternating colours come from data's BackgroundRole, so the cells are redrawn instead of
// displayChanged being emitted.
void DataGrid::setAltRowColor1(int colour)
{
    if (assign(d->altRowColor1, colour))
        cellsChanged(-1, 0, d->columnCount() - 1);
}

void DataGrid::setAltRowColor2(int colour)
{
    if (assign(d->altRowColor2, colour))
        cellsChanged(-1, 0, d->columnCount() - 1);
}

void DataGrid::setSearchText(const QString& text)
{
    if (!assign(d->searchText, text))
        return;
    if (d->lockCount > 0)
        d->changedWhileLocked = d->displayChangedWhileLocked = true;
    else
        emit displayChanged();
    // SearchChange receives the search column, not the text, and runs even while redrawing is
    // suspended, after the display was flagged or told.
    if (SearchChange)
        SearchChange(d->searchColumn);
}
