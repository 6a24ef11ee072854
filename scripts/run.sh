#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DMORVA_BUILD_TESTS=OFF
exec build/pos/app/Morva_Lorimet_5 "$@"
