#!/usr/bin/env bash
# Builds the Debian package ardisle_<version>_<arch>.deb in build-package/: the game alone
# (no tests), for the prefix /usr, with Debian's compiler and linker flags (hardening
# included), stripped; then runs lintian on it when lintian is there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
out=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$out" -G Ninja \
  -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DARDISLE_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$out"
(cd "$out" && cpack -G DEB >/dev/null)
deb=$(ls "$out"/ardisle_*.deb)
echo "built $deb ($(du -h "$deb" | cut -f1))"
if command -v lintian >/dev/null; then
  lintian --info "$deb" || true
fi
