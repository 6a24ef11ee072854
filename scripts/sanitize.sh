#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs them all; any report fails the test that caused it.
# Slower than scripts/test.sh, so CI does not run it. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
MORVA_BUILD_DIR=build-sanitize scripts/build.sh -DMORVA_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Release \
  -DMORVA_SANITIZE=ON -DMORVA_WERROR=OFF
# Qt and the font libraries keep caches until exit, which the leak checker
# would report from every test: leaks are not checked.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
scripts/run-tests.sh build-sanitize "$@"
