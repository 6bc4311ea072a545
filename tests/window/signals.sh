#!/usr/bin/env bash
# SIGHUP, SIGTERM and SIGINT, on the title menu and in play, each end the real game with
# status 0 and nothing on stderr.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" || exit 1

for place in menu play; do
  for signal in HUP TERM INT; do
    # A background job of a script starts with SIGINT ignored; the game keeps what it inherits.
    env --default-signal=INT "$build/ardisle" >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=$(find_game_window) || { echo "no window"; exit 1; }
    if [ "$place" = play ]; then
      xdotool windowfocus "$window" 2>/dev/null
      sleep 0.1
      xdotool key Return  # "Start"
    fi
    sleep 0.5
    kill -s "$signal" "$game_pid"
    expect_clean_exit "SIG$signal in $place" "$work/err" || exit 1
    echo "SIG$signal in $place: status 0, stderr empty"
  done
done
