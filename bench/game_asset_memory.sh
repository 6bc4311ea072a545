#!/usr/bin/env bash
# What large pictures and hostile assets cost the real game: it starts under Xvfb with dummy
# audio on a copy of BUILD-DIR's asset tree with one asset replaced, shows the title, starts
# a game (Enter) and plays level 1 for 2 s; its peak resident memory is printed as the
# median of RUNS runs (3 unless told).
# Usage: bench/game_asset_memory.sh [BUILD-DIR] [RUNS]   (needs Xvfb, xdotool, ImageMagick)
set -uo pipefail
runs="${2:-3}"
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" || exit 1
regressions="$here/tests/regressions"

convert -size 6000x4000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 85 "$work/photo.jpg"
convert "$work/photo.jpg" -interlace JPEG "$work/progressive.jpg"

# name | asset replaced | what replaces it
cases=(
  "own assets||"
  "a 6000 x 4000 photograph as level 1|graph/background/Nebula/Level1.jpg|$work/photo.jpg"
  "a 6000 x 4000 progressive photograph as level 1|graph/background/Nebula/Level1.jpg|$work/progressive.jpg"
  "185-byte arithmetic JPEG claiming 8192 x 8192 as title|graph/background/Logo.jpg|$regressions/jpeg_arith_8192x8192.jpg"
  "185-byte arithmetic JPEG claiming 8192 x 8192 as level 1|graph/background/Nebula/Level1.jpg|$regressions/jpeg_arith_8192x8192.jpg"
)

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-60s %10s\n' case peak-MB
for entry in "${cases[@]}"; do
  IFS='|' read -r name asset replacement <<<"$entry"
  : >"$work/peaks"
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/tree" && cp -r "$build/data" "$work/tree"
    [ -n "$asset" ] && cp "$replacement" "$work/tree/$asset"
    (cd "$work/tree" && exec /usr/bin/time -f '%M' -o "$work/peak" "$build/ardisle" >/dev/null 2>&1) &
    game_pid=$!
    window=$(find_game_window) || { echo "$name: no window"; exit 1; }
    sleep 1
    xdotool windowactivate --sync "$window" key Return 2>/dev/null || xdotool key Return
    sleep 2
    for pid in $(pgrep -P "$game_pid"); do kill -TERM "$pid"; done  # the game, under time
    wait "$game_pid" 2>/dev/null
    game_pid=""
    awk '/^[0-9]+$/ {print $1 / 1024}' "$work/peak" >>"$work/peaks"
  done
  printf '%-60s %10.1f\n' "$name" "$(median <"$work/peaks")"
done
