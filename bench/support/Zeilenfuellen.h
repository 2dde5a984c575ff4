// Fills a grid with prepared runner rows for a benchmark, outside the measured time.
#pragma once

#include "platform/grid/DataGrid.h"

#include <QCoreApplication>
#include <QStringList>

// Replaces the grid's rows by the TAB texts, with the redraw suspended; then lets the grid's view
// lay the new rows out, which belongs to loading the rows, not to what a benchmark measures.
inline void zeilenFüllen(DataGrid& grid, const QStringList& zeilen) {
    grid.LockUpdate(true);
    grid.ClearRows(false);
    for (const QString& z : zeilen)
        grid.AddRow(z);
    grid.LockUpdate(false);
    QCoreApplication::processEvents();
}
