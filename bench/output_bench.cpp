// Output speed goals:
// - a results list of 60,000 rows written (not printed) in at most 1 s;
// - 100 certificates of selected rows printed to PDFs in the test queue in at most 30 s wall
//   (one LibreOffice start serves the whole run);
// - a finish-line certificate from Enter to its job in the printer's queue in at most 3 s
//   (LibreOffice kept warm).
// The two print benchmarks need the private CUPS server: run them as
//   bash -c '. tools/cups-test-env.sh; build/bench/output_bench'
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "output/ErgebnislisteBefehle.h"
#include "output/UrkundeBefehle.h"
#include "output/UrkundeSofort.h"
#include "platform/DocumentPrinter.h"
#include "platform/ProgramFolders.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>
#include "support/Pruefung.h"
#include "support/Ziel.h"
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

class OhneDesktop : public Shell {
public:
    void openDocument(const QString&) override {}
    QString findProgram(const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&, qint64*) override { return true; }
};

QString vorlage(const char* name) {
    return QStringLiteral(ZARVENTO_SOURCE_DIR "/resources/druckvorlage/") + QString::fromUtf8(name);
}

void fenster(FormZarvento& f, int zeilen) {
    Grid1SpaltenAnlegen(f);
    DataGrid& g = *f.Grid1;
    g.LockUpdate(true);
    for (int i = 1; i <= zeilen; ++i) {
        const int r = g.AddRow();
        g.setCell(r, Sp::checkdruck, QStringLiteral("Falsch"));
        g.setCell(r, Sp::platz, QString::number(i % 40 + 1));
        g.setCell(r, Sp::startnummer, QString::number(i));
        g.setCell(r, Sp::strecke, i % 2 ? QStringLiteral("10/m") : QStringLiteral("5/w"));
        g.setCell(r, Sp::namevorname, QStringLiteral("Müller%1, Jürgen").arg(i));
        g.setCell(r, Sp::jahr, QStringLiteral("1980"));
        g.setCell(r, Sp::vereinort, QStringLiteral("LG Süd {Team}"));
        g.setCell(r, Sp::zeit, QStringLiteral("0:45:%1,3").arg(i % 60, 2, 10, QLatin1Char('0')));
        g.setCell(r, Sp::ak, QStringLiteral("M40"));
        g.setCell(r, Sp::platzmw, QString::number(i));
        g.setCell(r, Sp::platztotal, QString::number(i));
        g.setCell(r, Sp::gedruckt, QStringLiteral("Falsch"));
        if (i % 40 == 0)
            g.setBackColor(r, FarbeHervorgehoben);
    }
    g.LockUpdate(false);
    G().Arbeitsordner = ProgramFolders::Arbeitsordner();
    G().Laufdateiname = QStringLiteral("Bench");
    f.txtVorlageErgebnisliste->setText(vorlage("VorlageErgebnisliste.rtf"));
    f.txtVorlageUrkunde->setText(vorlage("VorlageUrkunde.rtf"));
    f.txtNameLauf->setText(QStringLiteral("Benchmarklauf"));
}

bool druckumgebung(benchmark::State& state) {
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty()) {
        state.SkipWithError("kein privater CUPS-Server: bash -c '. tools/cups-test-env.sh; build/bench/output_bench'");
        return false;
    }
    return true;
}

QStringList pdfDateien() {
    return QDir(qEnvironmentVariable("ZARVENTO_PDF_OUT")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// Pages of the PDFs the queue wrote that are not among the earlier ones.
int neueSeiten(const QStringList& vorher) {
    int seiten = 0;
    for (const QString& datei : pdfDateien()) {
        if (vorher.contains(datei))
            continue;
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {QDir(qEnvironmentVariable("ZARVENTO_PDF_OUT")).filePath(datei)});
        p.waitForFinished(30000);
        for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (zeile.startsWith(QLatin1String("Pages:")))
                seiten += zeile.mid(6).trimmed().toInt();
    }
    return seiten;
}

// The text of every PDF the queue wrote that is not among the earlier ones, one text per page
// (pdftotext separates pages by a form feed).
QStringList neueSeitentexte(const QStringList& vorher) {
    QStringList seiten;
    for (const QString& datei : pdfDateien()) {
        if (vorher.contains(datei))
            continue;
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QDir(qEnvironmentVariable("ZARVENTO_PDF_OUT")).filePath(datei),
                                              QStringLiteral("-")});
        p.waitForFinished(30000);
        QStringList texte = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!texte.isEmpty() && texte.last().trimmed().isEmpty())
            texte.removeLast();
        seiten += texte;
    }
    return seiten;
}

// How many of the pages name the runner "Müller<i>, Jürgen" (a certificate says "Jürgen
// Müller<i>"; the name must end after its number, so Müller1 is not found in Müller10).
int seitenMit(const QStringList& seiten, int i) {
    const QRegularExpression name(QStringLiteral("Müller%1\\b").arg(i));
    int n = 0;
    for (const QString& s : seiten)
        if (s.contains(name))
            ++n;
    return n;
}

void BM_Ergebnisliste60000Zeilen(benchmark::State& state) {
    OhneDesktop shell;
    Shell* vorher = Shell::install(&shell);
    FormZarvento f;
    fenster(f, 60000);
    f.OptErgebnisliste[3]->setChecked(true);
    ScopedScriptedDialogs dialoge;
    QFile::remove(ErgebnislistePfad());
    for (auto _ : state)
        benchmark::DoNotOptimize(cmdErzeugenErgebnisliste_Click(f));
    state.counters["MB"] = double(QFile(ErgebnislistePfad()).size()) / 1e6;
    QFile liste(ErgebnislistePfad());
    const bool offen = liste.open(QIODevice::ReadOnly);
    const QByteArray inhalt = offen ? liste.readAll() : QByteArray();
    // The list is RTF, its umlauts escaped: the runner's number is enough to find the row.
    prüfung::Geschehen(state, inhalt.contains("Benchmarklauf") && inhalt.contains("60000"),
                       QStringLiteral("die Ergebnisliste ") + ErgebnislistePfad() + QStringLiteral(" mit Lauf und letztem Läufer"));
    prüfung::OhneUnerwartetenDialog(state, *dialoge);
    ziel::ZeitMs(state, 1000);
    Shell::install(vorher);
}
BENCHMARK(BM_Ergebnisliste60000Zeilen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_100UrkundenAlsPdf(benchmark::State& state) {
    if (!druckumgebung(state))
        return;
    ScopedScriptedDialogs dialoge;
    FormZarvento f;
    fenster(f, 100);
    DocumentPrinter queue;
    DocumentPrinter* vorher = DocumentPrinter::install(&queue);
    G().DruckerZwei = QStringLiteral("ZarventoPDF2");
    f.OptUrkunde[1]->setChecked(true);
    std::vector<int> alle;
    for (int r = 1; r <= 100; ++r)
        alle.push_back(r);
    for (auto _ : state) {
        const QStringList vorherPdf = pdfDateien();
        f.Grid1->setSelection(alle);
        dialoge->expectMsgBox(6);  // Yes
        G().Urkundenmodus = false;
        QElapsedTimer uhr;
        uhr.start();
        UrkundenDrucken(f);
        queue.waitForIdle(600000);
        // Converted and accepted by the printer's queue; the rest is the queue's own work.
        state.counters["bis_lp_s"] = uhr.elapsed() / 1000.0;
        int seiten = 0;
        while ((seiten = neueSeiten(vorherPdf)) < 100 && uhr.elapsed() < 600000)
            QThread::msleep(200);
        state.SetIterationTime(uhr.elapsed() / 1000.0);
        state.counters["seiten"] = seiten;
        // 100 documents: one page for each of the 100 runners, none twice, nothing else (the
        // time is the one set above).
        const QStringList texte = neueSeitentexte(vorherPdf);
        QStringList falsch;
        for (int i = 1; i <= 100; ++i)
            if (seitenMit(texte, i) != 1)
                falsch << QStringLiteral("Müller%1: %2").arg(i).arg(seitenMit(texte, i));
        prüfung::Geschehen(state, texte.size() == 100 && falsch.isEmpty(),
                           QStringLiteral("100 Urkunden, je eine für jeden der 100 Läufer (%1 Seiten; %2)")
                               .arg(texte.size()).arg(falsch.mid(0, 5).join(QStringLiteral(", "))));
    }
    prüfung::OhneUnerwartetenDialog(state, *dialoge);
    ziel::ZeitMs(state, 30000);
    DocumentPrinter::install(vorher);
}
BENCHMARK(BM_100UrkundenAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_ZieleinlaufUrkundeBisInDieWarteschlange(benchmark::State& state) {
    if (!druckumgebung(state))
        return;
    ScopedScriptedDialogs dialoge;
    FormZarvento f;
    fenster(f, 10);
    const QStringList vorherPdf = pdfDateien();
    const QString ordner = ProgramFolders::programFolder() + QStringLiteral("/druckvorlage");
    QDir().mkpath(ordner);
    QFile::copy(vorlage("VorlageUrkunde.rtf"), ordner + QStringLiteral("/VorlageUrkunde.rtf"));
    DocumentPrinter queue;
    DocumentPrinter* vorher = DocumentPrinter::install(&queue);
    queue.setKeepWarm(true);
    G().DruckerEins = QStringLiteral("ZarventoPDF1");
    G().DruckerZwei = QStringLiteral("ZarventoPDF2");
    // Ticking "Zeitnahme in Urkunde drucken" starts LibreOffice; the first arrival comes later.
    queue.warmUp();
    // Each arrival's own time, two-digit seconds and minutes rising, so that no two certificates
    // carry the same time however many iterations run.
    const auto zeitVon = [](int e) {
        return QStringLiteral("0:%1:%2,0").arg(10 + e / 60, 2, 10, QLatin1Char('0')).arg(e % 60, 2, 10, QLatin1Char('0'));
    };
    UrkundeSofortDrucken(f, QStringLiteral("1"), zeitVon(1), QStringLiteral("1"));
    queue.waitForIdle(600000);
    int einlauf = 1;
    for (auto _ : state) {
        ++einlauf;
        QElapsedTimer uhr;
        uhr.start();
        UrkundeSofortDrucken(f, QString::number(einlauf), zeitVon(einlauf),
                             QString::number(einlauf));
        queue.waitForIdle(600000);
        state.SetIterationTime(uhr.elapsed() / 1000.0);
    }
    // Every certificate timed reached a printer (arrivals alternate between the two): one page
    // for the first arrival and one for each timed one, each with its arrival's time (the
    // finish-line certificate carries the time only).
    const int erwartet = int(state.iterations()) + 1;
    QStringList texte;
    QElapsedTimer warten;
    warten.start();
    while ((texte = neueSeitentexte(vorherPdf)).size() < erwartet && warten.elapsed() < 120000)
        QThread::msleep(250);
    QStringList falsch;
    for (int e = 1; e <= erwartet; ++e) {
        const QString zeit = zeitVon(e);
        if (std::count_if(texte.begin(), texte.end(), [&](const QString& t) { return t.contains(zeit); }) != 1)
            falsch << zeit;
    }
    prüfung::Geschehen(state, texte.size() == erwartet && falsch.isEmpty(),
                       QStringLiteral("%1 Urkunden in den Druckern, je eine mit der Zeit ihres Einlaufs (%2 Seiten; "
                                      "nicht genau einmal: %3)")
                           .arg(erwartet).arg(texte.size()).arg(falsch.join(QStringLiteral(", "))));
    prüfung::OhneUnerwartetenDialog(state, *dialoge);
    queue.coolDown();
    DocumentPrinter::install(vorher);
    ziel::ZeitMs(state, 3000);
}
BENCHMARK(BM_ZieleinlaufUrkundeBisInDieWarteschlange)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
