#!/usr/bin/env bash
# What a sound server that stops answering costs the game, through a real PulseAudio of the
# script's own (SIGSTOP, a null sink): for each case the time from the start to the window,
# the time from the close (or SIGTERM) to the game's end, and for the resting device the
# frames a 5 s stall after a key costs. A figure per case, no check; a game still running 40 s
# after its close is killed and said so. Usage: bench/sound_stalls.sh [BUILD-DIR]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" || exit 1
. "$here/../tests/window/pulse-helpers.bash"
close_tool="$work/close-window"
c++ -O2 -o "$close_tool" "$here/../tests/tools/close_window.cpp" -lX11 || exit 1

# start [ENV...]: the game, its window, the milliseconds to it in $up.
start() {
  local started
  started=$(now_ms)
  env "$@" "$build/ardisle" >/dev/null 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "no window"; exit 1; }
  up=$(($(now_ms) - started))
  xdotool windowfocus "$window" 2>/dev/null
}
# end_after close|term: the milliseconds from the close (or SIGTERM) to the end, or "> 40000".
end_after() {
  if [ "$1" = close ]; then "$close_tool" "$window"; else kill -TERM "$game_pid"; fi
  ended=$(ms_until_game_ends 40)
  if [ -z "$ended" ]; then
    ended="> 40000"
    kill -CONT "$pulse_pid" 2>/dev/null
    kill -KILL "$game_pid" 2>/dev/null
  fi
  wait "$game_pid" 2>/dev/null
  game_pid=""
}
frames_of() { awk '$1 == "frames" { print $2 }' "$1" 2>/dev/null; }

start_pulse || exit 1
start
sleep 0.3
xdotool key Return
sleep 1.5
kill -STOP "$pulse_pid"
sleep 3
end_after close
echo "stopped during play, then closed: window $up ms, end $ended ms after the close"
stop_sound_processes

# Resting (4.5 s of the silent title), stopped, then Down or nothing; 5 s later the server
# runs again and the window is closed a second after: the frames the key cost are the
# difference. Then once more, closed 5 s into the stall, for the time to the end.
for key in none Down; do
  start_pulse || exit 1
  start ARDISLE_STAGES="$work/stages-$key.txt"
  sleep 4.5
  kill -STOP "$pulse_pid"
  [ "$key" = none ] || xdotool key "$key"
  sleep 5
  kill -CONT "$pulse_pid"
  sleep 1
  end_after close
  stop_sound_processes
done
start_pulse || exit 1
start
sleep 4.5
kill -STOP "$pulse_pid"
xdotool key Down
sleep 5
end_after close
stop_sound_processes
without=$(frames_of "$work/stages-none.txt")
with=$(frames_of "$work/stages-Down.txt")
echo "resting, stopped, then Down: end $ended ms after a close 5 s into the stall; frames of" \
  "10.5 s with the 5 s stall ${with:-(none written)}, without the key ${without:-(none written)}" \
  "(lost to the stall: $((${without:-0} - ${with:-0})))"

start_pulse || exit 1
kill -STOP "$pulse_pid"
start
sleep 5
end_after term
echo "stopped before the start: window $up ms, end $ended ms after a SIGTERM at 5 s"
stop_sound_processes
