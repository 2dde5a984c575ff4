// Saving a runner database in the working format (kind 1): the rows, the closing line and the
// race settings file beside it, as the quick save writes them. Goal: 60,000 runners in at most
// 200 ms, linear from 6,000.
//
//   QT_QPA_PLATFORM=offscreen ./database_save_bench
#include "database/DatenbankSpeichern.h"
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "support/Pruefung.h"

#include <QFile>
#include "platform/grid/DataGrid.h"
#include "support/Ziel.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const Vereine[] = {"SV Nord", "TV Süd", "LG Weiß", "TSV Morlingen", ""};
const char* const Strecken[] = {"5/m", "5/w", "10/m", "10/w", ""};

// Runners as a reading leaves them: every cell of the record filled as in a real race.
void läuferErzeugen(DataGrid& grid, int anzahl) {
    grid.LockUpdate(true);
    grid.ClearRows(true);
    SpaltenAnlegen(grid);
    for (int i = 0; i < anzahl; ++i) {
        const QString strecke = QString::fromUtf8(Strecken[i % 5]);
        QStringList z(LäuferSpaltenAnzahl);
        z[Sp::checkdruck - 1] = QStringLiteral("Falsch");
        z[Sp::platz - 1] = QString::number(i % 80 + 1);
        z[Sp::startnummer - 1] = QString::number(i + 1);
        z[Sp::strecke - 1] = strecke;
        z[Sp::namevorname - 1] = QStringLiteral("Müller-%1, Jörg").arg(i);
        z[Sp::jahr - 1] = QString::number(1950 + i % 60);
        z[Sp::vereinort - 1] = QString::fromUtf8(Vereine[i % 5]);
        z[Sp::zeit - 1] = QStringLiteral("0:%1:%2").arg(20 + i % 40).arg(i % 60, 2, 10, QLatin1Char('0'));
        z[Sp::ak - 1] = QStringLiteral("M40");
        z[Sp::platzmw - 1] = QString::number(i % 300 + 1);
        z[Sp::platztotal - 1] = QString::number(i % 500 + 1);
        z[Sp::nurstrecke - 1] = strecke.section(QLatin1Char('/'), 0, 0);
        z[Sp::gedruckt - 1] = QStringLiteral("Falsch");
        z[Sp::walker - 1] = i % 17 == 0 ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
        grid.AddRow(z.join(QLatin1Char('\t')));
    }
    grid.LockUpdate(false);
}

void BM_DatenbankSpeichern(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
    ScopedScriptedDialogs dialoge;  // nothing may ask; an unexpected question gets a safe answer
    FormZarvento f;
    läuferErzeugen(*f.Grid1, int(state.range(0)));
    f.CheckAutomSpeichernDatenbank->setChecked(true);
    f.CommonDialogDatei.FilterIndex = 1;
    const QString datei = home.filePath(QStringLiteral("Stadtlauf.csv"));
    bool geschrieben = true;
    for (auto _ : state) {
        G().DatenbankDatei = datei;
        geschrieben = DatenbankDateiSchreiben(f) && geschrieben;
    }
    if (!dialoge->calls().isEmpty())
        state.SkipWithError("Das Speichern hat eine Frage gestellt");
    // Every runner is in the file, one line each (and at most the closing line besides).
    QFile gespeichert(datei);
    const qsizetype zeilen = gespeichert.open(QIODevice::ReadOnly) ? gespeichert.readAll().count('\n') : -1;
    prüfung::Geschehen(state, geschrieben && (zeilen == state.range(0) || zeilen == state.range(0) + 1),
                       QStringLiteral("%1 Läufer in %2 gespeichert (%3 Zeilen)").arg(state.range(0)).arg(datei).arg(zeilen));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ziel::Linear(state, 1.5);
    if (state.range(0) == 60000)
        ziel::ZeitMs(state, 200);
}
BENCHMARK(BM_DatenbankSpeichern)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Apply(ziel::Wachstumsmessung);

} // namespace
