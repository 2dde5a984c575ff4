#!/usr/bin/env bash
# The sequence tester (tests/sequence) under AddressSanitizer and UndefinedBehaviorSanitizer:
# builds it in the sanitizer configuration of the fuzz targets (clang, build-fuzz/), replays the
# kept findings (tests/sequence/regressions/), then runs random sequences of user actions in
# the real window for a bounded time and checks the invariants after every action.
#
#   tools/sequenz.sh                        the findings, then 40 s of sequences from seed 1
#   SEQUENZ_SEKUNDEN=3600 tools/sequenz.sh  longer; 0 replays the findings only
#   SEQUENZ_SEED=5000 tools/sequenz.sh      other sequences (each seed is one sequence)
#
# A sequence that breaks an invariant is shrunk and written to build-fuzz/sequenz-befunde/;
# once the fault is mended, its file goes into tests/sequence/regressions/ so that every later
# run replays it first. `build-fuzz/tests/sequence/zarvento_sequenz --wiederholen DATEI -v`
# shows each action, dialog and broken invariant of one file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-fuzz
# 40 s of random sequences: with the replay of the kept findings about a minute and a quarter.
sekunden=${SEQUENZ_SEKUNDEN:-40}

# The same configuration as tools/fuzz.sh, so that both share one build.
. tools/sanitizer-build.sh
mkdir -p "$build"
sanitizer_build "$build" zarvento_sequenz "${SEQUENZ_JOBS:-$(nproc)}" "$build/sequenz-bau.log" || exit 1

export QT_QPA_PLATFORM=offscreen LC_ALL=C
export UBSAN_OPTIONS=print_stacktrace=1
programm=$build/tests/sequence/zarvento_sequenz
fehler=0
echo "Ablauftest: gespeicherte Befunde"
"$programm" --wiederholen || fehler=1
if [ "$sekunden" -gt 0 ]; then
  echo "Ablauftest: ${sekunden} s zufällige Abläufe ab Seed ${SEQUENZ_SEED:-1}"
  "$programm" --zufall --sekunden "$sekunden" --seed "${SEQUENZ_SEED:-1}" \
    --befunde "$build/sequenz-befunde" || fehler=1
fi
exit "$fehler"
