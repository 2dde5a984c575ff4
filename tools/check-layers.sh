#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The layers, bottom up:
#   platform < frame < record < race < database < output < timing < app
# src/clock (the race clock `zeit`) stands apart and may include only itself and platform.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([platform]=0 [frame]=1 [record]=2 [race]=3 [database]=4 [output]=5 [timing]=6 [app]=7)
status=0
while IFS= read -r line; do
  file=${line%%:*}
  folder=${file#src/}; folder=${folder%%/*}
  target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
  if [ "$folder" = clock ]; then
    if [ "$target" != clock ] && [ "$target" != platform ]; then
      echo "Schichtverstoß: $line"; status=1
    fi
    continue
  fi
  if [ "$target" = clock ]; then
    echo "Schichtverstoß: $line"; status=1; continue
  fi
  [ -n "${rank[$folder]:-}" ] && [ -n "${rank[$target]:-}" ] || continue
  if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
    echo "Schichtverstoß: $line"; status=1
  fi
done < <(grep -rnE '^\s*#\s*include\s+"[^/"]+/' src || true)
exit $status
