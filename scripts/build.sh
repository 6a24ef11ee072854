#!/usr/bin/env bash
# Configures and builds everything into build/ (used by run.sh and test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths under the tree reach the compiler cache relative, so clones share it.
export CCACHE_BASEDIR="$PWD"
mkdir -p build
# Two runs on one tree take turns at the build folder.
exec 9>build/.lock
flock 9
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
