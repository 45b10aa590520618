#!/usr/bin/env bash
# Builds the C libraries the web build links (zlib, libpng, pugixml) with emcc from Debian's
# source packages (scripts/debian-source.sh), into PREFIX (default build-web/deps):
#   bash scripts/web-deps.sh [PREFIX]
# Emscripten's own ports download their sources, which this machine cannot; Debian's sources
# are what the desktop build links too. Done once: later runs find the libraries and stop.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

prefix=${1:-build-web/deps}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
if [ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libpugixml.a" ]; then
  exit 0
fi
work="$prefix/../deps-build"
mkdir -p "$work" "$prefix/lib" "$prefix/include"
log="$work/build.log"
: >"$log"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emcmake would add a node flag that node 20 refuses; the toolchain file alone does the same.
cmake_web=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

echo "web-deps: building zlib, libpng and pugixml for the web into $prefix"
zlib=$(bash scripts/debian-source.sh zlib "$work/sources")
# zlib's CMake file wants the Windows resources Debian's source leaves out: compile it directly.
mkdir -p "$work/zlib"
cp "$zlib/zconf.h.in" "$work/zlib/zconf.h"
objects=()
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$work/zlib" -c "$zlib/$f.c" -o "$work/zlib/$f.o" >>"$log" 2>&1
  objects+=("$work/zlib/$f.o")
done
emar rcs "$prefix/lib/libz.a" "${objects[@]}"
cp "$zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"

png=$(bash scripts/debian-source.sh libpng1.6 "$work/sources")
"${cmake_web[@]}" -S "$png" -B "$work/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" >>"$log" 2>&1
cmake --build "$work/libpng" -j"$FELQUIST_JOBS" >>"$log" 2>&1
cmake --install "$work/libpng" >>"$log" 2>&1

pugixml=$(bash scripts/debian-source.sh pugixml "$work/sources")
"${cmake_web[@]}" -S "$pugixml" -B "$work/pugixml" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-fexceptions >>"$log" 2>&1
cmake --build "$work/pugixml" -j"$FELQUIST_JOBS" >>"$log" 2>&1
cmake --install "$work/pugixml" >>"$log" 2>&1

# nlohmann_json is headers only: the desktop's copy serves.
cp -r /usr/include/nlohmann "$prefix/include/"
