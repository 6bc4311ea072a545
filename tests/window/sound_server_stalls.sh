#!/usr/bin/env bash
# A sound server that stops answering (SIGSTOP) never holds the game, through a real
# PulseAudio: stopped during play, the window closed ends the game within 2 s with status 0;
# stopped while the device rests, a key that plays a sound leaves the frames going (two
# pictures 0.5 s apart differ) and the close acted on at once; stopped before the game
# starts, the window comes within 3 s, silent, and the sound within 3 s of the server's
# return (SIGCONT), and a SIGTERM meanwhile ends the game within a second or two.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
. "$here/pulse-helpers.bash"

# The game's stderr holds nothing but the sound device's own lines (no sanitizer report).
only_device_lines() {
  local other
  other=$(grep -v -e '^ardisle: the sound device stopped; trying to open it again every second$' \
    -e '^ardisle: the sound device is back$' "$1")
  [ -z "$other" ] || { echo "$2: stderr:"; cat "$1"; return 1; }
}
# Closes the window and expects the game to end within 2 s with status 0.
close_within_two_seconds() {
  local took status
  "$close_window" "$window"
  took=$(ms_until_game_ends 40)
  [ -n "$took" ] || { echo "$1: still running 40 s after the close"; exit 1; }
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 0 ] || { echo "$1: status $status"; cat "$work/err"; exit 1; }
  [ "$took" -le 2000 ] || { echo "$1: the game ended ${took} ms after the close"; exit 1; }
  echo "$1: ended ${took} ms after the close, status 0"
}
start_game() {
  "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "$1: no window"; exit 1; }
  xdotool windowfocus "$window" 2>/dev/null
}
case="stopped during play"
start_pulse || exit 1
start_game "$case"
sleep 0.3
xdotool key Return  # a game: its music plays
sleep 1.5
kill -STOP "$pulse_pid"
sleep 3  # no buffer for 2 s is a loss; its closing waits on the server
close_within_two_seconds "$case"
only_device_lines "$work/err" "$case" || exit 1
stop_sound_processes

case="stopped while the device rests, then a key"
start_pulse || exit 1
start_game "$case"
await_rest || { echo "$case: the device did not open and then rest on the silent title"; exit 1; }
kill -STOP "$pulse_pid"
xdotool key Down  # the select sound: the device opens again, and its opening waits on the server
sleep 0.3
window_area "$window" "$work/first.png" || exit 1
xdotool key Down
sleep 0.5
window_area "$window" "$work/second.png" || exit 1
changed=$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1)
[ "${changed%% *}" != 0 ] || { echo "$case: the picture did not change after a key"; exit 1; }
echo "$case: the picture changed after the next key ($changed pixels)"
close_within_two_seconds "$case"
only_device_lines "$work/err" "$case" || exit 1
stop_sound_processes

case="stopped before the start"
start_pulse || exit 1
kill -STOP "$pulse_pid"
started=$(now_ms)
start_game "$case"
up=$(($(now_ms) - started))
[ "$up" -le 3000 ] || { echo "$case: the window came after $up ms"; exit 1; }
echo "$case: the window after $up ms"
sleep 0.3
xdotool key Return  # a game: its music is wanted, and plays once the device opens
sleep 1
kill -CONT "$pulse_pid"
start_recording "$work/back.raw"
back=$(seconds_until_sound "$work/back.raw" 3)
stop_recording
[ -n "$back" ] || { echo "$case: no sound within 3 s of the server's return"; cat "$work/err"; exit 1; }
echo "$case: sound within $back s of the server's return"
close_within_two_seconds "$case"
only_device_lines "$work/err" "$case" || exit 1
stop_sound_processes

case="stopped before the start, then SIGTERM"
start_pulse || exit 1
kill -STOP "$pulse_pid"
start_game "$case"
sleep 1
kill -TERM "$game_pid"
took=$(ms_until_game_ends 40)
[ -n "$took" ] || { echo "$case: still running 40 s after SIGTERM"; exit 1; }
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] && [ "$took" -le 2000 ] || { echo "$case: status $status after ${took} ms"; exit 1; }
echo "$case: ended ${took} ms after SIGTERM, status 0"
only_device_lines "$work/err" "$case" || exit 1
