#!/usr/bin/env bash
# Runs the fuzzers in fuzz/ over their committed corpora, all at once.
#
#   bash scripts/fuzz.sh            each fuzzer for 10 minutes
#   bash scripts/fuzz.sh SECONDS    each fuzzer for SECONDS
#   (FELQUIST_JOBS=N limits the build's parallel jobs; JOBS=N as before)
#
# Needs clang (scripts/setup.sh installs it); builds build-fuzz if needed. New
# inputs found on the way go to build-fuzz/corpus/<name>, never into the repository.
# An input that crashes a fuzzer is copied into fuzz/corpus/<name>/ so that, once
# fixed, it stays there as a regression case; the run then fails.
#
# The PNG target decodes through libpng compiled here from Debian's source package with the
# fuzzer's instrumentation (scripts/debian-source.sh), so its coverage reaches into libpng.
set -euo pipefail
cd "$(dirname "$0")/.."
FELQUIST_JOBS=${JOBS:-${FELQUIST_JOBS:-}}
source scripts/jobs.sh

seconds=${1:-600}
fuzzers=(store plist png script)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (run scripts/setup.sh)" >&2
  exit 1
fi
assets=()
if [ -d build/assets ]; then
  assets=(-DFELQUIST_PREBUILT_ASSETS="$PWD/build/assets")
fi

# libpng with the same instrumentation as the fuzz build, installed into build-fuzz/libpng.
png_prefix="$PWD/build-fuzz/libpng"
if [ ! -f "$png_prefix/lib/libpng16.a" ]; then
  png_source=$(bash scripts/debian-source.sh libpng1.6 build-fuzz/sources)
  CC=clang cmake -S "$png_source" -B build-fuzz/libpng-build -DCMAKE_BUILD_TYPE=Release \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
    -DCMAKE_INSTALL_PREFIX="$png_prefix" >build-fuzz/libpng-build.log 2>&1
  cmake --build build-fuzz/libpng-build -j"$FELQUIST_JOBS" >>build-fuzz/libpng-build.log 2>&1
  cmake --install build-fuzz/libpng-build >>build-fuzz/libpng-build.log 2>&1
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DFELQUIST_FUZZ=ON \
  -DFELQUIST_TESTS=OFF -DFELQUIST_BENCH=OFF "${assets[@]}" \
  -DPNG_LIBRARY="$png_prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$png_prefix/include" >/dev/null
cmake --build build-fuzz -j"$FELQUIST_JOBS" --target fuzzers

# The store fuzzer writes a file per input: a memory file system keeps that cheap.
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

pids=()
for name in "${fuzzers[@]}"; do
  work="build-fuzz/corpus/$name"
  crashes="build-fuzz/crashes/$name"
  mkdir -p "$work" "$crashes"
  extra=()
  if [ -f "fuzz/$name.dict" ]; then extra=(-dict="fuzz/$name.dict"); fi
  build-fuzz/fuzz/fuzz_"$name" "${extra[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$name" \
    >"build-fuzz/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!fuzzers[@]}"; do
  name=${fuzzers[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log" | tail -1)
  edges=$(sed -n -E 's/^#[0-9]+.* cov: ([0-9]+).*/\1/p' "build-fuzz/$name.log" | tail -1)
  echo "fuzz $name: ${execs:-0} execs in ${seconds} s, ${edges:-0} edges covered, $result"
  for crash in build-fuzz/crashes/"$name"/*; do
    [ -e "$crash" ] || continue
    cp "$crash" "fuzz/corpus/$name/"
    echo "fuzz $name: crashing input kept as fuzz/corpus/$name/$(basename "$crash") (see build-fuzz/$name.log)"
    status=1
  done
done
exit $status
