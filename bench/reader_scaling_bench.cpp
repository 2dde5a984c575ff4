// Readers on input that once made them grow with the square of its size: a runner database of
// long lines full of commas (the comma rule), and a settings file whose N list lines name
// entries of an age-class list of N entries (each line looked its entry up in the whole list).
// Goal: both linear; the 4x size takes about 4x the time (compare the two rows of each, or
// the fitted complexity); the 16 long lines within a second.
#include "database/DatenbankEinlesen.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "frame/modDateifunktionen.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "race/Hauptlauf.h"
#include "support/Ziel.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& ordner() {
    static QTemporaryDir dir;
    return dir;
}

// `zeilen` sound runners whose name cells are 512 KiB of "a," pairs each, then the closing line.
// A line holds at most 1 MiB (textfile::MaxLineBytes), so long cells come as many lines; each
// is far longer than any real one.
QString kommaDatenbank(int zeilen) {
    const QString pfad = ordner().filePath(QStringLiteral("komma%1.csv").arg(zeilen));
    QByteArray name;
    while (name.size() < 512 * 1024) name += "a,";
    QByteArray bytes;
    for (int i = 1; i <= zeilen; ++i)
        bytes += "Falsch\t\t" + QByteArray::number(i) + "\t5/m\t" + name + "\t1980\t\t0:30:00\r\n";
    bytes += "#komma.ini#\r\n";
    return textfile::writeBytes(pfad, bytes) ? pfad : QString();
}

void kommaZeileLesen(benchmark::State& state) {
    const int zeilen = int(state.range(0));
    const QString pfad = kommaDatenbank(zeilen);
    if (pfad.isEmpty()) {
        state.SkipWithError("Datenbank nicht erzeugt");
        return;
    }
    ScriptedDialogs dialoge;  // a sound runner asks nothing
    Dialogs* vorher = Dialogs::install(&dialoge);
    FormZarvento f;
    GlobaleAKSpaltenAnlegen(f);
    GlobaleAKTabelleAufbauen(f);
    G().Bezugsjahr = 2031;
    f.txtHauptlaufStrecke[1]->setText(QStringLiteral("5km"));
    for (auto _ : state) {
        G().GewählteDatei = pfad;
        DatenbankEinlesen(f);
        benchmark::DoNotOptimize(f.Grid1->Rows());
    }
    state.counters["name_MB"] = double(f.Grid1->Cell(1, Sp::namevorname).size()) / (1024.0 * 1024.0);
    state.counters["rows"] = f.Grid1->Rows();
    state.counters["dialogs"] = dialoge.calls().size();
    state.SetComplexityN(zeilen);
    Dialogs::install(vorher);
    ziel::Linear(state, 1.5);
    // A comma rule that grows with the square of a cell's length takes minutes on these cells.
    if (zeilen == 16) ziel::ZeitMs(state, 1000);
}
BENCHMARK(kommaZeileLesen)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN)->Apply(ziel::Wachstumsmessung);

// Altersklassen.ini of n entries and a settings file ticking every one of them in list 1.
void vorgabenMitLangerListe(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString liste = ordner().filePath(QStringLiteral("Altersklassen%1.ini").arg(n));
    const QString vorgaben = ordner().filePath(QStringLiteral("lauf%1.ini").arg(n));
    QStringList einträge, zeilen{QStringLiteral("#Vorgaben Zarvento#aus#bench")};
    for (int i = 0; i < n; ++i) {
        einträge << QStringLiteral("K%1=Klasse %1").arg(i);
        zeilen << QStringLiteral("Hauptlauf 1=5km=K%1=Wahr").arg(i);
    }
    if (!textfile::writeText(liste, textfile::joinLines(einträge)) ||
        !textfile::writeText(vorgaben, textfile::joinLines(zeilen))) {
        state.SkipWithError("Dateien nicht erzeugt");
        return;
    }
    ScriptedDialogs dialoge;
    Dialogs* vorher = Dialogs::install(&dialoge);
    FormZarvento f;
    verbindeHauptlaufHandler(f);  // a tick runs the list's change handler, as in the program
    int angehakt = 0;
    for (auto _ : state) {
        // As at start-up: the lists from Altersklassen.ini, then the settings.
        for (int k = 1; k <= 3; ++k) ListeLaden(liste, f.Hauptlauf[size_t(k)], 1, QStringLiteral("="));
        VorgabenLesen(f, vorgaben, Vorgabenart::Laufvorgaben);
        state.PauseTiming();
        angehakt = 0;
        for (int i = 0; i < f.Hauptlauf[1]->count(); ++i)
            angehakt += f.Hauptlauf[1]->item(i)->checkState() == Qt::Checked;
        state.ResumeTiming();
    }
    state.counters["ticked"] = angehakt;
    state.counters["dialogs"] = dialoge.calls().size();
    state.SetComplexityN(n);
    Dialogs::install(vorher);
    ziel::Linear(state, 1.5);
}
BENCHMARK(vorgabenMitLangerListe)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN)->Apply(ziel::Wachstumsmessung);

} // namespace
