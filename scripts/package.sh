#!/usr/bin/env bash
# Writes an update package from a build folder that is already built: the
# updater in OUT and, in OUT/Archivos, what it installs (the program, the CFD
# library, the report templates and CatalogosSAT.db), the program's browser
# plugin beside the program. Builds nothing.
# Usage: scripts/package.sh BUILD OUT
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "Uso: scripts/package.sh CARPETA_COMPILADA CARPETA_DEL_PAQUETE" >&2
  exit 2
fi
tree="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
out="$2"
updater="$build/updater/Morva_Lorimet_5_Actualizador"
program="$build/pos/app/Morva_Lorimet_5"
plugin="$build/pos/app/libmorva_tutorial_browser.so"
library="$build/fiscal_library/libFiscora.so"
catalogues="$build/updater/write_sat_catalogues"
for file in "$updater" "$program" "$plugin" "$library" "$catalogues"; do
  if [ ! -f "$file" ]; then
    echo "Falta $file: compile primero el proyecto en $build" >&2
    exit 1
  fi
done
package="$out/Archivos"
if [ -e "$package" ]; then
  echo "$package ya existe: elija otra carpeta para el paquete" >&2
  exit 1
fi
mkdir -p "$out"
# Archivos is filled under another name and takes its own only when whole:
# a package that fails leaves none behind.
building="$(mktemp -d "$out/.Archivos.XXXXXX")"
trap 'rm -rf "$building"' EXIT
chmod 755 "$building"
install -m 755 "$program" "$building/"
install -m 644 "$plugin" "$library" "$tree"/templates/*.xml "$building/"
"$catalogues" "$tree/updater/package/c_claves_unidades.tsv" "$building/CatalogosSAT.db"
install -m 755 "$updater" "$out/"
mv -T "$building" "$package"
trap - EXIT
echo "Paquete listo: $out (correr Morva_Lorimet_5_Actualizador desde ahí)"
