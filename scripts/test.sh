#!/usr/bin/env bash
# Installs what is missing, builds Skimtrak and runs the whole test suite
# (unit tests and the end-to-end tests on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "Screenshots of every screen: build/screenshots/"
