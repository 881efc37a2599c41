#!/bin/sh
# The Debian package as a new player gets it: built from the build, checked by lintian (no error),
# desktop-file-validate and appstreamcli (nothing to say), then installed with apt into a fresh Debian root
# (a copy of the one tools/package/debian_root.sh keeps in the cache), where the installed game, started by
# the path its menu entry names and given no --assets, plays a dish to three stars.
# Usage: tests/package/package_test.sh BUILD_DIR   (exit 77, skipped, without root or Debian's tools)
set -eu

src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
out=$build/package-test
for tool in lintian desktop-file-validate appstreamcli debootstrap chroot dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "skipped: installing into a Debian root takes root"; exit 77; }

root=
cleanup() {
  if [ -n "$root" ]; then
    umount "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
# A run that was killed may have left its root's /proc mounted: never deleted through.
umount "$out/root/proc" 2>/dev/null || true
rm -rf --one-file-system "$out" && mkdir -p "$out"

deb=$("$src/tools/package/build_deb.sh" "$build" "$out/package" | tail -n 1)
echo "== $deb"
lintian --fail-on error "$deb"

dpkg-deb -x "$deb" "$out/tree"
entry=$out/tree/usr/share/applications/org.cuisinequiz.CuisineQuiz.desktop
said=$(desktop-file-validate "$entry" 2>&1) || { echo "$said"; exit 1; }
[ -z "$said" ] || { echo "desktop-file-validate: $said"; exit 1; }
appstreamcli validate --no-net --explain "$out/tree/usr/share/metainfo/org.cuisinequiz.CuisineQuiz.metainfo.xml"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 512x512; do
  test -s "$out/tree/usr/share/icons/hicolor/$size/apps/cuisine-quiz.png"
done
test -s "$out/tree/usr/share/icons/hicolor/scalable/apps/cuisine-quiz.svg"
test -s "$out/tree/usr/share/man/man6/cuisine-quiz.6.gz"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$out/tree/usr/share/doc/cuisine-quiz/copyright"

# A fresh root: the cached one copied (the packages apt fetched last time kept beside it).
cached=$("$src/tools/package/debian_root.sh" | tail -n 1)
archives=$cached.archives
mkdir -p "$archives"
root=$out/root
cp -a "$cached" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$archives"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
install_it() { in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")"; }
install_it || { in_root apt-get update -q && install_it; }
cp "$root/var/cache/apt/archives/"*.deb "$archives/" 2>/dev/null || true

# The menu entry's command is the installed game.
game=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.cuisinequiz.CuisineQuiz.desktop")
test -x "$root$game"
# The first dish, its right options read from the installed assets.
taps=$(python3 -c '
import json, sys
ids = json.load(open(sys.argv[1]))["questions"][0]["correctAnswerID"]
print("\n".join("tap Option%d" % k for k, right in enumerate(ids) if right))
' "$root/usr/share/games/cuisine-quiz/data/cuisines/basic.json")
cat > "$root/tmp/dish.script" <<SCRIPT
adverts no-fill interstitial
frames 80
tap Tutorial/Button_Skip
tap Button_Play
tap Category_BASIC
tap CategoryMenu_BASIC/Question_0
$taps
frames 1
expect ThreeStars active
SCRIPT
in_root "$game" --headless --seed 5 --data-dir /root/data --script /tmp/dish.script
test -s "$root/root/data/game_data/game_saves/gamedata.txt"
echo "The installed game played a dish to three stars"
