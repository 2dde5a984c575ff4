// The runner grid at event size: filling, sorting, searching and exporting N rows of the
// 20 runner columns. Goals at 60,000 rows on one core: fill <= 150 ms, sort by
// "strecke,ak,zeit" <= 100 ms, 60,000 exact searches <= 50 ms, export <= 150 ms.
#include "record/Läuferdatensatz.h"
#include "platform/grid/DataGrid.h"
#include "support/Ziel.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

struct Runners {
    QStringList lines;  // TAB texts of the rows
    QStringList names;
    QStringList bibs;
};

// Deterministic runner rows shaped like a real event.
const Runners& runners(int n)
{
    static QHash<int, Runners*> made;
    if (Runners* r = made.value(n))
        return *r;
    auto* out = new Runners;
    QRandomGenerator random(20260314u + quint32(n));
    static const char* syllables[] = {"Mü", "ller", "Schm", "idt", "Be", "cker", "Wag", "ner", "Ho",
                                      "ff", "mann", "Kla", "us", "Jä", "ger", "Lo", "renz", "Ba", "uer", "Kö"};
    static const char* firstNames[] = {"Anna", "Jörg", "Lena", "Paul", "Sören", "Maria", "Tim", "Ute"};
    static const char* courses[] = {"5/m", "5/w", "10/m", "10/w", "21,1/m", "21,1/w"};
    std::vector<int> bibs(static_cast<size_t>(n));
    std::iota(bibs.begin(), bibs.end(), 1);
    std::shuffle(bibs.begin(), bibs.end(), std::mt19937(4711));
    for (int i = 0; i < n; ++i) {
        QString surname;
        for (int s = 0; s < 3; ++s)
            surname += QString::fromUtf8(syllables[random.bounded(20)]);
        const QString name = surname + ", " + QString::fromUtf8(firstNames[random.bounded(8)]);
        const QString course = QString::fromLatin1(courses[random.bounded(6)]);
        const int year = 1940 + random.bounded(76);
        const int roll = random.bounded(100);
        QString time;
        if (roll >= 10 && roll < 99) {
            const int tenths = 9000 + random.bounded(60000);
            time = QString("%1:%2:%3,%4").arg(tenths / 36000).arg(tenths / 600 % 60, 2, 10, QChar('0'))
                       .arg(tenths / 10 % 60, 2, 10, QChar('0')).arg(tenths % 10);
        } else if (roll == 99) {
            time = "ohne";
        }
        const QString ak = QString(course.endsWith('w') ? "W" : "M") + QString::number((2026 - year) / 5 * 5);
        const QStringList cells = {"Falsch", QString::number(random.bounded(200) + 1), QString::number(bibs[size_t(i)]),
                                   course, name, QString::number(year), "LG Verein " + QString::number(random.bounded(300)),
                                   time, ak, QString(), QString(), QString(), course.section('/', 0, 0), "Falsch",
                                   "Falsch", QString(), QString(), QString(), QString(), QString()};
        out->lines << cells.join('\t');
        out->names << name;
        out->bibs << QString::number(bibs[size_t(i)]);
    }
    made.insert(n, out);
    return *out;
}

// The runner columns and the rows, as reading a database builds them.
void fill(DataGrid& grid, const Runners& data)
{
    SpaltenAnlegen(grid);
    grid.LockUpdate(true);
    for (const QString& line : data.lines)
        grid.AddRow(line);
    grid.LockUpdate(false);
}

void BM_Fill(benchmark::State& state)
{
    const Runners& data = runners(int(state.range(0)));
    DataGrid grid;  // one grid read again and again, as the program's runner grid is
    for (auto _ : state) {
        state.PauseTiming();  // freeing the old rows is not part of filling
        grid.ClearRows(true);
        state.ResumeTiming();
        fill(grid, data);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 150);
}
// The first fill of a fresh process also pays for the operating system handing out new
// memory pages (about 50 MB at 60,000 rows); the warm-up leaves that out, so the figure is
// the grid's own work, as when a second database is read.
BENCHMARK(BM_Fill)->Arg(6000)->Arg(60000)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_SortCourseClassTime(benchmark::State& state)
{
    const Runners& data = runners(int(state.range(0)));
    DataGrid grid;
    fill(grid, data);
    for (auto _ : state) {
        state.PauseTiming();
        grid.Sort("startnummer");  // back to an order unrelated to the keys
        state.ResumeTiming();
        grid.Sort("strecke,ak,zeit");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 100);
}
BENCHMARK(BM_SortCourseClassTime)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_FindNamePrefix(benchmark::State& state)
{
    const Runners& data = runners(int(state.range(0)));
    DataGrid grid;
    fill(grid, data);
    QStringList searches;
    QRandomGenerator random(99);
    for (int i = 0; i < 1000; ++i)
        searches << data.names.at(random.bounded(int(data.names.size()))).toLower() + "*";
    for (auto _ : state) {
        for (const QString& s : searches)
            benchmark::DoNotOptimize(grid.FindRow(s, 5));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FindNamePrefix)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

// N exact searches on the bib column, the index built anew in every round.
void BM_FindBibExact(benchmark::State& state)
{
    const Runners& data = runners(int(state.range(0)));
    DataGrid grid;
    fill(grid, data);
    for (auto _ : state) {
        state.PauseTiming();
        grid.Sort("namevorname");  // drops the index
        state.ResumeTiming();
        for (const QString& bib : data.bibs)
            benchmark::DoNotOptimize(grid.FindRow(bib, 3));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 50);
}
BENCHMARK(BM_FindBibExact)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_ExportDelimited(benchmark::State& state)
{
    const Runners& data = runners(int(state.range(0)));
    DataGrid grid;
    fill(grid, data);
    QTemporaryDir dir;
    const QString file = dir.filePath("export.csv");
    for (auto _ : state) {
        if (!grid.ExportFile(file, 1, QString(), 2, 1, 0, QString(), ";"))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 150);
}
BENCHMARK(BM_ExportDelimited)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
