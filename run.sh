#!/usr/bin/env bash
# Installs what is missing, builds Zarvento and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVENTO_TESTS=OFF -DZARVENTO_BENCH=OFF >/dev/null
cmake --build build --target Zarvento zarvento_resources
exec ./build/Zarvento "$@"
