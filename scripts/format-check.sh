#!/usr/bin/env bash
# Checks that every C++ source git holds or would add (tracked, and untracked but not
# ignored) is formatted by .clang-format, with the one pinned clang-format of Debian's
# archive. With --report it lists the files that are not and ends with status 0; without
# it, any such file fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
# A tracked file deleted in the worktree is left out: there is nothing to format.
mapfile -t files < <({
  git ls-files --cached -- '*.cpp' '*.h'
  git ls-files --others --exclude-standard -- '*.cpp' '*.h'
} | sort -u | while read -r file; do [ -f "$file" ] && echo "$file"; done)
# One run of the formatter over every file (a run a file took eight seconds of a test run);
# it names each place it would change as "FILE:LINE:COLUMN: error: ...". A run that fails
# without naming a file fails the check as a whole.
[ ${#files[@]} -gt 0 ] || { echo "format check: no sources"; exit 1; }
report=$("$formatter" --dry-run -Werror "${files[@]}" 2>&1) && status=0 || status=$?
mapfile -t unformatted < <(printf '%s\n' "$report" |
  sed -nE 's/^(.*):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  echo "format check: $formatter failed:"
  printf '%s\n' "$report"
  exit 1
fi
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "format check: all ${#files[@]} sources formatted"
  exit 0
fi
echo "format check: ${#unformatted[@]} of ${#files[@]} sources not formatted ($formatter -i FILE):"
printf '  %s\n' "${unformatted[@]}"
[ "${1:-}" = "--report" ] && exit 0
exit 1
