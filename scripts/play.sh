#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise
# the demo runs headless and the folder of its screenshots is printed. Arguments
# go to the program (see build/app/felquist --help).
#
# FELQUIST_JOBS sets how many compile jobs the build runs at once (default: every core).
# The build's output goes to build/play-build.log; the terminal shows one progress line.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/jobs.sh

bash scripts/setup.sh
mkdir -p build
log="$root/build/play-build.log"
: >"$log"

# One line on the terminal, rewritten as the build goes; the whole output in the log.
progress() {
  local line percent=0
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then percent=${BASH_REMATCH[1]}; fi
    if [ -t 1 ]; then printf '\rbuilding the game: %3d%%' "$percent"; fi
  done
}

echo "building the game (${FELQUIST_JOBS} jobs; the output goes to $log)"
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build -j"$FELQUIST_JOBS" --target felquist; } 2>&1 | progress; then
  [ -t 1 ] && echo
  echo "the build failed; what it said is in $log:" >&2
  grep -E "error|Error" "$log" | head -20 >&2 || tail -20 "$log" >&2
  exit 1
fi
[ -t 1 ] && printf '\rbuilding the game: done\n'

# With no display to show a window on, the program says so and runs the demo.
exec build/app/felquist "$@"
