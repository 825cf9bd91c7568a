#!/usr/bin/env bash
# verdantile-shell's desktop mode on a real X server: builds the dev preset, starts a private
# Xvfb (1024 by 768 at 24 bits, which the cases' edges assume), runs the cases that need no
# window manager, then starts icewm on it and runs those that do, then twm for the case of a
# manager that ignores the hints; then the end-to-end case table against the desktop host on a
# second private Xvfb of 1280 by 1024, the screen those cases assume, with no window manager.
# Every process started here is ended by the trap, also when a case fails or the run is cut
# short.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=${JOBS:-$(nproc)}
cmake --preset dev
cmake --build --preset dev -j "$jobs" --target desktop_tests e2e_tests verdantile-shell Verdantile \
    verdantile_patterns

server='' manager='' home='' second=''
# A session's private runtime folder, as a desktop session has, for the shells' sockets.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
end_all() {
    rm -rf "$runtime"
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    [ -n "$second" ] && kill "$second" 2>/dev/null && wait "$second" 2>/dev/null
    [ -n "$home" ] && rm -rf "$home"
    true
}
trap end_all EXIT

# start_server SIZE: a private Xvfb of that screen size on a free display number, its pid in
# $started and its number in $number.
start_server() {
    number=$((200 + $$ % 100))
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    started=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.1
    done
}
start_server 1024x768
server=$started
export DISPLAY=":$number"

status=0
build/dev/tests/desktop/desktop_tests --gtest_filter='-Managed*' || status=1

# icewm with a home of its own, so no user's preferences change what it does.
home=$(mktemp -d)
HOME=$home icewm >/dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
VERDANTILE_TEST_MANAGER=1 build/dev/tests/desktop/desktop_tests \
    --gtest_filter='Managed*' || status=1
kill "$manager" && wait "$manager" 2>/dev/null || true
manager=''

# twm, which ignores the EWMH and Motif hints and frames every window; ready once its own
# windows are there.
children() { xwininfo -root -children | grep -c '^ *0x' || true; }
before=$(children)
HOME=$home twm >/dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do
    [ "$(children)" -gt "$before" ] && break
    sleep 0.1
done
VERDANTILE_TEST_PLAIN_MANAGER=1 build/dev/tests/desktop/desktop_tests \
    --gtest_filter='PlainManagerDesktopTest.*' || status=1

start_server 1280x1024
second=$started
DISPLAY=":$number" build/dev/tests/e2e/e2e_tests --gtest_filter='*/Desktop' || status=1
exit $status
