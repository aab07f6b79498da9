#!/usr/bin/env bash
# Runs every test of a build folder in a process of its own and keeps what each cost with the
# sources, where the test runs read it: the longest tests start first, and the short ones of a
# suite share a process. Usage: keep_test_costs.sh BUILD [JOBS]
set -euo pipefail
build=$1
jobs=${2:-$(($(nproc) * 2))}
here=$(cd "$(dirname "$0")" && pwd)
rm -f "$build/Testing/Temporary/CTestCostData.txt"
YRK_TEST_BATCHES=OFF bash "$here/run_tests.sh" "$build" "$jobs"
sed '/^---$/,$d' "$build/Testing/Temporary/CTestCostData.txt" >"$here/../tests/test_costs.txt"
