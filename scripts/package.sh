#!/usr/bin/env bash
# Builds the Debian package (celvora_VERSION_ARCH.deb) into the current folder, or into
# the folder given; install it with: apt-get install ./celvora_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-.}" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${CELVORA_BUILD_DIR:-$root/build}
work=$build/package
rm -rf "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work"
deb=$(ls "$work"/celvora_*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
