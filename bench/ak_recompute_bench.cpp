// Recomputing every runner's age class ("neu berechnen" with the answer Yes): the loop over
// all rows with progress and events, the sort by time and the busy pattern, on the main window
// with N runner rows. Goal at 60,000 rows: at most 200 ms.
//
//   QT_QPA_PLATFORM=offscreen ./ak_recompute_bench
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/AKZuordnung.h"
#include "race/GlobaleAK.h"
#include "race/GlobaleAKBedienung.h"
#include "support/Ziel.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "support/Zeilenfuellen.h"

namespace {

// N runner rows as TAB texts in creation order: mixed courses, birth years (some as dates,
// some without class or gender), times in random order, places to be cleared.
QStringList läuferzeilen(int n) {
    QRandomGenerator zufall(4711);
    const QString strecken[] = {"5/m", "5/w", "10/m", "10/w", "10/x", ""};
    QStringList zeilen;
    zeilen.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int jahr = 1930 + int(zufall.bounded(90));
        const QString jahrText = i % 7 == 0 ? QStringLiteral("12.05.%1").arg(jahr) : QString::number(jahr);
        const int sekunden = 900 + int(zufall.bounded(7200));
        const QString zeit = QStringLiteral("%1:%2:%3")
                                 .arg(sekunden / 3600)
                                 .arg(sekunden / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
        const QStringList zellen = {
            "Falsch", QString::number(i % 50 + 1), i % 11 == 0 ? QString() : QString::number(i + 1),
            strecken[zufall.bounded(6)], QStringLiteral("Muster%1, Max").arg(i), jahrText, "Verein", zeit, "",
            QString::number(i % 30 + 1), "", QString::number(i % 90 + 1)};
        zeilen << zellen.join(QLatin1Char('\t'));
    }
    return zeilen;
}

// The whole command on the main window.
void neuBerechnen(benchmark::State& state) {
    const QStringList zeilen = läuferzeilen(int(state.range(0)));
    FormZarvento form;
    GlobaleAKSpaltenAnlegen(form);
    GlobaleAKTabelleAufbauen(form);
    SpaltenAnlegen(*form.Grid1);
    form.txtBezugsjahrAK->setText(QStringLiteral("2024"));
    ScriptedDialogs dialoge;
    Dialogs* vorher = Dialogs::install(&dialoge);
    for (auto _ : state) {
        state.PauseTiming();
        zeilenFüllen(*form.Grid1, zeilen);
        dialoge.clear();
        dialoge.expectMsgBox(MsgAnswer::Yes);
        state.ResumeTiming();

        CmdAKNeuberechnung_Click(form);
        benchmark::DoNotOptimize(form.Grid1->Cell(1, "ak"));
    }
    Dialogs::install(vorher);
    if (!dialoge.failures().isEmpty())
        state.SkipWithError("unexpected dialog");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 200);
}
BENCHMARK(neuBerechnen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The row loop alone, without sorting and window, to tell the two apart.
void nurZeilen(benchmark::State& state) {
    const QStringList zeilen = läuferzeilen(int(state.range(0)));
    DataGrid tabelle;
    tabelle.AddColumn("AK", "Alter");
    tabelle.AddColumn("Text", "AK");
    for (const GlobaleAKZeile& z : tabelleAusDefinition(FormZarvento::StandardGlobaleAKDefinition()))
        tabelle.AddRow(QString::number(z.alter) + QLatin1Char('\t') + z.text);
    DataGrid grid;
    SpaltenAnlegen(grid);
    for (auto _ : state) {
        state.PauseTiming();
        zeilenFüllen(grid, zeilen);
        state.ResumeTiming();
        benchmark::DoNotOptimize(AlleAKNeuBerechnen(grid, AKNachschlag(tabelle), 2024));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(nurZeilen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
