#!/usr/bin/env bash
# What the real game costs to run under Xvfb (no GPU, dummy audio), as medians of RUNS runs:
# the time from start to the first frame showing the title picture, the CPU of the game and
# of the X server over 10 s on the title menu and over 10 s in play (level 1, walls clicked
# now and then), the peak resident memory, and the same CPU figures in full screen on
# 1920 x 1080 and 2560 x 1440 screens (the picture at 2x and 3x), and in windows at 2x and 3x
# on the same screens set to 192 and 288 dpi (Xft.dpi), to set against full screen.
# Usage: bench/measure.sh [BUILD-DIR] [RUNS]   (needs Xvfb, xdotool and a C++ compiler)
set -uo pipefail
runs="${2:-5}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" "" 1024x768 || exit 1
c++ -O2 -o "$work/first_frame" "$here/first_frame.cpp" -lX11 || exit 1
hz=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# CPU of the game and of the X server over 10 s, as "GAME XSERVER" in % of one core.
cpu_10s() {
  local g0 x0 g1 x1
  g0=$(ticks "$game_pid"); x0=$(ticks "$xvfb_pid")
  "$@"
  g1=$(ticks "$game_pid"); x1=$(ticks "$xvfb_pid")
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" 'BEGIN { printf "%.2f %.2f\n", g * 10 / hz, x * 10 / hz }'
}

idle_10s() { sleep 10; }

# Play: four walls clicked 2.5 s apart, at field positions scaled to the window.
play_10s() {
  local w h i
  read -r w h < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  local s=$(( w * 480 < h * 640 ? w * 1000 / 640 : h * 1000 / 480 ))
  local ox=$(( (w - 640 * s / 1000) / 2 )) oy=$(( (h - 480 * s / 1000) / 2 ))
  for i in 0 1 2 3; do
    local cx=$(( 105 + i * 140 )) cy=$(( 85 + i * 80 ))
    xdotool mousemove --window "$window" $(( ox + cx * s / 1000 )) $(( oy + cy * s / 1000 )) click $(( i % 2 ? 3 : 1 ))
    sleep 2.5
  done
}

# One run of the game on the current screen: "TITLE-GAME TITLE-X PLAY-GAME PLAY-X PEAK-KB".
# $1: window, full, or a dpi for a window on a desktop of that Xft.dpi.
one_run() {
  # Each run from the defaults: a full screen the last run kept would start the next in it.
  rm -f "$XDG_CONFIG_HOME/ardisle/settings.conf"
  case "$1" in
    window | full) xprop -root -remove RESOURCE_MANAGER 2>/dev/null ;;
    *) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")" ;;
  esac
  "$build/ardisle" >/dev/null 2>&1 &
  game_pid=$!
  window=$(find_game_window) || { echo "no window"; exit 1; }
  xdotool windowfocus "$window" >/dev/null 2>&1
  sleep 1
  if [ "$1" = full ]; then
    switch_display_mode
    sleep 1.5
    window=$(find_game_window)
    xdotool windowfocus "$window" >/dev/null 2>&1
    sleep 0.5
  fi
  local title play peak
  title=$(cpu_10s idle_10s)
  keys Return
  sleep 1
  play=$(cpu_10s play_10s)
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$game_pid/status")
  kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
  echo "$title $play $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Prints column N of the collected lines: its median and its range.
column() {
  local values
  values=$(awk -v c="$2" '{ print $c }' "$1" | sort -n)
  echo "$(echo "$values" | median) ($(echo "$values" | head -n 1) - $(echo "$values" | tail -n 1))"
}

for _ in $(seq 1 "$runs"); do
  "$work/first_frame" "$build/ardisle" >>"$work/first.txt"
  sleep 0.3
done
for _ in $(seq 1 "$runs"); do one_run window >>"$work/window.txt"; done
for size in 1920x1080 2560x1440; do
  start_xvfb "$size" || exit 1
  for _ in $(seq 1 "$runs"); do one_run full >>"$work/full-$size.txt"; done
  dpi=$([ "$size" = 1920x1080 ] && echo 192 || echo 288)
  for _ in $(seq 1 "$runs"); do one_run "$dpi" >>"$work/window-$dpi-dpi-$size.txt"; done
done

echo "build: $build, $runs runs, medians (range)"
echo "start to first frame, ms:              $(column "$work/first.txt" 1)"
for mode in window full-1920x1080 window-192-dpi-1920x1080 full-2560x1440 window-288-dpi-2560x1440; do
  f="$work/$mode.txt"
  echo "$mode title menu CPU %, game:     $(column "$f" 1)"
  echo "$mode title menu CPU %, X server: $(column "$f" 2)"
  echo "$mode in play CPU %, game:        $(column "$f" 3)"
  echo "$mode in play CPU %, X server:    $(column "$f" 4)"
  echo "$mode peak resident memory, kB:   $(column "$f" 5)"
done
