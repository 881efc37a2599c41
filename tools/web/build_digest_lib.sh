#!/bin/sh
# Builds libmd (MD5 and SHA-1 for the browser build; the desktop uses OpenSSL) static with emscripten from
# Debian's source package, into a cache folder outside the repository keyed by the package's version, the
# compiler and this script, and reuses it while it is whole. Prints the folder (include/, lib/libmd.a).
#
#   tools/web/build_digest_lib.sh
#
# The source comes through apt-get source with a private apt configuration (a deb-src entry for the
# archive the machine uses), so the machine's own apt sources are left alone.
set -eu

LIBMD_VERSION=1.0.4-2   # Debian bookworm's
ARCHIVE=http://deb.debian.org/debian
SUITE=bookworm

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
command -v emcc >/dev/null || { echo "emcc not found: apt-get install emscripten" >&2; exit 2; }
command -v dpkg-source >/dev/null || { echo "dpkg-source not found: apt-get install dpkg-dev" >&2; exit 2; }

script="$0"
key=$( { echo "libmd $LIBMD_VERSION"; emcc --version 2>/dev/null | head -1; cat "$script"; } | sha256sum | cut -c1-16)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/cuisine-quiz"
out="$cache_root/web-libs-$key"
if [ -f "$out/.complete" ] && [ -f "$out/lib/libmd.a" ] && [ -f "$out/include/md5.h" ]; then
  echo "$out"
  exit 0
fi

mkdir -p "$cache_root"
# One build at a time; a build that waited finds the folder made by the one before.
exec 9>"$out.lock"
flock 9
if [ -f "$out/.complete" ] && [ -f "$out/lib/libmd.a" ]; then
  echo "$out"
  exit 0
fi
work="$out.work"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"
log="$work/build.log"
{
  echo "deb-src $ARCHIVE $SUITE main"
} >"$work/apt/sources.list"
apt_options="-o Dir::Etc::SourceList=$work/apt/sources.list -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt -o Dir::Cache::archives=$work/apt/archives
  -o APT::Sandbox::User=root -o Debug::NoLocking=1"
echo "Fetching libmd $LIBMD_VERSION's source (log: $log)" >&2
# shellcheck disable=SC2086
apt-get $apt_options update >>"$log" 2>&1
# shellcheck disable=SC2086
(cd "$work/src" && apt-get $apt_options source "libmd=$LIBMD_VERSION" >>"$log" 2>&1)
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libmd-*' | head -1)
[ -n "$src" ] || { echo "libmd's source was not unpacked; see $log" >&2; exit 1; }

echo "Building libmd for the browser" >&2
prefix="$work/prefix"
(
  cd "$src" &&
    emconfigure ./configure --host=wasm32-unknown-none --prefix="$prefix" --disable-shared --enable-static CFLAGS="-O2" >>"$log" 2>&1 &&
    emmake make -j"${JOBS:-4}" >>"$log" 2>&1 &&
    emmake make install >>"$log" 2>&1
) || { echo "libmd's build failed; see $log" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cp -r "$prefix/include" "$prefix/lib" "$out/"
cp "$src/COPYING" "$out/COPYING" 2>/dev/null || true
echo "libmd $LIBMD_VERSION" >"$out/.complete"
rm -rf "$work"
echo "$out"
