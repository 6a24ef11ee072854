#!/usr/bin/env bash
# Checks C++ sources with clang-format (.clang-format) and clang-tidy
# (.clang-tidy, with the compile commands of build/).
#   tidy.sh         the files changed since the merge base with main (scripts/test.sh runs this)
#   tidy.sh --all   every source of the tree, for developers
# TIDY_JOBS sets how many clang-tidy processes run at once (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."

sources=('*.cpp' '*.h')
if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(git ls-files -- "${sources[@]}")
  what="todos los archivos"
else
  if ! git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "tidy: sin historia de git, no se revisa nada"
    exit 0
  fi
  base=""
  for ref in origin/main main; do
    base=$(git merge-base HEAD "$ref" 2>/dev/null) && break
  done
  if [ -z "$base" ]; then
    echo "tidy: no se encontró la rama main, no se revisa nada"
    exit 0
  fi
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- "${sources[@]}")
  what="archivos cambiados"
fi
if ((${#files[@]} == 0)); then
  echo "tidy: ningún archivo C++ que revisar"
  exit 0
fi

echo "clang-format: ${#files[@]} $what"
clang-format --dry-run -Werror "${files[@]}"

# clang-tidy reads the compile commands of build/ without GCC's precompiled
# headers, which clang cannot load (each file then also proves its own
# includes). Sources build/ does not compile (the benchmarks, unless
# configured) are left to the build that has them.
mkdir -p build/tidy
mapfile -t units < <(printf '%s\n' "${files[@]}" | grep '\.cpp$' |
  python3 -c 'import json, os, re, sys
commands = json.load(open("build/compile_commands.json"))
for c in commands:
    c["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", c["command"])
json.dump(commands, open("build/tidy/compile_commands.json", "w"))
built = {os.path.relpath(c["file"]) for c in commands}
for f in sys.stdin.read().split():
    if f in built: print(f)')
if ((${#units[@]} == 0)); then
  exit 0
fi
echo "clang-tidy: ${#units[@]} $what"
printf '%s\n' "${units[@]}" |
  xargs -P "${TIDY_JOBS:-$(nproc)}" -n 4 clang-tidy -p build/tidy --quiet --extra-arg=-Wno-unknown-warning-option
