#!/usr/bin/python3
"""Lays every dish picture of the game side by side on one sheet, a row per
cuisine, each with its name and, small beside it, its six options (the
correct ones on green), so that pictures that don't read or look alike are
seen at once.

    tools/contact_sheet.py OUT.png [--no-options] [--size PX]
    tools/contact_sheet.py OUT.png --ingredients [--size PX]

With --ingredients it lays out every ingredient picture the dishes offer,
in rows of twelve with their names, to see that none reads as another.

Reads the cuisines from assets/data/cuisines/ and the names from
assets/Languages/en.txt. Needs Pillow (Debian: python3-pil)."""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ORDER = ["basic", "turkish", "japan", "french", "italy", "germany", "india", "china", "mexico", "thailand",
         "lebanon"]


def names():
    table = {}
    with open(os.path.join(ASSETS, "Languages", "en.txt"), encoding="utf-8") as f:
        for line in f:
            key, sep, text = line.rstrip("\n").partition("=")
            if sep:
                table[key.strip()] = text.strip()
    return table


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    out = argv[1]
    if "--ingredients" in argv:
        return ingredient_sheet(out, int(argv[argv.index("--size") + 1]) if "--size" in argv else 90)
    options = "--no-options" not in argv
    size = int(argv[argv.index("--size") + 1]) if "--size" in argv else 96
    text = names()
    font = ImageFont.truetype(os.path.join(ASSETS, "fonts", "DejaVuSans.ttf"), max(10, size // 8))
    small = size // 3
    cell_w = size + (2 * small + 6 if options else 0) + 8
    cell_h = size + size // 6 + 8
    rows = []
    for cuisine in ORDER:
        with open(os.path.join(ASSETS, "data", "cuisines", cuisine + ".json"), encoding="utf-8") as f:
            rows.append(json.load(f)["questions"])
    columns = max(len(r) for r in rows)
    sheet = Image.new("RGBA", (columns * cell_w + 8, len(rows) * cell_h + 8), (246, 236, 220, 255))
    draw = ImageDraw.Draw(sheet)

    def paste(path, x, y, side):
        im = Image.open(os.path.join(ASSETS, path)).convert("RGBA").resize((side, side), Image.LANCZOS)
        sheet.alpha_composite(im, (x, y))

    for row, questions in enumerate(rows):
        for col, q in enumerate(questions):
            x, y = 8 + col * cell_w, 8 + row * cell_h
            paste(q["questionImage"], x, y, size)
            name = text.get(q["questionName"], q["questionName"])
            draw.text((x, y + size + 1), name[:18], fill=(60, 40, 20, 255), font=font)
            if options:
                for k, (opt, right) in enumerate(zip(q["questionOptions"], q["correctAnswerID"])):
                    ox, oy = x + size + 4 + (k % 2) * (small + 2), y + (k // 2) * (small + 2)
                    draw.rectangle([ox, oy, ox + small, oy + small],
                                   fill=(170, 220, 160, 255) if right else (235, 215, 200, 255))
                    paste(opt, ox, oy, small)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.convert("RGB").save(out)
    print(out, sheet.size)
    return 0


def ingredient_sheet(out, size):
    pictures = set()
    for cuisine in ORDER:
        with open(os.path.join(ASSETS, "data", "cuisines", cuisine + ".json"), encoding="utf-8") as f:
            for q in json.load(f)["questions"]:
                pictures.update(q["questionOptions"])
    pictures = sorted(pictures)
    columns = 12
    font = ImageFont.truetype(os.path.join(ASSETS, "fonts", "DejaVuSans.ttf"), max(10, size // 8))
    cell_w, cell_h = size + 12, size + size // 6 + 10
    rows = (len(pictures) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * cell_w + 8, rows * cell_h + 8), (246, 236, 220, 255))
    draw = ImageDraw.Draw(sheet)
    for k, path in enumerate(pictures):
        x, y = 8 + (k % columns) * cell_w, 8 + (k // columns) * cell_h
        im = Image.open(os.path.join(ASSETS, path)).convert("RGBA").resize((size, size), Image.LANCZOS)
        sheet.alpha_composite(im, (x, y))
        draw.text((x, y + size + 1), os.path.basename(path).rsplit(".", 1)[0], fill=(60, 40, 20, 255), font=font)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.convert("RGB").save(out)
    print(out, sheet.size)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
