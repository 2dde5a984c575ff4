// The time import of a whole race: n arrivals into n runners (every runner matched, the row
// check on every row, both sorts, the problem list). Goal: 60,000 arrivals into 60,000 runners
// <= 1 s, and linear from 6,000.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "support/Pruefung.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "timing/Einlaufzeile.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitimport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include "support/Pruefenster.h"
#include "support/Zeilenfuellen.h"
#include "support/Ziel.h"
#include <benchmark/benchmark.h>

namespace {

// Runners with bibs 1..n in shuffled order, without times.
QStringList läufer(int n) {
    // Seeding with 815 plus n gives each size the same runners on every run.
    QRandomGenerator zufall(815u + quint32(n));
    static const char* strecken[] = {"5/m", "5/w", "10/m", "10/w"};
    QList<int> bibs(n);
    for (int i = 0; i < n; ++i) bibs[i] = i + 1;
    // Shuffles the bibs: each position from the end swaps with a random one at or below it, so
    // every bib 1..n appears exactly once.
    for (int i = n - 1; i > 0; --i) std::swap(bibs[i], bibs[int(zufall.bounded(i + 1))]);
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        QStringList z(20);
        z[2] = QString::number(bibs[i]);
        z[3] = QString::fromLatin1(strecken[zufall.bounded(4)]);
        z[4] = QStringLiteral("Muster%1, Max").arg(i);
        z[5] = QString::number(1940 + zufall.bounded(75));
        z[6] = QStringLiteral("TV Morlingen");
        out << z.join(QLatin1Char('\t'));
    }
    return out;
}

// A capture file of n arrivals, one per bib, in rising times.
QByteArray zeitdatei(int n) {
    QRandomGenerator zufall(4711u + quint32(n));
    QList<Einlaufzeile> zeilen;
    zeilen.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Times start at 900 s and rise 0.1 s per arrival. For i = 25, t is 902.5 and s is 902,
        // giving "0:15:02,5" with the tenth taken from i % 10.
        const double t = 900 + i * 0.1;
        const int s = int(t);
        // The bib drawn here is replaced below, but the draw still moves the generator the shuffle
        // then uses.
        zeilen.append({EinlaufNummerText(i + 1), QString::number(int(zufall.bounded(n)) + 1),
                       QStringLiteral("%1:%2:%3,%4").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0')).arg(i % 10),
                       QString(), QStringLiteral("10:00:00")});
    }
    // Every bib once: the arrivals take the bibs 1..n in a shuffled order.
    for (int i = 0; i < n; ++i) zeilen[i].StartNr = QString::number(i + 1);
    // Only the bibs are shuffled, so the times stay rising in file order while bibs arrive in
    // random order.
    for (int i = n - 1; i > 0; --i) std::swap(zeilen[i].StartNr, zeilen[int(zufall.bounded(i + 1))].StartNr);
    return ZeitdateiBytes(zeilen);
}

void zeitimport(benchmark::State& state) {
    const int n = int(state.range(0));
    QTemporaryDir ordner;
    ProgrammzustandZurücksetzen();
    G().Bezugsjahr = 2026;
    G().Arbeitsordner = ordner.path() + QStringLiteral("/");
    ScopedScriptedDialogs dialoge;
    FormZarvento f;
    prüffensterVorbereiten(f);
    DataGrid& grid = *f.Grid1;
    const QStringList daten = läufer(n);
    const QString pfad = G().Arbeitsordner + QStringLiteral("lauf.erg");
    if (!textfile::writeBytes(pfad, zeitdatei(n))) {
        state.SkipWithError("Zeitdatei nicht erzeugt");
        ProgrammzustandZurücksetzen();
        return;
    }
    int platziert = 0;
    // The hook counts each placement pass, so the later check can tell that every timed import ran
    // to its end. The previous hook is kept so it can be restored.
    const PlatzAKFunktion vorher = setPlatzAKBerechnenHook([&](FormZarvento&) { ++platziert; });

    for (auto _ : state) {
        // The grid is refilled before each import, outside the timing, because the import writes
        // times into it.
        state.PauseTiming();
        zeilenFüllen(grid, daten);
        dialoge->clear();
        // The file dialog is answered with the file's path, and one message box with Yes; any
        // other dialog fails the benchmark.
        dialoge->expectFileDialog(pfad).expectMsgBox(MsgAnswer::Yes);
        state.ResumeTiming();
        ZeitdateiLaden_Click(f);
    }
    setPlatzAKBerechnenHook(vorher);
    // Expects one placement per iteration and a time in the first row.
    if (platziert != int(state.iterations()) || grid.Cell(1, QStringLiteral("zeit")).isEmpty())
        state.SkipWithError("the import did not give every runner a time");
    prüfung::OhneUnerwartetenDialog(state, *dialoge);
    ProgrammzustandZurücksetzen();
    // From 6,000 to 60,000 arrivals, the time may grow at most 1.5 times as fast as n.
    ziel::Linear(state, 1.5);
    if (n == 60000)
        ziel::ZeitMs(state, 1000);
}
BENCHMARK(zeitimport)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Apply(ziel::Wachstumsmessung);

}  // namespace
