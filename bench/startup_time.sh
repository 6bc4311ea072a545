#!/usr/bin/env bash
# Measures the time from starting the game to its first drawn frame under Xvfb (the window
# showing something other than black), and its CPU time and peak memory idling 10 s on the
# title menu. Usage: bench/startup_time.sh [BUILD-DIR] [RUNS]
set -uo pipefail
runs="${2:-5}"
. "$(dirname "$0")/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" || exit 1

times=()
for _ in $(seq 1 "$runs"); do
  begin=$(date +%s%N)
  "$build/ardisle" >/dev/null 2>&1 &
  game_pid=$!
  window=$(find_game_window) || { echo "no window"; exit 1; }
  for _ in $(seq 1 500); do
    mean=$(import -window "$window" -colorspace Gray -format "%[fx:mean]" info: 2>/dev/null)
    awk -v m="${mean:-0}" 'BEGIN { exit !(m > 0.03) }' && break
  done
  end=$(date +%s%N)
  times+=($(( (end - begin) / 1000000 )))
  kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start to first frame, ms: $(echo $sorted) (median $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p"))"

/usr/bin/time -v timeout -s INT 10 "$build/ardisle" 2>"$work/time.log" >/dev/null
grep -E "User time|System time|Maximum resident" "$work/time.log"
