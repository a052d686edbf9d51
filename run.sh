#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the configurator.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install_deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSW_BUILD_TESTS=OFF -DSW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
exec "$build/bin/sw51820"
