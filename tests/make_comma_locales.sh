#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the decimal-comma languages the suite runs in (de_DE.UTF-8 and
# fr_FR.UTF-8) in the folder given, for LOCPATH, without root and without
# touching the system's locales. Where they cannot be made (no localedef, or
# no locale sources: Debian's `locales` package), it says so and the tests
# that need them skip.
set -u
dir=$1
mkdir -p "$dir"
for name in de_DE fr_FR; do
  [ -f "$dir/$name.UTF-8/LC_NUMERIC" ] && continue
  if ! command -v localedef >/dev/null || [ ! -f "/usr/share/i18n/locales/$name" ]; then
    echo "cannot make $name.UTF-8 (needs localedef and Debian's locales package): the tests in it skip"
    continue
  fi
  # localedef warns, and exits 1, over details of the sources that do not
  # matter here; the numbers' category is what counts.
  localedef -i "$name" -f UTF-8 "$dir/$name.UTF-8" >/dev/null 2>&1
  [ -f "$dir/$name.UTF-8/LC_NUMERIC" ] && echo "made $name.UTF-8" || echo "localedef could not make $name.UTF-8"
done
exit 0
