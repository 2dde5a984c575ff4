#pragma once
// The inside of DataGrid, shared by its source files only.

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCells.h"
#include "platform/grid/GridIndex.h"
#include "platform/grid/GridSort.h"

#include <QHash>
#include <QSet>
#include <vector>

// One row: its identity and colours. Its cells are kept by column (Impl::cells); the few
// rows with locked cells or a ticked check box are kept apart by identity, so that a row of a
// grid of a million arrivals stays small.
struct GridRow {
    quint64 id = 0;
    int fore = 0;
    int back = -1;
};

struct DataGrid::Impl {
    // Columns in creation order, their key look-up and display order.
    std::vector<GridColumn> columns;
    QHash<QString, int> keyExact;  // key as written -> index from 0
    QHash<QString, int> keyLower;  // lower-case key -> index from 0
    std::vector<int> display;      // creation numbers in display order

    std::vector<GridRow> rows;
    // The cells by column (creation order), then by row: a column's cells lie together, so
    // that sorting, numbering and checking a column read memory in order however the rows
    // were sorted before.
    std::vector<GridCells> cells;
    QStringView cell(size_t row, size_t column) const { return cells[column].view(row); }
    // Puts the rows into the order given (order[i] is the old index of the new row i).
    void permuteRows(const std::vector<int>& order);
    std::vector<GridCells::Slot> spareSlots;  // kept so a sort needs no new memory
    gridsort::SortWorkspace sortSpace;
    // Keeps the rows whose flag in gone is 0, in their order.
    void keepRows(const std::vector<char>& gone);
    QHash<quint64, std::vector<bool>> locks;  // by row id: rows with a locked cell
    QSet<quint64> checkedRows;                // by row id: ticked row check boxes
    // Row ids grow with every new row, so while rows are only appended and removed they stand
    // in the order of their ids and a row is found by halving. Only after an insert or a sort
    // does the look-up need the map from id to row, built when first asked.
    bool idsAscending = true;
    mutable QHash<quint64, int> idToIndex;
    mutable bool idMapValid = false;
    GridIndex index;

    quint64 currentId = 0;
    int currentColumn = 0;
    int topRow = 1;
    QSet<quint64> selected;
    mutable std::vector<int> selectedRows;  // ascending, valid while selCacheValid
    mutable bool selCacheValid = true;

    int editState = 0;
    quint64 editId = 0;
    int editColumn = 0;
    bool suppressEditRequest = false;
    std::vector<QString> newRow;
    int newRowColumn = 0;
    // Every cell of the new row empty; an unticked box shows the same as an empty cell.
    bool newRowBlank() const;

    QString caption, searchText, searchCaption, tag;
    int searchColumn = 0;
    int highlightColor = 0x8000000D;
    int selForeColor = 0;
    bool noHighlight = false;
    int altRowColor1 = -1;
    int altRowColor2 = -1;
    bool inputEnabled = true;
    bool rowCheckBoxes = false;
    QHash<QString, QIcon> pictures;
    // The column (from 0) that shows the row check box, -1 when none.
    int rowCheckColumn() const;

    // Suspended redrawing: the counts the view knows, and what to tell it on resuming.
    int lockCount = 0;
    int shownRows = 0;
    int shownColumns = 0;
    bool changedWhileLocked = false;
    bool columnsChangedWhileLocked = false;
    bool displayChangedWhileLocked = false;
    bool columnsReplaced = false;
    bool pendingTop = false;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return int(columns.size()); }
    bool validRow(int row) const { return row >= 1 && row <= rowCount(); }
    bool validColumn(int column) const { return column >= 1 && column <= columnCount(); }
    int columnIndex(const QString& key) const;  // from 0, -1 when unknown
    void rebuildKeys();
    int indexOfId(quint64 id) const;            // from 0, -1 when gone
    void rowsChangedPlaces();                   // ids and indexes no longer match rows
    void rowsMoved(const std::vector<int>& placeOf);  // the same rows reordered: row r is now placeOf[r]
    static QString cleanCell(const QString& text);
    // Row ids are unique over all grids, so an id never names a row of swapped-in contents.
    static quint64 newRowId();
};
