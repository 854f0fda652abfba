#!/usr/bin/env bash
# The Windows build's start-up and tick figures under Wine beside the Linux build's, from the
# same benches in the same run, both headless on Qt's offscreen platform:
#   process start -> splash painted, main screen -> clock screen painted (4K JPEG behind it),
#   projected tick lateness with the same 4K picture.
# Everything each bench printed is kept in build-win64/figures/.
# usage: scripts/windows/figures.sh   (scripts/windows/build.sh and a Linux build in build/ first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
prefix=$(scripts/windows/toolchain.sh --print-prefix)
# shellcheck source=wine_env.sh
. scripts/windows/wine_env.sh
out=build-win64/figures
mkdir -p "$out"
wine_ready
wine_qt_env QT_QPA_PLATFORM=offscreen QT_FORCE_STDERR_LOGGING=1 "QT_PLUGIN_PATH=$qt_plugins"

run() {
    local platform=$1 bench=$2
    shift 2
    if [ "$platform" = linux ]; then
        QT_QPA_PLATFORM=offscreen "build/bench/$bench" "$@"
    else
        "$wine_loader" "build-win64/bench/$bench.exe" "$@"
    fi >"$out/$platform-$bench.txt" 2>"$out/$platform-$bench.log" || true
}
for platform in linux wine; do
    run "$platform" bench_startup
    run "$platform" bench_hall --idle
done
"${wine_loader%/*}/wineserver" -k 2>/dev/null || true

figure() {
    grep -h -F "$2" "$out/$1-bench_startup.txt" "$out/$1-bench_hall.txt" 2>/dev/null |
        head -n1 | sed 's/  */ /g' || true
}
for what in "process start -> splash painted" "main screen -> Form17 painted" \
    "projected tick lateness, no client"; do
    echo "$what"
    echo "  Linux: $(figure linux "$what" | sed "s/^$what[^m]*//")"
    echo "  Wine:  $(figure wine "$what" | sed "s/^$what[^m]*//")"
done
