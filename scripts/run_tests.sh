#!/usr/bin/env bash
# Runs the whole suite of a build folder at the given parallelism, then fails when a test changed
# the built program folder (every test works on folders of its own).
# Usage: run_tests.sh BUILD JOBS [ctest options...]
set -euo pipefail
build=$1
jobs=$2
shift 2

listing() {
    find "$build/bin" -path "$build/bin/*" -printf '%P\t%s\t%T@\n' | sort
}

# Folders of test processes that were killed (the joiner of a net test is) are left behind.
if [[ -d $build/test-folders ]]; then
    find "$build/test-folders" -mindepth 1 -maxdepth 1 -mmin +60 -exec rm -rf {} +
fi

# ctest starts the tests that took longest last time first; a fresh build has no such record yet,
# so it starts from the one kept with the sources.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [[ ! -f $costs ]]; then
    mkdir -p "$(dirname "$costs")"
    cp "$(dirname "$0")/../tests/test_costs.txt" "$costs"
fi

before=$(listing)
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" "$@") || status=$?
after=$(listing)
if [[ "$before" != "$after" ]]; then
    echo "The tests changed the program folder $build/bin:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    status=1
fi
exit "$status"
