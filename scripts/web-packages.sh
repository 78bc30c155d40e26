#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need, and the deb-src
# entries that `apt-get source` needs for the libraries built from Debian's sources.
# Sourced by scripts/web-deps and scripts/web.
set -euo pipefail

PM_WEB_PACKAGES=(
  emscripten cmake ninja-build make gcc dpkg-dev patch tcl xz-utils python3
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core gzip
  chromium
)

source "$(dirname "${BASH_SOURCE[0]}")/deb-src.sh"

pm_web_missing_packages() {
  local p
  for p in "${PM_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
  # Node's own distribution ships npm inside its nodejs package; Debian's comes apart.
  command -v npm >/dev/null || echo npm
}

pm_web_install_packages() {
  local missing updated=0
  missing=$(pm_web_missing_packages | tr '\n' ' ')
  pm_ensure_deb_src
  updated=$PM_DEB_SRC_ADDED
  [ -z "${missing// /}" ] && return 0
  echo "Installing missing packages: $missing"
  [ "$updated" -eq 1 ] || pm_sudo apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive pm_sudo apt-get install -y -q --no-install-recommends $missing
}
