#!/bin/sh
# Checks that a piece of the game gives the same output in the browser build as on the desktop: builds
# tools/web/PIECE_dump.cpp with the desktop's compiler and with emscripten, runs both (the browser's under
# node) and compares what they print.
#
#   tools/web/check_same_output.sh float_text|digests|file_system [DESKTOP_CXX]      (c++ when not given)
#
#   float_text   the save files' text of half a million floats
#   digests      MD5 and SHA-1 (OpenSSL on the desktop, libmd in the browser) of inputs across block sizes
#   file_system  whole-file writes, reads and clean-ups (the browser's file system is in memory)
#
# Exits 77 (a skipped test) when emscripten or node is missing.
set -eu
cd "$(dirname "$0")/../.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
piece="${1:?float_text, digests or file_system}"
cxx="${2:-c++}"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
  echo "em++ or node not found: skipped"
  exit 77
fi
case "$piece" in
  float_text)
    desktop="src/records/float_text.cpp"
    browser="src/records/float_text.cpp"
    ;;
  digests)
    digest_lib=$(tools/web/build_digest_lib.sh)
    desktop="src/engine/digest.cpp src/engine/digest_openssl.cpp -lcrypto"
    browser="src/engine/digest.cpp src/engine/digest_libmd.cpp -isystem $digest_lib/include $digest_lib/lib/libmd.a"
    ;;
  file_system)
    desktop="src/engine/file_system.cpp src/engine/temporary_name.cpp src/engine/deferred_close.cpp -pthread"
    browser="src/engine/file_system.cpp src/engine/temporary_name.cpp src/engine/deferred_close.cpp -fwasm-exceptions"
    ;;
  *)
    echo "no piece \"$piece\" (float_text, digests, file_system)" >&2
    exit 2
    ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
main="tools/web/${piece}_dump.cpp"
# shellcheck disable=SC2086
"$cxx" -std=c++20 -O2 -Isrc "$main" $desktop -o "$scratch/desktop"
# shellcheck disable=SC2086
em++ -std=c++20 -O2 -Isrc "$main" $browser -o "$scratch/browser.js" 2>"$scratch/em.txt" ||
  { cat "$scratch/em.txt"; exit 1; }
"$scratch/desktop" >"$scratch/desktop.txt"
# Node's own fetch would take the wasm file for an address.
node --no-experimental-fetch "$scratch/browser.js" >"$scratch/browser.txt"
if ! cmp -s "$scratch/desktop.txt" "$scratch/browser.txt"; then
  echo "The browser build prints otherwise (desktop < > browser):"
  diff "$scratch/desktop.txt" "$scratch/browser.txt" | head -20
  exit 1
fi
echo "$piece: the same $(wc -l <"$scratch/desktop.txt") lines in both builds"
