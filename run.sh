#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program (quickly when nothing
# changed) and starts it. With --web: builds the web page instead and serves
# it on 127.0.0.1 (port 8080, or HELVANE_PORT).
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
require_packages

if [ "${1:-}" = "--web" ]; then
  [ -f build/web/CMakeCache.txt ] || cmake --preset web >/dev/null
  cmake --build --preset web
  exec node web/serve.mjs build/web/site "${HELVANE_PORT:-8080}"
fi

[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target helvane

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "helvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
exec build/release/app/helvane
