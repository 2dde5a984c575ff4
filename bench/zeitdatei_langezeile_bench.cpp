// A capture file whose last line has no end and is huge (a damaged copy, a NUL tail after a
// power loss), read back on the shown timing tab and opened in the time-file editor: the
// read-back passes the line over without ever holding it; the editor refuses the file as the
// import does. The figures: the time, the peak memory above what the window held before, and
// the longest time the event loop did not run (a timer's longest gap).
// The line is 256 MB; LANGE_ZEILE_MB=1024 measures the 1 GB file by hand.
// The editor also opens a file it takes, as large, whose tail is lines of blanks: it reads it
// whole (the import's check, then the capture file's reader) with the window answering.
// Goals: peak memory at most 200 MB above the window's own; no pause over 0.5 s.
//
//   QT_QPA_PLATFORM=offscreen ./zeitdatei_langezeile_bench
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "timing/FormZeitDateiBearbeiten.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitnahmezustand.h"
#include "support/Pruefung.h"
#include "support/Speicher.h"
#include "support/Ziel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>

#include <malloc.h>

namespace {

constexpr int Einläufe = 1000;

qint64 zeilenMegabytes() {
    bool ok = false;
    const qint64 mb = qEnvironmentVariableIntValue("LANGE_ZEILE_MB", &ok);
    return ok && mb > 0 ? mb : 256;
}

// The header, 1,000 arrivals, then a line of `mb` MB without an end, written in pieces.
bool schreiben(const QString& pfad, qint64 mb) {
    QByteArray anfang = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (int n = 1; n <= Einläufe; ++n)
        anfang += EinlaufNummerText(n).toLatin1() + ';' + QByteArray::number(n) + ";0:40:00,0;;10:00:00\r\n";
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(anfang) != anfang.size()) return false;
    const QByteArray stück(1 << 20, 'x');
    for (qint64 i = 0; i < mb; ++i)
        if (datei.write(stück) != stück.size()) return false;
    return datei.flush();
}

// The header, 1,000 arrivals, then `mb` MB of lines of blanks (which the reader passes over).
bool schreibenMitLeerzeilen(const QString& pfad, qint64 mb) {
    if (!schreiben(pfad, 0)) return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::Append)) return false;
    QByteArray stück;
    while (stück.size() < (1 << 20)) stück += QByteArray(62, ' ') + "\r\n";
    stück.truncate(1 << 20);
    for (qint64 i = 0; i < mb; ++i)
        if (datei.write(stück) != stück.size()) return false;
    return datei.flush();
}

// Runs the command, measuring its time, the peak memory above the resident memory before it,
// and the longest gap between two runs of the event loop (a 5 ms timer, plus the start and the
// end of the command).
void messen(benchmark::State& state, const std::function<void()>& befehl) {
    malloc_trim(0);
    const bool zurückgesetzt = speicher::spitzeZurücksetzen();
    const qint64 vorherKiB = speicher::procKiB("VmRSS:");
    QElapsedTimer uhr, seitLetztem;
    qint64 längste = 0;
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout, [&] { längste = qMax(längste, seitLetztem.restart()); });
    takt.start();
    uhr.start();
    seitLetztem.start();
    befehl();
    längste = qMax(längste, seitLetztem.elapsed());
    const qint64 spitzeKiB = speicher::procKiB("VmHWM:");
    if (!zurückgesetzt || vorherKiB < 0 || spitzeKiB < 0) state.SkipWithError("Speicher nicht messbar (/proc)");
    state.counters["dauer_ms"] = double(uhr.elapsed());
    state.counters["pause_ms"] = double(längste);
    state.counters["spitze_MB"] = double(spitzeKiB - vorherKiB) / 1024.0;
    ziel::Zähler(state, "spitze_MB", 200);
}

struct Umgebung {
    Umgebung() : home(QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME")) + QStringLiteral("/bench-XXXXXX")) {
        ProgrammzustandZurücksetzen();
        G().Arbeitsordner = home.path() + QStringLiteral("/");
        vorher = Dialogs::install(&dialoge);
    }
    ~Umgebung() { Dialogs::install(vorher); }
    QString pfad() const { return home.path() + QStringLiteral("/lauf.erg"); }
    QTemporaryDir home;
    ScriptedDialogs dialoge;
    Dialogs* vorher = nullptr;
};

// The timing tab finds the file and reads it back: Yes to the question, OK to the notice.
void Zurücklesen(benchmark::State& state) {
    Umgebung u;
    if (!schreiben(u.pfad(), zeilenMegabytes())) {
        state.SkipWithError("Zeitdatei nicht geschrieben");
        return;
    }
    const qint64 größe = QFileInfo(u.pfad()).size();
    int zeilen = 0;
    bool läuft = false;
    QString hinweis;
    for (auto _ : state) {
        FormZarvento f;
        f.show();
        ZeitnahmeVerbinden(f);
        f.txtZeitnahmeDatei->setText(u.pfad());
        f.txtZeitnahmeLWSicherung->setText(u.home.path());
        u.dialoge.clear();
        u.dialoge.expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        messen(state, [&] { ZeitmessungVorbereiten(f); });
        zeilen = f.GridZeiteingabeDatenbank->Rows();
        läuft = G().ZeitmessungLäuft;
        hinweis = u.dialoge.lastCall().prompt;
        ZN().schreiber.Vergessen();
        f.Timer1->stop();
        G().ZeitmessungLäuft = false;
    }
    ziel::Zähler(state, "pause_ms", 500);
    prüfung::Geschehen(state, zeilen == Einläufe && läuft && hinweis.contains(QStringLiteral("zu lang")),
                       QStringLiteral("%1 Einläufe zurückgelesen, die lange Zeile übergangen und gemeldet (es sind %2)")
                           .arg(Einläufe)
                           .arg(zeilen));
    prüfung::OhneUnerwartetenDialog(state, u.dialoge);
    // The dated copy holds the file as it was, long line and all.
    const QStringList kopien = QDir(u.home.path()).entryList({QStringLiteral("lauf.erg_*.erg")});
    prüfung::Geschehen(state, kopien.size() == 1 && QFileInfo(u.home.filePath(kopien.value(0))).size() == größe,
                       QStringLiteral("die datierte Kopie hält die Datei, wie sie war"));
}
BENCHMARK(Zurücklesen)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Zeitmessung bearbeiten", "Öffnen" of the file at u.pfad(), with the dialogs `erwarten` adds
// after the file dialog; the rows loaded and the last dialog's text.
struct Geöffnet {
    int zeilen = 0;
    QString meldung;
};
Geöffnet imEditorÖffnen(benchmark::State& state, Umgebung& u, const std::function<void(ScriptedDialogs&)>& erwarten) {
    Geöffnet ergebnis;
    for (auto _ : state) {
        FormZarvento f;
        f.show();
        ZeitdateiBearbeitenAnzeigen(f);
        FormZeitDateiBearbeiten* editor = ZeitdateiEditorGeladen(f);
        if (!editor) {
            state.SkipWithError("Editor nicht geöffnet");
            return ergebnis;
        }
        u.dialoge.clear();
        u.dialoge.expectFileDialog(u.pfad());
        if (erwarten) erwarten(u.dialoge);
        messen(state, [&] { editor->ZeitdateiÖffnen(); });
        ergebnis.zeilen = editor->sevZeitdateiBearbeiten->Rows();
        ergebnis.meldung = u.dialoge.lastCall().prompt;
        editor->sevZeitdateiBearbeiten->ClearRows(false);
        editor->close();
    }
    ziel::Zähler(state, "pause_ms", 500);
    return ergebnis;
}

// The file with the long line: refused as the time import refuses it.
void Bearbeiten(benchmark::State& state) {
    Umgebung u;
    if (!schreiben(u.pfad(), zeilenMegabytes())) {
        state.SkipWithError("Zeitdatei nicht geschrieben");
        return;
    }
    const Geöffnet g = imEditorÖffnen(state, u, [](ScriptedDialogs& d) { d.expectMsgBox(MsgAnswer::OK); });
    prüfung::Geschehen(state, g.zeilen == 0 && g.meldung.contains(QStringLiteral("ohne Zeilenende")),
                       QStringLiteral("die Datei abgelehnt wie vom Zeitimport, keine Zeile geladen (es sind %1)").arg(g.zeilen));
    prüfung::OhneUnerwartetenDialog(state, u.dialoge);
}
BENCHMARK(Bearbeiten)->Unit(benchmark::kMillisecond)->Iterations(1);

// A file as large that the editor takes.
void BearbeitenLeerzeilen(benchmark::State& state) {
    Umgebung u;
    if (!schreibenMitLeerzeilen(u.pfad(), zeilenMegabytes())) {
        state.SkipWithError("Zeitdatei nicht geschrieben");
        return;
    }
    const Geöffnet g = imEditorÖffnen(state, u, {});
    prüfung::Geschehen(state, g.zeilen == Einläufe, QStringLiteral("%1 Einläufe gelesen (es sind %2)").arg(Einläufe).arg(g.zeilen));
    prüfung::OhneUnerwartetenDialog(state, u.dialoge);
}
BENCHMARK(BearbeitenLeerzeilen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
