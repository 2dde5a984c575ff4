// The placing view "Platz Strecke(m/w)/AK/Zeit" (three sorts and three numberings inside the
// busy pattern) and the full data check "Daten prüfen" (seven passes, four sorts) on the main
// window with N runner rows. Goals at 60,000 rows: the view at most 300 ms, the check (every
// first name known, so no question) at most 1 s; both linear from 6,000.
//
//   QT_QPA_PLATFORM=offscreen ./placing_check_bench
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "output/Platzierung.h"
#include "output/SortierteAnsichten.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/DatenPrüfen.h"
#include "race/Vornamen.h"
#include "record/Läuferdatensatz.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include "support/Ziel.h"
#include <benchmark/benchmark.h>

#include "support/Zeilenfuellen.h"

namespace {

// A first name's index parity matches the course. läuferzeilen gives even indices to courses
// ending in "m" and odd ones to courses ending in "w". datenPrüfen registers even indices as "m"
// and odd ones as "w", so every generated name is known.
const char* const vornamen[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva", "Frank", "Gisela", "Hans",
                                "Ines", "Jan", "Karin", "Lutz", "Maria", "Nils", "Olga", "Peter"};

// N runner rows as TAB texts in creation order: four courses with their bib ranges, classes,
// times in random order (some "ohne", some equal), a few duplicate bibs, some walkers.
QStringList läuferzeilen(int n) {
    // The fixed seed makes both sizes and every run generate the same rows.
    QRandomGenerator zufall(4711);
    const QString strecken[] = {"5/m", "5/w", "10/m", "10/w"};
    const QString klassen[] = {"20", "30", "35", "40", "45", "50", "55", "60"};
    QStringList zeilen;
    zeilen.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int s = int(zufall.bounded(4));
        const QString strecke = strecken[s];
        // The class prefix is the course's last letter in upper case. For example, "5/w" with
        // class "35" gives "W35".
        const QString g = strecke.right(1).toUpper();
        // bounded(7200) yields 0 to 7199, so times run from 900 s ("0:15:00") to 8099 s
        // ("2:14:59").
        const int sekunden = 900 + int(zufall.bounded(7200));
        // Every 97th row (i = 0, 97, 194, …) has no time.
        const QString zeit = i % 97 == 0 ? QStringLiteral("ohne")
                                         : QStringLiteral("%1:%2:%3")
                                               .arg(sekunden / 3600)
                                               .arg(sekunden / 60 % 60, 2, 10, QLatin1Char('0'))
                                               .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
        // The 5 km courses count bibs from 1 and the 10 km courses from 100000; these match the
        // ranges datenPrüfen sets. Every 1000th row takes i+1, its successor's bib when both fall
        // in the same range. For example, i=1000 and i=1001 on 5 km both get 1002. At 60,000 rows
        // the bibs stay below 60001 and 160000.
        const int bib = (s < 2 ? 1 : 100000) + (i % 1000 == 0 ? i + 1 : i);
        const QString vorname = QString::fromLatin1(vornamen[(i * 2 + (s % 2)) % 16]);
        const bool walker = i % 25 == 0;
        // The list has one empty cell per column. Sp values count from 1, hence the −1.
        QStringList zellen(LäuferSpaltenAnzahl);
        zellen[Sp::checkdruck - 1] = "Falsch";
        zellen[Sp::startnummer - 1] = QString::number(bib);
        zellen[Sp::strecke - 1] = strecke;
        zellen[Sp::nurstrecke - 1] = NurStreckeAus(strecke);
        zellen[Sp::namevorname - 1] =
            QStringLiteral("Muster%1, ").arg(i) + vorname + (walker ? QStringLiteral(" (Walker)") : QString());
        zellen[Sp::jahr - 1] = QString::number(1940 + int(zufall.bounded(70)));
        zellen[Sp::vereinort - 1] = QStringLiteral("Verein %1").arg(i % 300);
        zellen[Sp::zeit - 1] = zeit;
        zellen[Sp::ak - 1] = g + klassen[zufall.bounded(8)];
        zellen[Sp::walker - 1] = BoolText(walker);
        zeilen << zellen.join(QLatin1Char('\t'));
    }
    return zeilen;
}

// Refilling and selecting the view run with timing paused. Each timed click therefore starts from
// creation order, not from the previous iteration's sorted and numbered rows.
void ansichtPlatzAK(benchmark::State& state) {
    const QStringList zeilen = läuferzeilen(int(state.range(0)));
    FormZarvento form;
    SpaltenAnlegen(*form.Grid1);
    const int position = int(FormZarvento::LaufSortierungNachEinträge().indexOf("Platz Strecke(m/w)/AK/Zeit"));
    for (auto _ : state) {
        state.PauseTiming();
        zeilenFüllen(*form.Grid1, zeilen);
        form.LaufSortierungNach->setCurrentIndex(position);
        state.ResumeTiming();

        // Only the click is timed. The cell read afterwards keeps the result in use.
        LaufSortierungNach_Click(form);
        benchmark::DoNotOptimize(form.Grid1->Cell(1, "platz"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ziel::Linear(state, 1.5);
    // The 300 ms goal applies only to the 60,000-row run.
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 300);
}
BENCHMARK(ansichtPlatzAK)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Apply(ziel::Wachstumsmessung);

// The view's three sorts alone, without numbering or frame: what of the view is the grid's sort.
void nurDieSortierungen(benchmark::State& state) {
    const QStringList zeilen = läuferzeilen(int(state.range(0)));
    FormZarvento form;
    SpaltenAnlegen(*form.Grid1);
    for (auto _ : state) {
        state.PauseTiming();
        zeilenFüllen(*form.Grid1, zeilen);
        state.ResumeTiming();

        // These are the three sort keys the view uses. With no numbering here, the difference to
        // ansichtPlatzAK is the time the view spends outside the grid's sort.
        for (const char* schlüssel : {"nurstrecke,zeit", "strecke,zeit", "strecke,ak,zeit"})
            form.Grid1->Sort(QString::fromLatin1(schlüssel), 1);
        benchmark::DoNotOptimize(form.Grid1->Cell(1, "platz"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(nurDieSortierungen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The setup mirrors a real race: sixteen known first names, 5 km and 10 km as main races 1 and 2
// with disjoint bib ranges, and a reference year.
void datenPrüfen(benchmark::State& state) {
    const QStringList zeilen = läuferzeilen(int(state.range(0)));
    FormZarvento form;
    SpaltenAnlegen(*form.Grid1);
    VornamenSpaltenAnlegen(*form.sevGridVN);
    for (int i = 0; i < 16; ++i)
        form.sevGridVN->AddRow(QString(i % 2 ? "w\t" : "m\t") + QString::fromLatin1(vornamen[i]));
    // Index 0 is never read because the loop starts at 1. Main races 3 and 4 are set empty.
    const char* strecken[] = {"", "5km", "10km", "", ""};
    for (int k = 1; k <= 4; ++k) {
        form.txtHauptlauf[size_t(k)]->setText(strecken[k]);
        form.txtHauptlaufStrecke[size_t(k)]->setText(strecken[k]);
    }
    form.txtHauptlaufFestVonStartnummer[1]->setText("1");
    form.txtHauptlaufBisStartnummer[1]->setText("99999");
    form.txtHauptlaufFestVonStartnummer[2]->setText("100000");
    form.txtHauptlaufBisStartnummer[2]->setText("199999");
    // Birth years run from 1940 to 2009, which gives ages 15 to 84 for 2024.
    G().Bezugsjahr = 2024;
    ScriptedDialogs dialoge;
    Dialogs* vorher = Dialogs::install(&dialoge);
    for (auto _ : state) {
        state.PauseTiming();
        zeilenFüllen(*form.Grid1, zeilen);
        dialoge.clear();
        // Each run expects exactly one OK box. The script is cleared every iteration, so the check
        // after the loop sees only the last run's calls.
        dialoge.expectMsgBox(MsgAnswer::OK);
        state.ResumeTiming();

        DatenPrüfen(form, ZeilenfarbeZurücksetzen);
        benchmark::DoNotOptimize(form.Grid1->Cell(1, "fehler"));
    }
    Dialogs::install(vorher);
    // Any failed expectation, or any call count other than one, means a name question or another
    // dialog appeared. The timings are then not those of the goal.
    if (!dialoge.failures().isEmpty() || dialoge.calls().size() != 1)
        state.SkipWithError("a first-name question or another unexpected dialog");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ziel::Linear(state, 1.5);
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 1000);
}
BENCHMARK(datenPrüfen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Apply(ziel::Wachstumsmessung);

}  // namespace
