#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks that it holds the
# programs, the desktop entry, the metainfo and the icons at their standard
# paths, and depends on the Qt libraries and platform plugins.
# Usage: check_package.sh <build dir>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb")
status=0
for path in \
  ./usr/bin/helvane \
  ./usr/bin/helvane-cli \
  ./usr/share/applications/org.example.helvane.Helvane.desktop \
  ./usr/share/metainfo/org.example.helvane.Helvane.metainfo.xml \
  ./usr/share/icons/hicolor/32x32/apps/org.example.helvane.Helvane.png \
  ./usr/share/icons/hicolor/48x48/apps/org.example.helvane.Helvane.png \
  ./usr/share/icons/hicolor/64x64/apps/org.example.helvane.Helvane.png \
  ./usr/share/icons/hicolor/128x128/apps/org.example.helvane.Helvane.png \
  ./usr/share/icons/hicolor/scalable/apps/org.example.helvane.Helvane.svg; do
  if ! grep -q " $path\$" <<<"$contents"; then
    echo "missing from the package: $path" >&2
    status=1
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  if ! grep -q "\b$package\b" <<<"$depends"; then
    echo "the package does not depend on $package: $depends" >&2
    status=1
  fi
done
if grep -q -- '-dev\b' <<<"$depends"; then
  echo "the package depends on a development package: $depends" >&2
  status=1
fi
exit $status
