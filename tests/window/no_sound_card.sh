#!/usr/bin/env bash
# Without a sound card the game says so in one line of its own, keeps the sound library's
# complaints off stderr, and still quits with status 0.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
# ALSA with a configuration that defines no device at all, whatever the machine has.
: >"$work/asound.conf"
export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/asound.conf"

"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
sleep 0.5
cp "$work/err" "$work/game.log"
close_and_expect_clean_exit "$window" || exit 1
expected="ardisle: no sound device, playing silent"
[ "$(cat "$work/err")" = "$expected" ] || { echo "stderr is not our one line:"; cat "$work/err"; exit 1; }
echo "stderr: $expected"
