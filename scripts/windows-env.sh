# Sourced by the Windows build, its tests and CI: where the cross-built Qt for Windows
# lives. It is the host's Qt version (the same source), cached once per machine.
CELVORA_WINDOWS_QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//')
CELVORA_WINDOWS_QT_VERSION=${CELVORA_WINDOWS_QT_VERSION:-6.4.2}
CELVORA_WINDOWS_QT=${CELVORA_WINDOWS_QT:-${XDG_CACHE_HOME:-$HOME/.cache}/celvora/qt-windows-$CELVORA_WINDOWS_QT_VERSION}
export CELVORA_WINDOWS_QT CELVORA_WINDOWS_QT_VERSION
