#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise
# the demo runs headless and the folder of its screenshots is printed. Arguments
# go to the program (see build/app/felquist --help).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target felquist

# With no display to show a window on, the program says so and runs the demo.
exec build/app/felquist "$@"
