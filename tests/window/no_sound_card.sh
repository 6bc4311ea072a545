#!/usr/bin/env bash
# Without a sound card, and with an SDL_mixer of another version, the game says so in one line
# of its own, keeps the sound library's complaints off stderr, and still quits with status 0.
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
  expected=${expected_line:-"ardisle: no sound device, playing silent"}
  [ "$(cat "$work/err")" = "$expected" ] || { echo "$case: stderr is not our one line:"; cat "$work/err"; exit 1; }
  echo "$case: $expected"
}

# ALSA with a configuration that defines no device at all, whatever the machine has.
: >"$work/asound.conf"
case="no sound card"
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/asound.conf" expect_playing_silent "$build/ardisle"

# An SDL_mixer 1.2 under SDL_mixer 2's name (the same function names, other structures behind
# them): a library of our own that says it is 1.2.12 and aborts the game if anything else of
# it is called. The game says so in one line, plays silent and quits with status 0.
case="SDL_mixer 1.2 under 2's name"
mkdir "$work/old-mixer"
cat >"$work/old-mixer/mixer.c" <<'EOF'
#include <stdlib.h>
typedef struct { unsigned char major, minor, patch; } Version;
const Version* Mix_Linked_Version(void) { static const Version v = {1, 2, 12}; return &v; }
#define NOT_CALLED(name) void name(void) { abort(); }
NOT_CALLED(Mix_AllocateChannels) NOT_CALLED(Mix_CloseAudio) NOT_CALLED(Mix_FreeChunk)
NOT_CALLED(Mix_GetChunk) NOT_CALLED(Mix_HaltChannel) NOT_CALLED(Mix_HookMusic)
NOT_CALLED(Mix_LoadWAV_RW) NOT_CALLED(Mix_OpenAudio) NOT_CALLED(Mix_PlayChannelTimed)
NOT_CALLED(Mix_Playing) NOT_CALLED(Mix_QuerySpec) NOT_CALLED(Mix_SetPanning)
NOT_CALLED(Mix_SetPostMix) NOT_CALLED(Mix_VolumeChunk)
EOF
cc -shared -fPIC -Wl,-soname,libSDL2_mixer-2.0.so.0 -o "$work/old-mixer/libSDL2_mixer-2.0.so.0" \
  "$work/old-mixer/mixer.c" || { echo "$case: cannot build the stand-in library"; exit 1; }
export LD_LIBRARY_PATH="$work/old-mixer${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
[[ "$(ldd "$build/ardisle")" == *"$work/old-mixer/libSDL2_mixer"* ]] ||
  { echo "$case: the game does not load the stand-in"; exit 1; }
expected_line="ardisle: the sound library is SDL_mixer 1.2.12, not 2; playing silent"
expect_playing_silent "$build/ardisle"
