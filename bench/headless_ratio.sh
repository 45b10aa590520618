#!/usr/bin/env bash
# Plays scenario scripts headless and reports, for each, how much faster than real
# time it ran (whole process, and less the launch measured first), with the
# process's peak memory; and the launch to the first frame.
#   bash bench/headless_ratio.sh [FELQUIST] [SCRIPT ...]
# FELQUIST defaults to build-release/app/felquist; the scripts to the demo and the
# scenarios in tests/scenarios. Shots are left out (drawing is measured on its
# own by render_bench), so the figure is the game's own pace. Virtual time is the
# frame count the run's last dump shows, at 60 frames a second.
set -euo pipefail
cd "$(dirname "$0")/.."

felquist=${1:-build-release/app/felquist}
shift || true
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then scripts=(tests/scenarios/*.script); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# One run: prints "wall_seconds peak_kib" of the whole process.
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/time" "$felquist" --headless --script "$1" --out "$work/out" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(awk -v d=$((end - start)) 'BEGIN{printf "%.4f", d/1e9}') $(cat "$work/time")"
}

# Launch to the first frame: a run of one frame, whole process.
echo "frames 1" > "$work/first.script"
best=""
for _ in 1 2 3 4 5; do
    read -r wall kib < <(measure "$work/first.script")
    if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN{exit !(a<b)}'; then best="$wall $kib"; fi
done
read -r wall kib <<<"$best"
launch=$wall
awk -v w="$wall" -v k="$kib" 'BEGIN{printf "launch to first frame: %.0f ms (whole process: start, one frame, exit), peak %.1f MiB\n", w*1000, k/1024}'

printf '%-28s %10s %10s %12s %14s %10s\n' script "virtual s" "wall s" "x real time" "x, less launch" "peak MiB"
for script in "${scripts[@]}"; do
    grep -v '^[[:space:]]*shot[[:space:]]' "$script" > "$work/run.script"
    echo "dump end.json" >> "$work/run.script"
    best=""
    for _ in 1 2 3; do  # the best of three: the machine is shared
        read -r wall kib < <(measure "$work/run.script")
        if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN{exit !(a<b)}'; then best="$wall $kib"; fi
    done
    frames=$(grep -o '"frame": *[0-9]*' "$work/out/end.json" | head -1 | grep -o '[0-9]*$')
    read -r wall kib <<<"$best"
    awk -v n="$(basename "$script")" -v f="$frames" -v w="$wall" -v k="$kib" -v l="$launch" \
        'BEGIN{v=f/60; p=w-l; printf "%-28s %10.1f %10.3f %12.0f %14.0f %10.1f\n", n, v, w, (w>0?v/w:0), (p>0?v/p:0), k/1024}'
done

