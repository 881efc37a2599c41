#!/bin/sh
# The game's look before and after a change: screenshots of each measured
# screen (bench/software_game.h) taken by two builds of the game, headless,
# compared pixel by pixel.
#
#   bench/compare_screens.sh BEFORE_GAME AFTER_GAME BUILD_DIR OUT_DIR
#
# BUILD_DIR holds bench/cq-frame-cost and bench/cq-png-diff; the pictures stay
# in OUT_DIR as SCREEN-before.png and SCREEN-after.png.
set -eu
before=$1 after=$2 build=$3 out=$4
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for screen in start tutorial main cuisine question; do
  route=$("$build/bench/cq-frame-cost" --route "$screen")
  for side in before after; do
    if [ "$side" = before ]; then game=$before; else game=$after; fi
    rm -rf "$data/$side" && mkdir -p "$data/$side"
    printf '%s\nscreenshot %s\n' "$route" "$out/$screen-$side.png" |
      "$game" --headless --script - --seed 1 --data-dir "$data/$side" >/dev/null 2>&1
  done
  printf '%-9s ' "$screen"
  "$build/bench/cq-png-diff" "$out/$screen-before.png" "$out/$screen-after.png" || true
done
