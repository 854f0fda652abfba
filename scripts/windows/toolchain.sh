#!/usr/bin/env bash
# Builds the prefix that debaclock's Windows build links against: OpenSSL, libzip, libqrencode,
# mosquitto (library and broker), Qt's base and multimedia modules, cross-compiled with Debian's
# MinGW-w64 from Debian 12's own source packages, plus Boost's headers and Qt's Chinese catalogue.
#
# The prefix is keyed by the pinned versions and this script's own files, so a change to either
# builds a new one; a complete prefix is left alone. A packed prefix in ../shared/toolchains/
# beside the checkout is unpacked instead of building, after its key is checked.
#
# usage: scripts/windows/toolchain.sh [--print-prefix]
#   JOBS=2 by default; every compiler runs under nice -n 19 so the machine stays usable.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=${JOBS:-2}

host_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
    wine64 nsis libboost1.81-dev qt6-translations-l10n dpkg-dev perl
    # The shader baker that Qt Multimedia's build runs on this machine.
    qt6-shadertools-dev
)
# Source packages, in build order. Qt's versions match the host's Qt tools (moc, rcc, uic).
sources=(
    openssl=3.0.17-1~deb12u2
    libzip=1.7.3-1
    qrencode=4.1.1-1
    mosquitto=2.0.11-1.2+deb12u2
    qt6-base=6.4.2+dfsg-10
    qt6-shadertools=6.4.2-1
    qt6-multimedia=6.4.2-5
)

key=$( (printf '%s\n' "${sources[@]}" "${host_packages[@]}"; cat "$here/toolchain.sh" "$here/mingw-w64.cmake") |
    sha256sum | cut -c1-16)
sources_key=$(printf '%s\n' "${sources[@]}" | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/debaclock
prefix=$cache/win64-$key
# Downloads, unpacked sources and build trees are shared by every prefix: a new package or a
# changed script rebuilds only what changed. Qt's build refuses a path through a symbolic link.
work=$(realpath -m "$cache/work")

if [ "${1:-}" = --print-prefix ]; then
    echo "$prefix"
    exit 0
fi

complete() { [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$key" ]; }

if complete; then
    echo "toolchain: $prefix is complete"
    exit 0
fi

packed=$(ls "$root"/../shared/toolchains/win64-"$key".tar.* 2>/dev/null | head -n1 || true)
if [ -n "$packed" ]; then
    echo "toolchain: unpacking $packed"
    mkdir -p "$cache"
    rm -rf "$prefix"
    tar -xf "$packed" -C "$cache"
    if ! complete; then
        echo "toolchain: $packed does not hold a complete win64-$key" >&2
        exit 1
    fi
    echo "toolchain: $prefix is complete"
    exit 0
fi

started_all=$(date +%s)
took() { echo "toolchain: $1 took $(($(date +%s) - $2)) s"; }

# --- host packages ---------------------------------------------------------------------------
. "$here/../apt_missing.sh"
install_missing "${host_packages[@]}"

# --- source packages, through an apt configuration of our own ----------------------------------
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src" "$work/build" \
    "$prefix/.stamps"
cat >"$work/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_own=(-o Dir::Etc::sourcelist="$work/apt/sources.list" -o Dir::Etc::sourceparts=-
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
    -o APT::Get::List-Cleanup=0)
if [ ! -f "$work/fetched-$sources_key" ]; then
    apt-get "${apt_own[@]}" -qq update
    # Each package's description and upstream tarballs, checked against the signed index.
    # Debian's own patch tarball is not needed (and not always served).
    for s in "${sources[@]}"; do
        apt-get "${apt_own[@]}" -qq source --print-uris "$s" 2>/dev/null | grep "^'" |
            grep -v '\.debian\.tar\.' | while read -r uri file _size hash; do
                [ -f "$work/src/$file" ] ||
                    /usr/lib/apt/apt-helper download-file "${uri//\'/}" "$work/src/$file" "$hash" >/dev/null
            done
    done
    touch "$work/fetched-$sources_key"
fi

# Unpacks a source package's upstream tarball; Debian's patches fit Debian's Linux builds.
unpack() {
    local name=$1 version=$2 dir=$work/src/$1 upstream
    upstream=${version#*:}
    upstream=${upstream%-*}
    if [ ! -d "$dir" ]; then
        rm -rf "$dir.partial"
        mkdir -p "$dir.partial"
        nice -n 19 tar -xf "$(ls "$work/src/${name}_${upstream}".orig.tar.* | grep -v '\.asc$')" \
            -C "$dir.partial" --strip-components=1
        mv "$dir.partial" "$dir"
    fi
    echo "$dir"
}

version_of() {
    local s
    for s in "${sources[@]}"; do
        [ "${s%%=*}" = "$1" ] && echo "${s#*=}" && return
    done
}

triple=x86_64-w64-mingw32
export PATH=$PATH
export DEBACLOCK_WIN64_PREFIX=$prefix
nicely=(nice -n 19)
# A rebuild for a changed script mostly hits the compiler cache.
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
cmake_cross=(cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake"
    -DCMAKE_C_COMPILER_LAUNCHER="${launcher[*]}" -DCMAKE_CXX_COMPILER_LAUNCHER="${launcher[*]}"
    -DDEBACLOCK_WIN64_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_BUILD_TYPE=Release)

# A build tree configured for another prefix forgets what CMake found there (Qt's packages,
# OpenSSL's headers); its objects stay, so only what changed compiles again.
for_this_prefix() {
    local dir=$1
    if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$dir/.prefix" 2>/dev/null)" != "$prefix" ]; then
        rm -f "$dir/CMakeCache.txt"
    fi
    mkdir -p "$dir"
    echo "$prefix" >"$dir/.prefix"
}

# Runs one package's build unless its stamp says it is in the prefix.
step() {
    local name=$1
    shift
    [ -f "$prefix/.stamps/$name" ] && return
    local t
    t=$(date +%s)
    echo "toolchain: building $name"
    "$@"
    touch "$prefix/.stamps/$name"
    took "$name" "$t"
}

build_zlib() {
    # Debian's MinGW zlib; the DLL ships beside the program.
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
    cp -a /usr/$triple/include/zlib.h /usr/$triple/include/zconf.h "$prefix/include/"
    cp -a /usr/$triple/lib/libz.dll.a "$prefix/lib/"
    cp -a /usr/$triple/lib/zlib1.dll "$prefix/bin/" 2>/dev/null ||
        cp -a /usr/$triple/bin/zlib1.dll "$prefix/bin/"
}

build_openssl() {
    local src
    src=$(unpack openssl "$(version_of openssl)")
    # Configured without the prefix, which only the install step sees, so a new prefix
    # reuses what was compiled for another.
    if [ ! -f "$work/build/openssl/Makefile" ]; then
        rm -rf "$work/build/openssl"
        cp -a "$src" "$work/build/openssl"
        (cd "$work/build/openssl" &&
            "${nicely[@]}" ./Configure mingw64 shared no-tests no-module --prefix=/ --libdir=lib \
                CC="${launcher[*]} $triple-gcc-posix" RC=$triple-windres AR=$triple-ar \
                RANLIB=$triple-ranlib >/dev/null)
    fi
    cd "$work/build/openssl"
    # One target: two in parallel race on the generated headers.
    "${nicely[@]}" make -j"$jobs" -s build_programs >/dev/null 2>"$work/build/openssl.log"
    make -s install_sw DESTDIR="$prefix" >/dev/null 2>>"$work/build/openssl.log"
    sed -i "s|^prefix=.*|prefix=$prefix|" "$prefix"/lib/pkgconfig/{libcrypto,libssl,openssl}.pc
    cd - >/dev/null
}

build_libzip() {
    local src
    src=$(unpack libzip "$(version_of libzip)")
    for_this_prefix "$work/build/libzip"
    "${nicely[@]}" "${cmake_cross[@]}" -S "$src" -B "$work/build/libzip" -DBUILD_SHARED_LIBS=ON \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_WINDOWS_CRYPTO=ON -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.dll.a" >/dev/null
    "${nicely[@]}" ninja -C "$work/build/libzip" -j"$jobs" install >/dev/null
}

build_qrencode() {
    local src
    src=$(unpack qrencode "$(version_of qrencode)")
    for_this_prefix "$work/build/qrencode"
    "${nicely[@]}" "${cmake_cross[@]}" -S "$src" -B "$work/build/qrencode" -DBUILD_SHARED_LIBS=ON \
        -DWITH_TOOLS=OFF -DWITH_TESTS=OFF >/dev/null
    "${nicely[@]}" ninja -C "$work/build/qrencode" -j"$jobs" install >/dev/null
}

build_mosquitto() {
    local src
    src=$(unpack mosquitto "$(version_of mosquitto)")
    # Its Windows threads are pthreads-win32 at a fixed MSVC path; MinGW's posix threads serve.
    sed -i -e 's|C:\\\\pthreads\\\\Pre-built.2\\\\lib\\\\x[0-9]*\\\\pthreadVC2.lib|pthread|' \
        -e 's|C:\\\\pthreads\\\\Pre-built.2\\\\include||' "$src/CMakeLists.txt"
    # The library for the tournament link, the broker and its password tool for the tests.
    for_this_prefix "$work/build/mosquitto"
    "${nicely[@]}" "${cmake_cross[@]}" -S "$src" -B "$work/build/mosquitto" \
        -DWITH_TLS=ON -DWITH_TLS_PSK=ON -DWITH_CJSON=OFF -DWITH_SRV=OFF -DWITH_WEBSOCKETS=OFF \
        -DWITH_STATIC_LIBRARIES=OFF -DWITH_PLUGINS=OFF -DDOCUMENTATION=OFF -DWITH_THREADING=ON \
        -DWITH_BROKER=ON -DWITH_APPS=ON -DWITH_CLIENTS=OFF -DWITH_LIB_CPP=OFF \
        -DOPENSSL_ROOT_DIR="$prefix" >/dev/null
    "${nicely[@]}" ninja -C "$work/build/mosquitto" -j"$jobs" install >/dev/null
    # Its install rule has no place for the import library, which the linker needs.
    cp -a "$work/build/mosquitto/lib/libmosquitto.dll.a" "$prefix/lib/"
}

build_qtbase() {
    local src
    src=$(unpack qt6-base "$(version_of qt6-base)")
    # No ICU (GBK goes through the system's code page 936), TLS through Schannel, no pen
    # tablets (the Wintab header is not in the sources), none of the modules debaclock does not
    # use. OpenGL stays on: the Windows platform plugin does not compile without it. With
    # DirectWrite 3 on, MinGW's Gui does not export the font database the plugin links.
    for_this_prefix "$work/build/qtbase"
    "${nicely[@]}" "${cmake_cross[@]}" -S "$src" -B "$work/build/qtbase" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DFEATURE_icu=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_schannel=ON -DINPUT_openssl=no -DFEATURE_tabletevent=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_directwrite3=OFF \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_system_zlib=OFF >"$work/build/qtbase.configure.log"
    "${nicely[@]}" ninja -C "$work/build/qtbase" -j"$jobs" >"$work/build/qtbase.build.log"
    ninja -C "$work/build/qtbase" install >/dev/null
}

qt_module() {
    local name=$1 src
    shift
    src=$(unpack "$name" "$(version_of "$name")")
    for_this_prefix "$work/build/$name"
    "${nicely[@]}" "${cmake_cross[@]}" -S "$src" -B "$work/build/$name" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_PREFIX_PATH="$prefix" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "$@" \
        >"$work/build/$name.configure.log"
    "${nicely[@]}" ninja -C "$work/build/$name" -j"$jobs" >"$work/build/$name.build.log"
    ninja -C "$work/build/$name" install >/dev/null
}

build_qtmultimedia() {
    # Its video pipeline needs the shader tools, built just before. Its search for Media
    # Foundation, the Windows player backend, asks for "Mf", "Mfplat"…, names MinGW's
    # lower-case import libraries only match on a file system that ignores case.
    # Its sources include some of those headers, and one of Qt's, by mixed-case names too: a
    # folder of forwarding headers under those names serves them.
    local lib src wmf=() cased=$work/build/mingw-cased-headers
    src=$(unpack qt6-multimedia "$(version_of qt6-multimedia)")
    for lib in mf mfuuid mfplat mfcore propsys; do
        wmf+=("-DWMF_${lib^^}_LIBRARY=/usr/$triple/lib/lib$lib.a")
    done
    mkdir -p "$cased"
    grep -rhoE '#include ["<][A-Za-z0-9_]+\.h[">]' "$src/src" | sed -E 's/^#include .//; s/.$//' |
        sort -u | while read -r header; do
            if [ ! -f "/usr/$triple/include/$header" ] && [ -f "/usr/$triple/include/${header,,}" ]
            then
                printf '#include <%s>\n' "${header,,}" >"$cased/$header"
            fi
        done
    printf '#include <QtCore/qurl.h>\n' >"$cased/QUrl.h"
    # The camera's still capture saves its file through Qt Concurrent, which this Qt leaves
    # out; debaclock has no camera, and a thread of its own does the saving.
    mkdir -p "$cased/QtConcurrent"
    cat >"$cased/QtConcurrent/qtconcurrentrun.h" <<'EOF'
#include <functional>
#include <thread>
namespace QtConcurrent {
template <class F, class... A> int run(F f, A... a) {
    std::thread([=]() mutable { std::invoke(f, a...); }).detach();
    return 0;
}
}
EOF
    qt_module qt6-multimedia -DFEATURE_spatialaudio=OFF -DFEATURE_spatialaudio_quick3d=OFF \
        "${wmf[@]}" -DFEATURE_wmf=ON -DCMAKE_CXX_FLAGS="-idirafter $cased"
}

build_headers_and_catalogue() {
    # Header-only Boost (Beast, Asio) is the same for both platforms; only it is copied, so the
    # host's /usr/include never reaches the cross compiler.
    mkdir -p "$prefix/include" "$prefix/translations"
    rm -rf "$prefix/include/boost"
    cp -a /usr/include/boost "$prefix/include/boost"
    cp -a /usr/share/qt6/translations/qtbase_zh_CN.qm "$prefix/translations/"
}

step zlib build_zlib
step openssl build_openssl
step libzip build_libzip
step qrencode build_qrencode
step mosquitto build_mosquitto
step qtbase build_qtbase
step qtshadertools qt_module qt6-shadertools
step qtmultimedia build_qtmultimedia
step headers build_headers_and_catalogue

echo "$key" >"$prefix/.complete"
took "the toolchain" "$started_all"
echo "toolchain: $prefix holds $(du -sh "$prefix" | cut -f1)"
