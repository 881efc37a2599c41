#!/bin/sh
# Checks that the browser build writes the save files' decimals exactly as the desktop does: builds
# tools/web/float_text_dump.cpp with the desktop's compiler and with emscripten, runs both (the browser's
# under node) and compares their texts of half a million floats.
#
#   tools/web/check_float_text.sh [DESKTOP_CXX]      (c++ when not given)
#
# Exits 77 (a skipped test) when emscripten or node is missing.
set -eu
cd "$(dirname "$0")/../.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cxx="${1:-c++}"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
  echo "em++ or node not found: skipped"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sources="tools/web/float_text_dump.cpp src/records/float_text.cpp"
# shellcheck disable=SC2086
"$cxx" -std=c++20 -O2 -Isrc $sources -o "$scratch/desktop"
# shellcheck disable=SC2086
em++ -std=c++20 -O2 -Isrc $sources -o "$scratch/browser.js" 2>"$scratch/em.txt" || { cat "$scratch/em.txt"; exit 1; }
"$scratch/desktop" >"$scratch/desktop.txt"
# Node's own fetch would take the wasm file for an address.
node --no-experimental-fetch "$scratch/browser.js" >"$scratch/browser.txt"
if ! cmp -s "$scratch/desktop.txt" "$scratch/browser.txt"; then
  echo "The browser build writes other texts for these floats (desktop < > browser):"
  diff "$scratch/desktop.txt" "$scratch/browser.txt" | head -20
  exit 1
fi
echo "$(wc -l <"$scratch/desktop.txt") floats: the same texts in both builds"
