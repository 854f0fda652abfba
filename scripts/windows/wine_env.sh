# Sourced: the environment in which Windows builds run under Wine here. Expects $root (the
# checkout) and $prefix (the toolchain's prefix). A Wine prefix of its own in build-win64/, made
# on first use, with an English system code page as a fresh Wine has.
wine_loader=/usr/lib/wine/wine64  # Debian 12 puts no wine64 on the PATH
export WINEPREFIX=${WINEPREFIX:-$root/build-win64/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts, no menu entries on the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The DLLs the programs need: Qt and the libraries of the prefix (libqrencode installs its DLL
# among the import libraries; the broker is in sbin), MinGW's runtime.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
WINEPATH="$(windows_path "$prefix/bin");$(windows_path "$prefix/sbin");$(windows_path /usr/lib/gcc/x86_64-w64-mingw32/12-posix)"
WINEPATH="$WINEPATH;$(windows_path /usr/x86_64-w64-mingw32/lib);$(windows_path "$prefix/lib")"
export WINEPATH
qt_plugins=$(windows_path "$prefix/plugins")

wine_ready() {
    # A server an interrupted run left behind would keep every later wait waiting.
    "${wine_loader%/*}/wineserver" -k 2>/dev/null || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        nice -n 19 "$wine_loader" wineboot --init >/dev/null 2>&1
        "${wine_loader%/*}/wineserver" -w
    fi
}

# Wine hands a Windows program none of the shell's QT_ variables (this Wine drops them all, so
# QT_QPA_PLATFORM=offscreen never arrived and a GUI test waited for a display): the ones given
# go into the Wine prefix's user environment instead, which every program there starts with.
# usage: wine_qt_env NAME=VALUE ... | NAME= (removes it)
wine_qt_env() {
    local pair
    for pair in "$@"; do
        if [ -n "${pair#*=}" ]; then
            "$wine_loader" reg add 'HKCU\Environment' /v "${pair%%=*}" /d "${pair#*=}" /f
        else
            "$wine_loader" reg delete 'HKCU\Environment' /v "${pair%%=*}" /f
        fi >/dev/null 2>&1 || true
    done
    "${wine_loader%/*}/wineserver" -w
}

# Wine's server, its services and the desktop process (explorer) start with the first program
# that needs them and keep the output handles of whoever started them: under CTest, the first
# tests' pipes, which CTest then waits on until their timeout. Started here instead, holding
# nothing, and kept until `wineserver -k`.
wine_keep_running() {
    "${wine_loader%/*}/wineserver" -p
    (setsid "$wine_loader" explorer.exe /desktop </dev/null >/dev/null 2>&1 &)
    local i
    for i in $(seq 50); do
        pgrep -f 'explorer.exe /desktop' >/dev/null && return 0
        sleep 0.2
    done
}
