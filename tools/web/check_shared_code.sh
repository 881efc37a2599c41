#!/bin/sh
# Checks that the code the desktop and browser builds share compiles with the browser's compiler (Debian's
# emscripten: clang 14 and libc++ 13), file by file, without building anything:
#
#   tools/web/check_shared_code.sh [--link] [FILE.cpp ...]    (every shared source file without arguments)
#
# --link compiles them and links them with the digest library into one program, listing what the browser's
# libraries lack (a system call such as getrandom compiles but does not link); the SDL family, which the
# browser build brings in its own libraries, is left out of that list.
#
# The header-only libraries come from a folder holding only them, so nothing else of /usr/include leaks in.
# SDL2's headers are the web build's when CQ_WEB_SDL_INCLUDE names their folder, else Debian's desktop ones
# (enough to check the game's own code). The digest library's headers are those tools/web/build_digest_lib.sh
# builds (CQ_WEB_DIGEST_INCLUDE names another folder). Runs four compilers at once (JOBS to change it).
set -eu
cd "$(dirname "$0")/../.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
command -v em++ >/dev/null || { echo "em++ not found: apt-get install emscripten" >&2; exit 2; }

link=false
if [ "${1:-}" = --link ]; then
  link=true
  shift
fi

scratch=$(mktemp -d)
trap '[ -n "${CQ_KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
mkdir -p "$scratch/include"
cp -r /usr/include/nlohmann /usr/include/rapidjson "$scratch/include/"
sdl_include="${CQ_WEB_SDL_INCLUDE:-}"
if [ -z "$sdl_include" ]; then
  mkdir -p "$scratch/include/SDL2"
  cp /usr/include/SDL2/*.h "$scratch/include/SDL2/"
  cp /usr/include/*/SDL2/_real_SDL_config.h "$scratch/include/SDL2/"
  sdl_include="$scratch/include/SDL2"
fi

# The desktop's own pieces: libcurl's request worker (the browser fetches through the page), OpenSSL's digests,
# the desktop's notification server on D-Bus.
desktop_only='src/platform/curl_web_backend.cpp
src/engine/digest_openssl.cpp
src/platform/notification_bus.cpp
src/platform/desktop_notifications.cpp
src/app/notifier_main.cpp'

if [ "$#" -gt 0 ]; then
  files="$*"
else
  files=$(find src -name '*.cpp' | sort | grep -vxF "$desktop_only")
fi

# One flag a line, in a response file, so that the quotes of the assets' path survive.
flags="$scratch/flags"
if $link; then mode=-c; else mode=-fsyntax-only; fi
printf '%s\n' -std=c++20 "$mode" -fwasm-exceptions -Wall -Wextra -Wpedantic -Isrc \
  -isystem "$scratch/include" -isystem "$sdl_include" '-DCQ_SOURCE_ASSETS=\"assets\"' >"$flags"
digest_include="${CQ_WEB_DIGEST_INCLUDE:-$(tools/web/build_digest_lib.sh)/include}"
printf '%s\n' -isystem "$digest_include" >>"$flags"

mkdir -p "$scratch/out"
echo "$files" | tr ' ' '\n' | grep . | xargs -P "${JOBS:-4}" -I{} sh -c \
  'name="$2/$(echo "$1" | tr / _)"; em++ "@$3" "$1" -o "$name.o" >"$name.txt" 2>&1 || echo "$1" >>"$2/failed"' \
  sh {} "$scratch/out" "$flags"

status=0
for out in "$scratch"/out/*.txt; do
  if [ -s "$out" ]; then cat "$out"; fi
done
if [ -s "$scratch/out/failed" ]; then
  echo "Do not compile for the browser:"; sort "$scratch/out/failed" | sed 's/^/  /'; status=1
else
  echo "$(echo "$files" | wc -w) files compile for the browser"
fi
if $link && [ $status = 0 ]; then
  digest_lib="$(dirname "$digest_include")/lib/libmd.a"
  em++ -fwasm-exceptions "$scratch"/out/*.o "$digest_lib" -o "$scratch/game.js" -sERROR_ON_UNDEFINED_SYMBOLS=0 \
    -sLLD_REPORT_UNDEFINED >"$scratch/link.txt" 2>&1 || true
  # What the game's own code calls (not what emscripten's JavaScript helpers would pull in at a full link).
  missing=$(grep -o 'undefined symbol: [^ ]* (referenced by top-level compiled C/C++ code)' "$scratch/link.txt" |
    cut -d' ' -f3 | sort -u | grep -Ev '^(SDL_|TTF_|IMG_|Mix_)' || true)
  if [ -n "$missing" ]; then
    echo "Missing when linked for the browser:"; echo "$missing" | sed 's/^/  /'; status=1
  else
    echo "They link for the browser (the SDL family aside)"
  fi
fi
exit $status
