#!/bin/sh
# Writes assets/fonts/ anew: the four DejaVu Sans fonts of Debian's fonts-dejavu-core and fonts-dejavu-extra,
# cut down with fonttools' pyftsubset to the characters the game can show, so that the browser build downloads
# a tenth of them. Run it after adding text with characters beyond those below; the test
# tests/content/test_font_coverage.cpp says when that is needed.
#
#   tools/subset_fonts.sh
#
# Kept: printable ASCII, Latin-1 and Latin Extended-A (Turkish and the European dish names), the common
# punctuation and symbols, the replacement character (drawn for anything missing), the invisible spaces,
# and every character of the language files, the starting data (dish names and stories) and the game's
# sources. Hinting, kerning and the name table (copyright and licence) are kept; the outlines are copied.
set -eu
cd "$(dirname "$0")/.."
originals=/usr/share/fonts/truetype/dejavu
command -v pyftsubset >/dev/null || { echo "pyftsubset not found: apt-get install fonttools" >&2; exit 2; }
[ -f "$originals/DejaVuSans-BoldOblique.ttf" ] ||
  { echo "DejaVu Sans not found: apt-get install fonts-dejavu-core fonts-dejavu-extra" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every character of the texts, one file; pyftsubset takes the characters of --text-file. The sources'
# \uXXXX and \UXXXXXXXX escapes count as the characters they stand for.
find assets/Languages assets/data src -type f \( -name '*.txt' -o -name '*.json' -o -name '*.cpp' -o -name '*.h' \) \
  -exec cat {} + | /usr/bin/python3 -c '
import re, sys
text = sys.stdin.buffer.read().decode("utf-8", "replace")
escapes = re.findall(r"\\(?:u([0-9a-fA-F]{4})|U([0-9a-fA-F]{8}))", text)
escaped = "".join(chr(int(short or long, 16)) for short, long in escapes)
sys.stdout.write(text + escaped)' >"$scratch/characters.txt"
ranges="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030,U+2039,U+203A,U+20AC,U+2122,U+2190-2193,U+2605,U+2606"
ranges="$ranges,U+200B-200D,U+2060,U+FEFF,U+FFFD"

for font in DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique; do
  /usr/bin/python3 -m fontTools.subset "$originals/$font.ttf" --output-file="assets/fonts/$font.ttf" \
    --unicodes="$ranges" --text-file="$scratch/characters.txt" \
    --name-IDs='*' --name-languages='*' --name-legacy --notdef-outline --recalc-bounds \
    --legacy-kern --drop-tables+=MATH,FFTM
  echo "assets/fonts/$font.ttf: $(wc -c <"assets/fonts/$font.ttf") bytes (from $(wc -c <"$originals/$font.ttf"))"
done
