#include "platform/grid/GridIndex.h"

#include <algorithm>

int GridIndex::find(int column, const QString& text, int start, int rowCount,
                    const std::function<const QString&(int row)>& cell)
{
    if (column < 0)
        return -1;
    if (size_t(column) >= maps_.size())
        maps_.resize(size_t(column) + 1);
    std::unique_ptr<Map>& map = maps_[size_t(column)];
    if (!map) {
        map = std::make_unique<Map>();
        map->reserve(rowCount);
        for (int r = 0; r < rowCount; ++r)
            (*map)[cell(r)].push_back(r);
    }
    const auto it = map->constFind(text);
    if (it == map->constEnd())
        return -1;
    const std::vector<int>& rows = it.value();
    const auto pos = std::lower_bound(rows.begin(), rows.end(), start);
    return pos == rows.end() ? -1 : *pos;
}

bool GridIndex::built(int column) const
{
    return column >= 0 && size_t(column) < maps_.size() && maps_[size_t(column)];
}

void GridIndex::cellChanged(int column, int row, const QString& oldText, const QString& newText)
{
    if (!built(column) || oldText == newText)
        return;
    Map& map = *maps_[size_t(column)];
    auto old = map.find(oldText);
    if (old != map.end()) {
        std::vector<int>& rows = old.value();
        const auto pos = std::lower_bound(rows.begin(), rows.end(), row);
        if (pos != rows.end() && *pos == row)
            rows.erase(pos);
        if (rows.empty())
            map.erase(old);
    }
    std::vector<int>& rows = map[newText];
    rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
}

void GridIndex::rowAppended(int row, const std::function<const QString&(int column)>& cell)
{
    for (size_t c = 0; c < maps_.size(); ++c) {
        if (maps_[c])
            (*maps_[c])[cell(int(c))].push_back(row);
    }
}

void GridIndex::invalidate()
{
    maps_.clear();
}
