#!/usr/bin/env bash
# `cmake --install` into an empty prefix puts the game, its asset tree, the launcher, the
# icons, the metainfo and the man page in their places; the launcher and the metainfo
# validate; the installed game started from / shows its title picture, also after the
# whole prefix was moved elsewhere.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../window/xvfb-helpers.bash"
. "$here/start-from-root.bash"
begin_window_script "$1" "$2" || exit 1

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

problems=0
expect_file() { [ -f "$prefix/$1" ] || { echo "missing: $1"; problems=$((problems + 1)); }; }
expect_file games/ardisle
[ -x "$prefix/games/ardisle" ] || { echo "games/ardisle is not executable"; problems=$((problems + 1)); }
for file in Sound/Select.wav Sound/HELILOOP.wav graph/interface/Panel.bmp graph/interface/Menu/Exit1.bmp \
  graph/interface/Icon.bmp graph/background/Theme.lst graph/background/Logo.jpg; do
  expect_file "share/games/ardisle/$file"
done
expect_file share/applications/ardisle.desktop
expect_file share/metainfo/ardisle.metainfo.xml
expect_file share/man/man6/ardisle.6.gz
expect_file share/doc/ardisle/copyright
for size in 16 32 48 64 128 256; do
  png="share/icons/hicolor/${size}x${size}/apps/ardisle.png"
  expect_file "$png"
  [ -f "$prefix/$png" ] || continue
  # An RGBA picture of its size, clear in the corners and opaque in the middle.
  read -r w h corner middle < <(convert "$prefix/$png" -format "%w %h %[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]\n" info:)
  [ "$w x $h" = "$size x $size" ] && [ "$corner" = 0 ] && [ "$middle" = 1 ] ||
    { echo "$png: ${w}x$h, alpha $corner in the corner and $middle in the middle"; problems=$((problems + 1)); }
done
themes=$(wc -l <"$prefix/share/games/ardisle/graph/background/Theme.lst")
for theme in $(tr -d '\r' <"$prefix/share/games/ardisle/graph/background/Theme.lst"); do
  expect_file "share/games/ardisle/graph/background/$theme/Level22.jpg"
done
[ "$themes" -ge 1 ] || { echo "no themes installed"; problems=$((problems + 1)); }
unexpected=$(cd "$prefix" && find . -type f | grep -v -e '^./games/ardisle$' -e '^./share/games/ardisle/' \
  -e '^./share/icons/hicolor/' -e '^./share/applications/ardisle.desktop$' -e '^./share/metainfo/ardisle.metainfo.xml$' \
  -e '^./share/man/man6/ardisle.6.gz$' -e '^./share/doc/ardisle/')
[ -z "$unexpected" ] || { echo "unexpected files installed: $unexpected"; problems=$((problems + 1)); }
[ "$problems" -eq 0 ] || exit 1
echo "layout: the game, $themes themes, the launcher, 6 icons, metainfo, man page, copyright"

desktop-file-validate "$prefix/share/applications/ardisle.desktop" || { echo "the launcher does not validate"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/ardisle.metainfo.xml" || { echo "the metainfo does not validate"; exit 1; }
MANWIDTH=80 man -l "$prefix/share/man/man6/ardisle.6.gz" 2>&1 | grep -q "^NAME" || { echo "man -l does not read the man page"; exit 1; }

expect_title_from_root "$prefix/games/ardisle" "$prefix/share/games/ardisle" installed || exit 1
mv "$prefix" "$work/moved"
expect_title_from_root "$work/moved/games/ardisle" "$work/moved/share/games/ardisle" moved || exit 1
