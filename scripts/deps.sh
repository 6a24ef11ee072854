#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-tidy clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n
  qt6-serialport-dev qt6-charts-dev qt6-webengine-dev libqt6opengl6-dev libgl-dev libegl-dev libglx-dev libxkbcommon-dev libvulkan-dev
  libxml2-dev libxslt1-dev xsltproc libxml2-utils
  libssl-dev openssl libcurl4-openssl-dev
  libzint-dev libfreexl-dev libcups2-dev
  postgresql postgresql-client sqlite3 libsqlite3-dev
  python3-aiosmtpd python3-pyftpdlib python3-openssl libcpp-httplib-dev socat
  zbar-tools poppler-utils xmlsec1
  fonts-dejavu-core fonts-liberation locales tzdata e2fsprogs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Instalando paquetes: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
