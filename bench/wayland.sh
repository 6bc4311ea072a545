#!/usr/bin/env bash
# What the real game costs on native Wayland without a GPU: weston (x11 backend, pixman)
# inside Xvfb, the game on SDL's Wayland driver with dummy audio. Medians of RUNS runs of
# the CPU of the game and of weston over 10 s on the title menu and over 10 s in play
# (walls clicked now and then), in a 640 x 480 window and in full screen on 1920 x 1080.
# Usage: bench/wayland.sh [BUILD-DIR] [RUNS]   (needs Xvfb, weston, xdotool)
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
runs="${2:-5}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
. "$here/../tests/window/weston-helpers.bash"
close_window=$build/tests/close-window
hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_10s() {
  local g0 w0 g1 w1
  g0=$(ticks "$game_pid"); w0=$(ticks "$weston_pid")
  "$@"
  g1=$(ticks "$game_pid"); w1=$(ticks "$weston_pid")
  awk -v g=$((g1 - g0)) -v w=$((w1 - w0)) -v hz="$hz" 'BEGIN { printf "%.2f %.2f\n", g * 10 / hz, w * 10 / hz }'
}
idle_10s() { sleep 10; }
# Four walls clicked 2.5 s apart, at field positions of the picture placed at (x, y) with scale s.
play_10s() {
  local i
  for i in 0 1 2 3; do
    weston_pointer $((x + (105 + i * 140) * s)) $((y + (85 + i * 80) * s))
    xdotool click $((i % 2 ? 3 : 1))
    sleep 2.3
  done
}
one_run() {
  (cd "$work" && exec env -u DISPLAY SDL_VIDEODRIVER=wayland "$build/ardisle" >/dev/null 2>&1) &
  game_pid=$!
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || { echo "the game did not start"; return 1; }
  weston_pointer 4 4
  s=1
  if [ "$1" = full ]; then
    keys Down Return Down Down Down Right
    sleep 2
    s=2 x=320 y=60
  else
    printf 'frame\nshot %s\n' "$work/title.bmp" | "$build/ardisle-script" >/dev/null
    read -r x y < <(picture_on_screen "$work/title.bmp" 200 0 400 90)
  fi
  local title play
  title=$(cpu_10s idle_10s)
  keys Return
  sleep 1
  play=$(cpu_10s play_10s)
  kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
  echo "$title $play"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() {
  local values
  values=$(awk -v c="$2" '{ print $c }' "$1" | sort -n)
  echo "$(echo "$values" | median) ($(echo "$values" | head -n 1) - $(echo "$values" | tail -n 1))"
}

for mode in window full; do
  if [ "$mode" = window ]; then start_xvfb 1280x1024; start_weston 1280 960; else start_xvfb 1920x1140; start_weston 1920 1080; fi
  for _ in $(seq 1 "$runs"); do one_run "$mode" >>"$work/$mode.txt"; done
  kill "$weston_pid"; wait "$weston_pid" 2>/dev/null; weston_pid=""; rm -rf "$work/runtime"
done
echo "build: $build, $runs runs, medians (range), % of one core"
for mode in window full; do
  f="$work/$mode.txt"
  echo "$mode title menu, game:   $(column "$f" 1)"
  echo "$mode title menu, weston: $(column "$f" 2)"
  echo "$mode in play, game:      $(column "$f" 3)"
  echo "$mode in play, weston:    $(column "$f" 4)"
done
