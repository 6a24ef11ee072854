#!/usr/bin/env bash
# Starts the test peers and runs every test of a build folder that is already built
# (MORVA_JOBS tests at once; default: the processors).
#   run-tests.sh <build folder> [ctest arguments...]
# Runs side by side with another run on the same machine: each run has its
# own PostgreSQL cluster and temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift

peers=$(mktemp -d /tmp/morva-peers.XXXXXX)
chmod 755 "$peers"
stop_peers() { scripts/pg-test-cluster.sh stop "$peers/pg" || true; rm -rf "$peers"; }
trap stop_peers EXIT

MORVA_TEST_PG=$(scripts/pg-test-cluster.sh start "$peers/pg")
export MORVA_TEST_PG
mkdir "$peers/tmp"
export TMPDIR="$peers/tmp"
export TZ=America/Mexico_City
export QT_QPA_PLATFORM=offscreen

ctest --test-dir "$build" --output-on-failure -j "${MORVA_JOBS:-$(nproc)}" --timeout 300 "$@"
