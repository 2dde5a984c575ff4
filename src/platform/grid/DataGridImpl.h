#pragma once
// The inside of DataGrid, shared by its source files only.

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridIndex.h"
#include "platform/grid/GridSort.h"

#include <QHash>
#include <QSet>
#include <array>
#include <vector>

// One row: its identity, colours and cell locks. Its cells are kept by column (Impl::cells).
struct GridRow {
    quint64 id = 0;
    int fore = 0;
    int back = -1;
    std::vector<bool> locks;  // empty while no cell of the row is locked
    bool checked = false;     // the row's check box (RowCheckBoxes)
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
    std::vector<std::vector<QString>> cells;
    QString& cell(size_t row, size_t column) { return cells[column][row]; }
    const QString& cell(size_t row, size_t column) const { return cells[column][row]; }
    // Puts the rows into the order given (order[i] is the old index of the new row i).
    void permuteRows(const std::vector<int>& order);
    std::vector<QString> spareCells;  // empty strings only, kept so a sort needs no new memory
    gridsort::SortWorkspace sortSpace;
    // Keeps the rows whose flag in gone is 0, in their order.
    void keepRows(const std::vector<char>& gone);
    // Recently added texts per column: rows share the text of repeated values (courses,
    // classes, check texts), which saves memory and most allocations when filling.
    std::vector<std::array<QString, 64>> recentTexts;
    QString sharedText(size_t column, QStringView text);
    mutable QHash<quint64, int> idToIndex;
    mutable bool idMapValid = true;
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
