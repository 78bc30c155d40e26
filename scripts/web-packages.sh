#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need, and the deb-src
# entries that `apt-get source` needs for the libraries built from Debian's sources.
# Sourced by scripts/web-deps and scripts/web.
set -euo pipefail

PM_WEB_PACKAGES=(
  emscripten cmake ninja-build make gcc dpkg-dev tcl xz-utils python3
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core gzip
  chromium
)

pm_web_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

pm_web_missing_packages() {
  local p
  for p in "${PM_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
  # Node's own distribution ships npm inside its nodejs package; Debian's comes apart.
  command -v npm >/dev/null || echo npm
}

pm_web_has_deb_src() {
  grep -rqs --include='*.sources' -E '^Types:.*deb-src' /etc/apt/sources.list.d/ ||
    grep -qs -E '^[[:space:]]*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# Deb-src entries in the deb822 form, copied from the machine's own deb822 entries (same
# URIs, suites and key). The one-line form next to deb822 entries makes apt refuse to run
# with "Conflicting values set for option Signed-By".
pm_web_write_deb_src() {
  local target=/etc/apt/sources.list.d/pastamill-deb-src.sources
  local text=""
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    text+=$(awk '
      /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) { print "Types: deb-src"; keep = 1 } else keep = 0; next }
      /^[[:space:]]*$/ { if (keep) print ""; keep = 0; next }
      /^#/ { next }
      keep { print }' "$f")
    text+=$'\n\n'
  done
  if [ -z "${text//[[:space:]]/}" ] && [ -f /etc/apt/sources.list ]; then
    # Only one-line entries on this machine: the one-line deb-src form agrees with them.
    text=$(sed -n -E 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list)
    target=/etc/apt/sources.list.d/pastamill-deb-src.list
  fi
  [ -n "${text//[[:space:]]/}" ] || {
    echo "No apt sources found to copy deb-src entries from" >&2
    return 1
  }
  echo "Adding Debian source entries: $target"
  printf '%s\n' "$text" | pm_web_sudo tee "$target" >/dev/null
}

pm_web_install_packages() {
  local missing updated=0
  missing=$(pm_web_missing_packages | tr '\n' ' ')
  if ! pm_web_has_deb_src; then
    pm_web_write_deb_src
    pm_web_sudo apt-get update -q
    updated=1
  fi
  [ -z "${missing// /}" ] && return 0
  echo "Installing missing packages: $missing"
  [ "$updated" -eq 1 ] || pm_web_sudo apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive pm_web_sudo apt-get install -y -q --no-install-recommends $missing
}
