#!/usr/bin/env bash
# Where a frame's CPU goes in the real window, stage by stage (thread CPU of the game's main
# thread, ARDISLE_STAGES), under Xvfb 1024 x 768 with dummy audio: one run of SECONDS on the
# title menu and one of SECONDS in play (level 1, a wall clicked every 2.5 s).
# Usage: bench/stages.sh [BUILD-DIR] [SECONDS]   (needs Xvfb and xdotool)
set -uo pipefail
seconds="${2:-20}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" "" 1024x768 || exit 1

for mode in title play; do
  ARDISLE_STAGES="$work/$mode.txt" "$build/ardisle" >/dev/null 2>&1 &
  game_pid=$!
  window=$(find_game_window) || { echo "no window"; exit 1; }
  xdotool windowfocus "$window" >/dev/null 2>&1
  sleep 1
  if [ "$mode" = play ]; then
    xdotool key Return
    play_walls "$seconds" "$window"
  else
    sleep "$seconds"
  fi
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null
  game_pid=""
  echo "== $mode, per frame"
  cat "$work/$mode.txt"
done
