#!/usr/bin/env bash
# Installs, as root, every Debian package the program, its tests and its
# benchmarks need. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libsqlcipher-dev libxlsxwriter-dev zlib1g-dev libminizip-dev
  libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev
  libpq-dev postgresql libssl-dev
  fonts-dejavu-core xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "These packages are missing and need root to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
