#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
# With "fuzz": also what scripts/fuzz.sh needs.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libjpeg62-turbo-dev libfontconfig-dev
  fonts-liberation2 libgtest-dev libbenchmark-dev libx11-dev libwayland-dev zlib1g-dev
  xvfb xdotool x11-utils imagemagick sox pulseaudio pulseaudio-utils clang-format-14
  weston libdecor-0-plugin-1-cairo openbox
  dpkg-dev file man-db desktop-file-utils appstream lintian
)
# scripts/fuzz.sh: clang with libFuzzer and the sanitizers' runtime.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
