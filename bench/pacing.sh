#!/usr/bin/env bash
# Frame pacing of the real game as the X server sees its window's updates (XDamage), under
# Xvfb 1024 x 768 with dummy audio: SECONDS on the title menu, then SECONDS in play (level 1,
# a wall clicked every 2.5 s). Prints, for each: changes, changes a second, the median and
# 99th percentile of the intervals, the longest, and how many exceed 25 ms.
# Usage: bench/pacing.sh [BUILD-DIR] [SECONDS]   (needs Xvfb, xdotool, libXdamage, a C++ compiler)
set -uo pipefail
seconds="${2:-60}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" "" 1024x768 || exit 1
damage=$(ls /usr/lib/*/libXdamage.so.1 /usr/lib/libXdamage.so.1 2>/dev/null | head -n 1)
[ -n "$damage" ] || { echo "no libXdamage"; exit 1; }
c++ -O2 -o "$work/frame_pacing" "$here/frame_pacing.cpp" -lX11 "$damage" || exit 1

"$build/ardisle" >/dev/null 2>&1 &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
xdotool windowfocus "$window" >/dev/null 2>&1
sleep 2
echo "title menu: $("$work/frame_pacing" "$window" "$seconds")"
xdotool key Return
sleep 1
play_walls "$seconds" "$window" &
clicker=$!
echo "in play:    $("$work/frame_pacing" "$window" "$seconds")"
kill "$clicker" 2>/dev/null
wait "$clicker" 2>/dev/null
