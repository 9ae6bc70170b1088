#!/usr/bin/env bash
# Installs what is missing, builds Skimtrak and starts it. Extra arguments go to
# the program (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
# Say so at once, not after a long build, when there is no desktop to show it on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No desktop display found (DISPLAY is not set): start Skimtrak from a desktop session." >&2
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh
exec build/src/app/skimtrak "$@"
