#!/usr/bin/env bash
# The race day in the real Zarvento window, several times in a row (three unless told):
#   tests/e2e/run.sh [--ueberspringen-erlaubt] BUILD_DIR [RUNS]
# Each run starts from an empty program folder under its own X display and session bus. Fails on
# the first failing run. Times are printed, not judged: a loaded machine is slower, speed is for
# the benchmarks in bench/, and each step of a run has its own hang guard. When no X server,
# session bus or accessibility bus can start here, the run fails with the reason; only
# with --ueberspringen-erlaubt (by hand, on a machine without them) it ends with status 77
# instead. ./test.sh never passes it: there a race day that did not run is a failure.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
skip_allowed=0
if [ "${1:-}" = --ueberspringen-erlaubt ]; then
  skip_allowed=1
  shift
fi
build="$(cd "${1:?Aufruf: tests/e2e/run.sh [--ueberspringen-erlaubt] BUILD_DIR [RUNS]}" && pwd)"
runs="${2:-3}"

# Printing goes to the private CUPS server's PDF queues; test.sh has started it already.
if [ -z "${ZARVENTO_PDF_OUT:-}" ] && [ -f "$here/../../tools/cups-test-env.sh" ]; then
  . "$here/../../tools/cups-test-env.sh"
fi

start=$(date +%s)
for i in $(seq 1 "$runs"); do
  t0=$(date +%s)
  /usr/bin/python3 "$here/run_e2e.py" "$build" "lauf$i"
  rc=$?
  t1=$(date +%s)
  if [ "$rc" -eq 77 ]; then
    if [ "$skip_allowed" -eq 1 ]; then
      echo "e2e: WARNUNG: der Renntag im echten Fenster wurde NICHT geprüft (siehe oben)" >&2
      exit 77
    fi
    echo "e2e: FEHLER: der Renntag im echten Fenster konnte hier nicht laufen (siehe oben)" >&2
    exit 1
  fi
  if [ "$rc" -ne 0 ]; then
    echo "e2e: Durchgang $i von $runs gescheitert nach $((t1 - t0)) s; Protokoll, Baum und Bildschirmfoto in $build/e2e/lauf$i" >&2
    exit 1
  fi
  echo "e2e: Durchgang $i von $runs bestanden in $((t1 - t0)) s"
done
echo "e2e: $runs Durchgänge bestanden in $(( $(date +%s) - start )) s"
