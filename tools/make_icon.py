#!/usr/bin/env python3
"""Draws the game's app icon: a chef's hat over a white plate that holds a
question mark, on a rounded tomato-red square. The drawing is written once as
SVG (assets/icon/cuisine-quiz.svg, and a maskable variant whose motif keeps to
the middle 80 % of a full square) and rasterised with rsvg-convert (librsvg2-bin)
at the desktop's hicolor sizes and the web's 192 and 512 px. Sizes of 32 px and
below get a plainer drawing (no plate rim, a thicker mark) so that they read.

    tools/make_icon.py            # writes assets/icon/
"""
import os
import shutil
import subprocess
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icon")
NAME = "cuisine-quiz"
HICOLOR = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WEB = (192, 512)

RED_TOP, RED_BOTTOM = "#ff7a45", "#d8431c"
PLATE, RIM, MARK, HAT, HAT_SHADE = "#ffffff", "#e9dfd6", "#2e7d32", "#ffffff", "#e4dcd4"


def motif(small):
    """The hat, the plate and the mark on a 512 x 512 canvas, centred on (256, 256)."""
    rim = "" if small else (
        f'<circle cx="256" cy="318" r="118" fill="none" stroke="{RIM}" stroke-width="10"/>')
    mark_width = 46 if small else 36
    return f"""
  <ellipse cx="256" cy="420" rx="150" ry="20" fill="#000000" opacity="0.18"/>
  <circle cx="256" cy="318" r="150" fill="{PLATE}"/>
  {rim}
  <path d="M 214 282 A 44 44 0 1 1 276 322 Q 256 334 256 362" fill="none" stroke="{MARK}"
        stroke-width="{mark_width}" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="256" cy="404" r="{mark_width * 0.62:.1f}" fill="{MARK}"/>
  <g>
    <circle cx="196" cy="112" r="46" fill="{HAT}"/>
    <circle cx="256" cy="88" r="56" fill="{HAT}"/>
    <circle cx="316" cy="112" r="46" fill="{HAT}"/>
    <rect x="186" y="108" width="140" height="70" fill="{HAT}"/>
    <rect x="180" y="160" width="152" height="34" rx="8" fill="{HAT_SHADE}"/>
  </g>"""


def svg(small=False, maskable=False):
    if maskable:
        # A full square (the launcher cuts its own shape); the motif shrinks into the safe circle.
        back = '<rect width="512" height="512" fill="url(#red)"/>'
        body = f'<g transform="translate(256 256) scale(0.74) translate(-256 -256)">{motif(small)}</g>'
    else:
        back = '<rect x="16" y="16" width="480" height="480" rx="96" fill="url(#red)"/>'
        body = f'<g transform="translate(256 256) scale(0.9) translate(-256 -256)">{motif(small)}</g>'
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <title>Cuisine Quiz</title>
  <defs>
    <linearGradient id="red" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{RED_TOP}"/>
      <stop offset="1" stop-color="{RED_BOTTOM}"/>
    </linearGradient>
  </defs>
  {back}{body}
</svg>
"""


def rasterise(svg_path, png_path, size):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path], check=True)


def main():
    if not shutil.which("rsvg-convert"):
        sys.exit("make_icon.py: rsvg-convert is missing (apt-get install librsvg2-bin)")
    os.makedirs(OUT, exist_ok=True)
    sources = {}
    for small, maskable in ((False, False), (True, False), (False, True)):
        path = os.path.join(OUT, NAME + ("-maskable" if maskable else "") + ("-small" if small else "") + ".svg")
        with open(path, "w") as f:
            f.write(svg(small, maskable))
        sources[small, maskable] = path
    for size in sorted(set(HICOLOR + WEB)):
        rasterise(sources[size <= 32, False], os.path.join(OUT, f"{NAME}-{size}.png"), size)
    for size in WEB:
        rasterise(sources[False, True], os.path.join(OUT, f"{NAME}-maskable-{size}.png"), size)
    print("Written:", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
