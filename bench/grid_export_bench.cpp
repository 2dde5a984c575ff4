// Delimited export of a large grid: goal 60,000 rows x 20 columns in at most 150 ms.
// The grid's own file is measured beside it.
#include "platform/grid/DataGrid.h"
#include "support/Pruefung.h"
#include "support/Ziel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills the grid that all three benchmarks share. Column n is named "s<n>" and has the caption
// "Spalte <n>". Each row is one TAB-joined text. All cells but the first hold "Wert <n> ä", so the
// output contains a non-ASCII character. The adds sit between LockUpdate(true) and
// LockUpdate(false).
void fill(DataGrid& grid, int rows, int cols) {
    grid.LockUpdate(true);
    for (int c = 1; c <= cols; ++c) grid.AddColumn(QStringLiteral("s%1").arg(c), QStringLiteral("Spalte %1").arg(c));
    QStringList cells;
    for (int c = 1; c <= cols; ++c) cells << QStringLiteral("Wert %1 ä").arg(c);
    for (int r = 0; r < rows; ++r) {
        // Only the first cell changes from row to row, and it holds the 0-based loop index. The
        // load benchmark relies on this: the grid counts rows from 1, so row 60000 must read
        // "59999".
        cells[0] = QString::number(r);
        grid.AddRow(cells.join(QLatin1Char('\t')));
    }
    grid.LockUpdate(false);
}

// Each iteration exports to the same file and overwrites it. The size check needs more than 60,000
// × 20 = 1,200,000 bytes, which is more than one byte per cell on average.
void BM_DelimitedExport(benchmark::State& state) {
    DataGrid grid;
    fill(grid, 60000, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.txt"));
    bool geschrieben = true;
    for (auto _ : state)
        geschrieben = grid.ExportFile(file, 1, QString(), 2, 1, 0, QString(), QStringLiteral(";")) && geschrieben;
    prüfung::Geschehen(state, geschrieben && QFileInfo(file).size() > 60000 * 20, QStringLiteral("Export geschrieben"));
    ziel::ZeitMs(state, 150);
}
BENCHMARK(BM_DelimitedExport)->Unit(benchmark::kMillisecond);

// Only saving is timed. The round trip is checked once, after the loop, by loading the file into a
// fresh grid and counting its rows.
void BM_GridFileSave(benchmark::State& state) {
    DataGrid grid;
    fill(grid, 60000, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.zvt"));
    bool geschrieben = true;
    for (auto _ : state)
        geschrieben = grid.SaveToFile(file) && geschrieben;
    DataGrid wieder;
    prüfung::Geschehen(state, geschrieben && wieder.LoadFromFile(file) && wieder.Rows() == 60000,
                       QStringLiteral("Grid-Datei mit 60000 Zeilen geschrieben"));
}
BENCHMARK(BM_GridFileSave)->Unit(benchmark::kMillisecond);

// The file is saved once, outside the timing. Every iteration then loads it into the same target
// grid. The check reads the first cell of the last row, which fill() set to its 0-based index.
void BM_GridFileLoad(benchmark::State& state) {
    DataGrid grid;
    fill(grid, 60000, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.zvt"));
    grid.SaveToFile(file);
    DataGrid target;
    bool gelesen = true;
    for (auto _ : state)
        gelesen = target.LoadFromFile(file) && gelesen;
    prüfung::Geschehen(state, gelesen && target.Rows() == 60000 && target.Cell(60000, 1) == QStringLiteral("59999"),
                       QStringLiteral("Grid-Datei mit 60000 Zeilen gelesen"));
}
BENCHMARK(BM_GridFileLoad)->Unit(benchmark::kMillisecond);

} // namespace
