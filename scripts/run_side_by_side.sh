#!/usr/bin/env bash
# Runs two copies of every test program of a build folder at the same time; fails when any copy
# fails, as it would when two tests met through a file, a folder or a port.
# Usage: run_side_by_side.sh BUILD
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
status=0
for program in "$build"/tests/test_*; do
    [[ -f $program && -x $program ]] || continue
    run=(env QT_QPA_PLATFORM=offscreen "$program")
    if [[ $(basename "$program") == *_screen ]]; then
        run=(bash "$here/../tests/scripts/on_x_display.sh" "$program")
    fi
    logs=$(mktemp -d)
    (cd "$build/tests" && "${run[@]}" >"$logs/a" 2>&1) &
    first=$!
    (cd "$build/tests" && "${run[@]}" >"$logs/b" 2>&1) &
    second=$!
    failed=""
    wait "$first" || failed+=" first"
    wait "$second" || failed+=" second"
    if [[ -n $failed ]]; then
        echo "$(basename "$program"): the$failed copy failed" >&2
        grep -h -B2 -A8 '\[  FAILED  \]\|Failure' "$logs/a" "$logs/b" | head -60 >&2
        status=1
    else
        echo "$(basename "$program"): both copies passed"
    fi
    rm -rf "$logs"
done
exit "$status"
