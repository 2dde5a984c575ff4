// Rows of the runner grid (its columns come from SpaltenAnlegen) for the tests of the row check
// and the bib computation.
#pragma once

#include "record/Läuferdatensatz.h"
#include "platform/grid/DataGrid.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace laeuferzeilen {

using Zellen = std::initializer_list<std::pair<const char*, QString>>;

// Appends a row with the given cells and returns its number.
inline int Anfügen(DataGrid& grid, Zellen zellen) {
    const int row = grid.AddRow();
    for (const auto& [key, text] : zellen)
        grid.setCell(row, QString::fromLatin1(key), text);
    return row;
}

} // namespace laeuferzeilen
