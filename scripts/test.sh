#!/usr/bin/env bash
# Installs what is missing, builds, checks the changed sources, starts the test
# peers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DMORVA_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Release
scripts/tidy.sh
scripts/run-tests.sh build
