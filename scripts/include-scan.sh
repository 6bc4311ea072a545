#!/usr/bin/env bash
# Reads the #include lines of src/ and fails, naming file and line, where an include runs
# against the layers (platform < assets < app, game < screens) or the platform's rooms.
# Usage: scripts/include-scan.sh [src folder]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

# Every quoted include as "file<TAB>line<TAB>included name"; no file of src/ is skipped.
mapfile -t files < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || { echo "no sources under $src"; exit 1; }
grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}" |
  sed -E 's/^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1\t\2\t\3/' |
  awk -F '\t' -v OFS='\t' '
    # The folder of src/ a file lives in; a platform file also has its room.
    function layer(path) { split(path, part, "/"); return part[1] }
    function room(path) { split(path, part, "/"); return part[1] == "platform" ? part[2] : "" }
    # The file an include names, as a path under src/: a bare "Name.h" is beside the including
    # file; a name that is not under src/ (a generated header) stays as written.
    function target(file, name,   dir) {
      if (name !~ /\//) { dir = file; sub(/[^\/]*$/, "", dir); return dir name }
      return name
    }
    function complain(file, line, why) { printf "%s:%s: %s\n", file, line, why; bad = 1 }

    # Which room of the platform may include which: the rooms in their order, lowest first;
    # a room includes its own files and those of the rooms listed after it.
    BEGIN {
      allowed["system"] = " system "
      allowed["sound"] = " sound system "
      allowed["draw"] = " draw system "
      allowed["pictures"] = " pictures draw system "
      allowed["present"] = " present draw system "
      allowed["window"] = " window present pictures draw sound system "
      # Higher layers a layer must not see.
      above["platform"] = " assets app game screens "
      above["assets"] = " app game screens "
      above["game"] = " screens "
    }

    {
      file = $1; line = $2; name = $3; to = target(file, name)
      from = layer(file); into = layer(to)
      if (index(above[from], " " into " "))
        complain(file, line, from " includes " name ", of " into ", a layer above it")
      if (from == "platform" && into == "platform" && room(to) != "" &&
          !index(allowed[room(file)], " " room(to) " "))
        complain(file, line, "the platform room " room(file) " includes " name ", of the room " room(to) " above or beside it")
      # For the transitive check below.
      includes[file] = includes[file] " " to
      where[file, to] = line
    }

    # Whether a file reaches a file whose path begins with goal, directly or through other
    # headers: the include it does so through, or "" when it does not.
    function reaches(file, goal,   list, n, i, next_file) {
      if ((file, goal) in seen) return seen[file, goal]
      seen[file, goal] = ""
      n = split(includes[file], list, " ")
      for (i = 1; i <= n; i++) {
        next_file = list[i]
        if (index(next_file, goal) == 1 || reaches(next_file, goal) != "") {
          seen[file, goal] = next_file
          return next_file
        }
      }
      return ""
    }

    END {
      for (file in includes) {
        # The rules of play see the form but no screen, through no header either.
        if (layer(file) == "game" && (via = reaches(file, "screens/")) != "" && layer(via) != "screens")
          complain(file, where[file, via], "reaches a screen through " via)
        # The game, its form and its screens see the display, not the drawing calls behind it.
        if (layer(file) != "app" && layer(file) != "game" && layer(file) != "screens") continue
        if ((via = reaches(file, "platform/draw/DrawList.h")) != "")
          complain(file, where[file, via], "reaches platform/draw/DrawList.h, the drawing calls, through " via)
      }
      exit bad
    }
  ' || status=$?

# And none of them names a drawing call's kind, whatever it includes.
if grep -Hn 'DrawKind' $(printf '%s\n' "${files[@]}" | grep -E '^(app|game|screens)/'); then
  echo "a form, game or screen file above names a drawing call's kind (platform::DrawKind)"
  status=1
fi
exit "${status:-0}"
