#!/usr/bin/env bash
# Runs the whole suite of a build folder at the given parallelism, then fails when a test changed
# the built program folder (every test works on folders of its own). Ends with a count over the
# cases (a ctest test may run many) that names each case that did not pass, then ctest's own
# closing lines again, whose verdict and exit status stand.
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

# Each test's case runner (tests/scripts/run_cases.sh) records there what its cases did.
mkdir -p "$build/Testing"
record=$(cd "$(mktemp -d "$build/Testing/case-record-XXXXXX")" && pwd)
ctest_log="$record.log"
trap 'rm -rf "$record" "$ctest_log"' EXIT

before=$(listing)
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
    YRK_CASE_RECORD="$record" ctest --output-on-failure -j "$jobs" "$@") | tee "$ctest_log" ||
    status=$?
after=$(listing)

find "$record" -type f -name 'cases-??????' -exec cat {} + | sort -k2 | awk '
    { count[$1]++; total++ }
    $1 != "passed" { named[++n] = ($1 == "notrun" ? "not run" : $1) ": " $2 }
    END {
        print ""
        for (i = 1; i <= n; i++) print "case " named[i]
        printf "cases: %d passed, %d failed, %d crashed, %d skipped, %d not run, of %d\n",
            count["passed"], count["failed"], count["crashed"], count["skipped"],
            count["notrun"], total
    }'
# ctest's verdict stays the last word.
closing=$( (grep -n 'tests passed, .* tests failed out of' "$ctest_log" || true) | tail -n1 | cut -d: -f1)
if [[ -n $closing ]]; then
    echo
    tail -n +"$closing" "$ctest_log"
fi
if [[ "$before" != "$after" ]]; then
    echo "The tests changed the program folder $build/bin:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    status=1
fi
exit "$status"
