#!/usr/bin/env python3
"""Draws the game's interface pictures (rounded panels, a plate of food, a chef's
hat) as PNG files, anti-aliased by supersampling. Standard library only."""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write_png(path, w, h, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def render(w, h, shade, ss=3):
    """shade(x, y) -> (r, g, b, a) floats 0..1 or None, sampled ss*ss times a pixel."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade(px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                    if c:
                        r, g, b, a = c
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
            n = ss * ss
            a = acc[3] / n
            if a > 0:
                row.append(tuple(int(min(1, v / acc[3]) * 255 + 0.5) for v in acc[:3]) + (int(a * 255 + 0.5),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def rounded(w, h, radius):
    def shade(x, y):
        cx = min(max(x, radius), w - radius)
        cy = min(max(y, radius), h - radius)
        return (1, 1, 1, 1) if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 else None
    return render(w, h, shade)


def hexc(v, a=1.0):
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, a)


def plate(size):
    c = size / 2

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        if d > c * 0.98:
            return None
        col = hexc(0xF4EFE6)  # rim
        if d < c * 0.78:
            col = hexc(0xFFFFFF)
        # food: a stack of blobs
        blobs = [(0.42, 0.45, 0.22, 0xE8833A), (0.6, 0.42, 0.18, 0xC0392B), (0.5, 0.62, 0.2, 0x7DAA3E),
                 (0.38, 0.64, 0.1, 0xF2C14E), (0.62, 0.6, 0.09, 0xF2C14E)]
        for bx, by, br, colour in blobs:
            if math.hypot(x - bx * size, y - by * size) < br * size:
                col = hexc(colour)
        if c * 0.78 <= d <= c * 0.8:
            col = hexc(0xE2D9CA)
        return col
    return render(size, size, shade)


def chef_hat(size):
    def shade(x, y):
        u, v = x / size, y / size
        puffs = [(0.3, 0.42, 0.2), (0.5, 0.32, 0.24), (0.7, 0.42, 0.2)]
        inside = any(math.hypot(u - a, v - b) < r for a, b, r in puffs) or (0.22 < u < 0.78 and 0.42 < v < 0.72)
        band = 0.22 < u < 0.78 and 0.72 <= v < 0.86
        if band:
            return hexc(0xE8833A)
        return hexc(0xFFFFFF) if inside else None
    return render(size, size, shade)


# The prize wheel's sectors, as the game's sector table has them (rewards/wheel_sectors.h): anticlockwise from
# the top of the disc, the sector that comes under the pointer when the disc rests at 0, -30, -60, ... -330
# degrees. Each is coloured by the kind of its prize; the scene puts the prize's picture and amount on it.
WHEEL_PRIZES = ["silver", "hint_false", "silver", "every_hint", "hint_info", "hint_false",
                "pass_ticket", "hint_correct", "every_hint", "silver", "hint_correct", "gold"]
PRIZE_COLOURS = {
    "silver": 0xA8D5E2,        # silver keys: light blue
    "gold": 0xD7BDE2,          # the gold key: lavender
    "pass_ticket": 0xF4A6A0,   # a pass ticket: rose
    "hint_correct": 0xB8D8BA,  # correct-answer hints: green
    "hint_false": 0xF6C89F,    # wrong-answer hints: peach
    "hint_info": 0xF7D794,     # information hints: light gold
    "every_hint": 0xFFFBF4,    # one or two of each hint: cream
}


def wheel(size):
    """The prize wheel's disc: twelve sectors of 30 degrees coloured by their prizes (WHEEL_PRIZES), the first
    centred on the top, white spokes, a gold rim with studs and a hub."""
    c = size / 2

    def shade(x, y):
        dx, dy = x - c, c - y
        d = math.hypot(dx, dy)
        if d > c * 0.99:
            return None
        # Anticlockwise from the top, sector 0 centred on it.
        angle = (math.degrees(math.atan2(-dx, dy)) + 15) % 360
        if d > c * 0.92:
            stud = (angle % 30) - 15  # a stud over the middle of every sector
            if math.hypot(stud * math.pi / 180 * c * 0.955, d - c * 0.955) < size * 0.012:
                return hexc(0xFFFBF4)
            return hexc(0xF2B33D)
        if d > c * 0.9:
            return hexc(0xD9962B)
        if d < c * 0.12:
            return hexc(0xFFFBF4)
        if d < c * 0.15:
            return hexc(0xF2B33D)
        if min(angle % 30, 30 - angle % 30) * math.pi / 180 * d < size * 0.006:
            return hexc(0xFFFFFF)
        return hexc(PRIZE_COLOURS[WHEEL_PRIZES[int(angle // 30)]])
    return render(size, size, shade, ss=2)


def main():
    # Large enough that drawing them smaller never samples between pixels badly.
    write_png(os.path.join(OUT, "UI", "rounded.png"), 192, 192, rounded(192, 192, 72))
    write_png(os.path.join(OUT, "UI", "circle.png"), 256, 256, rounded(256, 256, 128))
    write_png(os.path.join(OUT, "Pictures", "plate.png"), 256, 256, plate(256))
    write_png(os.path.join(OUT, "Pictures", "chef_hat.png"), 192, 192, chef_hat(192))
    write_png(os.path.join(OUT, "UI", "wheel.png"), 512, 512, wheel(512))
    return 0


if __name__ == "__main__":
    sys.exit(main())
