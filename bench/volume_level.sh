#!/usr/bin/env bash
# The sound level of play with both volume sliders STEPS steps down (20 unless told: the
# lowest), through a real sound server: PulseAudio with a null sink of its own, its monitor
# recorded over 41 walls launched in play, 0.1 s apart (about 8 s). Prints sox's peak and RMS
# levels in dB of full scale (-inf: silence).
# Usage: bench/volume_level.sh [BUILD-DIR] [STEPS]   (needs pulseaudio, parecord and sox)
set -uo pipefail
steps="${2:-20}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" "" || exit 1
. "$here/../tests/window/pulse-helpers.bash"
start_pulse || exit 1

"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
xdotool windowfocus "$window"
sleep 0.5
# The options: the music line, then the sounds line, each STEPS steps down; back, and Start.
keys Down Return
for line in music sounds; do
  for _ in $(seq "$steps"); do
    xdotool key Left
    sleep 0.03
  done
  [ "$line" = music ] && keys Down
done
keys Escape Return
sleep 0.5
start_recording "$work/play.raw"
for i in $(seq 0 40); do
  xdotool mousemove --window "$window" $((10 * (1 + (i * 17) % 62) + 5)) $((10 * (1 + (i * 7) % 41) + 5)) \
    click $((i % 2 ? 3 : 1))
  sleep 0.1
done
stop_recording
echo "both sliders $steps steps down:"
sox $raw "$work/play.raw" -n stats 2>&1 | grep -E "^(Pk lev dB|RMS lev dB|Length s)"
