#!/usr/bin/env bash
# Native Wayland: the compositor (weston) ends while the game plays, music and effects mixing:
# the game ends as it does when the X server goes, with status 1 and our one line on stderr.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
. "$(dirname "$0")/weston-helpers.bash"
begin_window_script "$1" "$2" || exit 1
export SDL_VIDEODRIVER=wayland

for round in 1 2; do
  start_weston || exit 1
  env -u DISPLAY "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  # The window is up once weston has made a surface for it and the game draws.
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || { echo "round $round: the game ended before weston"; cat "$work/err"; exit 1; }
  [ "$round" = 2 ] && { keys Return; sleep 0.5; }  # "Start", if the window has the focus
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null
  weston_pid=""
  rm -rf "$XDG_RUNTIME_DIR"
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && { echo "round $round: the game still runs without its compositor"; exit 1; }
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 1 ] || { echo "round $round: status $status, not 1"; cat "$work/err"; exit 1; }
  [ "$(cat "$work/err")" = "ardisle: The connection to the Wayland compositor was lost." ] ||
    { echo "round $round: stderr:"; cat "$work/err"; exit 1; }
  echo "round $round: weston ended under the game: status 1, our line alone"
done
