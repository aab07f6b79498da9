#!/usr/bin/env bash
# Runs a build's whole suite RUNS times in a row (scripts/run_tests.sh BUILD JOBS), each time with
# a second copy of the whole suite running beside it at the same parallelism, and prints each
# run's verdict and a final count; fails when a run failed. With --tsan, the same for
# scripts/run_tsan.sh on the ThreadSanitizer build.
# The second copy runs from a copy of the build's test folders (the test programs, their listings
# and ctest's files), so that the two share no working folder or record. Both read the one
# program folder BUILD/bin, which run_tests.sh checks that no test changes; each test makes its
# other folders afresh, and the pictures tests leave for a person in BUILD/test-output are
# written whole at once by either copy.
# Usage: run_under_load.sh BUILD RUNS JOBS [ctest options...]
#        run_under_load.sh --tsan TSAN_BUILD RUNS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tsan=""
if [[ ${1:-} == --tsan ]]; then
    tsan=1
    shift
fi
if (($# < 2)) || [[ -z $tsan && $# -lt 3 ]]; then
    echo "usage: run_under_load.sh BUILD RUNS JOBS [ctest options...] | run_under_load.sh --tsan TSAN_BUILD RUNS" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=$2
jobs=${3:-}
shift $(($# < 3 ? $# : 3))

copy=$(mktemp -d "$(dirname "$build")/$(basename "$build")-beside-XXXXXX")
logs=$(mktemp -d "${TMPDIR:-/tmp}/under-load-XXXXXX")
trap 'rm -rf "$copy"' EXIT

# The copy: every ctest file with the build's paths made the copy's, and the test programs.
mkdir -p "$copy/bin"
if [[ -n $tsan ]]; then
    mkdir -p "$copy/tests"
    cp -p "$build/tests/test_platform_core" "$build/tests/test_turns" "$copy/tests/"
else
    (cd "$build" && find . -name CTestTestfile.cmake -not -path './_deps/*') | while read -r file; do
        mkdir -p "$copy/$(dirname "$file")"
        sed "s#$build/#$copy/#g" "$build/$file" >"$copy/$file"
    done
    find "$build/tests" -maxdepth 1 -name '*.cmake' | while read -r file; do
        sed "s#$build/#$copy/#g" "$file" >"$copy/tests/$(basename "$file")"
    done
    # Every program and folder those files name, the test programs among them.
    grep -rhoE "$copy/[^]\"]*" "$copy" --include='*.cmake' | sort -u | while read -r path; do
        from=$build/${path#"$copy/"}
        if [[ -f $from && ! -e $path ]]; then
            mkdir -p "$(dirname "$path")"
            cp -p "$from" "$path"
        elif [[ -d $from ]]; then
            mkdir -p "$path"
        fi
    done
fi

suite() {  # the folder to run it from, then the ctest options
    local folder=$1
    shift
    if [[ -n $tsan ]]; then
        bash "$here/run_tsan.sh" "$folder"
    else
        bash "$here/run_tests.sh" "$folder" "$jobs" "$@"
    fi
}

# The last line that gives a run's verdict: ctest's closing line, or for the ThreadSanitizer
# run the last of GoogleTest's.
verdict() {
    grep -E 'tests passed, .* tests failed out of|^\[  (PASSED|FAILED)  \]|ThreadSanitizer:' "$1" |
        tail -n1
}

passed=0
beside_passed=0
for ((run = 1; run <= runs; ++run)); do
    suite "$copy" "$@" >"$logs/beside-$run.log" 2>&1 &
    beside=$!
    suite "$build" "$@" >"$logs/run-$run.log" 2>&1
    status=$?
    wait "$beside"
    beside_status=$?
    if ((status == 0)); then
        ((++passed))
        what="passed"
    else
        what="FAILED"
    fi
    ((beside_status == 0)) && ((++beside_passed))
    echo "run $run: $what ($(verdict "$logs/run-$run.log")); the copy beside it" \
        "$( ((beside_status == 0)) && echo passed || echo failed)"
    if ((status != 0)); then
        grep -E '^case (failed|crashed|not run)|\(Failed\)|\(Timeout\)|\(SEGFAULT\)|\(Subprocess' \
            "$logs/run-$run.log" | sed 's/^/    /'
    fi
done
echo "$passed of $runs runs passed under load (the copy beside: $beside_passed of $runs);" \
    "logs in $logs"
((passed == runs))
