#!/usr/bin/env bash
# A quit signal at any moment from the game's first line on (SIGTERM, SIGINT, SIGHUP in
# turn), while the display connects and the assets load: the game ends with status 0 and says
# nothing on stderr (no thread left running, no sanitizer report). Each signal is sent a
# moment after the game has caught its first quit signal (/proc's SigCgt), so that what is
# timed is the game's own start, not the shell's and the loader's before it.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" || exit 1

# Waits until process $1, the game by then, catches one of SIGHUP, SIGINT, SIGTERM (bits
# 1, 2 and 15 of SigCgt).
await_caught() {
  local key value
  for _ in $(seq 1 20000); do
    [ -r "/proc/$1/status" ] || return 1
    # Before its exec the process is the shell's or env's, which may catch signals of their own.
    [ "$(<"/proc/$1/comm")" = ardisle ] || continue
    while read -r key value; do
      [ "$key" = SigCgt: ] && (((16#$value & 16#4003) != 0)) && return 0
    done <"/proc/$1/status"
  done
  return 1
}

runs=0
for delay in 0 0 0 0.002 0.005 0.01 0.02 0.03 0.05 0.12; do
  for signal in TERM INT HUP; do
    # A background job of a script starts with SIGINT ignored; the game keeps what it inherits.
    env --default-signal=INT "$build/ardisle" >"$work/out" 2>"$work/err" &
    game_pid=$!
    await_caught "$game_pid" || { echo "the game never caught a quit signal"; exit 1; }
    sleep "$delay"
    kill -s "$signal" "$game_pid"
    expect_clean_exit "SIG$signal ${delay}s after the game caught it" "$work/err" || exit 1
    runs=$((runs + 1))
  done
done
echo "$runs early quit signals: status 0, stderr empty"
