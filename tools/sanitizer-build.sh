# shellcheck shell=bash
# Sourced by tools/fuzz.sh and tools/sequenz.sh: builds one target in the sanitizer
# configuration both share (clang, AddressSanitizer and UndefinedBehaviorSanitizer, libFuzzer
# instrumentation, folder build-fuzz/). -O1 with line tables: quick to compile, fast enough to
# fuzz, and findings name their lines.
#
#   sanitizer_build BUILD_FOLDER TARGET JOBS LOG
# Prints the build log and returns 1 when the build fails.
sanitizer_build() {
  local build=$1 ziel=$2 jobs=$3 log=$4
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DZARVENTO_FUZZ=ON -DZARVENTO_TESTS=OFF -DZARVENTO_BENCH=OFF >/dev/null
  if ! cmake --build "$build" --target "$ziel" -j "$jobs" >"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
}
