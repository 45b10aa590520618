#!/usr/bin/env bash
# Checks the formatting, builds Felquist (every warning an error) and runs the whole
# test suite twice: in a normal build, followed by clang-tidy over the code, then in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (any report fails); the
# suite includes a bounded monkey over the game. After the normal build, the web build's
# browser tests (scripts/web.sh --test). Then runs each fuzzer briefly.
#
# FELQUIST_JOBS sets how many jobs the builds and the tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

bash scripts/setup.sh

echo "== formatting (clang-format with the project's .clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

jobs=$FELQUIST_JOBS
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== web (the page built with emscripten, played in Chromium against the headless runner)"
bash scripts/web.sh --test

echo "== clang-tidy (.clang-tidy: bug-prone and performance checks; any finding fails)"
run-clang-tidy -p build -j"$jobs" -quiet -extra-arg=-Wno-error "$PWD/(engine|game|app|android)/" > build/clang-tidy.log 2>&1 || {
  grep -E "(warning|error):" build/clang-tidy.log | grep -v "warnings generated" | sort -u
  echo "clang-tidy: findings above (the whole log is build/clang-tidy.log)"
  exit 1
}

echo "== sanitizer build"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DFELQUIST_SANITIZE=ON -DFELQUIST_BENCH=OFF \
  -DFELQUIST_PREBUILT_ASSETS="$PWD/build/assets"
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== fuzzers (short runs over the committed corpora)"
if command -v clang++ >/dev/null 2>&1; then
  JOBS=$jobs bash scripts/fuzz.sh 10
else
  echo "no clang++: fuzzers skipped"
fi

echo "== all tests passed"
