#!/usr/bin/env bash
# Installs the Debian packages that are missing (sudo when not root): those of
# packages-run.txt, which building and running need, and with --test also those of
# packages.txt, which the tests add. Prints nothing when nothing is missing.
# Usage: setup.sh [--test]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages-run.txt")
case "${1:-}" in
    --test) lists+=("$here/packages.txt") ;;
    "") ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
