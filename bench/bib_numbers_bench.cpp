// The bib computation over the runner grid as it runs at the end of every database reading: the
// window shown, four courses, every bib inside the range of its main race (so no error window).
// Goal at 60,000 rows: <= 60 ms for the whole computation.
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "race/Startnummern.h"
#include "support/Ziel.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Rows as after a reading: bibs of the 5 km race from 1, of the 10 km race from 100,000.
void zeilenAnlegen(DataGrid& grid, int n) {
    QRandomGenerator zufall(4712u + quint32(n));
    static const char* strecken[] = {"5/m", "5/w", "10/m", "10/w"};
    for (int i = 1; i <= n; ++i) {
        const int kurs = int(zufall.bounded(4));
        QStringList z(LäuferSpaltenAnzahl);
        z[0] = QStringLiteral("Falsch");
        z[2] = QString::number(kurs < 2 ? i : 100000 + i);
        z[3] = QString::fromLatin1(strecken[kurs]);
        z[4] = QStringLiteral("Muster%1, Max").arg(zufall.bounded(100000));
        z[5] = QString::number(1940 + zufall.bounded(75));
        z[6] = QStringLiteral("SV Verein %1").arg(zufall.bounded(300));
        z[7] = QStringLiteral("0:45:00");
        grid.AddRow(z.join(QLatin1Char('\t')));
    }
    grid.Sort(QStringLiteral("namevorname"), 1);
}

void startnummernBerechnen(benchmark::State& state) {
    const int n = int(state.range(0));
    ProgrammzustandZurücksetzen();
    ScriptedDialogs dialoge;  // sound bibs ask nothing
    Dialogs* vorher = Dialogs::install(&dialoge);
    {
        FormZarvento f;
        Grid1SpaltenAnlegen(f);
        zeilenAnlegen(*f.Grid1, n);
        f.txtHauptlaufStrecke[1]->setText(QStringLiteral("5km"));
        f.txtHauptlaufFestVonStartnummer[1]->setText(QStringLiteral("1"));
        f.txtHauptlaufBisStartnummer[1]->setText(QStringLiteral("99999"));
        f.txtHauptlaufStrecke[2]->setText(QStringLiteral("10km"));
        f.txtHauptlaufFestVonStartnummer[2]->setText(QStringLiteral("100000"));
        f.txtHauptlaufBisStartnummer[2]->setText(QStringLiteral("199999"));
        f.show();

        for (auto _ : state) {
            cmdStartnummerBerechnen_Click(f);
            benchmark::DoNotOptimize(f.txtHauptlaufVonStartnummer[1]->text());
        }
        if (f.txtHauptlaufVonStartnummer[1]->text().toInt() <= 1 || FehlerfensterGeladen(f) != nullptr)
            state.SkipWithError("bib computation did not run as expected");
        state.counters["rows"] = f.Grid1->Rows();
    }
    state.counters["dialogs"] = dialoge.calls().size();
    Dialogs::install(vorher);
    ProgrammzustandZurücksetzen();
    if (n == 60000)
        ziel::ZeitMs(state, 60);
}
BENCHMARK(startnummernBerechnen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
