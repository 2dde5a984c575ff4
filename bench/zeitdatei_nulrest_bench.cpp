// Reading a capture file whose tail has no line end: after a power loss the file may end in
// megabytes of NUL bytes, one "line" longer than every piece the reader takes. The reader, as
// the read-back calls it (arrivals handed on, progress reported), reads 1,000 arrivals and a
// NUL tail of 8 to 64 MB.
// Goal: the time per MB stays flat (from 8 to 64 MB the time grows at most 1.3 times as fast
// as the size); counter ms_je_MB.
//
//   QT_QPA_PLATFORM=offscreen ./zeitdatei_nulrest_bench
#include "timing/Zeitdatei.h"
#include "support/Pruefung.h"
#include "support/Ziel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int Einläufe = 1000;

// The header, the arrivals, then `megabytes` MB of NUL bytes without a line end.
bool dateiMitNulRest(const QString& pfad, int megabytes) {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (int n = 1; n <= Einläufe; ++n)
        bytes += EinlaufzeileText({EinlaufNummerText(n), QString::number(n), QStringLiteral("0:25:13,4"), QString(),
                                   QStringLiteral("09:30:00")})
                     .toLatin1() +
                 "\r\n";
    bytes += QByteArray(qsizetype(megabytes) * 1000 * 1000, '\0');
    return DateiSicherErsetzen(pfad, bytes, nullptr);
}

void NulRest(benchmark::State& state) {
    const int megabytes = int(state.range(0));
    QTemporaryDir ordner(QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME")) + QStringLiteral("/bench-XXXXXX"));
    const QString pfad = ordner.path() + QStringLiteral("/lauf.erg");
    if (!dateiMitNulRest(pfad, megabytes)) {
        state.SkipWithError("Zeitdatei nicht geschrieben");
        return;
    }
    qsizetype gelesen = 0;
    qsizetype übergangen = 0;
    double ms = 0;
    for (auto _ : state) {
        // Freed memory goes back first: every read-back starts on memory it has to fault in, as
        // the one after a restart does, whatever size the run before it read.
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        QElapsedTimer uhr;
        uhr.start();
        qsizetype empfangen = 0;
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(
            pfad, [&empfangen](Einlaufzeile&&) { ++empfangen; }, [](qint64, qint64) {});
        ms = double(uhr.nsecsElapsed()) / 1e6;
        gelesen = empfangen;
        übergangen = inhalt.übersprungen.size();
    }
    // Every arrival before the tail is read, and the tail is the one line passed over.
    prüfung::Geschehen(state, gelesen == Einläufe && übergangen == 1,
                       QStringLiteral("%1 Einläufe vor dem NUL-Rest gelesen, der Rest übergangen (es sind %2, %3)")
                           .arg(Einläufe)
                           .arg(gelesen)
                           .arg(übergangen));
    state.counters["ms_je_MB"] = ms / megabytes;
    ziel::Linear(state, 1.3);
}
BENCHMARK(NulRest)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(ziel::Wachstumsmessung);

}  // namespace
