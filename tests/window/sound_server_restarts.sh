#!/usr/bin/env bash
# The display toggled while a real PulseAudio restarts: 30 times the server is killed and
# started again with the display switched between window and full screen right after. At the
# end the sound is back by itself (a recording's peak), no "playing silent" is left standing
# (a device that did not open is said back once it does), stderr holds nothing but the sound
# device's lines and SDL's (under the sanitizers: no report), and a close ends the game with
# status 0.
# RESTARTS=N restarts N times.
set -uo pipefail
restarts=${RESTARTS:-30}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
. "$here/pulse-helpers.bash"
# SDL's PulseAudio driver lets a few blocks go when its server comes and goes under it (from
# libpulse's callbacks on SDL's threads; tests/lsan.supp names them). Only the slow unwinder
# sees through the libraries' frames to libpulse, so under the sanitizers it is used here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

start_pulse || exit 1
"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.5
for i in $(seq 1 "$restarts"); do
  kill_pulse
  # The server comes back while the display goes down and up again.
  launch_pulse
  switch_display_mode
  await_pulse || exit 1
  kill -0 "$game_pid" 2>/dev/null || { echo "restart $i: the game ended"; cat "$work/err"; exit 1; }
done
echo "$restarts restarts, each with a toggle of the display"

# A game, whose music plays once the device is back.
xdotool key Return
start_recording "$work/end.raw"
back=$(seconds_until_sound "$work/end.raw" 5)
stop_recording
[ -n "$back" ] || { echo "no sound within 5 s at the end"; cat "$work/err"; exit 1; }
echo "sound back at the end, within $back s (peak $(peak_of "$work/end.raw") of 32767)"

close_and_expect_clean_exit "$window" || { cat "$work/err"; exit 1; }
# SDL's ALSA driver writes a line of its own when the server behind ALSA's default device
# ends (a retry made while the server was away finds ALSA first); nothing else may be there.
other=$(grep -v -e '^ardisle: the sound device stopped; trying to open it again every second$' \
  -e '^ardisle: the sound device is back$' -e '^ardisle: no sound device, playing silent$' \
  -e '^ALSA write failed (unrecoverable): ' -e '^$' "$work/err")
[ -z "$other" ] || { echo "stderr holds more than the device's lines:"; cat "$work/err"; exit 1; }
last=$(grep '^ardisle: ' "$work/err" | tail -n 1)
[ -z "$last" ] || [ "$last" = "ardisle: the sound device is back" ] ||
  { echo "left standing: $last"; cat "$work/err"; exit 1; }
echo "stderr: $(grep -c '^ardisle: ' "$work/err") lines of the device's, the last: ${last:-none}"
