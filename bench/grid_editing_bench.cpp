// The runner grid at work, at 60,000 runners. Goals: a name search per keystroke (prefix,
// case-insensitive) <= 0.5 ms; committing one edited row with its row check <= 2 ms;
// deleting 1,000 selected rows <= 100 ms; removing one kind of data from every row <= 200 ms.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include "database/DatenEntfernen.h"
#include "database/Grid1Ereignisse.h"
#include "database/Suche.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "record/Läuferdatensatz.h"
#include "support/Zeilenfuellen.h"
#include "support/Ziel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Every question is answered Yes, without a window.
class ImmerJa : public Dialogs {
public:
    // The command handlers under test get Yes for every confirmation they ask, so a delete or a
    // removal goes ahead without a window blocking the timed loop.
    int MsgBox(const QString&, int, const QString&) override { return MsgAnswer::Yes; }
    // A request for text gets an empty answer, and a file dialog gets a default-built result.
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    int MsgBoxWithCheck(const QString&, int, const QString&, const QString&, bool&) override { return MsgAnswer::Yes; }
    FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }
};

// zeilen holds the TAB texts of the rows, and namen holds each row's name in the same order, so
// the keystroke prefixes can be made from names that really occur in the grid.
struct Läufer {
    QStringList zeilen;
    QStringList namen;
};

// Rows are built once for each n and kept in a static hash that is never freed, so every benchmark
// of the same size shares the same data. The seed 777 + n makes the data the same on every run.
const Läufer& läufer(int n) {
    static QHash<int, Läufer*> gemacht;
    if (Läufer* l = gemacht.value(n))
        return *l;
    auto* l = new Läufer;
    QRandomGenerator zufall(777u + quint32(n));
    static const char* silben[] = {"Mü", "ller", "Schm", "idt", "Be", "cker", "Wag", "ner", "Ho", "ff",
                                   "mann", "Kla", "us", "Jä", "ger", "Lo", "renz", "Ba", "uer", "Kö"};
    static const char* vornamen[] = {"Anna", "Jörg", "Lena", "Paul", "Sören", "Maria", "Tim", "Ute"};
    static const char* strecken[] = {"5/m", "5/w", "10/m", "10/w"};
    // Bibs 1..n are shuffled with a fixed seed, so each bib occurs exactly once. For example, n =
    // 6000 gives 1..6000 in the same mixed order on every run.
    std::vector<int> bibs(static_cast<size_t>(n));
    std::iota(bibs.begin(), bibs.end(), 1);
    std::shuffle(bibs.begin(), bibs.end(), std::mt19937(4711));
    for (int i = 0; i < n; ++i) {
        QString name;
        for (int s = 0; s < 3; ++s)
            name += QString::fromUtf8(silben[zufall.bounded(20)]);
        name += QStringLiteral(", ") + QString::fromUtf8(vornamen[zufall.bounded(8)]);
        // Cells not set here stay empty. Sp indexes count from 1, hence the - 1.
        QStringList z(LäuferSpaltenAnzahl);
        z[Sp::checkdruck - 1] = QStringLiteral("Falsch");
        z[Sp::startnummer - 1] = QString::number(bibs[size_t(i)]);
        z[Sp::strecke - 1] = QString::fromLatin1(strecken[zufall.bounded(4)]);
        z[Sp::namevorname - 1] = name;
        z[Sp::jahr - 1] = QString::number(1940 + zufall.bounded(70));
        z[Sp::vereinort - 1] = QStringLiteral("LG Verein %1").arg(zufall.bounded(300));
        // Times run from 0:20:00 to 0:59:59, with minutes and seconds padded to two digits.
        z[Sp::zeit - 1] = QStringLiteral("0:%1:%2").arg(20 + zufall.bounded(40), 2, 10, QLatin1Char('0'))
                              .arg(zufall.bounded(60), 2, 10, QLatin1Char('0'));
        z[Sp::gedruckt - 1] = QStringLiteral("Falsch");
        z[Sp::walker - 1] = QStringLiteral("Falsch");
        l->zeilen << z.join(QLatin1Char('\t'));
        l->namen << name;
    }
    gemacht.insert(n, l);
    return *l;
}

// The main window with the grid's handlers and n runners.
struct Fenster {
    // The dialogs that answer Yes are installed before the window is built, so any question asked
    // during set-up or later is answered. Both saving checks are turned off, and the age-class and
    // gender checks are turned on. The handlers are connected before the rows are filled.
    explicit Fenster(int n) {
        ProgrammzustandZurücksetzen();
        G().Bezugsjahr = 2026;
        vorher = Dialogs::install(&ja);
        GlobaleAKSpaltenAnlegen(f);
        GlobaleAKTabelleAufbauen(f);
        f.CheckPrüfungAK->setChecked(true);
        f.CheckPrüfungMWzuordnen->setChecked(true);
        f.CheckUpdateSpeichern->setChecked(false);
        f.CheckAutomSpeichernDatenbank->setChecked(false);
        f.txtHauptlauf[1]->setText(QStringLiteral("10km"));
        f.txtHauptlauf[2]->setText(QStringLiteral("5km"));
        Grid1SpaltenAnlegen(f);
        AnzeigeNachEinlesen(*f.Grid1);
        verbindeGrid1Handler(f);
        verbindeSuche(f);
        füllen(n);
    }
    // Restores the dialogs that were installed before and resets the global program state, so the
    // next benchmark starts clean.
    ~Fenster() {
        Dialogs::install(vorher);
        ProgrammzustandZurücksetzen();
    }
    // The delete and removal benchmarks call this before each timed round to bring the grid back
    // to the cached n rows.
    void füllen(int n) { zeilenFüllen(*f.Grid1, läufer(n).zeilen); }
    ImmerJa ja;
    Dialogs* vorher = nullptr;
    FormZarvento f;
};

// The prefixes a user types, letter by letter, for names of the grid.
QStringList tastenanschläge(const Läufer& l) {
    QStringList p;
    for (int i = 0; i < 200; ++i) {
        // 200 names are taken with a stride of 7919 modulo the row count. At 6000 rows, i = 1
        // picks name 1919.
        const QString& name = l.namen[(i * 7919) % l.namen.size()];
        // Each name gives prefixes of 1 to 8 letters, and every other name is lower-cased to
        // exercise the case-insensitive search. This makes up to 1,600 prefixes.
        for (int k = 1; k <= 8 && k <= name.size(); ++k)
            p << (i % 2 ? name.left(k).toLower() : name.left(k));
    }
    return p;
}

void BM_NamensucheJeTaste(benchmark::State& state) {
    const int n = int(state.range(0));
    DataGrid grid;
    SpaltenAnlegen(grid);
    for (const QString& z : läufer(n).zeilen)
        grid.AddRow(z);
    const QStringList tasten = tastenanschläge(läufer(n));
    // The search that builds the index runs before timing, so the loop measures lookups only.
    grid.FindRow(QStringLiteral("a*"), Sp::namevorname);  // the index is built by the first search
    qsizetype i = 0;
    int treffer = 0;
    for (auto _ : state) {
        // Counts searches that return a row number above 0. Rows count from 1, so 0 or less means
        // no match.
        treffer += grid.FindRow(tasten[i] + QLatin1Char('*'), Sp::namevorname) > 0;
        i = (i + 1) % tasten.size();
    }
    if (treffer == 0)
        state.SkipWithError("no search found anything");
    if (n == 60000)
        ziel::ZeitMs(state, 0.5);
}
BENCHMARK(BM_NamensucheJeTaste)->Arg(6000)->Arg(60000)->Unit(benchmark::kMicrosecond);

// The first keystroke after a name was entered or changed (quick entry: one runner after the
// other), which finds the index of the name column changed.
void BM_NamensucheNachÄnderung(benchmark::State& state) {
    const int n = int(state.range(0));
    DataGrid grid;
    SpaltenAnlegen(grid);
    for (const QString& z : läufer(n).zeilen)
        grid.AddRow(z);
    grid.FindRow(QStringLiteral("a*"), Sp::namevorname);
    int i = 0;
    for (auto _ : state) {
        // Each round renames a different row (the stride 7919, plus 1 for 1-based rows; i = 1
        // changes row 7920). The "neu*" search that follows matches the renamed rows.
        grid.setCell(1 + (i * 7919) % n, Sp::namevorname, QStringLiteral("Neu%1, Nina").arg(i));
        benchmark::DoNotOptimize(grid.FindRow(QStringLiteral("neu*"), Sp::namevorname));
        ++i;
    }
    ziel::ZeitMs(state, 0.5);
}
BENCHMARK(BM_NamensucheNachÄnderung)->Arg(60000)->Unit(benchmark::kMicrosecond);

// The whole handler of the name box: search, scroll, current row, highlight box.
void BM_NamensucheImFenster(benchmark::State& state) {
    Fenster w(int(state.range(0)));
    const QStringList tasten = tastenanschläge(läufer(int(state.range(0))));
    // A first text is set before the loop, so the work of the first search falls outside the
    // timing.
    w.f.txtSucheName->setText(QStringLiteral("a"));
    qsizetype i = 0;
    for (auto _ : state) {
        // Neighbouring prefixes always differ in length, even across the wrap back to the start,
        // so each setText gives the box a new text.
        w.f.txtSucheName->setText(tasten[i]);
        i = (i + 1) % tasten.size();
    }
    ziel::ZeitMs(state, 0.5);
}
BENCHMARK(BM_NamensucheImFenster)->Arg(60000)->Unit(benchmark::kMicrosecond);

// One cell edit committed: club list, row check (with its duplicate-bib search), redraw.
void BM_ZeileBearbeitetMitPrüfung(benchmark::State& state) {
    Fenster w(int(state.range(0)));
    DataGrid& grid = *w.f.Grid1;
    QRandomGenerator zufall(3);
    int jahr = 1950;
    int zeile = 0;
    for (auto _ : state) {
        // bounded(Rows()) gives 0..Rows()-1; + 1 turns that into a 1-based row.
        zeile = zufall.bounded(grid.Rows()) + 1;
        grid.setCurrentRow(zeile);
        grid.EditCell(zeile, Sp::jahr);
        // The birth year cycles through 1950..2009, so each commit writes a real change.
        grid.CommitEdit(QString::number(jahr++ % 60 + 1950));
    }
    // läufer leaves nurstrecke empty, so a filled cell in the last edited row shows the row check
    // ran.
    if (zeile > 0 && grid.Cell(zeile, Sp::nurstrecke).isEmpty())
        state.SkipWithError("row check did not run");
    ziel::ZeitMs(state, 2);
}
BENCHMARK(BM_ZeileBearbeitetMitPrüfung)->Arg(60000)->Unit(benchmark::kMicrosecond);

void BM_TausendZeilenLöschen(benchmark::State& state) {
    Fenster w(int(state.range(0)));
    DataGrid& grid = *w.f.Grid1;
    std::mt19937 zufall(11);
    for (auto _ : state) {
        state.PauseTiming();
        w.füllen(int(state.range(0)));
        // Takes 1,000 distinct rows out of all the rows. This needs at least 1,000 rows.
        std::vector<int> zeilen(static_cast<size_t>(grid.Rows()));
        std::iota(zeilen.begin(), zeilen.end(), 1);
        std::shuffle(zeilen.begin(), zeilen.end(), zufall);
        zeilen.resize(1000);
        grid.setSelection(zeilen);
        state.ResumeTiming();
        cmdDatensatzLöschen_Click(w.f);
    }
    // Exactly 1,000 fewer rows remain only if each round started again from the full n rows.
    if (grid.Rows() != state.range(0) - 1000)
        state.SkipWithError("rows were not deleted");
    ziel::ZeitMs(state, 100);
}
BENCHMARK(BM_TausendZeilenLöschen)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Zeit" empties five cells and resets both colours in every row.
void BM_DatenEntfernenAlleZeilen(benchmark::State& state) {
    Fenster w(int(state.range(0)));
    DataGrid& grid = *w.f.Grid1;
    // The searches of the program have built the indexes of the grid, as on race day.
    grid.FindRow(QStringLiteral("1"), Sp::startnummer);
    grid.FindRow(QStringLiteral("0:30:00"), Sp::zeit);
    for (auto _ : state) {
        state.PauseTiming();
        w.füllen(int(state.range(0)));
        // Refilling comes before this search, which builds the time index again, so every timed
        // removal also meets a built index.
        grid.FindRow(QStringLiteral("0:30:00"), Sp::zeit);
        w.f.LaufDatenEntfernen->setEditText(QStringLiteral("Zeit"));
        state.ResumeTiming();
        LaufDatenEntfernen_Click(w.f);
    }
    if (!grid.Cell(grid.Rows(), Sp::zeit).isEmpty())
        state.SkipWithError("times were not removed");
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 200);
}
BENCHMARK(BM_DatenEntfernenAlleZeilen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
