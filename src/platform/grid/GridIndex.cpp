/*
 * Implements the grid's per-column search indexes. find() builds a column's exact map on its first
 * search and findPrefix() builds its prefix index the same way; both read the cells through the
 * cell callback. The grid's notifications keep them current. cellChanged and rowAppended update
 * the prefix index first and the exact map second. rowsMoved renumbers the exact maps and drops
 * the prefix indexes, and invalidate drops everything. Each prefix index counts the in-place
 * changes it has taken since the last prefix search; past a limit it is dropped and rebuilt by the
 * next findPrefix, which also resets the count.
 */
#include "platform/grid/GridIndex.h"

#include <algorithm>
#include <climits>

// The map is read from cell() only once, when it is first built; later calls ignore rowCount and
// cell. Example: rows 0..2 holding "7", "9", "7" give "7" → {first 0, more [2]}, so find for "7"
// from start 1 returns 2.
int GridIndex::find(int column, const QString& text, int start, int rowCount,
                    const std::function<QStringView(int row)>& cell)
{
    if (column < 0)
        return -1;
    // New slots are null, which marks their columns as not built.
    if (size_t(column) >= maps_.size())
        maps_.resize(size_t(column) + 1);
    std::unique_ptr<Map>& map = maps_[size_t(column)];
    if (!map) {
        map = std::make_unique<Map>();
        map->reserve(rowCount);
        for (int r = 0; r < rowCount; ++r)
            (*map)[cell(r).toString()].add(r);
    }
    const auto it = map->constFind(text);
    return it == map->constEnd() ? -1 : it.value().atOrAfter(start);
}

int GridIndex::Rows::atOrAfter(int start) const
{
    // first is the smallest row, so when it qualifies it is the answer; otherwise more is searched
    // with a binary search.
    if (first >= start)
        return first;
    const auto pos = std::lower_bound(more.begin(), more.end(), start);
    return pos == more.end() ? -1 : *pos;
}

// Keeps first below every entry of more and keeps more ascending.
void GridIndex::Rows::add(int row)
{
    if (first < 0) {
        first = row;
    } else if (row < first) {
        more.insert(more.begin(), first);
        first = row;
    } else {
        more.insert(std::lower_bound(more.begin(), more.end(), row), row);
    }
}

void GridIndex::Rows::remove(int row)
{
    // Promoting more.front() keeps first the smallest row; a row the entry does not hold is
    // ignored.
    if (row == first) {
        if (more.empty()) {
            first = -1;
        } else {
            first = more.front();
            more.erase(more.begin());
        }
        return;
    }
    const auto pos = std::lower_bound(more.begin(), more.end(), row);
    if (pos != more.end() && *pos == row)
        more.erase(pos);
}

bool GridIndex::built(int column) const
{
    return column >= 0 && size_t(column) < maps_.size() && maps_[size_t(column)];
}

void GridIndex::cellChanged(int column, int row, QStringView oldText, QStringView newText)
{
    // The prefix index is updated even when no exact map exists for the column.
    if (oldText != newText)
        prefixChanged(column, &oldText, newText, row);
    if (!built(column) || oldText == newText)
        return;
    Map& map = *maps_[size_t(column)];
    auto old = map.find(oldText.toString());
    if (old != map.end()) {
        old.value().remove(row);
        // An entry with no rows left is erased, so the map holds only texts that some row has.
        if (old.value().empty())
            map.erase(old);
    }
    map[newText.toString()].add(row);
}

void GridIndex::rowAppended(int row, const std::function<QStringView(int column)>& cell)
{
    for (size_t c = 0; c < prefixes_.size(); ++c) {
        if (prefixes_[c])
            prefixChanged(int(c), nullptr, cell(int(c)), row);
    }
    // The appended row is the largest, so add() places it at the end of more.
    for (size_t c = 0; c < maps_.size(); ++c) {
        if (maps_[c])
            (*maps_[c])[cell(int(c)).toString()].add(row);
    }
}

void GridIndex::invalidate()
{
    maps_.clear();
    prefixes_.clear();
}

void GridIndex::rowsMoved(const std::vector<int>& placeOf)
{
    prefixes_.clear();
    // placeOf needs an entry for every row held in a map.
    for (std::unique_ptr<Map>& map : maps_) {
        if (!map)
            continue;
        for (auto it = map->begin(); it != map->end(); ++it) {
            Rows& rows = it.value();
            if (rows.more.empty()) {
                rows.first = placeOf[size_t(rows.first)];
                continue;
            }
            // A sort can change which row is smallest, so first is merged back, every row is
            // mapped, and the smallest is split off again. Example: first 0, more [2],
            // placeOf[0]=5, placeOf[2]=1 gives first 1, more [5].
            rows.more.push_back(rows.first);
            for (int& r : rows.more)
                r = placeOf[size_t(r)];
            std::sort(rows.more.begin(), rows.more.end());
            rows.first = rows.more.front();
            rows.more.erase(rows.more.begin());
        }
    }
}

// ---- prefix search ---------------------------------------------------------------------------

QString GridIndex::fold(QStringView text)
{
    QString out;
    out.resize(text.size());
    QChar* o = out.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A surrogate pair is folded as one code point and written back into the same two
        // positions, so the result is as long as the input.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1]));
            o[i] = QChar::highSurrogate(folded);
            o[i + 1] = QChar::lowSurrogate(folded);
            ++i;
        } else {
            o[i] = c.toCaseFolded();
        }
    }
    return out;
}

bool GridIndex::prefixBuilt(int column) const
{
    return column >= 0 && size_t(column) < prefixes_.size() && prefixes_[size_t(column)];
}

void GridIndex::dropPrefix(int column)
{
    if (prefixBuilt(column))
        prefixes_[size_t(column)].reset();
}

int GridIndex::Prefix::minimum(size_t from, size_t to) const
{
    const size_t n = rows.size();
    int best = INT_MAX;
    // Bottom-up segment-tree walk over a half-open range. Example with n=4 and [1,3): from=5, to=7
    // takes tree[5] and tree[6], then from=3, to=3 ends the walk.
    for (from += n, to += n; from < to; from >>= 1, to >>= 1) {
        if (from & 1)
            best = std::min(best, tree[from++]);
        if (to & 1)
            best = std::min(best, tree[--to]);
    }
    return best;
}

void GridIndex::Prefix::buildTree()
{
    const size_t n = rows.size();
    tree.assign(2 * n, INT_MAX);
    for (size_t i = 0; i < n; ++i)
        tree[n + i] = rows[i];
    // The n > 1 test also covers n == 0, where n - 1 would wrap around.
    for (size_t i = n - 1; i >= 1 && n > 1; --i)
        tree[i] = std::min(tree[2 * i], tree[2 * i + 1]);
}

void GridIndex::Prefix::insert(const QString& folded, int row)
{
    // upper_bound puts a new key after any equal keys, and keys and rows stay parallel.
    const size_t at = size_t(std::upper_bound(keys.begin(), keys.end(), folded) - keys.begin());
    keys.insert(keys.begin() + qsizetype(at), folded);
    rows.insert(rows.begin() + qsizetype(at), row);
}

bool GridIndex::Prefix::remove(const QString& folded, int row)
{
    // Among equal keys it looks for the one with this row. A false result makes prefixChanged drop
    // the index.
    const auto [first, last] = std::equal_range(keys.begin(), keys.end(), folded);
    for (auto it = first; it != last; ++it) {
        const size_t i = size_t(it - keys.begin());
        if (rows[i] == row) {
            keys.erase(it);
            rows.erase(rows.begin() + qsizetype(i));
            return true;
        }
    }
    return false;
}

void GridIndex::prefixChanged(int column, const QStringView* oldText, QStringView newText, int row)
{
    if (!prefixBuilt(column))
        return;
    // Each change in place moves part of the index and rebuilds its tree (linear); a run of
    // many changes without a search between them (a column cleared, a file read) is cheaper
    // as one rebuild at the next search.
    constexpr int MostChangesInPlace = 32;
    Prefix& p = *prefixes_[size_t(column)];
    // changes counts in-place updates since the last findPrefix, which resets it.
    if (p.changes >= MostChangesInPlace || (oldText && !p.remove(fold(*oldText), row))) {
        dropPrefix(column);
        return;
    }
    p.insert(fold(newText), row);
    p.buildTree();
    ++p.changes;
}

int GridIndex::findPrefix(int column, QStringView prefix, int start, int rowCount,
                          const std::function<QStringView(int row)>& cell)
{
    // A start past the last row returns before any index is built.
    if (column < 0 || start >= rowCount)
        return -1;
    start = std::max(start, 0);
    if (prefix.isEmpty())
        return start;  // every text begins with the empty text
    if (size_t(column) >= prefixes_.size())
        prefixes_.resize(size_t(column) + 1);
    std::unique_ptr<Prefix>& p = prefixes_[size_t(column)];
    if (!p) {
        p = std::make_unique<Prefix>();
        const size_t n = size_t(rowCount);
        std::vector<QString> folded(n);
        std::vector<int> order(n);
        for (size_t r = 0; r < n; ++r) {
            folded[r] = fold(cell(int(r)));
            order[r] = int(r);
        }
        // Equal keys keep their rows ascending (stable), which the tree does not need but
        // makes the index easy to read in a debugger.
        std::stable_sort(order.begin(), order.end(), [&folded](int a, int b) {
            return folded[size_t(a)] < folded[size_t(b)];
        });
        p->keys.reserve(n);
        p->rows = order;
        for (int r : order)
            p->keys.push_back(std::move(folded[size_t(r)]));
        p->buildTree();
    }
    p->changes = 0;
    const QString key = fold(prefix);
    const auto first = std::lower_bound(p->keys.begin(), p->keys.end(), key);
    // Texts beginning with the key follow it in one block.
    const auto last = std::partition_point(first, p->keys.end(), [&key](const QString& k) {
        return k.startsWith(key);
    });
    if (first == last)
        return -1;
    const size_t from = size_t(first - p->keys.begin());
    const size_t to = size_t(last - p->keys.begin());
    // The tree gives only the minimum row of the block, so a later start has to scan the block for
    // the smallest row at or after start.
    if (start == 0) {
        const int best = p->minimum(from, to);
        return best == INT_MAX ? -1 : best;
    }
    // A search onwards from a later row (next match) looks at the matching rows only.
    int best = INT_MAX;
    for (size_t i = from; i < to; ++i) {
        const int r = p->rows[i];
        if (r >= start && r < best)
            best = r;
    }
    return best == INT_MAX ? -1 : best;
}
