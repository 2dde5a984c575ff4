#!/usr/bin/env bash
# Installs what is missing, builds Zarvento with its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
# Each stage prints how long the run has taken when it ends.
stufe() { echo "test.sh: $1 fertig nach $SECONDS s"; }
./tools/install-deps.sh
stufe "Pakete"
# Includes point one way, from the composition layer down to the platform layer.
./tools/check-layers.sh
stufe "Schichtenprüfung"
# Non-ASCII text is never held or compared as Latin-1 (the sources are UTF-8).
./tools/check-latin1.sh
stufe "Latin-1-Prüfung"
# ./run.sh leaves ZARVENTO_TESTS=OFF in the shared cache; the tests must be built here.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVENTO_TESTS=ON >/dev/null
cmake --build build
stufe "Bau"
# Every reader of outside text under the fuzzer for a bounded time (clang, its own build folder).
./tools/fuzz.sh
stufe "Fuzzing"
# Random sequences of user actions in the real window under the sanitizers, kept findings first.
./tools/sequenz.sh
stufe "Ablauftest"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C
# Print tests use a private CUPS server with a PDF queue; the machine's printers stay untouched.
# Here they must run: a server that does not start, or a missing soffice or pdftotext, fails.
export ZARVENTO_DRUCKTESTS_PFLICHT=1
. tools/cups-test-env.sh
cd build
# No tests found is a failure, not a silent pass.
ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@"
cd ..
stufe "ctest"
# A whole race day in the real window (Xvfb, accessibility tree), three times in a row; a race
# day that cannot run here is a failure.
tests/e2e/run.sh build 3
stufe "Renntag"
