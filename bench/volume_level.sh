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
unset SDL_AUDIODRIVER  # the driver SDL finds, as a player's game does
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse"
export PULSE_CLIENTCONFIG="$work/client.conf" DBUS_SESSION_BUS_ADDRESS="disabled:"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-native-protocol-unix auth-anonymous=1" -L "module-null-sink sink_name=game" >"$work/pulse.log" 2>&1 &
pulse_pid=$!
record_pid=""
trap 'kill $record_pid $pulse_pid 2>/dev/null; cleanup' EXIT
for _ in $(seq 1 50); do
  pactl list short sinks 2>/dev/null | grep -q game && break
  sleep 0.1
done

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
parecord --raw -d game.monitor --format=s16le --rate=44100 --channels=2 "$work/play.raw" &
record_pid=$!
for i in $(seq 0 40); do
  xdotool mousemove --window "$window" $((10 * (1 + (i * 17) % 62) + 5)) $((10 * (1 + (i * 7) % 41) + 5)) \
    click $((i % 2 ? 3 : 1))
  sleep 0.1
done
kill "$record_pid"
wait "$record_pid" 2>/dev/null
record_pid=""
echo "both sliders $steps steps down:"
sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/play.raw" -n stats 2>&1 | grep -E "^(Pk lev dB|RMS lev dB|Length s)"
