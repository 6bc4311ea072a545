#!/usr/bin/env bash
# The machine's floor under the game's figures (see floor.cpp): what a 16 ms wake-up costs,
# what waking another process adds (a frame's requests wake the X server), how cold memory
# is after the sleep, and what Xvfb spends on a frame of puts (its own wake-up included), so
# that a frame's cost can be read as floor plus work. Medians of RUNS runs.
# Usage: bench/floor.sh [RUNS]   (needs Xvfb and a C++ compiler)
set -uo pipefail
runs="${1:-3}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
c++ -O2 -o "$work/floor" "$here/floor.cpp" -lX11 -lXext || exit 1

# The median of the lines "$@" prints, by their first number; the whole line is shown.
median_run() {
  for _ in $(seq 1 "$runs"); do "$@"; done |
    awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^[0-9.]+$/ && $(i + 1) == "us") { print $i "\t" $0; break } }' |
    sort -n | awk -F'\t' '{ l[NR] = $2 } END { print l[int((NR + 1) / 2)] }'
}

median_run "$work/floor" sleep
median_run "$work/floor" wake-other
for kb in 16 64 256; do median_run "$work/floor" cold "$kb"; done

start_xvfb 1024x768 || exit 1
schedstat_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
for puts in "1 1 1" "1 93 93" "17 16 30" "34 16 30"; do
  # Each run's Xvfb CPU a frame, in us; a client that cannot share memory ends the script.
  values=$(for _ in $(seq 1 "$runs"); do
    before=$(schedstat_ns "$xvfb_pid")
    # shellcheck disable=SC2086
    "$work/floor" puts $puts || exit 1
    echo $((($(schedstat_ns "$xvfb_pid") - before) / 600 / 1000))
  done) || { echo "no MIT-SHM on the X server"; exit 1; }
  echo "$values" | sort -n | awk -v p="$puts" '{ v[NR] = $1 } END {
    split(p, a, " "); printf "Xvfb, a frame of %d put(s) of %d x %d: %d us of CPU\n", a[1], a[2], a[3], v[int((NR + 1) / 2)] }'
done
