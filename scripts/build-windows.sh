#!/usr/bin/env bash
# Cross-builds the program for 64-bit Windows with MinGW-w64:
#   1. Qt for Windows (Core, Gui, Widgets, the Windows platform plugin and style), from
#      Debian's own Qt source of the host's Qt version, once per machine, into
#      $CELVORA_WINDOWS_QT (default ${XDG_CACHE_HOME:-~/.cache}/celvora/qt-windows-VERSION);
#   2. Pixmora.exe and celvora.exe into build-windows/ (or $CELVORA_WINDOWS_BUILD_DIR);
#   3. build-windows/Celvora-VERSION-windows-x64.zip with everything a user needs, and an
#      installer beside it when NSIS (makensis) is there.
# The steps can be run alone: build-windows.sh qt | program | package (all by default).
# CELVORA_QT_JOBS caps the jobs of the Qt build (6 by default, fewer on a smaller machine),
# CELVORA_JOBS those of the program. The Qt build's time is kept in the Qt folder as
# build-time.txt. Fetching the Qt source adds a deb-src entry for Debian's archive when
# apt has none (run as root, or with sudo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/windows-env.sh"

build=${CELVORA_WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${CELVORA_JOBS:-$(nproc)}
qt_jobs=${CELVORA_QT_JOBS:-$((jobs < 6 ? jobs : 6))}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

with_apt_lock() {  # several users of one machine share dpkg and apt's lists
    if [ -w /work/coord ] 2>/dev/null; then
        flock /work/coord/apt.lock "$@"
    else
        "$@"
    fi
}

ensure_deb_src() {
    if grep -rqs -E '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    echo "Adding a deb-src entry for Debian's archive (/etc/apt/sources.list.d/celvora-src.sources)"
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    $sudo tee /etc/apt/sources.list.d/celvora-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    with_apt_lock $sudo apt-get update -qq
}

fetch_qt_source() {  # DIR: Debian's qt6-base source of the host's version, unpacked in DIR/qtbase
    local dir=$1 version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    ensure_deb_src
    mkdir -p "$dir"
    (cd "$dir" && with_apt_lock apt-get source -qq --download-only "qt6-base=$version")
    (cd "$dir" && dpkg-source -x --no-check ./*.dsc qtbase >/dev/null)
}

build_qt() {
    if [ -f "$CELVORA_WINDOWS_QT/build-time.txt" ]; then
        echo "Qt for Windows: $CELVORA_WINDOWS_QT (cached)"
        return
    fi
    local work=$CELVORA_WINDOWS_QT.work
    local staged=$CELVORA_WINDOWS_QT.partial
    rm -rf "$work" "$staged"
    echo "Qt for Windows: building $CELVORA_WINDOWS_QT_VERSION into $CELVORA_WINDOWS_QT with $qt_jobs jobs"
    fetch_qt_source "$work/src"
    local started=$SECONDS
    # Only what the program uses: no network, SQL, XML, printing, D-Bus, OpenGL, ICU or
    # test library; zlib, libpng, PCRE2 and HarfBuzz are Qt's own copies, so the DLLs
    # need nothing but the MinGW runtime; fonts come from DirectWrite and GDI. Debian's
    # source leaves out the Wintab headers, so there are no tablet events.
    local features=(
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
        -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF
        -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
        -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF
        -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_glib=OFF -DFEATURE_tabletevent=OFF
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
        -DFEATURE_system_harfbuzz=OFF
    )
    /usr/bin/time -f '%e %U %S' -o "$work/time" \
        bash -c '
            set -euo pipefail
            cmake -S "$1/src/qtbase" -B "$1/build" -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE="$2" -DCMAKE_BUILD_TYPE=Release \
                -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
                -DCMAKE_INSTALL_PREFIX="$3" -DBUILD_SHARED_LIBS=ON \
                -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
                "${@:5}" >"$1/configure.log"
            nice cmake --build "$1/build" -j"$4" >"$1/build.log"
            cmake --install "$1/build" >"$1/install.log"
        ' qt-build "$work" "$root/cmake/mingw-w64-x86_64.cmake" "$staged" "$qt_jobs" "${features[@]}" || {
        echo "The Qt build failed; its logs are in $work" >&2
        exit 1
    }
    read -r wall user sys < <(tail -n 1 "$work/time")
    printf 'Qt %s for Windows, built with %s jobs on %s processors: %s s wall, %s s CPU (user %s, system %s)\n' \
        "$CELVORA_WINDOWS_QT_VERSION" "$qt_jobs" "$(nproc)" "$wall" \
        "$(awk "BEGIN { print $user + $sys }")" "$user" "$sys" >"$staged/build-time.txt"
    cat "$staged/build-time.txt"
    mv "$staged" "$CELVORA_WINDOWS_QT"
    rm -rf "$work"
    echo "Qt for Windows took $((SECONDS - started)) s"
}

build_program() {
    if [ ! -f "$CELVORA_WINDOWS_QT/build-time.txt" ]; then
        echo "No Qt for Windows in $CELVORA_WINDOWS_QT: run $0 qt first" >&2
        exit 1
    fi
    # shellcheck disable=SC2086 # the options are words
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCELVORA_WINDOWS_QT="$CELVORA_WINDOWS_QT" -DCMAKE_PREFIX_PATH="$CELVORA_WINDOWS_QT" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        ${CELVORA_CMAKE_ARGS:-} >/dev/null
    cmake --build "$build" -j"$jobs"
}

# The DLLs a Windows file imports, as its import table names them.
imports_of() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

package() {
    local version name stage gcc_dir
    version=$(sed -n 's/^project(Celvora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    name=Celvora-$version-windows-x64
    stage=$build/$name
    rm -rf "$stage" "$build/$name.zip"
    mkdir -p "$stage/platforms" "$stage/styles"
    cp "$build/bin/Pixmora.exe" "$build/bin/celvora.exe" "$build/bin/qorda.txt" \
        "$build/bin/QORDA.chm" "$stage/"
    cp "$CELVORA_WINDOWS_QT"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
    cp "$CELVORA_WINDOWS_QT/plugins/platforms/qwindows.dll" "$stage/platforms/"
    cp "$CELVORA_WINDOWS_QT/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    # The MinGW run-time: C++ library, GCC's support library, POSIX threads.
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" \
        /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
    find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded
    check_imports "$stage"
    (cd "$build" && zip -q -r -9 "$name.zip" "$name")
    echo "$build/$name.zip: $(du -k "$build/$name.zip" | cut -f1) KiB"
    if command -v makensis >/dev/null; then
        makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
            -DOUTFILE="$build/$name.exe" "$root/packaging/windows/Celvora.nsi"
        echo "$build/$name.exe: $(du -k "$build/$name.exe" | cut -f1) KiB"
    fi
}

# Every DLL that a shipped file imports is shipped too or is one of Windows' own.
check_imports() {
    local stage=$1 missing=0 dll file
    local -A shipped=()
    for file in "$stage"/*.dll "$stage"/*/*.dll; do
        shipped[$(basename "${file,,}")]=1
    done
    while read -r file; do
        for dll in $(imports_of "$file"); do
            dll=${dll,,}
            [ -n "${shipped[$dll]:-}" ] && continue
            [ -f "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/$dll" ] && continue
            case $dll in api-ms-win-*) continue ;; esac
            echo "$(basename "$file") needs $dll, which is neither shipped nor Windows' own" >&2
            missing=1
        done
    done < <(find "$stage" -name '*.exe' -o -name '*.dll')
    [ "$missing" = 0 ] || exit 1
}

case ${1:-all} in
    qt) build_qt ;;
    program) build_program ;;
    package) package ;;
    all)
        build_qt
        build_program
        package
        ;;
    *)
        echo "usage: $0 [qt|program|package|all]" >&2
        exit 1
        ;;
esac
