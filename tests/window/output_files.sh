#!/usr/bin/env bash
# The files the game writes when asked, named by ARDISLE_SHOT and ARDISLE_STAGES, never hold
# it up: a FIFO (no reader), a device (/dev/full) or a folder in their place is refused with
# one line naming it, and the closed game ends at once with status 0; a regular file is written.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

mkfifo "$work/fifo" && mkdir "$work/folder" || exit 1
refused="is not a regular file (a FIFO, a device or a folder)."
for case in "$work/fifo" /dev/full "$work/folder"; do
  for variable in ARDISLE_SHOT ARDISLE_STAGES; do
    env "$variable=$case" ARDISLE_FRAME_LIMIT=30 "$build/ardisle" >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=$(find_game_window) || { echo "no window"; cat "$work/err"; exit 1; }
    sleep 1
    close_and_expect_clean_exit "$window" >/dev/null || { echo "$variable=$case: not a clean end"; exit 1; }
    expected="ardisle: Cannot create file $case: $refused"
    [ "$(cat "$work/err")" = "$expected" ] || { echo "$variable=$case: stderr:"; cat "$work/err"; exit 1; }
    echo "$variable=$case: refused at once with one line, status 0"
  done
done

# A regular file is written, both of them.
ARDISLE_SHOT="$work/shot.bmp" ARDISLE_STAGES="$work/stages" ARDISLE_FRAME_LIMIT=30 "$build/ardisle" \
  >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
sleep 1
close_and_expect_clean_exit "$window" >/dev/null || exit 1
[ -s "$work/err" ] && { echo "regular files: stderr:"; cat "$work/err"; exit 1; }
identify "$work/shot.bmp" | grep -q "640x480" || { echo "no shot written"; exit 1; }
grep -q "^frames 30$" "$work/stages" || { echo "no stage figures written"; cat "$work/stages"; exit 1; }
echo "regular files: the shot and the stage figures written"
