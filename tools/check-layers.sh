#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The layers, bottom up:
#   platform < frame < record < race < database < output < timing < app
# src/clock (the race clock `zeit`) stands apart and may include only itself and platform.
# Every include form counts: "x/y.h", "../x/y.h" and <x/y.h>; a path is taken relative to the
# including file first, as the compiler does, then relative to src/. One process reads every file.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'EOF'
import os
import re
import sys

RANK = {"platform": 0, "frame": 1, "record": 2, "race": 3, "database": 4, "output": 5, "timing": 6, "app": 7}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "src")


def folder_of(path):
    """The first folder below src/ of an absolute path, or None outside src/."""
    relative = os.path.relpath(path, src)
    if relative.startswith(".."):
        return None
    parts = relative.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def target_of(file_dir, bracket, name):
    candidates = [] if bracket == "<" else [os.path.normpath(os.path.join(file_dir, name))]
    candidates.append(os.path.normpath(os.path.join(src, name)))
    for candidate in candidates:
        if os.path.exists(candidate):
            return folder_of(candidate)
    # A header not (yet) there: the folder it names, when it is one of ours.
    first = os.path.normpath(name).split(os.sep)[0]
    if first == "..":
        return folder_of(candidates[0])
    return first if first in RANK or first == "clock" else None


def allowed(folder, target):
    if folder == "clock":
        return target in ("clock", "platform")
    if target == "clock":
        return False
    if folder not in RANK or target not in RANK:
        return True
    return RANK[target] <= RANK[folder]


status = 0
for root, _, files in os.walk(src):
    for file in sorted(files):
        path = os.path.join(root, file)
        folder = folder_of(path)
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError as error:
            print(f"Nicht lesbar: {path}: {error}")
            status = 1
            continue
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = target_of(root, match.group(1), match.group(2))
            if target is not None and not allowed(folder, target):
                shown = os.path.relpath(path, os.path.dirname(src))
                print(f"Schichtverstoß: {shown}:{number}:{line.rstrip()}")
                status = 1
sys.exit(status)
EOF
