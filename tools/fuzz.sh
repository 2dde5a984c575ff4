#!/usr/bin/env bash
# Builds the fuzz targets of every reader of outside text (tests/fuzz, clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/, replays the inputs of
# earlier findings (tests/fuzz/regressions/<target>/) and runs each target on its seed corpus
# (tests/fuzz/corpus/<target>/) for a bounded time, with the words of tests/fuzz/dict/<target>.dict
# where it exists; <target> is the program's name without "fuzz_". Prints the executions per
# target; fails on any finding, whose input is left in build-fuzz/befunde/<program>/ and is
# replayed alone to tell whether it fails alone ("scheitert auch allein") or only after the
# inputs before it ("scheitert allein nicht": a fault of the harness, not of the reader).
#
#   tools/fuzz.sh                  every target, 20 s each
#   tools/fuzz.sh fuzz_zeitdatei   only the targets named
#   FUZZ_SEKUNDEN=60 tools/fuzz.sh longer runs; 0 replays the findings only
#   FUZZ_JOBS=4 tools/fuzz.sh      compile and fuzz with 4 processes (default: every core)
#
# A finding is fixed in the reader, gets a unit test in tests/<folder>, and its input goes into
# tests/fuzz/regressions/<target>/ so that every later run replays it. FUZZ_BEHALTEN=1 keeps
# the logs and the corpora grown (printed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
quelle=$PWD
sekunden=${FUZZ_SEKUNDEN:-20}
parallel=${FUZZ_JOBS:-$(nproc)}
build=$quelle/build-fuzz

. tools/sanitizer-build.sh
mkdir -p "$build"
sanitizer_build "$build" fuzz_alle "$parallel" "$build/bau.log" || exit 1

if [ $# -gt 0 ]; then
  ziele=("$@")
else
  ziele=()
  for datei in tests/fuzz/fuzz_*.cpp; do
    ziele+=("$(basename "$datei" .cpp)")
  done
fi

# Each input is a file the target writes anew: in memory where the machine offers it.
arbeit=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/zarvento-fuzz.XXXXXX")
trap '[ -n "${FUZZ_BEHALTEN:-}" ] || rm -rf "$arbeit"' EXIT
befunde=$build/befunde
export QT_QPA_PLATFORM=offscreen LC_ALL=C TMPDIR=$arbeit
export UBSAN_OPTIONS=print_stacktrace=1

# One target: the replay of its findings, then its bounded run. Writes its log and a summary
# line "<target> <executions> <seconds> <result>" into the work folder.
lauf() {
  local ziel=$1 programm=$build/tests/fuzz/$1 kurz=${1#fuzz_}
  local log=$arbeit/$ziel.log korpus=$arbeit/korpus-$ziel ausfuehrungen=0 dauer=0 ergebnis=ok
  mkdir -p "$korpus" "$befunde/$ziel"
  # Leaks are checked once, when the run ends, not after every input: Qt's caches grow with the
  # first inputs of a target that drives the window, and each such growth made the fuzzer stop
  # for a whole leak check, which cost two thirds of the executions.
  local optionen=(-rss_limit_mb=2048 -timeout=10 -detect_leaks=0 -artifact_prefix="$befunde/$ziel/")
  # Words of the target's input format, where a dictionary gives them (tests/fuzz/dict/<target>.dict).
  [ -f "tests/fuzz/dict/$kurz.dict" ] && optionen+=(-dict="tests/fuzz/dict/$kurz.dict")
  local faelle=()
  [ -d "tests/fuzz/regressions/$kurz" ] && faelle=(tests/fuzz/regressions/"$kurz"/*)
  if [ ${#faelle[@]} -gt 0 ] && [ -e "${faelle[0]}" ]; then
    # Each input of an earlier finding once, as a file of its own.
    if ! "$programm" "${optionen[@]}" "${faelle[@]}" >"$log" 2>&1; then
      echo "$ziel 0 0 Wiederholung-fehlgeschlagen" >"$arbeit/$ziel.ergebnis"
      return
    fi
  fi
  if [ "$sekunden" -gt 0 ]; then
    # New inputs go to a scratch corpus; the seed corpus in the sources stays as written.
    if ! "$programm" "${optionen[@]}" -max_total_time="$sekunden" -print_final_stats=1 \
        "$korpus" "tests/fuzz/corpus/$kurz" >>"$log" 2>&1; then
      ergebnis=BEFUND
    fi
    # A leak found by the check at the end has no input of its own (libFuzzer keeps an empty
    # file): every input of the run is then replayed with the leak check after each, which keeps
    # the leaking input as leak-<hash>, and the empty file goes.
    if [ "$ergebnis" = BEFUND ] && grep -q 'LeakSanitizer' "$log"; then
      find "$befunde/$ziel" -maxdepth 1 -type f -empty -delete
      echo "---- Suche nach der Eingabe des Lecks ----" >>"$log"
      "$programm" "${optionen[@]/-detect_leaks=0/-detect_leaks=1}" -runs=0 "$korpus" "tests/fuzz/corpus/$kurz" >>"$log" 2>&1 || true
    fi
    # The finding's input once more, alone in a fresh process with the same options: an input
    # that fails only after others found a fault of the harness (a state an earlier input
    # left), not of the reader. The run counts as failed either way.
    if [ "$ergebnis" = BEFUND ]; then
      local eingabe
      eingabe=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
      if [ -n "$eingabe" ] && [ -f "$eingabe" ]; then
        echo "---- Die Eingabe allein: $eingabe ----" >>"$log"
        local allein=("${optionen[@]}")
        # A leak's input is replayed with the leak check it was found by.
        case $(basename "$eingabe") in leak-*) allein=("${optionen[@]/-detect_leaks=0/-detect_leaks=1}") ;; esac
        if "$programm" "${allein[@]}" "$eingabe" >>"$log" 2>&1; then
          ergebnis=BEFUND-allein-nicht
          echo "Wiederholung: scheitert allein nicht: Fehler des Prüfrahmens (Zustand früherer Eingaben)" >>"$log"
        else
          ergebnis=BEFUND-auch-allein
          echo "Wiederholung: scheitert auch allein" >>"$log"
        fi
      fi
    fi
    ausfuehrungen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    dauer=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  fi
  echo "$ziel ${ausfuehrungen:-0} ${dauer:-0} $ergebnis" >"$arbeit/$ziel.ergebnis"
}

echo "Fuzzing: ${#ziele[@]} Ziele, je ${sekunden} s, ${parallel} gleichzeitig"
for ziel in "${ziele[@]}"; do
  [ -x "$build/tests/fuzz/$ziel" ] || { echo "Unbekanntes Fuzz-Ziel: $ziel" >&2; exit 2; }
  [ -d "tests/fuzz/corpus/${ziel#fuzz_}" ] || { echo "Kein Saatkorpus für $ziel" >&2; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  lauf "$ziel" &
done
wait

fehler=0
printf '%-22s %14s %9s  %s\n' "Ziel" "Ausführungen" "Sekunden" "Ergebnis"
for ziel in "${ziele[@]}"; do
  read -r name ausfuehrungen dauer ergebnis <"$arbeit/$ziel.ergebnis"
  printf '%-22s %14s %9s  %s\n' "$name" "$ausfuehrungen" "$dauer" "$ergebnis"
  if [ "$ergebnis" != ok ]; then
    fehler=1
    echo "---- $ziel ----"
    grep -E 'ERROR|SUMMARY|Zusage verletzt|runtime error|Test unit written|Qt fatal' "$arbeit/$ziel.log" | head -20 || true
    grep -E '^Wiederholung: ' "$arbeit/$ziel.log" || true
  fi
done
[ -n "${FUZZ_BEHALTEN:-}" ] && echo "Protokolle und Korpora: $arbeit"
if [ "$fehler" -ne 0 ]; then
  echo "Fuzzing hat Befunde; die Eingaben liegen in $befunde/." >&2
  exit 1
fi
