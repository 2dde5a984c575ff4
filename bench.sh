#!/usr/bin/env bash
# Builds every benchmark of bench/ (RelWithDebInfo, in the main build folder), runs them all and
# prints one table: figure, goal, measured value and ratio (measured / goal; above 1 misses).
#
# Goals stand beside their benchmark, in its own code, as counters named "ziel_..." that the
# calls of bench/support/Ziel.h set; every goal is an upper bound:
#   ziel::ZeitMs(state, 200);                 one iteration (real time) at most 200 ms
#   ziel::Zähler(state, "median_ms", 10);     the benchmark's counter median_ms at most 10
#   ziel::Linear(state, 1.5);                 from its smallest to its largest argument the time
#                                             grows at most 1.5 times as fast as the argument,
#                                             on the fastest repetition of each size (register
#                                             it with ->Apply(ziel::Wachstumsmessung))
# A benchmark with arguments sets a size's goal only in the run of that size
# (if (state.range(0) == 60000) ziel::ZeitMs(state, 500);). A new bench/<name>_bench.cpp is
# built and run by this script without any edit here; figures without a goal are only listed
# in the JSON files.
#
#   ./bench.sh                     every benchmark
#   ./bench.sh grid_bench ...      only the programs named
# Exit status 1 when a goal is missed or a benchmark fails. Figures depend on the machine and
# on what else runs on it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVENTO_BENCH=ON >/dev/null

if [ $# -gt 0 ]; then
  programme=("$@")
else
  programme=()
  for datei in bench/*_bench.cpp; do
    programme+=("$(basename "$datei" .cpp)")
  done
fi
cmake --build build --target "${programme[@]}"

ergebnisse=$PWD/build/bench-ergebnisse
rm -rf "$ergebnisse"
mkdir -p "$ergebnisse"
export QT_QPA_PLATFORM=offscreen LC_ALL=C
# The printing benchmarks print into the private CUPS server of the tests, never a real printer.
. tools/cups-test-env.sh
fehlgeschlagen=0
for programm in "${programme[@]}"; do
  echo "Messe $programm ..."
  if ! "build/bench/$programm" --benchmark_out="$ergebnisse/$programm.json" --benchmark_out_format=json \
      >"$ergebnisse/$programm.log" 2>&1; then
    echo "  $programm ist fehlgeschlagen:" >&2
    tail -20 "$ergebnisse/$programm.log" >&2
    fehlgeschlagen=1
  fi
done

python3 - "$ergebnisse" "$fehlgeschlagen" <<'EOF'
import json, pathlib, statistics, sys

ordner, fehlgeschlagen = pathlib.Path(sys.argv[1]), sys.argv[2] == "1"
IN_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def zahl(wert):
    return f"{wert:.3g}" if abs(wert) < 10 else f"{wert:.0f}"

zeilen, verfehlt = [], False
for datei in sorted(ordner.glob("*.json")):
    programm = datei.stem.removesuffix("_bench")
    läufe = {}
    for b in json.loads(datei.read_text()).get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        läufe.setdefault(b["run_name"] if "run_name" in b else b["name"], []).append(b)
    familien = {}
    for name, wiederholungen in läufe.items():
        b = wiederholungen[0]
        # Settings of the run ("iterations:5", "min_warmup_time:0.300") are no part of the figure.
        figur = f"{programm}: " + "/".join(t for t in name.split("/") if ":" not in t)
        if b.get("error_occurred"):
            zeilen.append((figur, "", "FEHLER: " + b.get("error_message", ""), ""))
            verfehlt = True
            continue
        ms = statistics.median(w["real_time"] * IN_MS[w["time_unit"]] for w in wiederholungen)
        teile = name.split("/")
        argument = next((int(t) for t in teile[1:] if t.isdigit()), None)
        for schlüssel, grenze in b.items():
            if not schlüssel.startswith("ziel_"):
                continue
            größe = schlüssel[len("ziel_"):]
            if größe == "linear":
                # Growth on the fastest repetition of each size: noise only slows a run down.
                schnellste = min(w["real_time"] * IN_MS[w["time_unit"]] for w in wiederholungen)
                familien.setdefault(teile[0], (grenze, []))[1].append((argument, schnellste, len(wiederholungen)))
                continue
            if größe == "ms":
                gemessen, text, einheit = ms, "", " ms"
            else:
                werte = [w[größe] for w in wiederholungen if größe in w]
                if not werte:
                    zeilen.append((f"{figur} {größe}", f"<= {zahl(grenze)}", "kein Messwert", ""))
                    verfehlt = True
                    continue
                gemessen, text, einheit = statistics.median(werte), f" {größe}", ""
            verhältnis = gemessen / grenze
            verfehlt |= verhältnis > 1
            zeilen.append((figur + text, f"<= {zahl(grenze)}{einheit}", f"{zahl(gemessen)}{einheit}",
                           f"{verhältnis:.2f}" + ("  VERFEHLT" if verhältnis > 1 else "")))
    for familie, (grenze, punkte) in familien.items():
        punkte = sorted(p for p in punkte if p[0])
        if len(punkte) < 2:
            # A growth goal needs two measured sizes; with fewer it would pass unchecked.
            zeilen.append((f"{programm}: {familie}, Zeit je Größe", f"<= {zahl(grenze)}x linear",
                           "weniger als zwei Größen", ""))
            verfehlt = True
            continue
        (n1, t1, r1), (n2, t2, r2) = punkte[0], punkte[-1]
        wachstum = (t2 / t1) / (n2 / n1)
        verfehlt |= wachstum > grenze
        zeilen.append((f"{programm}: {familie} {n1}->{n2}, Zeit je Größe (schnellste von {min(r1, r2)})",
                       f"<= {zahl(grenze)}x linear",
                       f"{wachstum:.2f}x", f"{wachstum / grenze:.2f}" + ("  VERFEHLT" if wachstum > grenze else "")))

kopf = ("Messgröße", "Ziel", "gemessen", "Verhältnis")
breiten = [max(len(z[i]) for z in zeilen + [kopf]) for i in range(4)]
for z in [kopf, tuple("-" * b for b in breiten)] + zeilen:
    print("  ".join(z[i].ljust(breiten[i]) if i in (0, 1) else z[i].rjust(breiten[i]) if i == 2 else z[i]
                    for i in range(4)).rstrip())
print(f"\nAlle Messwerte: {ordner}/*.json")
sys.exit(1 if verfehlt or fehlgeschlagen else 0)
EOF
