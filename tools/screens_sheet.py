#!/usr/bin/python3
"""Lays a folder of screenshots (tools/screenshots.sh OUT) side by side on one
sheet, nine to a row, each with its file name under it, so that every screen
of one language and window shape can be looked at at once.

    tools/screens_sheet.py SHOTS_FOLDER OUT.jpg [--width PX]

Needs Pillow (Debian: python3-pil)."""
import argparse
import os
import sys

from PIL import Image, ImageDraw


def main():
    parser = argparse.ArgumentParser(description="Every screenshot of a folder on one sheet.")
    parser.add_argument("folder")
    parser.add_argument("out")
    parser.add_argument("--width", type=int, default=200, help="width of each screenshot on the sheet")
    args = parser.parse_args()
    folder, out, width = args.folder, args.out, args.width
    files = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    shots = [Image.open(os.path.join(folder, f)).convert("RGB") for f in files]
    if not shots:
        sys.exit("no screenshots in " + folder)
    w, h = shots[0].size
    tw, th = width, round(h * width / w)
    cols = 9
    rows = (len(shots) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * (tw + 6), rows * (th + 20)), "white")
    draw = ImageDraw.Draw(sheet)
    for i, (name, shot) in enumerate(zip(files, shots)):
        x, y = (i % cols) * (tw + 6), (i // cols) * (th + 20)
        sheet.paste(shot.resize((tw, th)), (x, y))
        draw.text((x + 2, y + th + 3), name[:-4], fill="black")
    sheet.save(out, quality=70)


if __name__ == "__main__":
    main()
