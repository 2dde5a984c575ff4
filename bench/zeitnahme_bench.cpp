// The finish line at its largest: Enter to file-on-disk at the 20,000th arrival, reading back a
// capture of 20,000 arrivals, and the repeated-bib warning at every key typed meanwhile.
// Goals: Enter to the arrival flushed to disk at most 10 ms (median); the program's own work
// (the same on a memory file system, where flushing costs nothing) at most 2 ms; read-back of
// 20,000 arrivals at most 100 ms; one key into the entry box at most 0.1 ms with 20,000
// arrivals, also when an arrival came in before it (the warning must not rescan the grid).
//
//   QT_QPA_PLATFORM=offscreen ./zeitnahme_bench
// The capture file lies in the work folder ($ZARVENTO_HOME/temp, a real disk); the memory
// figure uses /dev/shm.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitnahmezustand.h"
#include "support/Pruefung.h"
#include "support/Ziel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Vorher = 19999;

Einlaufzeile einlauf(int n) {
    return {EinlaufNummerText(n), QString::number(n), QStringLiteral("0:%1:%2,%3")
                                                          .arg(n / 600 % 60, 2, 10, QLatin1Char('0'))
                                                          .arg(n / 10 % 60, 2, 10, QLatin1Char('0'))
                                                          .arg(n % 10),
            QString(), QStringLiteral("09:30:00")};
}

QList<Einlaufzeile> einläufe(int anzahl) {
    QList<Einlaufzeile> z;
    z.reserve(anzahl);
    for (int n = 1; n <= anzahl; ++n) z.append(einlauf(n));
    return z;
}

// A running capture whose grid and file already hold 19,999 arrivals.
struct Zeitnahme {
    explicit Zeitnahme(const QString& ordner) {
        ProgrammzustandZurücksetzen();
        G().Arbeitsordner = ordner + QStringLiteral("/");
        Dialogs::install(&dialoge);
        f = std::make_unique<FormZarvento>();
        ZeitnahmeVerbinden(*f);
        f->txtZeitnahmeDatei->setText(G().Arbeitsordner + QStringLiteral("lauf.erg"));
        ZeitmessungVorbereiten(*f);
        f->ZeiteingabeUhrzeitStart->click();
        DataGrid& grid = *f->GridZeiteingabeDatenbank;
        const QList<Einlaufzeile> alle = einläufe(Vorher);
        for (const Einlaufzeile& z : alle)
            grid.AddRow(QStringList{z.Einlauf, z.StartNr, z.Zeit, z.Fehler, z.StartZeit}.join(QLatin1Char('\t')));
        ZeitdateiNeuSchreiben(*f);
        f->Timer1->stop();
    }
    ~Zeitnahme() {
        ZN().schreiber.Vergessen();
        f.reset();
        Dialogs::install(nullptr);
    }
    ScriptedDialogs dialoge;
    std::unique_ptr<FormZarvento> f;
};

// Times each Enter from the key to its return (the arrival is on disk then) and reports the median.
// Every arrival must be in the grid and in the capture file, with its bib, and nothing may ask.
void enterMessen(benchmark::State& state, const QString& ordner) {
    Zeitnahme z(ordner);
    std::vector<double> ms;
    int bib = 1;
    for (auto _ : state) {
        z.f->ZeiteingabeEingabeStartnummer->setText(QString::number(++bib % 9000));
        QElapsedTimer t;
        t.start();
        emit z.f->ZeiteingabeEingabeStartnummer->returnPressed();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    const int zeilen = z.f->GridZeiteingabeDatenbank->Rows();
    state.counters["rows"] = zeilen;
    const int erwartet = Vorher + int(state.iterations());
    prüfung::Geschehen(state, zeilen == erwartet, QStringLiteral("%1 Einläufe im Grid (es sind %2)").arg(erwartet).arg(zeilen));
    // Every bib typed here came in before (the grid holds every bib), so each arrival is
    // recorded under the next provisional bib: the file must hold what the grid shows.
    const QList<Einlaufzeile> datei = ZeitdateiLesen(z.f->txtZeitnahmeDatei->text()).zeilen;
    const QString imGrid = z.f->GridZeiteingabeDatenbank->RowText(zeilen);
    prüfung::Geschehen(state, datei.size() == erwartet && !datei.isEmpty() && EinlaufGridText(datei.last()) == imGrid,
                       QStringLiteral("%1 Einläufe in der Zeitnahme-Datei, der letzte wie im Grid \"%2\" (es sind %3)")
                           .arg(erwartet).arg(imGrid).arg(datei.size()));
    prüfung::OhneUnerwartetenDialog(state, z.dialoge);
}

void EnterBisAufPlatte(benchmark::State& state) {
    QTemporaryDir home(QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME")) + QStringLiteral("/bench-XXXXXX"));
    enterMessen(state, home.path());
    ziel::Zähler(state, "median_ms", 10);
}
BENCHMARK(EnterBisAufPlatte)->Unit(benchmark::kMillisecond)->Iterations(101);

void EnterEigeneArbeit(benchmark::State& state) {
    if (!QDir(QStringLiteral("/dev/shm")).exists()) {
        state.SkipWithError("/dev/shm fehlt");
        return;
    }
    QTemporaryDir speicher(QStringLiteral("/dev/shm/zarvento-bench-XXXXXX"));
    enterMessen(state, speicher.path());
    ziel::Zähler(state, "median_ms", 2);
}
BENCHMARK(EnterEigeneArbeit)->Unit(benchmark::kMillisecond)->Iterations(101);

// The reader alone, and the whole read-back of the timing tab (file read, grid filled, file
// written again in the work folder, capture running).
void ZeitdateiLesen20000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("lauf.erg"));
    DateiSicherErsetzen(pfad, ZeitdateiBytes(einläufe(20000)), nullptr);
    qsizetype gelesen = 0;
    for (auto _ : state) {
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
        gelesen = inhalt.zeilen.size();
        benchmark::DoNotOptimize(gelesen);
    }
    prüfung::Geschehen(state, gelesen == 20000, QStringLiteral("20000 Einläufe gelesen (es sind %1)").arg(gelesen));
}
BENCHMARK(ZeitdateiLesen20000)->Unit(benchmark::kMillisecond);

void Zurücklesen20000(benchmark::State& state) {
    QTemporaryDir home(QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME")) + QStringLiteral("/bench-XXXXXX"));
    ProgrammzustandZurücksetzen();
    G().Arbeitsordner = home.path() + QStringLiteral("/");
    ScriptedDialogs dialoge;
    Dialogs::install(&dialoge);
    FormZarvento f;
    ZeitnahmeVerbinden(f);
    const QString pfad = G().Arbeitsordner + QStringLiteral("lauf.erg");
    const QByteArray bytes = ZeitdateiBytes(einläufe(20000));
    int falschGelesen = -1;  // the rows of a read-back that failed or gave too few
    for (auto _ : state) {
        state.PauseTiming();
        DateiSicherErsetzen(pfad, bytes, nullptr);
        f.txtZeitnahmeDatei->setText(pfad);
        dialoge.expectMsgBox(MsgAnswer::Yes);
        state.ResumeTiming();
        ZeitmessungVorbereiten(f);
        benchmark::DoNotOptimize(f.GridZeiteingabeDatenbank->Rows());
        state.PauseTiming();
        if (f.GridZeiteingabeDatenbank->Rows() != 20000 || !G().ZeitmessungLäuft)
            falschGelesen = f.GridZeiteingabeDatenbank->Rows();
        G().ZeitmessungLäuft = false;
        state.ResumeTiming();
    }
    // Checked after the loop: a benchmark that failed may not resume its timing.
    prüfung::Geschehen(state, falschGelesen < 0,
                       QStringLiteral("20000 Einläufe zurückgelesen, Zeitnahme läuft (es waren %1)").arg(falschGelesen));
    prüfung::OhneUnerwartetenDialog(state, dialoge);
    ZN().schreiber.Vergessen();
    f.Timer1->stop();
    Dialogs::install(nullptr);
    ziel::ZeitMs(state, 100);
}
BENCHMARK(Zurücklesen20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The keys of typing bibs: "1", "17", "173", "1734", then the next bib; about half of the
// prefixes name an arrival.
QStringList bibTasten() {
    QStringList tasten;
    for (int bib = 1734; bib < 1734 + 50 * 7919; bib += 7919) {
        const QString text = QString::number(bib % 40000);
        for (int i = 1; i <= text.size(); ++i) tasten << text.left(i);
    }
    return tasten;
}

// One key into the entry box of a capture with 20,000 arrivals; with `einlaufDavor` an arrival
// joins the grid before each key, as at the finish line.
void tastenMessen(benchmark::State& state, bool einlaufDavor) {
    QTemporaryDir home(QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME")) + QStringLiteral("/bench-XXXXXX"));
    Zeitnahme z(home.path());
    DataGrid& grid = *z.f->GridZeiteingabeDatenbank;
    const auto ankommen = [&grid] { grid.AddRow(EinlaufGridText(einlauf(grid.Rows() + 1))); };
    ankommen();  // the 20,000th
    QLineEdit& box = *z.f->ZeiteingabeEingabeStartnummer;
    const QStringList tasten = bibTasten();
    qsizetype i = 0;
    for (auto _ : state) {
        if (einlaufDavor) ankommen();
        box.setText(tasten[i]);  // one key: the change handler runs
        i = (i + 1) % tasten.size();
    }
    state.counters["rows"] = grid.Rows();
    // The keys must have been answered: the bib of the last arrival (the one that came in
    // during the loop, when arrivals joined) shows as repeated, with its arrival number.
    const QString letzteBib = grid.Cell(grid.Rows(), 2).trimmed();
    box.clear();
    box.setText(letzteBib);
    const QString doppelt = z.f->ZeiteingabeEinlaufDoppelt->text();
    prüfung::Geschehen(state, !doppelt.isEmpty() && doppelt == grid.Cell(grid.Rows(), 1).trimmed(),
                       QStringLiteral("Startnummer %1 als schon eingelaufen gemeldet (Einlauf \"%2\")").arg(letzteBib, doppelt));
    prüfung::OhneUnerwartetenDialog(state, z.dialoge);
    ziel::ZeitMs(state, 0.1);
}

void DoppelteStartnummerJeTaste(benchmark::State& state) { tastenMessen(state, false); }
BENCHMARK(DoppelteStartnummerJeTaste)->Unit(benchmark::kMicrosecond);

void DoppelteStartnummerNachEinemEinlauf(benchmark::State& state) { tastenMessen(state, true); }
BENCHMARK(DoppelteStartnummerNachEinemEinlauf)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
