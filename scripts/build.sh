#!/usr/bin/env bash
# Configures and builds Skimtrak into build/ (program and tests).
# SKIMTRAK_WERROR=ON in the environment turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIMTRAK_WERROR="${SKIMTRAK_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
