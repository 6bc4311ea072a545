#!/usr/bin/env bash
# SIGTERM at any moment of start-up, while the assets and fonts still load on their own
# threads: the game ends by the signal itself (status 143, before it has taken the signal
# over) or by itself with status 0, and says nothing on stderr (no thread left running,
# no sanitizer report). Some of the later signals must find the game up.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" || exit 1

clean=0
for delay in 0 0.005 0.01 0.015 0.02 0.025 0.03 0.035 0.04 0.05 0.06 0.08 0.1 0.15 0.2 0.3 0.5; do
  "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  sleep "$delay"
  kill -s TERM "$game_pid"
  wait "$game_pid"
  status=$?
  game_pid=""
  case "$status" in
    0) clean=$((clean + 1)) ;;
    143) ;;
    *) echo "SIGTERM after ${delay}s: status $status"; cat "$work/err"; exit 1 ;;
  esac
  [ -s "$work/err" ] && { echo "SIGTERM after ${delay}s: stderr:"; cat "$work/err"; exit 1; }
done
[ "$clean" -gt 0 ] || { echo "no signal came after the game had taken signals over"; exit 1; }
echo "$clean of 17 ended by the game with status 0, the others by the signal; stderr empty"
