#!/usr/bin/env bash
# The portable zip used as a Windows user would, under Wine on a virtual X screen: unpacked,
# its hall switched on in config\remote.ini, segment 3 launched and started through the remote
# with its token, the clock read back from GET /state counting down, the exit question answered.
# Screenshots of the main screen and the clock screen land in build-win64/e2e/. Then the
# installer, silently: the installed program starts and fills %APPDATA%\debaclock, and the
# uninstaller removes the program and keeps that folder.
# usage: scripts/windows/e2e.sh   (scripts/windows/package.sh first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
prefix=$(scripts/windows/toolchain.sh --print-prefix)
# shellcheck source=wine_env.sh
. scripts/windows/wine_env.sh
version=$(sed -n 's/^project(debaclock VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=build-win64/debaclock-$version-win64.zip
installer=build-win64/debaclock-$version-setup.exe
out=$root/build-win64/e2e
port=8671
token=e2e-$$
client=(python3 "$root/scripts/windows/hall_client.py" "$port")
for f in "$zip" "$installer"; do
    [ -f "$f" ] || { echo "e2e: $f is missing; run scripts/windows/package.sh" >&2; exit 1; }
done
# shellcheck source=../apt_missing.sh
. scripts/apt_missing.sh
install_missing xvfb xdotool imagemagick

rm -rf "$out" && mkdir -p "$out"
cmake -E chdir "$out" cmake -E tar xf "$root/$zip"
folder=$out/debaclock
printf '[配置信息]\r\n启用=1\r\n端口=%s\r\n遥控口令=%s\r\n' "$port" "$token" |
    iconv -f UTF-8 -t GBK >"$folder/config/remote.ini"

display=:$((70 + $$ % 20))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    "${wine_loader%/*}/wineserver" -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
# The unpacked program finds its DLLs, plugins and catalogue beside itself, and draws on the
# X screen.
unset WINEPATH
wine_ready
wine_qt_env QT_QPA_PLATFORM= QT_PLUGIN_PATH= QT_FORCE_STDERR_LOGGING=1
(cd "$folder" && "$wine_loader" debaclock.exe >"$out/debaclock.log" 2>&1) &
program=$!

fail() {
    echo "e2e: FAILED: $*" >&2
    import -window root -display "$display" "$out/failure.png" 2>/dev/null || true
    exit 1
}
# state KEY: one field of GET /state, or nothing while the server is not up.
state() { "${client[@]}" state 2>/dev/null | python3 -c "import json,sys; print(json.load(sys.stdin)$1)"; }
wait_for_screen() {
    local i
    for i in $(seq 1 "${2:-120}"); do
        [ "$(state "['screen']" 2>/dev/null)" = "$1" ] && return 0
        kill -0 "$program" 2>/dev/null || fail "the program ended before $1 was up"
        sleep 1
    done
    fail "$1 did not come up"
}

started=$(date +%s)
wait_for_screen Form4
echo "e2e: main screen up after $(($(date +%s) - started)) s"
sleep 2
import -window root -display "$display" "$out/main-screen.png"

"${client[@]}" trigger "$token" Command4_2 >/dev/null
wait_for_screen Form15 20
"${client[@]}" trigger "$token" Command1 >/dev/null
wait_for_screen Form6 20
"${client[@]}" trigger "$token" Left >/dev/null
first=$(state "['clocks'][0]['text']")
sleep 3
second=$(state "['clocks'][0]['text']")
import -window root -display "$display" "$out/clock-screen.png"
echo "e2e: 正方 clock read ${first} then ${second}"
[ "$first" != "$second" ] || fail "the clock did not count down"

"${client[@]}" trigger "$token" Command1 >/dev/null
wait_for_screen Form4 20
# The exit question is modal: the trigger's answer comes after it, so it is sent aside and the
# question answered as a user would, with the keyboard.
("${client[@]}" trigger "$token" Command15 >/dev/null 2>&1 || true) &
sleep 3
import -window root -display "$display" "$out/exit-question.png"
xdotool key --clearmodifiers Return
for _ in $(seq 1 30); do
    kill -0 "$program" 2>/dev/null || break
    sleep 1
done
kill -0 "$program" 2>/dev/null && fail "the program did not end after the exit question"
echo "e2e: the portable program passed"

drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/debaclock"
user_folder=$(echo "$drive_c"/users/*/AppData/Roaming)/debaclock
rm -rf "$user_folder"
"$wine_loader" "$root/$installer" /S
"${wine_loader%/*}/wineserver" -w
[ -f "$installed/debaclock.exe" ] && [ -d "$installed/defaults/config" ] ||
    fail "the silent installer did not install under Program Files"
("$wine_loader" "C:\\Program Files\\debaclock\\debaclock.exe" >"$out/installed.log" 2>&1) &
for _ in $(seq 1 60); do
    [ -f "$user_folder/config/main.ini" ] && break
    sleep 1
done
[ -f "$user_folder/config/main.ini" ] || fail "the installed program did not fill $user_folder"
sleep 3
import -window root -display "$display" "$out/installed.png"
"${wine_loader%/*}/wineserver" -k
echo "e2e: the installed program filled its user folder with $(find "$user_folder" -type f | wc -l) files"
"$wine_loader" "$installed/uninstall.exe" /S
"${wine_loader%/*}/wineserver" -w
for _ in $(seq 1 30); do
    [ -e "$installed" ] || break
    sleep 1
done
[ -e "$installed" ] && fail "the uninstaller left $installed"
[ -f "$user_folder/config/main.ini" ] || fail "the uninstaller removed the user's folder"
echo "e2e: passed; screenshots in $out"
