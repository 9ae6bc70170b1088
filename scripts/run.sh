#!/usr/bin/env bash
# Installs what is missing, builds Skimtrak and starts it. Extra arguments go to
# the program (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No desktop display found (DISPLAY is not set): start Skimtrak from a desktop session." >&2
  exit 1
fi
exec build/src/app/skimtrak "$@"
