# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages the build and the tests need, and how to get them.
# Sourced by run.sh and test.sh.

HELVANE_PACKAGES=(
  cmake ninja-build g++ locales
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev fonts-liberation2
  poppler-utils  # the tests read the printouts back as text
  desktop-file-utils appstream dpkg-dev devscripts file git help2man lintian
  clang libclang-rt-14-dev
  g++-aarch64-linux-gnu qemu-user
  emscripten nodejs chromium
)

require_packages() {
  local missing=() pkg
  for pkg in "${HELVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The web page's build: Debian's Emscripten runs its JavaScript tools with
# the Node.js modules Debian packages.
export NODE_PATH=/usr/share/nodejs

# The browser tests' npm packages, as the lock file pins them; installed
# again only when the lock file changed.
require_web_test_modules() {
  local dir=web/tests
  # Debian's own Node.js comes without npm, which is a package of its own
  # there; other builds of Node.js bring it along.
  if ! command -v npm >/dev/null; then
    local HELVANE_PACKAGES=(npm)  # require_packages sees this list
    require_packages
  fi
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
}
