#!/usr/bin/env bash
# Builds the Release Debian package sw51820_<version>_<arch>.deb into the source folder and checks
# it with lintian. Install it with: sudo apt install ./sw51820_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh
build=${BUILD_DIR:-build-package}
# Debian's hardening and optimisation flags, as a package built by the distribution gets them.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSW_BUILD_TESTS=OFF -DSW_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB -B "$PWD/package" >/dev/null)
deb=$(ls "$build"/package/sw51820_*.deb)
cp "$deb" .
echo "Built $(basename "$deb")"
lintian --fail-on error "$(basename "$deb")"
