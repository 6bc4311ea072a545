#!/usr/bin/env bash
# Runs a scenario script through the script runner and compares its output with the
# expected output beside it (NAME.expected). A line "# status: N" in the script sets the
# runner's expected exit status (0 by default); a line "# echo" runs it with --echo, so
# that the expected output shows each command above its answer. Every `state` line names
# the keys its scenario is about, so that a new field of the state rewrites no expected file.
#
#   run-scenario.sh RUNNER SCRIPT             check one scenario
#   run-scenario.sh --update RUNNER SCRIPT... rewrite the expected output of each, after an
#                                             intended change (review the diff, then commit)
set -uo pipefail
# The runner keeps settings only in a folder it is given: a scenario starts from the defaults.
unset XDG_CONFIG_HOME XDG_DATA_HOME
update=0
if [ "${1:-}" = "--update" ]; then
  update=1
  shift
fi
runner=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for script in "$@"; do
  script=$(realpath "$script")
  expected="${script%.script}.expected"
  want_status=$(sed -n 's/^# status: \([0-9]*\)$/\1/p' "$script" | head -n 1)
  want_status="${want_status:-0}"
  options=()
  grep -qx '# echo' "$script" && options+=(--echo)
  if grep -qE '^state[[:space:]]*$' "$script"; then
    echo "$script: a bare state line: name the keys the scenario is about (state Score Lives)"
    failed=1
    continue
  fi

  (cd "$work" && "$runner" "${options[@]}" "$script" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" -ne "$want_status" ]; then
    echo "$script: exit status $status, expected $want_status"
    cat "$work/err"
    failed=1
    continue
  fi
  if [ "$update" -eq 1 ]; then
    cmp -s "$expected" "$work/out" || { cp "$work/out" "$expected"; echo "updated $expected"; }
  elif ! diff -u "$expected" "$work/out"; then
    echo "output differs from $expected"
    failed=1
  fi
done
exit "$failed"
