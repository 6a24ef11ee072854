#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI). Extra arguments go to every benchmark.
# The PostgreSQL cases run on MORVA_TEST_PG when it is set, otherwise on a throwaway
# cluster. Stops at the first benchmark program that fails or reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVA_BUILD_TESTS=OFF -DMORVA_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "${MORVA_JOBS:-$(nproc)}"
if [ -z "${MORVA_TEST_PG:-}" ]; then
  peers=$(mktemp -d /tmp/morva-bench-peers.XXXXXX)
  chmod 755 "$peers"
  trap 'scripts/pg-test-cluster.sh stop "$peers/pg" || true; rm -rf "$peers"' EXIT
  MORVA_TEST_PG=$(scripts/pg-test-cluster.sh start "$peers/pg")
  export MORVA_TEST_PG
fi
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
