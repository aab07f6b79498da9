#!/usr/bin/env bash
# Runs the tests whose threads share state (the sockets and net play) under ThreadSanitizer;
# any race reported fails the run.
# Usage: run_tsan.sh BUILD
set -euo pipefail
build=$1
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
cd "$build/tests"
./test_platform_core --gtest_filter='Tcp*:DrivenClock*'
./test_turns --gtest_filter='Net*:PlainWire*:Loopback*'
