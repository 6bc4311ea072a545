#!/usr/bin/env bash
# What a sound server that stops answering costs the game, through a real PulseAudio of the
# script's own (SIGSTOP, a null sink): for each case the time from the start to the window,
# the time from the close (or SIGTERM) to the game's end, and for the resting device the
# frames a 5 s stall after a key costs. A build may take a minute to its window here. A figure per case, no check; a game still running 40 s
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
  window=""
  for _ in $(seq 1 600); do  # a minute: a build may wait that long on the server
    window=$(xdotool search --name '^Ardisle$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window within a minute"; exit 1; }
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

# Resting (the silent title's 3 s, then its mixing thread gone), stopped, then Down or
# nothing; 5 s later the server
# runs again and the window is closed a second after: the frames the key cost are the
# difference. Then once more, closed 5 s into the stall, for the time to the end.
for key in none Down; do
  start_pulse || exit 1
  start ARDISLE_STAGES="$work/stages-$key.txt"
  await_rest || echo "($key: the device did not rest)"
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
await_rest || echo "(the device did not rest)"
kill -STOP "$pulse_pid"
xdotool key Down
sleep 5
end_after close
stop_sound_processes
without=$(frames_of "$work/stages-none.txt")
with=$(frames_of "$work/stages-Down.txt")
echo "resting, stopped, then Down: end $ended ms after a close 5 s into the stall; frames of" \
  "the run with the 5 s stall ${with:-(none written)}, without the key ${without:-(none written)}" \
  "(lost to the stall: $((${without:-0} - ${with:-0})))"

start_pulse || exit 1
kill -STOP "$pulse_pid"
start
window_up=$up
stop_sound_processes
# Once more, a SIGTERM 5 s after the start, window or not.
start_pulse || exit 1
kill -STOP "$pulse_pid"
"$build/ardisle" >/dev/null 2>"$work/err" &
game_pid=$!
sleep 5
end_after term
echo "stopped before the start: window $window_up ms; end $ended ms after a SIGTERM 5 s after the start"
stop_sound_processes
