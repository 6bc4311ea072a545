#!/usr/bin/env bash
# The start-up error box (a sound file missing) and the signals: SIGTERM, SIGINT and SIGHUP
# close the box and end the game with the box's status (1, as when the box is closed), both
# gone within two seconds; and a game killed outright takes its box's process with it. The
# box's process is forked while the game runs no other thread (the audio thread stopped).
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" || exit 1

# An asset tree without Sound/Put.wav, its other files those of the build.
mkdir -p tree/Sound
ln -s "$build/data/graph" tree/graph
for sound in "$build"/data/Sound/*.wav; do
  [ "$(basename "$sound")" = Put.wav ] || ln -s "$sound" tree/Sound/
done
cd tree || exit 1

# Waits for the box (its title in UTF-8, which xdotool does not read).
find_box() {
  for _ in $(seq 1 100); do
    xwininfo -name Ardisle >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 2 s for process $1 to be gone.
gone_within_2s() {
  for _ in $(seq 1 40); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}

for signal in TERM INT HUP KILL; do
  env --default-signal=INT "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  find_box || { echo "no error box"; cat "$work/err"; exit 1; }
  box_pid=$(pgrep -P "$game_pid" | head -n 1)
  [ -n "$box_pid" ] || { echo "the box has no process of its own"; exit 1; }
  threads=$(ls "/proc/$game_pid/task" | wc -l)
  [ "$threads" -eq 1 ] || { echo "the game runs $threads threads while the box shows"; exit 1; }
  kill -s "$signal" "$game_pid"
  gone_within_2s "$game_pid" || { echo "SIG$signal: the game still runs after 2 s"; exit 1; }
  wait "$game_pid" 2>/dev/null
  status=$?
  game_pid=""
  gone_within_2s "$box_pid" || { echo "SIG$signal: the box's process still runs after 2 s"; kill "$box_pid"; exit 1; }
  expected=1
  [ "$signal" = KILL ] && expected=137
  [ "$status" -eq "$expected" ] || { echo "SIG$signal: status $status, not $expected"; cat "$work/err"; exit 1; }
  grep -qx "ardisle: Sound/Put.wav: Cannot open file Sound/Put.wav." "$work/err" ||
    { echo "SIG$signal: stderr:"; cat "$work/err"; exit 1; }
  echo "SIG$signal with the box shown: the game (status $status) and the box gone"
done
