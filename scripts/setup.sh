#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Safe to run again: packages already present are skipped. Packages named as arguments are
# installed as well (scripts/web.sh adds the web build's).
set -euo pipefail

packages=(
  build-essential dpkg-dev cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libx11-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libpugixml-dev nlohmann-json3-dev libpng-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev fonts-comfortaa
  festival festvox-us-slt-hts fluidsynth fluid-soundfont-gm sox libsox-fmt-mp3 lame
  xvfb xauth openbox
  desktop-file-utils file lintian
  fonts-dejavu-core
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev clang-tidy clang-format
  "$@"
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

# Another apt or an update manager may hold the package lock for a while: wait for it with a
# message instead of failing at once (apt's own timeout covers dpkg's lock, not the lists').
apt_get() {
  local waited=0 out status
  while true; do
    status=0
    out=$($sudo apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ]; then
      return 0
    fi
    if grep -qE "Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock" <<<"$out"; then
      if [ "$waited" -eq 0 ]; then
        echo "setup: another program is installing packages; waiting for it to finish"
      fi
      if [ "$waited" -ge 1800 ]; then
        echo "setup: the package lock was still held after 30 minutes; try again later" >&2
        return "$status"
      fi
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    printf '%s\n' "$out" >&2
    return "$status"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
