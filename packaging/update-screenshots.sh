#!/usr/bin/env bash
# Copies the screenshots that the AppStream file shows from the end-to-end run
# (build/screenshots, made by scripts/test.sh) into packaging/screenshots, at
# 1280 pixels wide. They are published with each release under the base address
# the AppStream file names. Needs ImageMagick (Debian package imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
shots=build/screenshots
mkdir -p packaging/screenshots
for pair in menu:menu-1920x1080 span:span-1920x1080 mind-imaging:mind-board-1920x1080 setup-fr:setup-fr-1920x1080; do
  name=${pair%%:*}
  source=$shots/${pair#*:}.png
  [ -f "$source" ] || { echo "missing $source: run scripts/test.sh first" >&2; exit 1; }
  convert "$source" -resize 1280x -strip "packaging/screenshots/$name.png"
  identify -format "%f %wx%h\n" "packaging/screenshots/$name.png"
done
