#!/usr/bin/env bash
# Starts the real program on an X server of its own, waits for its window,
# closes it, and fails if the window never appears or the program does not end.
#   smoke_test.sh <path of perlin-noise>
set -euo pipefail
program=$1

# The server picks its display itself (-displayfd): a free number chosen by a
# script can be taken by another server starting at the same moment, whose
# end then takes the program's display away.
display_file=$(mktemp)
server=""
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
    rm -f "$display_file"
}
trap cleanup EXIT

# Starts a server and waits until it answers on the display it announced.
# Servers starting at the same moment can still race for one display and the
# loser exits; then another server is started.
start_server() {
    : >"$display_file"
    # -noreset: by default the server resets when its last client leaves, and
    # refuses connections while it does; the check below is such a client, so
    # the program, connecting right after it, would be refused now and then.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$display_file" 2>/dev/null &
    server=$!
    for _ in $(seq 1 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    [ -s "$display_file" ] || return 1
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
    for _ in $(seq 1 50); do
        kill -0 "$server" 2>/dev/null || return 1
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
started=no
for _ in 1 2 3; do
    if start_server; then
        started=yes
        break
    fi
    kill "$server" 2>/dev/null || true
done
if [ "$started" != yes ]; then
    echo "the X server did not start" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb "$program" &
pid=$!

window=""
for _ in $(seq 1 100); do
    # The top-level window has a class; the client leader has the title only.
    window=$(xwininfo -root -tree 2>/dev/null |
        awk '/"Perlin Noise": \("perlin-noise"/ { print $1; exit }')
    [ -n "$window" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its window appeared" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no window titled \"Perlin Noise\" appeared" >&2
    exit 1
fi
echo "window $window appeared"

# Debian's own Python, where python3-xlib is installed.
/usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "the program ended"
        exit 0
    fi
    sleep 0.1
done
echo "the program did not end after its window was closed" >&2
exit 1
