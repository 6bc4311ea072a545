#!/usr/bin/env bash
# Where the real game's time goes in the window, under Xvfb 1024 x 768 with dummy audio:
# callgrind over SECONDS of the title menu or of play (four walls clicked), counted only
# once the title shows, so start-up does not drown the frames. Writes OUT (callgrind_annotate
# reads it) and prints the number of frames and the instructions a frame of the main stages.
# Usage: bench/profile.sh BUILD-DIR OUT title|play [SECONDS]   (needs valgrind, Xvfb, xdotool)
set -uo pipefail
out=$(realpath -m "$2")
mode=$3
seconds=${4:-10}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "$1" "" 1024x768 || exit 1
(exec valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
  "$build/ardisle" >/dev/null 2>"$work/valgrind.log") &
game_pid=$!
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^Ardisle$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; cat "$work/valgrind.log"; exit 1; }
xdotool windowfocus "$window" >/dev/null 2>&1
sleep 4
if [ "$mode" = play ]; then
  xdotool key Return
  sleep 3
fi
callgrind_control -i on "$game_pid" >/dev/null
if [ "$mode" = play ]; then
  for i in 0 1 2 3; do
    click_wall "$window" "$i"
    sleep "$(awk -v s="$seconds" 'BEGIN { print s / 4 }')"
  done
else
  sleep "$seconds"
fi
callgrind_control -i off "$game_pid" >/dev/null
kill -TERM "$game_pid"
wait "$game_pid"
game_pid=""
"$here/callgrind_calls.py" "$out" Timer1Timer Timer1Timer Display::Flip DrawList::Finish MarkDifferences \
  FindChangesWithin FindChanges Presenter::Draw SdlWindow::Present SDL_UpdateWindowSurfaceRects XShmPutImage \
  SDL_PumpEvents WaitForXEvents Timer2Timer
