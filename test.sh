#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds, and
# runs the whole test suite in both. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
require_packages

for preset in release asan; do
  echo "== $preset"
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
