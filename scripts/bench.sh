#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI). Extra arguments go to every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVA_BUILD_TESTS=OFF -DMORVA_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "${MORVA_JOBS:-$(nproc)}"
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
