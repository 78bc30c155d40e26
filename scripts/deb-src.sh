#!/usr/bin/env bash
# The deb-src entries that `apt-get source` needs, for the libraries built from Debian's own
# source packages (the browser's, and the desktop's Bullet). Sourced by the scripts that
# fetch them.
set -euo pipefail

pm_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

pm_has_deb_src() {
  grep -rqs --include='*.sources' -E '^Types:.*deb-src' /etc/apt/sources.list.d/ ||
    grep -qs -E '^[[:space:]]*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# Deb-src entries in the deb822 form, copied from the machine's own deb822 entries (same
# URIs, suites and key). The one-line form next to deb822 entries makes apt refuse to run
# with "Conflicting values set for option Signed-By".
pm_write_deb_src() {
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
  printf '%s\n' "$text" | pm_sudo tee "$target" >/dev/null
}

# Adds the entries unless the machine has them, updating apt's lists once if it did.
# PM_DEB_SRC_ADDED tells the caller whether the lists were updated here (1) or not (0).
pm_ensure_deb_src() {
  PM_DEB_SRC_ADDED=0
  pm_has_deb_src && return 0
  pm_write_deb_src
  pm_sudo apt-get update -q
  PM_DEB_SRC_ADDED=1
}
