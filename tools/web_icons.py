"""The site's icons (the page's, the home-screen app's and Apple's touch icon) in src/platform/web/icons/.

    /usr/bin/python3 tools/web_icons.py [--from MASTER.png]

Without --from it draws the game's badge: a chef's hat on a warm round badge, softly shaded as the game's
pictures are, at four times the size and scaled down. With --from it makes the same files from a square
master picture of the app icon instead (its transparent corners stay transparent in the plain icons; the
maskable and Apple ones get the badge colour behind it, the master shrunk into the maskable safe zone).

Needs Pillow (Debian: python3-pil)."""
import argparse
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "platform", "web", "icons")
MASTER = 1024
SUPER = 4
BADGE_OUTER = (214, 96, 38)     # the badge's rim
BADGE_INNER = (250, 170, 70)    # its lit centre
BACKGROUND = (238, 128, 48)     # behind maskable and Apple icons: the badge's middle tone


def radial(size, inner, outer, centre, radius):
    """A square of size px shaded from inner at centre to outer at radius and beyond."""
    g = Image.radial_gradient("L").resize((int(radius * 2), int(radius * 2)))  # 0 at the middle, 255 at the rim
    weight = Image.new("L", (size, size), 255)
    weight.paste(g, (int(centre[0] - radius), int(centre[1] - radius)))
    return Image.composite(Image.new("RGB", (size, size), outer), Image.new("RGB", (size, size), inner), weight)


def hat(size):
    """The chef's hat: three puffs over a band, white with a cool shade at its lower side, on transparency."""
    n = size
    mask = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(mask)
    u = n / 256
    puffs = [(88, 112, 42), (168, 112, 42), (128, 92, 50), (104, 128, 36), (152, 128, 36)]
    for cx, cy, r in puffs:
        d.ellipse([(cx - r) * u, (cy - r) * u, (cx + r) * u, (cy + r) * u], fill=255)
    d.rectangle([84 * u, 120 * u, 172 * u, 176 * u], fill=255)
    band = [80 * u, 166 * u, 176 * u, 200 * u]
    d.rounded_rectangle(band, radius=8 * u, fill=255)
    # Light from the upper left: white at the top, a cool grey towards the band.
    shade = Image.linear_gradient("L").resize((n, n))
    white = Image.new("RGB", (n, n), (255, 255, 255))
    cool = Image.new("RGB", (n, n), (206, 212, 226))
    body = Image.composite(cool, white, shade.point(lambda v: max(0, v - 110) * 2))
    # The folds between the puffs and the band's seam.
    lines = Image.new("L", (n, n), 0)
    ld = ImageDraw.Draw(lines)
    w = int(5 * u)
    ld.line([106 * u, 124 * u, 110 * u, 162 * u], fill=255, width=w)
    ld.line([150 * u, 124 * u, 146 * u, 162 * u], fill=255, width=w)
    ld.line([84 * u, 166 * u, 172 * u, 166 * u], fill=255, width=w)
    lines = ImageChops.multiply(lines, mask).filter(ImageFilter.GaussianBlur(2 * u))
    body = Image.composite(Image.new("RGB", (n, n), (184, 190, 208)), body, lines)
    out = body.convert("RGBA")
    out.putalpha(mask)
    return out


def badge(n, full_bleed):
    """The drawn icon at n px: the badge round on transparency, or (full_bleed) filling the square."""
    big = n * SUPER
    if full_bleed:
        canvas = radial(big, BADGE_INNER, BADGE_OUTER, (big * 0.42, big * 0.38), big * 0.75).convert("RGBA")
        hat_size, hat_at = int(big * 0.78), int(big * 0.11)  # inside the maskable safe zone (80 % circle)
    else:
        canvas = Image.new("RGBA", (big, big), (0, 0, 0, 0))
        r = big * 0.47
        disc = Image.new("L", (big, big), 0)
        ImageDraw.Draw(disc).ellipse([big / 2 - r, big / 2 - r, big / 2 + r, big / 2 + r], fill=255)
        # A soft shadow under the badge.
        shadow = disc.filter(ImageFilter.GaussianBlur(big * 0.015)).point(lambda v: v * 0.35)
        shadow_layer = Image.new("RGBA", (big, big), (80, 30, 10, 0))
        shadow_layer.putalpha(shadow)
        canvas.alpha_composite(shadow_layer, (0, int(big * 0.012)))
        face = radial(big, BADGE_INNER, BADGE_OUTER, (big * 0.42, big * 0.38), r * 1.15).convert("RGBA")
        face.putalpha(disc)
        canvas.alpha_composite(face)
        rim = Image.new("L", (big, big), 0)
        ImageDraw.Draw(rim).ellipse([big / 2 - r, big / 2 - r, big / 2 + r, big / 2 + r], outline=255,
                                    width=max(1, int(big * 0.018)))
        rim_layer = Image.new("RGBA", (big, big), (170, 70, 24, 0))
        rim_layer.putalpha(rim)
        canvas.alpha_composite(rim_layer)
        hat_size, hat_at = int(big * 0.86), int(big * 0.07)
    h = hat(hat_size)
    hat_shadow = Image.new("RGBA", h.size, (120, 40, 10, 0))
    hat_shadow.putalpha(h.getchannel("A").filter(ImageFilter.GaussianBlur(big * 0.012)).point(lambda v: v * 0.4))
    canvas.alpha_composite(hat_shadow, (hat_at + int(big * 0.01), hat_at + int(big * 0.02)))
    canvas.alpha_composite(h, (hat_at, hat_at))
    return canvas.resize((n, n), Image.LANCZOS)


def from_master(master, n, full_bleed):
    m = master.convert("RGBA")
    if not full_bleed:
        return m.resize((n, n), Image.LANCZOS)
    out = Image.new("RGBA", (n, n), BACKGROUND + (255,))
    inner = int(n * 0.8)
    out.alpha_composite(m.resize((inner, inner), Image.LANCZOS), ((n - inner) // 2, (n - inner) // 2))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--from", dest="master", help="a square PNG of the app icon to make the files from")
    args = parser.parse_args()
    master = Image.open(args.master) if args.master else None
    os.makedirs(OUT, exist_ok=True)
    files = [("icon-32.png", 32, False), ("icon-192.png", 192, False), ("icon-512.png", 512, False),
             ("maskable-192.png", 192, True), ("maskable-512.png", 512, True),
             ("apple-touch-icon.png", 180, True)]
    for name, n, full_bleed in files:
        picture = from_master(master, n, full_bleed) if master else badge(n, full_bleed)
        if full_bleed:
            picture = picture.convert("RGB")  # Apple's and maskable icons have no transparency
        picture.save(os.path.join(OUT, name), optimize=True)
        print(os.path.join("src/platform/web/icons", name))


if __name__ == "__main__":
    main()
