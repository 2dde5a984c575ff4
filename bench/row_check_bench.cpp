// The row check over every row of the runner grid, as after a time import without the import's
// own work: class and gender steps on, the duplicate-bib search active (bibs unique, so no box),
// no automatic bib. Goal at 60,000 rows: <= 200 ms for the whole pass.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/grid/DataGrid.h"
#include "race/Zeilenprüfung.h"
#include "support/Pruefenster.h"
#include "support/Zeilenfuellen.h"
#include "support/Ziel.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Rows as a real event has them (TAB text in creation order), bibs 1..n shuffled.
QStringList zeilen(int n) {
    QRandomGenerator zufall(4711u + quint32(n));
    static const char* strecken[] = {"5/m", "5/w", "10/m", "10/w"};
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        QStringList z(20);
        z[2] = QString::number(i + 1);
        z[3] = QString::fromLatin1(strecken[zufall.bounded(4)]);
        z[4] = QStringLiteral("Muster%1,Max").arg(i);
        z[5] = QString::number(1940 + zufall.bounded(75));
        z[6] = QStringLiteral("TV Morlingen");
        z[7] = QStringLiteral("0:%1:%2").arg(20 + zufall.bounded(40), 2, 10, QLatin1Char('0'))
                   .arg(zufall.bounded(60), 2, 10, QLatin1Char('0'));
        out << z.join(QLatin1Char('\t'));
    }
    return out;
}

void zeilenprüfungAlleZeilen(benchmark::State& state) {
    const int n = int(state.range(0));
    ProgrammzustandZurücksetzen();
    G().Bezugsjahr = 2024;
    G().ZeitenEingelesen = true;
    FormZarvento f;
    prüffensterVorbereiten(f);
    DataGrid& grid = *f.Grid1;
    const QStringList daten = zeilen(n);

    for (auto _ : state) {
        state.PauseTiming();
        zeilenFüllen(grid, daten);
        state.ResumeTiming();
        for (int r = 1; r <= grid.Rows(); ++r) {
            G().Prüfzeile = r;
            PrüfungLaufdaten(f);
        }
    }
    if (grid.Cell(n, QStringLiteral("startnummer")).isEmpty() || grid.Cell(1, QStringLiteral("ak")).isEmpty())
        state.SkipWithError("row check did not run as expected");
    ProgrammzustandZurücksetzen();
    if (n == 60000)
        ziel::ZeitMs(state, 200);
}
BENCHMARK(zeilenprüfungAlleZeilen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
