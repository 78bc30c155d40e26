#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, skipping the
# install when everything is already present. Sourced by scripts/play and scripts/test.
set -euo pipefail

PM_PACKAGES=(
  cmake g++ pkg-config ninja-build dpkg-dev patch xz-utils
  libsdl2-dev libsdl2-ttf-dev libbullet-dev nlohmann-json3-dev libstb-dev
  libepoxy-dev libglm-dev libsqlite3-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  xvfb xauth xdotool openbox libgl1-mesa-dri libegl-dev
)

pm_missing_packages() {
  local p
  for p in "${PM_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

pm_install_deps() {
  local missing
  missing=$(pm_missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}
