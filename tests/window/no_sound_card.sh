#!/usr/bin/env bash
# Without a sound card, and without the SDL_mixer library, the game says so in one line of its
# own, keeps the sound library's complaints off stderr, and still quits with status 0.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

# Runs the command given, the game, and checks its stderr and its end.
expect_playing_silent() {
  "$@" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "$case: no window"; exit 1; }
  sleep 0.5
  cp "$work/err" "$work/game.log"
  close_and_expect_clean_exit "$window" || exit 1
  expected="ardisle: no sound device, playing silent"
  [ "$(cat "$work/err")" = "$expected" ] || { echo "$case: stderr is not our one line:"; cat "$work/err"; exit 1; }
  echo "$case: $expected"
}

# ALSA with a configuration that defines no device at all, whatever the machine has.
: >"$work/asound.conf"
case="no sound card"
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/asound.conf" expect_playing_silent "$build/ardisle"

# The library hidden behind an empty file, for the game alone (a mount namespace of its own).
case="no SDL_mixer"
mixer=$(ldconfig -p | awk '$1 == "libSDL2_mixer-2.0.so.0" { print $NF; exit }')
if [ -z "$mixer" ] || ! unshare --mount --propagation private true 2>/dev/null; then
  echo "$case: not checked (no library to hide, or no mount namespace for this user)"
  exit 0
fi
expect_playing_silent unshare --mount --propagation private \
  sh -c 'mount --bind /dev/null "$1" && exec "$2"' sh "$mixer" "$build/ardisle"
