// Reading back a very large capture file on the timing tab: the whole read-back (file read,
// grid filled, file written again, capture running) for 5 to 50 MB of arrivals.
// Goals: the memory the read-back adds to the process stays below 4 times the file's size
// (counter speicher_faktor: peak resident memory during the read-back minus the resident
// memory before it, divided by the file's size), and the time grows linearly with the size.
//
//   QT_QPA_PLATFORM=offscreen ./zeitdatei_zuruecklesen_bench
// The peak is taken from the kernel's high-water mark of the process (VmHWM), which is reset
// before each read-back (/proc/self/clear_refs); freed memory is handed back first, so that
// the figure counts what the read-back needs and not what an earlier run left behind.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitnahmezustand.h"
#include "support/Pruefung.h"
#include "support/Speicher.h"
#include "support/Ziel.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// A capture file of about `megabytes` MB: arrivals numbered on, bibs from 1 to 9000, times
// rising in tenths, a remark now and then, one start. `einläufe` gets how many arrivals it holds.
QByteArray großeZeitdatei(int megabytes, int* einläufe) {
    const qsizetype ziel = qsizetype(megabytes) * 1000 * 1000;
    QByteArray bytes;
    bytes.reserve(ziel + 64);
    bytes += ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    int n = 0;
    while (bytes.size() < ziel) {
        ++n;
        const int zehntel = n * 3;
        bytes += EinlaufNummerText(n).toLatin1();
        bytes += ';';
        bytes += QByteArray::number(n % 9000 + 1);
        bytes += ';';
        bytes += QByteArray::number(zehntel / 36000) + ':' +
                 QByteArray::number(zehntel / 600 % 60).rightJustified(2, '0') + ':' +
                 QByteArray::number(zehntel / 10 % 60).rightJustified(2, '0') + ',' + QByteArray::number(zehntel % 10);
        bytes += ';';
        if (n % 50 == 0) bytes += "+0.1s";
        bytes += ";09:30:00\r\n";
    }
    *einläufe = n;
    return bytes;
}

void Zurücklesen(benchmark::State& state) {
    const int megabytes = int(state.range(0));
    QTemporaryDir home(QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME")) + QStringLiteral("/bench-XXXXXX"));
    const QString pfad = home.path() + QStringLiteral("/lauf.erg");
    qint64 dateigröße = 0;
    int einläufe = 0;
    {
        const QByteArray bytes = großeZeitdatei(megabytes, &einläufe);
        dateigröße = bytes.size();
        if (!DateiSicherErsetzen(pfad, bytes, nullptr)) {
            state.SkipWithError("Zeitdatei nicht geschrieben");
            return;
        }
    }
    ProgrammzustandZurücksetzen();
    G().Arbeitsordner = home.path() + QStringLiteral("/");
    ScriptedDialogs dialoge;
    Dialogs::install(&dialoge);
    double faktor = 0;
    int zeilen = 0;
    bool läuft = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<FormZarvento>();
        ZeitnahmeVerbinden(*f);
        f->txtZeitnahmeDatei->setText(pfad);
        dialoge.expectMsgBox(MsgAnswer::Yes);
        malloc_trim(0);
        const qint64 vorher = speicher::procKiB("VmRSS:") * 1024;
        const bool zurückgesetzt = speicher::spitzeZurücksetzen();
        state.ResumeTiming();
        ZeitmessungVorbereiten(*f);
        state.PauseTiming();
        const qint64 spitze = speicher::procKiB("VmHWM:") * 1024;
        if (!zurückgesetzt || vorher < 0 || spitze < 0) {
            state.SkipWithError("Speicher nicht messbar (/proc)");
            return;
        }
        faktor = std::max(faktor, double(spitze - vorher) / double(dateigröße));
        zeilen = f->GridZeiteingabeDatenbank->Rows();
        läuft = läuft && G().ZeitmessungLäuft;
        ZN().schreiber.Vergessen();
        f->Timer1->stop();
        G().ZeitmessungLäuft = false;
        f.reset();
        state.ResumeTiming();
    }
    Dialogs::install(nullptr);
    // The read-back must have brought back every arrival and left the capture running, with
    // only the one question it asks.
    prüfung::Geschehen(state, zeilen == einläufe && läuft,
                       QStringLiteral("%1 Einläufe zurückgelesen, Zeitnahme läuft (es sind %2, %3)")
                           .arg(einläufe).arg(zeilen).arg(läuft ? "läuft" : "läuft nicht"));
    prüfung::OhneUnerwartetenDialog(state, dialoge);
    state.counters["speicher_faktor"] = faktor;
    state.counters["zeilen"] = zeilen;
    state.counters["MB"] = double(dateigröße) / 1e6;
    ziel::Zähler(state, "speicher_faktor", 4);
    ziel::Linear(state, 1.3);
}
BENCHMARK(Zurücklesen)->Arg(5)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(ziel::Wachstumsmessung);

}  // namespace
