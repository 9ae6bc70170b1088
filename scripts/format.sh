#!/usr/bin/env bash
# Formats every C++ file of the repository (the art generator included) with
# .clang-format: `scripts/format.sh` rewrites the files in place,
# `scripts/format.sh --check` only lists the files that differ (exit status 1
# when there are any). Needs clang-format (scripts/install-deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-apply}"
case "$mode" in
  apply | --check) ;;
  *)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: run scripts/install-deps.sh" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$mode" = apply ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
differ=0
for f in "${files[@]}"; do
  if ! clang-format --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    differ=1
  fi
done
exit "$differ"
