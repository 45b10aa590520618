#!/usr/bin/env bash
# The game as a web page: installs what the web build needs, builds the desktop's asset folder
# if it is missing, the libraries (scripts/web-deps.sh) and the page, then serves it on
# 127.0.0.1 and prints the address:
#   bash scripts/web.sh            build and serve (8080, or the first free port above)
#   bash scripts/web.sh --test     build and run the browser tests instead (tests/web)
#   bash scripts/web.sh --build    build only
# FELQUIST_JOBS sets the jobs of the builds (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

mode=serve
case "${1:-}" in
  "") ;;
  --test) mode=test ;;
  --build) mode=build ;;
  *) echo "usage: bash scripts/web.sh [--test | --build]" >&2; exit 2 ;;
esac

# The desktop's packages and what the web adds: the compiler, the browser of the tests, the
# icon drawer, node and npm (emscripten's tools, the server, the tests) where the machine has
# none of its own (a node from elsewhere may bring its npm and conflict with Debian's).
web_packages=(emscripten chromium librsvg2-bin node-acorn)
command -v node >/dev/null 2>&1 || web_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
bash scripts/setup.sh "${web_packages[@]}"

# emscripten's node tools need Debian's node modules (acorn), which node does not look for.
acorn=$(dpkg-query -L node-acorn | grep -m1 -E '/acorn/package\.json$' || true)
if [ -z "$acorn" ]; then
  echo "web: Debian's node-acorn is not installed where dpkg says" >&2
  exit 1
fi
export NODE_PATH
NODE_PATH=$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}

if [ ! -f build/assets/bg_music.mp3 ] || { [ "$mode" = test ] && [ ! -x build/app/felquist ]; }; then
  echo "== desktop build (the game's files, and the headless runner the tests compare with)"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$FELQUIST_JOBS" --target felquist_assets felquist
fi

echo "== web libraries"
bash scripts/web-deps.sh build-web/deps

echo "== web build"
node=$(command -v node)
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$node" -DCMAKE_BUILD_TYPE=Release \
  -DFELQUIST_WEB_DEPS="$PWD/build-web/deps" -DFELQUIST_WEB_ASSETS="$PWD/build/assets" >/dev/null
cmake --build build-web -j"$FELQUIST_JOBS"

case "$mode" in
  build) ;;
  serve)
    exec node web/serve.mjs build-web/site ;;
  test)
    echo "== browser tests (tests/web)"
    # The test packages at the versions the committed lock names, in the build folder.
    mkdir -p build-web/tests
    cp tests/web/package.json tests/web/package-lock.json build-web/tests/
    (cd build-web/tests && npm ci --no-audit --no-fund --loglevel=error)
    FELQUIST_WEB_SITE="$PWD/build-web/site" FELQUIST_WEB_MODULES="$PWD/build-web/tests/node_modules" \
    FELQUIST_NATIVE="$PWD/build/app/felquist" \
      node --test --test-concurrency=2 tests/web/ ;;
esac
