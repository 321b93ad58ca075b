#!/usr/bin/env bash
# Installs what is missing, builds the program (quickly when nothing
# changed) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
require_packages

[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target helvane

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "helvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
exec build/release/app/helvane
