#!/usr/bin/env bash
# Renders the committed PNG icons from the SVG after a change to it (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 48 256; do
    rsvg-convert -w "$size" -h "$size" sw51820.svg -o "sw51820-$size.png"
done
