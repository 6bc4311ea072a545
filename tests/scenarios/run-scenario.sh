#!/usr/bin/env bash
# Runs one scenario script through the script runner and compares its output with the
# expected output beside it (NAME.expected). A line "# status: N" in the script sets the
# runner's expected exit status (0 by default).
set -uo pipefail
runner="$1"
script="$2"
expected="${script%.script}.expected"
want_status=$(sed -n 's/^# status: \([0-9]*\)$/\1/p' "$script" | head -n 1)
want_status="${want_status:-0}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$runner" "$script" >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  cat "$work/err"
  exit 1
fi
if ! diff -u "$expected" "$work/out"; then
  echo "output differs from $expected"
  exit 1
fi
