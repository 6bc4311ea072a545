#!/usr/bin/env bash
# Two builds of the game measured side by side, so that the machine's noise falls on both
# alike: each round starts both at once, each on its own Xvfb (1024 x 768, dummy audio), and
# takes the CPU of each game (all its threads) and of each X server over the same SECONDS on
# the title menu, then the same in play (level 1, a wall clicked every 2.5 s). The builds
# swap servers every round. Prints each round's figures and, per screen, the median of the
# rounds' ratios B / A.
# Usage: bench/paired.sh BUILD-A BUILD-B [ROUNDS] [SECONDS]   (needs Xvfb and xdotool)
set -uo pipefail
rounds="${3:-6}"
seconds="${4:-10}"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/xvfb-helpers.bash"
build_a=$(cd "$1" && pwd) || exit 1
build_b=$(cd "$2" && pwd) || exit 1

# Two servers: the helpers' own (xvfb_pid, ended by their clean-up) and a second one.
start_xvfb || exit 1
display_1=$DISPLAY xvfb_1=$xvfb_pid
xvfb_pid=""
start_xvfb || { kill "$xvfb_1"; exit 1; }
display_2=$DISPLAY xvfb_2=$xvfb_pid
game_1="" game_2=""
trap 'for p in $game_1 $game_2 $xvfb_1; do kill "$p" 2>/dev/null; done; cleanup' EXIT
cd "$work" || exit 1

# CPU of a process so far, all its threads, in ns (the scheduler's own count: the clock ticks
# of /proc/PID/stat are 10 ms, a tenth of a frame's budget over 10 s, too coarse for 5 %).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
window_on() { DISPLAY=$1 find_game_window; }

# "GAME-1 X-1 GAME-2 X-2" in % of one core over SECONDS of "$@".
cpu_pair() {
  local a0 b0 c0 d0
  a0=$(cpu_ns "$game_1"); b0=$(cpu_ns "$xvfb_1"); c0=$(cpu_ns "$game_2"); d0=$(cpu_ns "$xvfb_2")
  "$@"
  awk -v a=$(($(cpu_ns "$game_1") - a0)) -v b=$(($(cpu_ns "$xvfb_1") - b0)) \
    -v c=$(($(cpu_ns "$game_2") - c0)) -v d=$(($(cpu_ns "$xvfb_2") - d0)) -v s="$seconds" \
    'BEGIN { f = 100 / 1e9 / s; printf "%.3f %.3f %.3f %.3f\n", a * f, b * f, c * f, d * f }'
}

idle() { sleep "$seconds"; }
play() { play_walls "$seconds" "$window_1@$display_1" "$window_2@$display_2"; }

: >"$work/rounds.txt"
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then first=$build_a second=$build_b; else first=$build_b second=$build_a; fi
  DISPLAY=$display_1 "$first/ardisle" >/dev/null 2>&1 &
  game_1=$!
  DISPLAY=$display_2 "$second/ardisle" >/dev/null 2>&1 &
  game_2=$!
  window_1=$(window_on "$display_1") && window_2=$(window_on "$display_2") || { echo "no window"; exit 1; }
  DISPLAY=$display_1 xdotool windowfocus "$window_1" >/dev/null 2>&1
  DISPLAY=$display_2 xdotool windowfocus "$window_2" >/dev/null 2>&1
  sleep 1.5
  title=$(cpu_pair idle)
  DISPLAY=$display_1 xdotool key Return
  DISPLAY=$display_2 xdotool key Return
  sleep 1
  inplay=$(cpu_pair play)
  kill "$game_1" "$game_2"
  wait "$game_1" "$game_2" 2>/dev/null
  game_1="" game_2=""
  # As "SCREEN GAME-A X-A GAME-B X-B", whichever server each build had.
  for line in "title $title" "play $inplay"; do
    set -- $line
    if [ "$first" = "$build_a" ]; then echo "$1 $2 $3 $4 $5"; else echo "$1 $4 $5 $2 $3"; fi
  done | tee -a "$work/rounds.txt"
done

echo "A: $build_a"
echo "B: $build_b"
echo "medians of $rounds rounds, % of one core (ratio B / A: median of the rounds' ratios)"
for screen in title play; do
  awk -v s="$screen" '$1 == s' "$work/rounds.txt" | awk '
    function median(v, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { n++; ga[n] = $2; ta[n] = $2 + $3; gb[n] = $4; tb[n] = $4 + $5
      rg[n] = $2 > 0 ? $4 / $2 : 0; rt[n] = ta[n] > 0 ? tb[n] / ta[n] : 0; screen = $1 }
    END {
      printf "%-5s game: A %.3f, B %.3f, ratio %.3f;  game + X server: A %.3f, B %.3f, ratio %.3f\n", screen,
        median(ga, n), median(gb, n), median(rg, n), median(ta, n), median(tb, n), median(rt, n) }'
done
