#!/usr/bin/env bash
# on_xvfb.sh [--window-manager none|openbox] WIDTHxHEIGHT COMMAND...: runs COMMAND with
# SDL on a screen of its own, a new Xvfb of that size on the first free display, bare or
# with openbox managing its windows. Exit 77 (skipped) without Xvfb or the openbox asked for.
set -euo pipefail
manager=none
if [ "${1:-}" = "--window-manager" ]; then
  manager=$2
  shift 2
fi
size=$1
shift
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "on_xvfb: no Xvfb here; skipped"
  exit 77
fi
if [ "$manager" != none ] && ! command -v "$manager" >/dev/null 2>&1; then
  echo "on_xvfb: no $manager here; skipped"
  exit 77
fi

scratch=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  for pid in $wm $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the fd given. -noreset: without a
# window manager the test is its only client, and a server that resets when its last client goes
# refuses the next window for a moment.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
if ! read -r -t 20 display <"$scratch/display"; then
  echo "on_xvfb: Xvfb did not start:"
  cat "$scratch/xvfb.log"
  exit 1
fi

if [ "$manager" = openbox ]; then
  # Openbox runs its start-up command once it manages the screen.
  DISPLAY=":$display" openbox --startup "touch $scratch/managed" >"$scratch/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 200); do
    [ -e "$scratch/managed" ] && break
    sleep 0.1
  done
  if [ ! -e "$scratch/managed" ]; then
    echo "on_xvfb: openbox did not start:"
    cat "$scratch/wm.log"
    exit 1
  fi
fi

DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"
