// Reading a runner database of an event's size: the reader behind "Datenbank öffnen" on a
// generated CSV runner file of N runners, with the window as the program shows it (no dialogs).
// Goals at 60,000 runners: read <= 500 ms, memory of the loaded grid <= 150 MB (growth of the
// resident set), and linear from 6,000 to 60,000 runners.
#include "database/DatenbankEinlesen.h"
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedDialogs.h"
#include "support/Pruefung.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "support/Ziel.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

namespace {

QTemporaryDir& ordner() {
    static QTemporaryDir dir;
    return dir;
}

// Sound runner rows as an event has them: four courses, 300 clubs, names from syllables,
// bibs in the ranges of their main race, every fifth row timed, a few walkers.
QString datenbankErzeugen(int n) {
    const QString pfad = ordner().filePath(QStringLiteral("lauf%1.csv").arg(n));
    if (QFile::exists(pfad))
        return pfad;
    QRandomGenerator zufall(20310315u + quint32(n));
    static const char* silben[] = {"Mü", "ller", "Schm", "idt", "Be", "cker", "Wag", "ner", "Ho", "ff",
                                   "mann", "Kla", "us", "Jä", "ger", "Lo", "renz", "Ba", "uer", "Kö"};
    static const char* vornamen[] = {"Anna", "Jörg", "Lena", "Paul", "Sören", "Maria", "Tim", "Ute"};
    static const char* strecken[] = {"5/m", "5/w", "10/m", "10/w"};
    QString text;
    text.reserve(qsizetype(n) * 110);
    for (int i = 1; i <= n; ++i) {
        const int kurs = int(zufall.bounded(4));
        QString name;
        for (int s = 0; s < 3; ++s)
            name += QString::fromUtf8(silben[zufall.bounded(20)]);
        name += QStringLiteral(", ") + QString::fromUtf8(vornamen[zufall.bounded(8)]);
        if (i % 50 == 0)
            name += QStringLiteral(" (Walker)");
        const int startnummer = kurs < 2 ? i : 100000 + i;
        const int jahr = 1940 + int(zufall.bounded(60));
        const QString zeit = i % 5 == 0 ? QStringLiteral("0:%1:%2")
                                              .arg(20 + zufall.bounded(40), 2, 10, QLatin1Char('0'))
                                              .arg(zufall.bounded(60), 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("0:45:00");
        const QStringList zellen{QStringLiteral("Falsch"), QString(), QString::number(startnummer),
                                 QString::fromLatin1(strecken[kurs]), name, QString::number(jahr),
                                 QStringLiteral("SV Verein %1").arg(zufall.bounded(300)), zeit, QString(), QString(),
                                 QString(), QString(), QString(), QStringLiteral("Falsch"), QStringLiteral("Falsch"),
                                 QString(), QString(), QString(), QString(), QString()};
        text += zellen.join(QLatin1Char('\t'));
        text += QStringLiteral("\r\n");
    }
    text += QStringLiteral("#lauf.ini#\r\n");
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(cp1252::encode(text)) < 0)
        return QString();
    return pfad;
}

long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    return felder.size() > 1 ? felder[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The window as after start-up: age classes, courses and bib ranges of an event of this size.
void fensterVorbereiten(FormZarvento& f) {
    GlobaleAKSpaltenAnlegen(f);
    GlobaleAKTabelleAufbauen(f);
    G().Bezugsjahr = 2031;
    f.txtHauptlaufStrecke[1]->setText(QStringLiteral("5km"));
    f.txtHauptlaufStrecke[2]->setText(QStringLiteral("10km"));
    f.txtHauptlaufFestVonStartnummer[1]->setText(QStringLiteral("1"));
    f.txtHauptlaufBisStartnummer[1]->setText(QStringLiteral("99999"));
    f.txtHauptlaufFestVonStartnummer[2]->setText(QStringLiteral("100000"));
    f.txtHauptlaufBisStartnummer[2]->setText(QStringLiteral("199999"));
}

void datenbankLesen(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString pfad = datenbankErzeugen(n);
    if (pfad.isEmpty()) {
        state.SkipWithError("Datenbank nicht erzeugt");
        return;
    }
    ScriptedDialogs dialoge;  // a sound database asks nothing
    Dialogs* vorher = Dialogs::install(&dialoge);
    FormZarvento f;
    fensterVorbereiten(f);
    f.show();

    // Memory an earlier repetition freed is handed back first, so that the growth counts what
    // this read needs and not what the heap kept from before.
    malloc_trim(0);
    const long vorLesen = residentBytes();
    G().GewählteDatei = pfad;
    DatenbankEinlesen(f);
    const long nachLesen = residentBytes();
    state.counters["rss_growth_MB"] = double(nachLesen - vorLesen) / (1024.0 * 1024.0);
    state.counters["rows"] = f.Grid1->Rows();

    int falschGelesen = -1;  // the rows of a read that failed or gave too few
    for (auto _ : state) {
        // Opening a database puts the old rows aside first; their release is not reading.
        state.PauseTiming();
        {
            DataGrid bisher;
            f.Grid1->swapContents(bisher);
        }
        state.ResumeTiming();
        G().GewählteDatei = pfad;
        if (!DatenbankEinlesen(f) || f.Grid1->Rows() != n)
            falschGelesen = f.Grid1->Rows();
    }
    prüfung::Geschehen(state, falschGelesen < 0, QStringLiteral("%1 Läufer gelesen (es waren %2)").arg(n).arg(falschGelesen));
    state.counters["dialogs"] = dialoge.calls().size();
    prüfung::Geschehen(state, dialoge.calls().isEmpty(), QStringLiteral("keine Frage beim Lesen einer gesunden Datenbank"));
    state.SetComplexityN(n);
    Dialogs::install(vorher);
    ziel::Linear(state, 1.5);
    if (n == 60000) {
        ziel::ZeitMs(state, 500);
        ziel::Zähler(state, "rss_growth_MB", 150);
    }
}
BENCHMARK(datenbankLesen)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity()->Apply(ziel::Wachstumsmessung);

} // namespace
