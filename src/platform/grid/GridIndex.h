#pragma once
// The exact-match index of the data grid: per column, each cell text maps to the
// ascending list of rows (from 0) that hold it. A column's index is built on its first
// search and kept up to date by every change the grid makes; changes that move many
// rows (insert, delete, sort, clear) drop the indexes, which are rebuilt on demand.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class GridIndex {
public:
    // Row (from 0) at or after start whose cell in the column equals text; -1 when none.
    // cell(row) reads the column's cells when the index has to be built.
    int find(int column, const QString& text, int start, int rowCount,
             const std::function<const QString&(int row)>& cell);

    // Whether the column's index exists (tests and callers that want to skip work).
    bool built(int column) const;

    // A cell changed from oldText to newText.
    void cellChanged(int column, int row, const QString& oldText, const QString& newText);
    // A row was appended as the last row; cell(column) gives its cells.
    void rowAppended(int row, const std::function<const QString&(int column)>& cell);
    // Rows moved or vanished: every index is dropped.
    void invalidate();

private:
    using Map = QHash<QString, std::vector<int>>;
    std::vector<std::unique_ptr<Map>> maps_;  // by column from 0; null = not built
};
