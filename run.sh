#!/usr/bin/env bash
# Installs what is missing, builds Zarvento and starts it (or the race clock: ./run.sh zeit).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVENTO_TESTS=OFF -DZARVENTO_BENCH=OFF >/dev/null
# "./run.sh zeit ..." builds and starts the race clock instead.
if [ "${1:-}" = "zeit" ]; then
  shift
  cmake --build build --target zeit
  exec ./build/zeit "$@"
fi
cmake --build build --target Zarvento zarvento_resources
exec ./build/Zarvento "$@"
