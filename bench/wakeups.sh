#!/usr/bin/env bash
# How often each thread of the real game wakes up under Xvfb (dummy audio unless
# SDL_AUDIODRIVER is set), and what it costs: voluntary context switches a second and CPU
# (% of one core) per thread, counted from /proc over 10 s on the title menu and over 10 s
# in play (level 1, walls clicked now and then), as medians of RUNS runs. A thread that
# sleeps and is woken counts one switch.
# Usage: bench/wakeups.sh [BUILD-DIR] [RUNS]   (needs Xvfb and xdotool)
set -uo pipefail
runs="${2:-3}"
here=$(cd "$(dirname "$0")" && pwd)
audio="${SDL_AUDIODRIVER:-dummy}"
. "$here/../tests/window/xvfb-helpers.bash"
export SDL_AUDIODRIVER="$audio"
begin_window_script "${1:-build}" "" 1024x768 || exit 1

hz=$(getconf CLK_TCK)

# "NAME SWITCHES TICKS" for every thread of the game, threads of one name summed; the main
# thread is "main", other threads that kept the program's name are "other-threads". TICKS is
# the thread's user and system time in clock ticks.
switches() {
  local task
  for task in /proc/"$game_pid"/task/*; do
    [ -r "$task/status" ] || continue
    awk -v main="$([ "${task##*/}" = "$game_pid" ] && echo 1)" \
      -v ticks="$(awk '{ print $14 + $15 }' "$task/stat" 2>/dev/null)" '
      /^Name:/ { name = main ? "main" : ($2 == "ardisle" ? "other-threads" : $2) }
      /^voluntary_ctxt_switches:/ { print name, $2, ticks + 0 }' "$task/status"
  done | awk '{ s[$1] += $2; c[$1] += $3 } END { for (n in s) print n, s[n], c[n] }' | sort
}

# Per thread name over what "$@" takes, lines "NAME SWITCHES-A-SECOND CPU-PERCENT".
rates() {
  local before after t0 t1
  before=$(switches); t0=$(date +%s.%N)
  "$@"
  after=$(switches); t1=$(date +%s.%N)
  join -a 2 -e 0 -o 0,1.2,1.3,2.2,2.3 <(echo "$before") <(echo "$after") |
    awk -v t="$(echo "$t1 - $t0" | bc)" -v hz="$hz" \
      '{ printf "%s %.1f %.2f\n", $1, ($4 - $2) / t, ($5 - $3) * 100 / hz / t }'
}

idle_10s() { sleep 10; }

play_10s() {
  local i
  for i in 0 1 2 3; do
    click_wall "$window" "$i"
    sleep 2.5
  done
}

for run in $(seq 1 "$runs"); do
  (cd "$work" && exec "$build/ardisle" >/dev/null 2>&1) &
  game_pid=$!
  window=$(find_game_window) || { echo "no window"; exit 1; }
  xdotool windowfocus "$window" >/dev/null 2>&1
  sleep 1.5
  rates idle_10s | sed 's/^/title /' >>"$work/rates.txt"
  xdotool key Return
  sleep 1
  rates play_10s | sed 's/^/play /' >>"$work/rates.txt"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
done

# Column $1 of the collected lines (3: wake-ups, 4: CPU) by screen and thread: median (range).
summary() {
  sort -k1,1 -k2,2 -k"$1","$1"n "$work/rates.txt" |
    awk -v c="$1" '{ key = $1 " " $2; v[key] = v[key] " " $c }
         END { for (k in v) { m = split(substr(v[k], 2), a, " ");
               printf "%-6s %-16s %7.2f (%s - %s)\n", substr(k, 1, index(k, " ") - 1),
                 substr(k, index(k, " ") + 1), a[int((m + 1) / 2)], a[1], a[m] } }' | sort
}
echo "build: $build, audio $SDL_AUDIODRIVER, $runs runs, medians (range)"
echo "wake-ups a second per thread:"
summary 3
echo "CPU per thread, % of one core:"
summary 4
