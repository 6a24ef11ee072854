#!/usr/bin/env bash
# Configures and builds everything into build/ (or $MORVA_BUILD_DIR); used by
# run.sh, test.sh and sanitize.sh. Extra arguments go to cmake; MORVA_JOBS sets
# how many compilers run at once (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${MORVA_BUILD_DIR:-build}
# Paths under the tree reach the compiler cache relative, so clones share it;
# precompiled headers are hashed by their contents, so they hit it too.
export CCACHE_BASEDIR="$PWD"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
mkdir -p "$dir"
# Two runs on one tree take turns at the build folder.
exec 9>"$dir/.lock"
flock 9
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "${MORVA_JOBS:-$(nproc)}"
