// Delimited export of a large grid: goal 60,000 rows x 20 columns in at most 150 ms.
// The grid's own file is measured beside it.
#include "platform/grid/DataGrid.h"
#include "support/Ziel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void fill(DataGrid& grid, int rows, int cols) {
    grid.LockUpdate(true);
    for (int c = 1; c <= cols; ++c) grid.AddColumn(QStringLiteral("s%1").arg(c), QStringLiteral("Spalte %1").arg(c));
    QStringList cells;
    for (int c = 1; c <= cols; ++c) cells << QStringLiteral("Wert %1 ä").arg(c);
    for (int r = 0; r < rows; ++r) {
        cells[0] = QString::number(r);
        grid.AddRow(cells.join(QLatin1Char('\t')));
    }
    grid.LockUpdate(false);
}

void BM_DelimitedExport(benchmark::State& state) {
    DataGrid grid;
    fill(grid, 60000, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.txt"));
    for (auto _ : state) benchmark::DoNotOptimize(grid.ExportFile(file, 1, QString(), 2, 1, 0, QString(), QStringLiteral(";")));
    ziel::ZeitMs(state, 150);
}
BENCHMARK(BM_DelimitedExport)->Unit(benchmark::kMillisecond);

void BM_GridFileSave(benchmark::State& state) {
    DataGrid grid;
    fill(grid, 60000, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.zvt"));
    for (auto _ : state) benchmark::DoNotOptimize(grid.SaveToFile(file));
}
BENCHMARK(BM_GridFileSave)->Unit(benchmark::kMillisecond);

void BM_GridFileLoad(benchmark::State& state) {
    DataGrid grid;
    fill(grid, 60000, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.zvt"));
    grid.SaveToFile(file);
    DataGrid target;
    for (auto _ : state) benchmark::DoNotOptimize(target.LoadFromFile(file));
}
BENCHMARK(BM_GridFileLoad)->Unit(benchmark::kMillisecond);

} // namespace
