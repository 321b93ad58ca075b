#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree and checks that it holds the
# programs, the desktop entry, the metainfo, the icons, the manual pages, the
# bash completion, the copyright file and the changelog at their standard
# paths, that it depends on the Qt libraries, platform plugins and font, that
# its programs are hardened, that its manual pages render without warnings
# and that lintian finds nothing.
# Usage: check_package.sh <build dir> [hardened|unhardened]
set -euo pipefail
build=$1
hardening=${2:-hardened}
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
  ./usr/share/icons/hicolor/scalable/apps/org.example.helvane.Helvane.svg \
  ./usr/share/man/man1/helvane.1.gz \
  ./usr/share/man/man1/helvane-cli.1.gz \
  ./usr/share/bash-completion/completions/helvane-cli \
  ./usr/share/doc/helvane/copyright \
  ./usr/share/doc/helvane/changelog.gz; do
  if ! grep -q " $path\$" <<<"$contents"; then
    echo "missing from the package: $path" >&2
    status=1
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 qt6-qpa-plugins fonts-liberation2; do
  if ! grep -q "\b$package\b" <<<"$depends"; then
    echo "the package does not depend on $package: $depends" >&2
    status=1
  fi
done
if grep -q -- '-dev\b' <<<"$depends"; then
  echo "the package depends on a development package: $depends" >&2
  status=1
fi
for field in Description Homepage Section Priority; do
  if [ -z "$(dpkg-deb -f "$deb" "$field")" ]; then
    echo "the package has no $field" >&2
    status=1
  fi
done

dpkg-deb -x "$deb" "$out/root"
for page in "$out"/root/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$(basename "$page") renders with warnings:" >&2
    echo "$warnings" >&2
    status=1
  fi
done
# Debian's hardening: PIE, stack protector, fortified calls, full RELRO with
# immediate binding. (Control-flow protection cannot be had on Debian 12:
# its C library's start files are built without it.)
if [ "$hardening" = hardened ] &&
  ! report=$(hardening-check --nocfprotection "$out"/root/usr/bin/helvane "$out"/root/usr/bin/helvane-cli); then
  echo "hardening-check:" >&2
  echo "$report" >&2
  status=1
fi
if ! zcat "$out/root/usr/share/man/man1/helvane-cli.1.gz" | grep -q 'GNU GPL version 3 or later'; then
  echo "helvane-cli(1) does not name the licence" >&2
  status=1
fi

# No error, no warning; the root notice is not a finding.
findings=$(lintian --tag-display-limit 0 --fail-on none "$deb" 2>&1 | grep -v '^running with root privileges' || true)
if [ -n "$findings" ]; then
  echo "lintian:" >&2
  echo "$findings" >&2
  status=1
fi
exit $status
