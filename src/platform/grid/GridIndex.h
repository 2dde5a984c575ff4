#pragma once
// The search indexes of the data grid, per column and built on a column's first search.
// Exact match: each cell text maps to the ascending list of rows (from 0) that hold it; kept
// up to date by every change the grid makes. Prefix match (case-insensitive): the column's
// case-folded texts sorted, with a range-minimum tree over their rows, so that the first row
// beginning with a text is found by binary search instead of a scan of every row; a changed
// or appended cell is put into it in place, but many between two searches (a column cleared,
// a file read) drop it, and it is rebuilt at the next prefix search.
// Changes that move many rows (insert, delete, clear) drop every index; a sort renumbers the
// rows of the exact indexes and drops the prefix ones.

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

class GridIndex {
public:
    // Row (from 0) at or after start whose cell in the column equals text; -1 when none.
    // cell(row) reads the column's cells when the index has to be built.
    int find(int column, const QString& text, int start, int rowCount,
             const std::function<QStringView(int row)>& cell);

    // Row (from 0) at or after start whose cell begins with prefix, compared as
    // QStringView::startsWith with Qt::CaseInsensitive does; -1 when none.
    int findPrefix(int column, QStringView prefix, int start, int rowCount,
                   const std::function<QStringView(int row)>& cell);
    // The case fold the prefix search compares (per code point, as Qt's case-insensitive
    // comparison folds).
    static QString fold(QStringView text);

    // Whether the column's index exists (tests and callers that want to skip work).
    bool built(int column) const;

    // A cell changed from oldText to newText.
    void cellChanged(int column, int row, QStringView oldText, QStringView newText);
    // A row was appended as the last row; cell(column) gives its cells.
    void rowAppended(int row, const std::function<QStringView(int column)>& cell);
    // Rows moved or vanished: every index is dropped.
    void invalidate();
    // Rows were reordered (a sort): row r is now row placeOf[r]. The exact indexes follow
    // (a sort must not cost the next search a rebuild); the prefix indexes are dropped.
    void rowsMoved(const std::vector<int>& placeOf);

    bool prefixBuilt(int column) const;

private:
    // The rows of one text, ascending. Most texts of a searched column (bibs) stand in one row
    // only: that row is kept in place, so building an index allocates nothing per text.
    struct Rows {
        int first = -1;         // the smallest row; -1 when none
        std::vector<int> more;  // the rows after it, ascending
        int atOrAfter(int start) const;
        void add(int row);
        void remove(int row);
        bool empty() const { return first < 0; }
    };
    using Map = QHash<QString, Rows>;
    std::vector<std::unique_ptr<Map>> maps_;  // by column from 0; null = not built

    struct Prefix {
        std::vector<QString> keys;  // folded cell texts, ascending
        std::vector<int> rows;      // the row of each key
        std::vector<int> tree;      // range minimum of rows: leaves at [n, 2n)
        int changes = 0;            // cells put in place since the last search
        int minimum(size_t from, size_t to) const;  // over [from, to)
        void buildTree();
        void insert(const QString& folded, int row);
        bool remove(const QString& folded, int row);
    };
    // Puts one change into a built prefix index, or drops it when it has taken many.
    void prefixChanged(int column, const QStringView* oldText, QStringView newText, int row);
    std::vector<std::unique_ptr<Prefix>> prefixes_;  // by column from 0; null = not built
    void dropPrefix(int column);
};
