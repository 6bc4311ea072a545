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
unformatted=()
for file in "${files[@]}"; do
  if ! "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "format check: all ${#files[@]} sources formatted"
  exit 0
fi
echo "format check: ${#unformatted[@]} of ${#files[@]} sources not formatted ($formatter -i FILE):"
printf '  %s\n' "${unformatted[@]}"
[ "${1:-}" = "--report" ] && exit 0
exit 1
