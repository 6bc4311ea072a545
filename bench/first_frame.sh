#!/usr/bin/env bash
# The start-up figure of bench/measure.sh alone, quickly: the time from starting the real
# game to its first frame showing the title picture, under Xvfb (1024 x 768) with dummy
# audio, as the median of RUNS runs (9 unless told), with every run's figure.
# Usage: bench/first_frame.sh [BUILD-DIR] [RUNS]   (needs Xvfb and a C++ compiler)
set -uo pipefail
runs="${2:-9}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
begin_window_script "${1:-build}" "" 1024x768 || exit 1
c++ -O2 -o "$work/first_frame" "$here/first_frame.cpp" -lX11 || exit 1
for _ in $(seq 1 "$runs"); do
  "$work/first_frame" "$build/ardisle" >>"$work/first.txt" || exit 1
  sleep 0.3
done
sorted=$(sort -n "$work/first.txt")
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
echo "start to first frame, ms: median $median of $runs runs: $(echo $sorted)"
