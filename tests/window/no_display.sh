#!/usr/bin/env bash
# Without any display to open a window on, the game says so on stderr and exits non-zero.
set -uo pipefail
build="$1"
# A home of its own, so that nothing of the game lands in the machine's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
output=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  XDG_DATA_HOME="$home/.local/share" "$build/ardisle" 2>&1 >/dev/null)
status=$?
echo "$output" | grep -v '^ALSA'
[ "$status" -ne 0 ] || { echo "exit status 0 without a display"; exit 1; }
echo "$output" | grep -q "No display available" || { echo "no message on stderr"; exit 1; }
echo "status $status"
