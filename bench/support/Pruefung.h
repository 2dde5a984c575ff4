// What a benchmark timed must have happened: a call that failed, or a dialog nobody expected,
// makes the benchmark fail (./bench.sh lists it as FEHLER) instead of giving a fast figure.
#pragma once

#include "platform/ScriptedDialogs.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <string>

namespace prüfung {

// Fails the benchmark with what did not happen; true when it did.
inline bool Geschehen(benchmark::State& state, bool geschehen, const QString& was) {
    if (!geschehen && !state.error_occurred()) {
        const std::string text = ("nicht geschehen: " + was).toStdString();
        state.SkipWithError(text.c_str());
    }
    return geschehen;
}

// Fails the benchmark when a dialog came that was not expected, or an expected one never came.
inline void OhneUnerwartetenDialog(benchmark::State& state, const ScriptedDialogs& dialoge) {
    if (!dialoge.failures().isEmpty())
        Geschehen(state, false, "kein unerwarteter Dialog (" + dialoge.failures().first() + ")");
    else
        Geschehen(state, dialoge.pending() == 0, QStringLiteral("jeder erwartete Dialog kam"));
}

} // namespace prüfung
