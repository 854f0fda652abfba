#!/usr/bin/env bash
# Runs the cross-built suite under Wine (scripts/windows/build.sh first), headless. The suites
# that known-failing.txt lists, with why, are left out and named, unless --all is given.
# usage: scripts/windows/test.sh [--all] [ctest arguments]
set -euo pipefail
leave_out=()
if [ "${1:-}" = --all ]; then
    shift
else
    known=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "$0")/known-failing.txt" | awk '{print $1}')
    if [ -n "$known" ]; then
        leave_out=(-E "^($(echo "$known" | paste -sd '|'))\$")
        echo "left out, not passing under Wine yet (scripts/windows/known-failing.txt):"
        grep -v '^#' "$(dirname "$0")/known-failing.txt" | sed '/^[[:space:]]*$/d; s/^/    /'
    fi
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
prefix=$(scripts/windows/toolchain.sh --print-prefix)
# shellcheck source=wine_env.sh
. scripts/windows/wine_env.sh
wine_ready
# The offscreen platform of a Windows Qt reads fonts from one flat folder: the fonts that
# scripts/deps.sh installs, gathered there.
fonts=build-win64/fonts
rm -rf "$fonts" && mkdir -p "$fonts"
find /usr/share/fonts -type f \( -name '*.ttf' -o -name '*.ttc' -o -name '*.otf' \) \
    -exec ln -sf {} "$fonts/" \;
# Headless; Qt's messages to stderr, not to the debugger, where Wine drops them.
wine_qt_env QT_QPA_PLATFORM=offscreen QT_FORCE_STDERR_LOGGING=1 "QT_PLUGIN_PATH=$qt_plugins" \
    "QT_QPA_FONTDIR=$(windows_path "$root/$fonts")"
wine_keep_running
status=0
nice -n 19 ctest --test-dir build-win64 --output-on-failure -j"${JOBS:-2}" "${leave_out[@]}" "$@" |
    tee build-win64/last-test.log || status=$?
echo "windows suite: $(grep -E '^[0-9]+% tests passed' build-win64/last-test.log || echo 'no summary')"
"${wine_loader%/*}/wineserver" -k 2>/dev/null || true
exit $status
