#!/usr/bin/env bash
# What hostile and large assets cost: the script runner of BUILD-DIR starts on a copy of
# its asset tree with one asset replaced, goes to the title or into level 1, and its peak
# resident memory and time are printed as medians of RUNS runs (3 unless told). A run that
# has not ended after 30 s is ended there. The files: the small ones that
# claim the largest pictures (tests/regressions/), a theme list without a line end, FIFOs,
# and 6000 x 4000 photographs made with ImageMagick.
# Usage: bench/asset_memory.sh [BUILD-DIR] [RUNS]   (needs ImageMagick's convert)
set -uo pipefail
# The runner starts from the default settings and keeps none.
unset XDG_CONFIG_HOME XDG_DATA_HOME
build=$(cd "${1:-build}" && pwd)
runs="${2:-3}"
here=$(cd "$(dirname "$0")/.." && pwd)
regressions="$here/tests/regressions"
work=$(mktemp -d /tmp/ardisle-asset-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT

title=$'state\n'
level=$'key 13\nframe 2\nstate\n'
photo_bytes="$work/photo.jpg" progressive_bytes="$work/progressive.jpg"
convert -size 6000x4000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 85 "$photo_bytes"
convert "$photo_bytes" -interlace JPEG "$progressive_bytes"
mono_bytes="$work/mono.bmp"  # 512 KB: the most pixels an interface image may have, from the fewest bytes uncompressed
convert -size 2048x2048 pattern:checkerboard -monochrome BMP3:"$mono_bytes"

# name | asset replaced | what replaces it | input
cases=(
  "own assets|||$level"
  "72-byte run-length bitmap claiming 8192 x 8192|graph/interface/Kradd.bmp|$regressions/bmp_rle8_8192x8192.bmp|$title"
  "a 1-bit bitmap of 2048 x 2048 (512 KB)|graph/interface/Kradd.bmp|$mono_bytes|$title"
  "185-byte arithmetic JPEG claiming 8192 x 8192 as level|graph/background/Nebula/Level1.jpg|$regressions/jpeg_arith_8192x8192.jpg|$level"
  "185-byte arithmetic JPEG claiming 8192 x 8192 as title|graph/background/Logo.jpg|$regressions/jpeg_arith_8192x8192.jpg|$title"
  "181-byte progressive arithmetic JPEG claiming 16384 x 4096 as title|graph/background/Logo.jpg|$regressions/jpeg_arith_progressive_16384x4096.jpg|$title"
  "Theme.lst of 1 MB without a line end|graph/background/Theme.lst|1MB|$title"
  "Theme.lst as a link to /dev/zero|graph/background/Theme.lst|/dev/zero|$title"
  "a FIFO as Kradd.bmp|graph/interface/Kradd.bmp|fifo|$title"
  "a FIFO as Theme.lst|graph/background/Theme.lst|fifo|$title"
  "a 6000 x 4000 photograph as level|graph/background/Nebula/Level1.jpg|$photo_bytes|$level"
  "a 6000 x 4000 progressive photograph as level|graph/background/Nebula/Level1.jpg|$progressive_bytes|$level"
)

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-70s %10s %9s  %s\n' case peak-MB seconds "last error"
for entry in "${cases[@]}"; do
  IFS='|' read -r name asset replacement input <<<"$entry"
  : >"$work/peaks" && : >"$work/times"
  hung=0
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/tree" && cp -r "$build/data" "$work/tree"
    if [ -n "$asset" ]; then
      rm -f "$work/tree/$asset"
      case "$replacement" in
        fifo) mkfifo "$work/tree/$asset" ;;
        1MB) head -c 1048576 /dev/zero | tr '\0' W >"$work/tree/$asset" ;;
        /dev/zero) ln -s /dev/zero "$work/tree/$asset" ;;
        *) cp "$replacement" "$work/tree/$asset" ;;
      esac
    fi
    start=$(date +%s.%N)
    # time's figure is the largest of its child and that child's own: here the runner.
    (cd "$work/tree" && printf '%s' "$input" |
      /usr/bin/time -f '%M' -o "$work/peak" timeout --foreground -s KILL 30 "$build/ardisle-script" >"$work/out" 2>/dev/null)
    status=$?
    end=$(date +%s.%N)
    [ "$status" -eq 137 ] && hung=1  # ended by timeout
    awk 'END {print $1 / 1024}' "$work/peak" >>"$work/peaks"
    echo "$end - $start" | bc >>"$work/times"
  done
  error=$(grep -m1 '^error:' "$work/out" | cut -c1-60)
  if [ "$hung" -eq 1 ]; then
    printf '%-70s %10s %9s  %s\n' "$name" "$(median <"$work/peaks")" ">30" "ended after 30 s"
  else
    printf '%-70s %10.1f %9.2f  %s\n' "$name" "$(median <"$work/peaks")" "$(median <"$work/times")" "$error"
  fi
done
