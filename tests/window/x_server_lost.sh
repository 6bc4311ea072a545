#!/usr/bin/env bash
# The X server ends while the game plays (music and effects mixing on the audio thread): the
# game ends with status 1 and our one line, and nothing else on stderr (no sanitizer report).
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" || exit 1

for round in 1 2; do
  [ "$round" -gt 1 ] && { start_xvfb || exit 1; }
  "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "no window"; exit 1; }
  xdotool windowfocus "$window" 2>/dev/null
  sleep 0.1
  keys Return  # "Start"
  sleep 0.3
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && { echo "round $round: the game still runs without its X server"; exit 1; }
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 1 ] || { echo "round $round: status $status, not 1"; cat "$work/err"; exit 1; }
  [ "$(cat "$work/err")" = "ardisle: The connection to the X server was lost." ] ||
    { echo "round $round: stderr:"; cat "$work/err"; exit 1; }
done
echo "the X server lost in play, twice: status 1, our line alone"
