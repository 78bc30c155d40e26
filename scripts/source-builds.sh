#!/usr/bin/env bash
# Libraries built from Debian's source packages and cached outside the work tree, each under
# a key its recipe decides. Sourced by scripts/web-deps and scripts/native-bullet, which set
# `cache` (the folder), `log` (progress to standard error), `library_key NAME PACKAGE [DEPS]`
# and one `build_NAME SRC OUT` per library; the project's patches to a library (scripts/patches)
# are applied to its source before its build function runs.
set -euo pipefail
patches_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/patches"

# The .dsc file name carries the source package's exact version; asking for it downloads nothing.
source_version() {
  apt-get source --print-uris -qq "$1" | awk '{print $2}' | grep '\.dsc$'
}

# What a library's cache key takes from its recipe: the build function's own text and the
# project's patches to it (scripts/patches/NAME-*.patch).
recipe_text() {
  declare -f "build_$1"
  local p
  for p in "$patches_dir/$1"-*.patch; do
    [ -e "$p" ] && cat "$p"
  done
  return 0
}

# Applies those patches to an unpacked source tree, in name order; returns non-zero, naming
# the patch, when one does not apply.
apply_library_patches() {
  local name="$1" src="$2" p
  for p in "$patches_dir/$name"-*.patch; do
    [ -e "$p" ] || continue
    patch -d "$src" -p1 --forward --batch --quiet <"$p" || {
      log "$(basename "$p") does not apply to $(basename "$src")"
      return 1
    }
  done
}

# Unpacks a source package into a fresh folder and prints the unpacked tree's path.
fetch_source() {
  local package="$1" work="$2"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
    log "apt-get source $package failed"
    return 1
  }
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Builds one library unless its keyed folder is already complete. The folder is written
# under a temporary name and renamed at the end, so an interrupted build is never reused.
ensure_library() {
  local name="$1" package="$2"
  shift 2
  local key
  key=$(library_key "$name" "$package" "$@")
  local out="$cache/$name-$key"
  if [ -d "$out" ]; then
    echo "$key" >"$cache/$name.key"
    return 0
  fi
  log "building $name ($(source_version "$package")), log in $cache/$name.log"
  local started=$SECONDS work="$cache/src-$name"
  {
    local src
    src=$(fetch_source "$package" "$work") &&
      apply_library_patches "$name" "$src" &&
      rm -rf "$out.partial" &&
      "build_$name" "$src" "$out.partial"
  } >"$cache/$name.log" 2>&1 || {
    log "building $name failed; the end of its log:"
    tail -n 30 "$cache/$name.log" >&2
    return 1
  }
  mv "$out.partial" "$out"
  rm -rf "$work"
  echo "$key" >"$cache/$name.key"
  log "built $name in $((SECONDS - started)) s"
}
