#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libpugixml-dev nlohmann-json3-dev libpng-dev
  libcairo2-dev libpango1.0-dev
  festival festvox-us-slt-hts fluidsynth fluid-soundfont-gm sox libsox-fmt-mp3 lame
  xvfb xauth
  desktop-file-utils file
  fonts-dejavu-core
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev clang-tidy clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
