// Start-up time of the main program: building the window, connecting the handlers, the
// start-up sequence and the first showing, with an empty program folder (the first start).
// Goal: at most 300 ms until the window is shown.
//
//   QT_QPA_PLATFORM=offscreen ./startup_bench
#include "frame/FormZarvento.h"
#include "app/Startup.h"
#include "app/Verdrahtung.h"
#include "platform/Shell.h"
#include "support/Ziel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The first start of a process pays for loading plugins and fonts once; it is measured alone.
void ersterStart(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir home;
        qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
        FormZarvento form;
        HandlerVerbinden(form);
        Form_Load(form);
        form.show();
        QCoreApplication::processEvents();
        form.TimerPrüfeSnLauf->stop();
        form.hide();
    }
    // The start a user waits for: the program's first window of the process.
    ziel::ZeitMs(state, 300);
}
BENCHMARK(ersterStart)->Unit(benchmark::kMillisecond)->Iterations(1);


void starten(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
        state.ResumeTiming();

        auto form = std::make_unique<FormZarvento>();
        HandlerVerbinden(*form);
        Form_Load(*form);
        form->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form->isVisible());

        state.PauseTiming();
        form->TimerPrüfeSnLauf->stop();
        form->hide();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void startUndAnzeigen(benchmark::State& state) {
    starten(state);
    ziel::ZeitMs(state, 300);
}
BENCHMARK(startUndAnzeigen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same without asking the desktop for the text editor (the settings reader looks it up on
// every read), to tell the window's own time from the desktop's answer.
class OhneProgrammsuche : public Shell {
public:
    QString findProgram(const QString&) override { return {}; }
};

void startOhneProgrammsuche(benchmark::State& state) {
    OhneProgrammsuche shell;
    Shell* vorher = Shell::install(&shell);
    starten(state);
    Shell::install(vorher);
}
BENCHMARK(startOhneProgrammsuche)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
