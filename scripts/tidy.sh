#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on the C++ sources changed since the merge base
# with main, using the compile commands of build/. Skips when there is no history.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --verify -q HEAD >/dev/null 2>&1; then
  echo "clang-tidy: sin historia de git, no se revisa nada"
  exit 0
fi
base=""
for ref in origin/main main; do
  base=$(git merge-base HEAD "$ref" 2>/dev/null) && break
done
if [ -z "$base" ]; then
  echo "clang-tidy: no se encontró la rama main, no se revisa nada"
  exit 0
fi

mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' | grep -v '^build' || true)
if ((${#files[@]} == 0)); then
  echo "clang-tidy: ningún archivo .cpp cambió"
  exit 0
fi
echo "clang-tidy: ${#files[@]} archivos"
printf '%s\n' "${files[@]}" |
  xargs -P "${TIDY_JOBS:-2}" -n 4 clang-tidy -p build --quiet --extra-arg=-Wno-unknown-warning-option
