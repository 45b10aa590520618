#!/usr/bin/env bash
# on_xvfb.sh WIDTHxHEIGHT COMMAND...: runs COMMAND with SDL on a screen of its own, a
# new Xvfb of that size on the first free display. Exit 77 (skipped) without Xvfb.
set -euo pipefail
size=$1
shift
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "on_xvfb: no Xvfb here; skipped"
  exit 77
fi

scratch=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the fd given.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
if ! read -r -t 20 display <"$scratch/display"; then
  echo "on_xvfb: Xvfb did not start:"
  cat "$scratch/xvfb.log"
  exit 1
fi

DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"
