#!/usr/bin/env bash
# Runs a test program on a screen of its own: a new Xvfb server with the openbox window manager,
# both ended when the program ends. The server picks a free display number itself, so runs on
# one machine never share or fight over a display. Listing the tests needs no screen.
set -uo pipefail

for arg in "$@"; do
    if [[ $arg == --gtest_list_tests ]]; then
        QT_QPA_PLATFORM=offscreen exec "$@"
    fi
done

work=$(mktemp -d)
server=""
manager=""
finish() {
    [[ -n $manager ]] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# Waits up to a minute (only a hang reaches it) for a condition, giving up at once when the
# process named has died.
await() {
    local pid=$1 test=$2
    for _ in $(seq 6000); do
        eval "$test" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/server.log" &
server=$!
if ! await "$server" '[[ $(wc -l <"$work/display") -ge 1 ]]'; then
    echo "on_x_display: Xvfb did not start" >&2
    cat "$work/server.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

HOME="$work" openbox --sm-disable --startup "touch $work/managed" >"$work/manager.log" 2>&1 &
manager=$!
if ! await "$manager" '[[ -e $work/managed ]]'; then
    echo "on_x_display: openbox did not start on $DISPLAY" >&2
    cat "$work/manager.log" >&2
    exit 1
fi

# The sanitizer build: the desktop libraries the X11 platform loads keep some memory to the end.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/screen_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb "$@"
