#!/usr/bin/env bash
# CPack's DEB generator makes ardisle_<version>_<arch>.deb of section games, whose Depends
# names the libraries the game links and the fonts it draws with; lintian finds no error in
# it; it holds the installed layout, and the game unpacked from it starts from / and shows
# its title picture.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../window/xvfb-helpers.bash"
. "$here/start-from-root.bash"
begin_window_script "$1" "$2" || exit 1

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$work/package/ardisle_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no $(basename "$deb"):"; ls "$work/package"; exit 1; }
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

dpkg-deb -f "$deb" Package Version Section Depends | tee "$work/fields"
grep -qx "Section: games" "$work/fields" || { echo "not in section games"; exit 1; }
grep -qx "Version: $version" "$work/fields" || { echo "not version $version"; exit 1; }
for dependency in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libjpeg62-turbo libfontconfig1 libc6 \
  fonts-liberation2; do
  grep "^Depends:" "$work/fields" | grep -q "\b$dependency\b" || { echo "Depends lacks $dependency"; exit 1; }
done
# The long description, line by line as written in packaging/description.txt.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
dpkg-deb -f "$deb" Description | tail -n +2 | sed 's/^ //' >"$work/description"
diff "$source_dir/packaging/description.txt" "$work/description" || { echo "the long description differs"; exit 1; }

lintian --fail-on error "$deb" 2>&1 | grep -v "root privileges"
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "lintian finds errors"; exit 1; }

dpkg-deb -c "$deb" >"$work/listing"
for path in ./usr/games/ardisle ./usr/share/games/ardisle/graph/background/Logo.jpg \
  ./usr/share/games/ardisle/Sound/Sound.wav ./usr/share/applications/ardisle.desktop \
  ./usr/share/icons/hicolor/16x16/apps/ardisle.png ./usr/share/icons/hicolor/256x256/apps/ardisle.png \
  ./usr/share/metainfo/ardisle.metainfo.xml ./usr/share/man/man6/ardisle.6.gz \
  ./usr/share/doc/ardisle/copyright ./usr/share/doc/ardisle/changelog.gz; do
  grep -q " $path\$" "$work/listing" || { echo "the package lacks $path"; exit 1; }
done
grep -q "rwxr-xr-x root/root .* ./usr/games/ardisle$" "$work/listing" || { echo "the game is not root's 0755"; exit 1; }
echo "$(wc -l <"$work/listing") entries"

dpkg-deb -x "$deb" "$work/root" || exit 1
expect_title_from_root "$work/root/usr/games/ardisle" "$work/root/usr/share/games/ardisle" unpacked
