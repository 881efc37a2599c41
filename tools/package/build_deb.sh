#!/bin/sh
# Builds the Debian package OUT_DIR/cuisine-quiz_<version>_<arch>.deb from a build of this checkout with
# Debian's own tools: CMake's install rules stage the tree (cmake --install --prefix /usr, the layout of any
# install), dpkg-shlibdeps finds the runtime libraries, dpkg-gencontrol writes the control file from
# packaging/debian/, dpkg-deb packs it.
# Usage: tools/package/build_deb.sh BUILD_DIR [OUT_DIR]   (OUT_DIR: build-package; prints the package's path)
set -eu

src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: build_deb.sh BUILD_DIR [OUT_DIR]}
out=$(mkdir -p "${2:-$src/build-package}" && cd "${2:-$src/build-package}" && pwd)
stage=$out/stage
work=$out/debian-work

rm -rf "$stage" "$work"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null

# What Debian asks of every package beyond the install rules: a compressed man page, the machine-readable
# copyright, the changelog.
doc=$stage/usr/share/doc/cuisine-quiz
mkdir -p "$doc"
gzip -9n "$stage/usr/share/man/man6/cuisine-quiz.6"
gzip -9n -c "$src/packaging/debian/changelog" > "$doc/changelog.gz"
indent() { sed -e 's/^[[:space:]]*$/./' -e 's/^/ /'; }
{
  cat "$src/packaging/debian/copyright.head"
  sed -n '/^Copyright (c) 2003 by Bitstream/,$p' "$src/assets/fonts/LICENSE" | indent
  cat "$src/packaging/debian/copyright.sprites"
  indent < "$src/assets/Sprites/LICENSE"
} > "$doc/copyright"
# The copies among the assets are the ones the copyright file above stands for.
rm -f "$stage/usr/share/games/cuisine-quiz/fonts/LICENSE" "$stage/usr/share/games/cuisine-quiz/Sprites/LICENSE"
find "$stage" -type d -exec chmod 0755 {} + && find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/games/cuisine-quiz"

# dpkg's tools read the package's description from a debian/ folder.
mkdir -p "$work/debian"
cp "$src/packaging/debian/control" "$src/packaging/debian/changelog" "$work/debian/"
mkdir -p "$stage/DEBIAN"
(cd "$work" && dpkg-shlibdeps -e"$stage/usr/games/cuisine-quiz" &&
  dpkg-gencontrol -pcuisine-quiz -P"$stage")
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
version=$(dpkg-parsechangelog -l"$work/debian/changelog" -SVersion)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$out/cuisine-quiz_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
