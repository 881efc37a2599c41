#!/bin/sh
# Builds the SDL2 family (SDL2, FreeType, SDL2_ttf, SDL2_image with libwebp, SDL2_mixer) as static WebAssembly libraries
# from Debian's source packages, into a cache folder outside the repository keyed by the packages' versions,
# the emscripten version and this script. A finished folder is reused as long as its key holds; prints the
# folder (the install prefix) on its last line. Each library's Debian copyright file goes beside it, in
# share/licenses/<name>/copyright, for the licences the site shows.
#
#   tools/web/build_sdl_libs.sh            # builds if needed, prints the prefix
#   CQ_WEB_LIBS_CACHE=DIR tools/web/...    # another cache root
#
# The sources come through apt-get source with a private apt state (a deb-src list of the same archive as
# the machine's own sources), so the machine's apt configuration is left as it is.
set -eu

packages="libsdl2 freetype libwebp libsdl2-ttf libsdl2-image libsdl2-mixer"
script_dir=$(cd "$(dirname "$0")" && pwd)
cache_root=${CQ_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cuisine-quiz}
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The versions: the binary packages installed here name the source versions we build.
versions=""
for binary in libsdl2-dev libfreetype-dev libwebp-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev; do
  v=$(apt-cache policy "$binary" | sed -n 's/^ *Candidate: //p')
  [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "build_sdl_libs: no version known for $binary" >&2; exit 1; }
  versions="$versions $binary=$v"
done
emcc_version=$(emcc --version 2>/dev/null | head -n 1)
key=$(printf '%s\n%s\n' "$versions" "$emcc_version" | cat - "$0" | sha256sum | cut -c1-16)
prefix="$cache_root/web-libs-$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/web-libs-$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"

# A deb-src list for the suites the machine's own sources name.
sources="$work/apt/sources.list"
: > "$sources"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  sed -n 's/^deb \(.*\)$/deb-src \1/p' "$file" | grep -v 'nodesource\|cloud.google' >> "$sources" || true
done
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  awk '/^URIs:/ {uri=$2} /^Suites:/ {for (i = 2; i <= NF; i++) s[i] = $i; n = NF}
       /^Components:/ {comp = ""; for (i = 2; i <= NF; i++) comp = comp " " $i;
                       for (i = 2; i <= n; i++) print "deb-src " uri " " s[i] comp}' "$file" \
    | grep -v 'nodesource\|cloud.google' >> "$sources" || true
done
[ -s "$sources" ] || { echo "build_sdl_libs: no Debian archive found in the apt sources" >&2; exit 1; }
apt_opts="-o Dir::Etc::SourceList=$sources -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt -o Debug::NoLocking=1 -o APT::Sandbox::User=root"
# shellcheck disable=SC2086
apt-get $apt_opts -qq update
cd "$work/src"
for package in $packages; do
  # shellcheck disable=SC2086
  apt-get $apt_opts -qq source "$package" >/dev/null
done

source_dir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

build() {  # name source-dir cmake-options...
  name=$1; src=$2; shift 2
  echo "build_sdl_libs: $name" >&2
  emcmake cmake -G Ninja -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 \
    || { tail -n 40 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 \
    || { tail -n 40 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
  # The package's copyright file (every licence of what it holds), for the site's licence page.
  mkdir -p "$prefix/share/licenses/$name"
  cp "$src/debian/copyright" "$prefix/share/licenses/$name/copyright"
}

build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
# FreeType with only what the game's fonts need: the TrueType driver (with its sfnt tables) and the
# anti-aliased renderer. The game draws DejaVu's hinted TrueType fonts, blended, so no other driver, the
# monochrome renderer or the auto-hinter (used only for fonts without hints) is ever asked for; left out of
# the module list, their code is not linked into the program.
cat > "$(source_dir freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
build freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
build webp "$(source_dir libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_ENABLE_SIMD=OFF \
  -DWEBP_USE_THREAD=OFF -DWEBP_NEAR_LOSSLESS=OFF
build sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF

echo "$versions" > "$prefix/.versions"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
