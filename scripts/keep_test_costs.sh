#!/usr/bin/env bash
# Keeps what each test cost in the last run of a build folder with the sources, where a fresh
# build's test run starts from it (the longest tests first). Usage: keep_test_costs.sh BUILD
set -euo pipefail
build=$1
sed '/^---$/,$d' "$build/Testing/Temporary/CTestCostData.txt" >"$(dirname "$0")/../tests/test_costs.txt"
