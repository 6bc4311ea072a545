#!/usr/bin/env bash
# How many of the quit signals sent as soon as the game's process has started (its exec, while
# the dynamic loader still maps the libraries) end it with status 0 rather than killing it, with
# the other statuses seen. A figure, not a check: a signal that comes before main can never be
# the game's. SIGTERM and SIGINT in turn, RUNS of each (25 unless told), under Xvfb.
# Usage: bench/early_signals.sh [BUILD-DIR] [RUNS]
set -uo pipefail
runs="${2:-25}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" || exit 1
clean=0
sent=0
others=""
for _ in $(seq 1 "$runs"); do
  for signal in TERM INT; do
    env --default-signal=INT "$build/ardisle" >/dev/null 2>&1 &
    game_pid=$!
    # Until env's exec the process is not the game yet.
    for _ in $(seq 1 20000); do
      [ "$(cat "/proc/$game_pid/comm" 2>/dev/null)" = ardisle ] && break
    done
    kill -s "$signal" "$game_pid"
    wait "$game_pid"
    status=$?
    game_pid=""
    sent=$((sent + 1))
    if [ "$status" -eq 0 ]; then clean=$((clean + 1)); else others="$others $status"; fi
  done
done
echo "quit signals at the game's exec: $clean of $sent ended with status 0; the others:${others:- none}"
