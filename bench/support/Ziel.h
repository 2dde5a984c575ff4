// The speed goal of a benchmark, beside the benchmark, in a form ./bench.sh reads: counters
// whose names begin with "ziel_". Every goal is an upper bound:
//   ziel_ms         the real time of one iteration, in milliseconds
//   ziel_<counter>  the benchmark's own counter <counter> (ziel_median_ms bounds median_ms)
//   ziel_linear     from the smallest to the largest argument of the benchmark the time of one
//                   iteration grows at most this many times as fast as the argument (1: linear),
//                   judged on the fastest repetition of each size (see Wachstumsmessung)
// A benchmark with arguments sets a size's goal only in the run of that size.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace ziel {

inline void ZeitMs(benchmark::State& state, double millisekunden) {
    state.counters["ziel_ms"] = millisekunden;
}

inline void Zähler(benchmark::State& state, const std::string& zähler, double höchstens) {
    state.counters["ziel_" + zähler] = höchstens;
}

inline void Linear(benchmark::State& state, double faktor) {
    state.counters["ziel_linear"] = faktor;
}

// Measures every size of a benchmark with a growth goal several times: growth is a quotient of
// two times, and one repetition that the machine slowed down would make it swing either way. The
// fastest repetition of each size is a floor that noise only ever raises. Registered with the
// benchmark:  BENCHMARK(f)->Arg(6000)->Arg(60000)->Apply(ziel::Wachstumsmessung);
inline void Wachstumsmessung(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(5);
}

} // namespace ziel
