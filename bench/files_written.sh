#!/usr/bin/env bash
# bench/files_written.sh [BUILD-DIR]: the files the game opens for writing and renames in a
# short session under strace, in a private Xvfb and home: the options left with the music
# one step down, a game started and left from the pause dialog, its name kept, Exit. Then
# the files left in the home.
set -uo pipefail
. "$(dirname "$0")/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" || exit 1
command -v strace >/dev/null || { echo "strace is not installed"; exit 1; }
strace -f -o "$work/trace" -e trace=openat,creat,rename,renameat,renameat2 "$build/ardisle" 2>"$work/err" &
game_pid=$!
find_game_window >/dev/null || { echo "no window"; exit 1; }
sleep 1.5
keys Down Return Left Escape Return
sleep 0.5
keys Escape Escape
sleep 0.5
keys Return space
sleep 0.3
keys Down Down Down Return
expect_clean_exit "quit by Exit" "$work/err" || exit 1
grep -v ENOENT "$work/trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|rename' | grep -v '"/dev/\|/tmp/\.X\|"/proc\|"/sys' |
  sed "s/^[0-9]* //; s|$work/home|~|g" | cut -c1-160
echo "files left in the home:"
find "$work/home" -type f | sed "s|$work/home|~|"
