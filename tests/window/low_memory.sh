#!/usr/bin/env bash
# Under an address-space limit (ulimit -v): where the start cannot get its memory, the game
# says "Out of memory" and ends with status 1; where it can (100 and 200 MB), it comes up and
# a SIGTERM ends it with status 0. Never a crash, never another text. The sanitizers reserve
# terabytes of address space, so their build is not run under a limit.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" || exit 1
if [[ "$(ldd "$build/ardisle")" == *libasan* ]]; then
  echo "the sanitizer build cannot run under an address-space limit: nothing to check"
  exit 0
fi

for limit_mb in 40 100 200; do
  (ulimit -v $((limit_mb * 1024)) && exec "$build/ardisle") >"$work/out" 2>"$work/err" &
  game_pid=$!
  up=no
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool search --name '^Ardisle$' >/dev/null 2>&1 && { up=yes; break; }
    sleep 0.05
  done
  [ "$up" = yes ] && { sleep 0.5; kill -s TERM "$game_pid"; }
  wait "$game_pid"
  status=$?
  game_pid=""
  # Silent sound may be said first: the sound device may not get its memory either.
  said=$(grep -v '^ardisle: no sound device, playing silent$' "$work/err")
  if [ "$limit_mb" -eq 40 ]; then
    [ "$up" = no ] && [ "$status" -eq 1 ] && [ "$said" = "ardisle: Out of memory." ] ||
      { echo "${limit_mb} MB: window $up, status $status, stderr:"; cat "$work/err"; exit 1; }
  else
    [ "$up" = yes ] && [ "$status" -eq 0 ] && [ -z "$said" ] ||
      { echo "${limit_mb} MB: window $up, status $status, stderr:"; cat "$work/err"; exit 1; }
  fi
  echo "${limit_mb} MB: window $up, status $status${said:+, \"$said\"}"
done
