#!/usr/bin/env bash
# The game through a real sound server: PulseAudio with a null sink of its own, its monitor
# recorded. Play with many walls never reaches full scale, and when the server is killed
# and started again the music comes back by itself within a few seconds, said in one line
# on stderr when it is lost and one when it is back.
# PLAY_SECONDS=60 plays longer and prints the peak: how the level of a build is measured.
set -uo pipefail
play_seconds=${PLAY_SECONDS:-3}
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
unset SDL_AUDIODRIVER  # the driver SDL finds, as a player's game does

# The server's runtime folder, home (the helpers') and client settings are the test's own;
# no client may start a server of its own, and nothing looks for a session bus.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse"
export PULSE_CLIENTCONFIG="$work/client.conf" DBUS_SESSION_BUS_ADDRESS="disabled:"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
pulse_pid=""
record_pid=""
stop_sound_processes() {
  [ -n "$record_pid" ] && kill "$record_pid" 2>/dev/null
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
  wait $record_pid $pulse_pid 2>/dev/null
  record_pid="" pulse_pid=""
}
trap 'stop_sound_processes; cleanup' EXIT

start_pulse() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-native-protocol-unix auth-anonymous=1" -L "module-null-sink sink_name=game" \
    >>"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 1 50); do
    pactl list short sinks 2>/dev/null | grep -q game && return 0
    sleep 0.1
  done
  echo "cannot start pulseaudio"; cat "$work/pulse.log"; return 1
}
# Records the sink's monitor into $1 as raw 16-bit stereo at 44,100 Hz, the sink's own
# format (raw, so that it can be read while it grows).
raw="-t raw -r 44100 -e signed -b 16 -c 2"
start_recording() {
  parecord --raw -d game.monitor --format=s16le --rate=44100 --channels=2 "$1" &
  record_pid=$!
}
stop_recording() {
  kill "$record_pid" 2>/dev/null
  wait "$record_pid" 2>/dev/null
  record_pid=""
}
# The largest sample of a recording, in 16-bit units.
peak_of() {
  sox $raw "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ {max=$3} /^Minimum amplitude/ {min=-$3}
    END {p = max > min ? max : min; printf "%d\n", p * 32768 + 0.5}'
}

start_pulse || exit 1
"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
# Start, then fifty more lives through the console, so that the balls breaking walls do
# not end the game.
xdotool key Return sleep 0.3 key space
for _ in 1 2 3 4 5; do xdotool type --delay 20 LIFE key Return; done
xdotool key space

# Walls launched every 30 ms over the whole field, both directions: their sounds pile up
# over the music.
start_recording "$work/play.raw"
clicks=$((play_seconds * 1000 / 30))
for ((i = 0; i < clicks; i++)); do
  column=$((1 + (i * 17) % 62)) row=$((1 + (i * 7) % 41))
  echo "mousemove --window $window $((10 * column + 5)) $((10 * row + 5)) click --delay 0 $((i % 2 ? 3 : 1)) sleep 0.03"
done >"$work/clicks"
xdotool "$work/clicks"
stop_recording
peak=$(peak_of "$work/play.raw")
echo "peak of ${play_seconds} s of play: $peak of 32767"
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended"; cat "$work/err"; exit 1; }
[ "$peak" -gt 1000 ] || { echo "the recording is silent"; cat "$work/err"; exit 1; }
[ "$peak" -lt 32767 ] || { echo "the mix reaches full scale"; exit 1; }

# Paused (nothing new starts, the music plays on), the server killed and started again:
# the music comes back without a toggle.
xdotool key Escape
sleep 0.3
{ kill -KILL "$pulse_pid"; wait "$pulse_pid"; } 2>/dev/null
pulse_pid=""
sleep 1
start_pulse || exit 1
start_recording "$work/back.raw"
back=""
for second in 1 2 3 4 5 6 7 8; do
  sleep 1
  # The last half second recorded so far holds sound.
  if [ "$(sox $raw "$work/back.raw" -n trim -0.5 stat 2>&1 | awk '/^Maximum amplitude/ {print ($3 > 0.01)}')" = 1 ]; then
    back=$second
    break
  fi
done
stop_recording
[ -n "$back" ] || { echo "no sound within 8 s of the server's return"; cat "$work/err"; exit 1; }
echo "sound back within $back s of the server's return"

close_and_expect_clean_exit "$window" || { cat "$work/err"; exit 1; }
expected="ardisle: the sound device stopped; trying to open it again every second
ardisle: the sound device is back"
[ "$(cat "$work/err")" = "$expected" ] || { echo "stderr is not our two lines:"; cat "$work/err"; exit 1; }
echo "stderr: the loss and the return, a line each"
