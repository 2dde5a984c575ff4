// The runner grid's 20 columns and rows for the tests of the row check and the bib computation.
#pragma once

#include "platform/grid/DataGrid.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace laeuferzeilen {

inline void SpaltenAnlegen(DataGrid& grid) {
    static const char* const keys[] = {"checkdruck", "platz",    "startnummer", "strecke",   "namevorname",
                                       "jahr",       "vereinort", "zeit",       "ak",        "platzmw",
                                       "fehler",     "platztotal", "nurstrecke", "gedruckt", "walker",
                                       "name_bike",  "name_run", "bike_time",   "run_time",  "end_time"};
    for (const char* key : keys) {
        const QString k = QString::fromLatin1(key);
        const bool numerisch = k == "platz" || k == "startnummer" || k == "platzmw" || k == "platztotal";
        grid.AddColumn(k, k, 800, 0, true, k == "checkdruck" || k == "gedruckt" || k == "walker" ? 2 : 1, 0, 0,
                       numerisch);
    }
}

using Zellen = std::initializer_list<std::pair<const char*, QString>>;

// Appends a row with the given cells and returns its number.
inline int Anfügen(DataGrid& grid, Zellen zellen) {
    const int row = grid.AddRow();
    for (const auto& [key, text] : zellen)
        grid.setCell(row, QString::fromLatin1(key), text);
    return row;
}

} // namespace laeuferzeilen
