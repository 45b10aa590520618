#!/usr/bin/env bash
# The long monkey: a million random events (or EVENTS) over the whole game in the
# sanitizer build, as runs of 20,000 events with one seed each, side by side.
#
#   bash scripts/soak.sh [EVENTS] [FIRST_SEED]      (JOBS=N: runs side by side, default all cores)
#
# Prints each run's line and the totals: events, frames, launches, stuck checks and
# faults. A fault leaves its reproducing script in build-sanitize/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-1000000}
first=${2:-1000}
chunk=20000
jobs=${JOBS:-$(nproc)}

if [ ! -x build-sanitize/app/felquist ]; then
  assets=()
  if [ -d build/assets ]; then assets=(-DFELQUIST_PREBUILT_ASSETS="$PWD/build/assets"); fi
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DFELQUIST_SANITIZE=ON -DFELQUIST_BENCH=OFF "${assets[@]}"
fi
cmake --build build-sanitize -j"${FELQUIST_JOBS:-$(nproc)}" --target felquist

if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
out=build-sanitize/soak
mkdir -p "$out"
runs=$(( (events + chunk - 1) / chunk ))
log="$out/soak.log"
: >"$log"

run_one() {  # seed, events; a fault (exit 4) says so on its own line, anything else is a crash
  local rc=0
  build-sanitize/app/felquist --headless --monkey "$2" --seed "$1" --strict-assets --out "$out" 2>"$out/seed-$1.err" || rc=$?
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 4 ]; then echo "monkey: seed $1: FAILED (exit $rc), see $out/seed-$1.err"; fi
}
export -f run_one
export out

for ((i = 0; i < runs; i++)); do
  n=$chunk
  if (( (i + 1) * chunk > events )); then n=$(( events - i * chunk )); fi
  echo "$((first + i)) $n"
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"' | tee -a "$log"

awk '
  /^monkey: seed/ {
    for (i = 1; i <= NF; i++) {
      if ($(i+1) ~ /^events,/) ev += $i
      if ($(i+1) ~ /^frames,/) fr += $i
      if ($(i+1) ~ /^launches,/) la += $i
      if ($(i+1) == "stuck" ) st += $i
    }
    if ($0 ~ /fault: stuck/) stuck++
    if ($0 ~ /FAILED|fault:/) faults++
    runs++
  }
  END { printf "soak: %d runs, %d events, %d frames, %d launches, %d stuck checks, %d faults (%d stuck)\n", runs, ev, fr, la, st, faults, stuck
        exit (faults > 0) }' "$log"
