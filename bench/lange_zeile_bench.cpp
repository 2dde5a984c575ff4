// A runner database and a time file whose last line has no end and is huge (a damaged copy):
// both are refused, through the window's own buttons, without the line ever being held. The
// figures: the time to the refusal, the peak memory above what the window held before, and
// the longest time the event loop did not run (a timer's longest gap). The line is 256 MB;
// LANGE_ZEILE_MB=1024 measures the 1 GB file by hand.
// Goals: peak memory at most 200 MB above the window's own, no pause over 0.5 s.
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "support/Pruefung.h"
#include "support/Speicher.h"
#include "support/Ziel.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& ordner() {
    static QTemporaryDir dir;
    return dir;
}

qint64 zeilenMegabytes() {
    bool ok = false;
    const qint64 mb = qEnvironmentVariableIntValue("LANGE_ZEILE_MB", &ok);
    return ok && mb > 0 ? mb : 256;
}

// `anfang`, then a line of `mb` MB without an end (none for 0), written in pieces.
QString schreiben(const QString& name, const QByteArray& anfang, qint64 mb) {
    const QString pfad = ordner().filePath(name);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(anfang) != anfang.size()) return {};
    const QByteArray stück(1 << 20, 'x');
    for (qint64 i = 0; i < mb; ++i)
        if (datei.write(stück) != stück.size()) return {};
    // On disk before the measuring, as a user's file is: writing it back is not reading it.
    return datei.flush() && ::fsync(datei.handle()) == 0 ? pfad : QString();
}

// 1,000 sound runners with bibs 1 to 1,000, no closing line.
QByteArray läuferzeilen() {
    QByteArray bytes;
    for (int i = 1; i <= 1000; ++i)
        bytes += "Falsch\t\t" + QByteArray::number(i) + "\t10/m\tLäufer " + QByteArray::number(i)
                 + "\t1980\tSV Nord\t\t\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t\r\n";
    return bytes;
}

QByteArray zeitzeilen() {
    QByteArray bytes = "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n";
    for (int i = 1; i <= 1000; ++i)
        bytes += QByteArray::number(i).rightJustified(4, '0') + ';' + QByteArray::number(i) + ";0:40:00,0;;10:00:00\r\n";
    return bytes;
}

// Runs the command, measuring its time, the peak memory above the resident memory before it,
// and the longest gap between two runs of the event loop (a 5 ms timer, plus the start and the
// end of the command).
void messen(benchmark::State& state, const std::function<void()>& befehl) {
    speicher::spitzeZurücksetzen();
    const qint64 vorherKiB = speicher::procKiB("VmRSS:");
    QElapsedTimer uhr, seitLetztem;
    qint64 längste = 0;
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        längste = qMax(längste, seitLetztem.restart());
    });
    takt.start();
    uhr.start();
    seitLetztem.start();
    befehl();
    längste = qMax(längste, seitLetztem.elapsed());
    state.counters["dauer_ms"] = double(uhr.elapsed());
    state.counters["pause_ms"] = double(längste);
    state.counters["spitze_MB"] = double(speicher::procKiB("VmHWM:") - vorherKiB) / 1024.0;
    ziel::Zähler(state, "pause_ms", 500);
    ziel::Zähler(state, "spitze_MB", 200);
}

// Writes `anfang` and the long line to `name`; in a shown window made ready by `vorbereiten`,
// runs `befehl`, whose dialogs `antworten` scripts, measured; then checks that the file was
// refused with the long line's message and the grid's rows stayed as they were.
void abgelehntMessen(benchmark::State& state, const QString& name, const QByteArray& anfang,
                     const std::function<void(FormZarvento&, ScriptedDialogs&)>& vorbereiten,
                     const std::function<void(ScriptedDialogs&, const QString&)>& antworten,
                     const std::function<void(FormZarvento&)>& befehl) {
    const QString pfad = schreiben(name, anfang, zeilenMegabytes());
    if (pfad.isEmpty()) {
        state.SkipWithError("Datei nicht geschrieben");
        return;
    }
    ScriptedDialogs dialoge;
    Dialogs* vorher = Dialogs::install(&dialoge);
    {
        FormZarvento f;
        f.show();
        vorbereiten(f, dialoge);
        QStringList zeilen;
        for (int r = 1; r <= f.Grid1->Rows(); ++r) zeilen << f.Grid1->RowText(r);
        for (auto _ : state) {
            dialoge.clear();
            antworten(dialoge, pfad);
            messen(state, [&] { befehl(f); });
        }
        prüfung::Geschehen(state, dialoge.pending() == 0 && dialoge.lastCall().prompt.contains(QStringLiteral("mehr als")),
                           QStringLiteral("die Datei mit der langen Zeile abgelehnt"));
        QStringList nachher;
        for (int r = 1; r <= f.Grid1->Rows(); ++r) nachher << f.Grid1->RowText(r);
        prüfung::Geschehen(state, nachher == zeilen, QStringLiteral("keine Zeile geändert"));
    }
    Dialogs::install(vorher);
}

void datenbankÖffnen(FormZarvento& f) { f.Coolbar2->Button(QStringLiteral("btnDbÖffnen"))->click(); }

void datenbankMitLangerZeile(benchmark::State& state) {
    abgelehntMessen(
        state, QStringLiteral("lang.csv"), läuferzeilen(), [](FormZarvento&, ScriptedDialogs&) {},
        [](ScriptedDialogs& d, const QString& pfad) { d.expectFileDialog(pfad, 1).expectMsgBox(MsgAnswer::OK); },
        datenbankÖffnen);
}
BENCHMARK(datenbankMitLangerZeile)->Unit(benchmark::kMillisecond)->Iterations(1);

void zeitdateiMitLangerZeile(benchmark::State& state) {
    // The import needs runners: 1,000 with bibs, read first.
    const QString datenbank = schreiben(QStringLiteral("läufer.csv"), läuferzeilen(), 0);
    abgelehntMessen(
        state, QStringLiteral("lang.erg"), zeitzeilen(),
        [&datenbank](FormZarvento& f, ScriptedDialogs& d) {
            d.expectFileDialog(datenbank, 1).expectMsgBox(MsgAnswer::OK);  // the runners' remarks, if any
            datenbankÖffnen(f);
        },
        [](ScriptedDialogs& d, const QString& pfad) {
            d.expectFileDialog(pfad).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        },
        [](FormZarvento& f) { f.Coolbar1->MenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtZuordnen"))->trigger(); });
}
BENCHMARK(zeitdateiMitLangerZeile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
