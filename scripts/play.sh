#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise
# the demo runs headless and the folder of its screenshots is printed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target felquist

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/felquist "$@"
fi

echo "play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running the demo headless instead"
exec build/app/felquist --demo "$@"
