#!/usr/bin/env bash
# The game through a real sound server: PulseAudio with a null sink of its own, its monitor
# recorded. Play with many walls never reaches full scale, and when the server is killed
# and started again the music comes back by itself within a few seconds, said in one line
# on stderr when it is lost and one when it is back.
# PLAY_SECONDS=60 plays longer and prints the peak: how the level of a build is measured.
set -uo pipefail
play_seconds=${PLAY_SECONDS:-3}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
. "$here/pulse-helpers.bash"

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
kill_pulse
sleep 1
start_pulse || exit 1
start_recording "$work/back.raw"
back=$(seconds_until_sound "$work/back.raw" 8)
stop_recording
[ -n "$back" ] || { echo "no sound within 8 s of the server's return"; cat "$work/err"; exit 1; }
echo "sound back within $back s of the server's return"

close_and_expect_clean_exit "$window" || { cat "$work/err"; exit 1; }
expected="ardisle: the sound device stopped; trying to open it again every second
ardisle: the sound device is back"
[ "$(cat "$work/err")" = "$expected" ] || { echo "stderr is not our two lines:"; cat "$work/err"; exit 1; }
echo "stderr: the loss and the return, a line each"
