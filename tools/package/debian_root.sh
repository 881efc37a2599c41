#!/bin/sh
# A fresh Debian root, as a new player's machine has it, made once with debootstrap and kept under
# ${XDG_CACHE_HOME:-~/.cache}/cuisine-quiz/debian-root-SUITE-KEY (KEY from this script and the suite), so
# the package test installs into a copy of it instead of bootstrapping again. Prints the root's path.
# Usage: tools/package/debian_root.sh [SUITE]   (SUITE: the host's own, else bookworm)
set -eu

suite=${1:-$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")}
suite=${suite:-bookworm}
mirror=${CQ_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/cuisine-quiz
key=$( { cat "$0"; echo "$suite $mirror"; } | sha256sum | cut -c1-16)
root=$cache/debian-root-$suite-$key

mkdir -p "$cache"
exec 9>"$root.lock"
flock 9  # one bootstrap at a time; the others wait for it and take its root
if [ ! -e "$root/.complete" ]; then
  rm -rf "$root.work" "$root"
  echo "Bootstrapping a Debian $suite root into $root (once)" >&2
  debootstrap --variant=minbase "$suite" "$root.work" "$mirror" >&2 ||
    { tail -n 20 "$root.work/debootstrap/debootstrap.log" >&2 2>/dev/null; exit 1; }
  # What a package install needs from the outside: the mirror's lists, and names to resolve it with.
  echo "deb $mirror $suite main" > "$root.work/etc/apt/sources.list"
  rm -f "$root.work/var/cache/apt/archives/"*.deb
  touch "$root.work/.complete"
  mv "$root.work" "$root"
fi
echo "$root"
