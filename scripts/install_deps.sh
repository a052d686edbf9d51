#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need (only those missing).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libpugixml-dev
          libxml2-dev libxml2-utils libgtest-dev libbenchmark-dev fonts-dejavu-core ccache
          dpkg-dev file desktop-file-utils appstream lintian e2fsprogs
          libcsv-dev libsnmp-dev snmpd snmp time
          libxlsxwriter-dev libzip-dev libreoffice-calc-nogui gnumeric python3-openpyxl poppler-utils)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
# Another install running at the same time holds the lock: wait for it rather than fail.
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
