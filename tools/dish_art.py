"""Drawing kit for the dish pictures that have no emoji of their own: vessels
(bowl, plate, pan, pot, board, glass, skewer), a base that fills them (a soup,
a sauce, a heap of rice) with its texture, and the parts placed on it, drawn as
softly shaded shapes or taken from the 3D emoji pictures, so that a made
picture sits among the emoji ones. Everything is drawn on a 256 x 256 grid at
SUPER times the size and scaled down at the end.

Needs Pillow and NumPy (Debian: python3-pil, python3-numpy)."""
import math
import os
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SUPER = 2
SIZE = 256
N = SIZE * SUPER
FILL = 236


def rgb(v):
    if isinstance(v, tuple):
        return v
    v = v.lstrip("#")
    return tuple(int(v[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


# What the emoji pictures placed on food show, by the name of the game's ingredient picture where it is one.
EMOJI_PARTS = {
    "1f336-fe0f": "chili", "1f34b": "lemon", "1f33f": "herbs", "1f343": "herbs", "1f373": "egg", "1f364": "shrimp",
    "1f990": "shrimp", "1f345": "tomato", "1f352": "cherries", "1f34c": "banana", "1f96d": "mango",
    "1f353": "strawberry", "1f9c5": "onion", "1f9c4": "garlic", "1f952": "cucumber", "1fad2": "olive",
    "1f35e": "bread", "1f956": "bread", "1fad3": "flatbread", "1f951": "avocado", "1f95c": "peanuts",
    "1f33d": "corn", "1f344": "mushroom", "1f955": "carrot", "1f954": "potato", "1fad1": "bell_pepper",
    "1f966": "broccoli", "1f96c": "leafy_greens", "1f962": "chopsticks", "1f944": "spoon", "1f35f": "potato",
    "1f357": "chicken", "1f953": "bacon", "1f9c0": "cheese", "1f9c8": "butter", "1f34e": "apple",
    "1f347": "grapes", "1f34a": "orange", "1f965": "coconut", "1f34d": "pineapple", "1f365": "fish",
    "1f330": "chestnut", "1f968": "wheat",
}


# ---- shapes as point lists on the 256 grid -------------------------------------------------------------------

def ellipse(cx, cy, rx, ry, rot=0.0, n=96):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def rrect(cx, cy, w, h, r, rot=0.0):
    """Rounded rectangle of size w x h with corner radius r, turned by rot degrees."""
    r = min(r, w / 2, h / 2)
    pts = []
    corners = [(w / 2 - r, h / 2 - r, 0), (-w / 2 + r, h / 2 - r, 90), (-w / 2 + r, -h / 2 + r, 180),
               (w / 2 - r, -h / 2 + r, 270)]
    for ox, oy, start in corners:
        for i in range(10):
            a = math.radians(start + 90 * i / 9)
            pts.append((ox + r * math.cos(a), oy + r * math.sin(a)))
    return turn(pts, cx, cy, rot)


def turn(pts, cx, cy, rot):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in pts]


def shape(kind, cx, cy, w, h, rot=0.0):
    if kind == "ellipse":
        return ellipse(cx, cy, w / 2, h / 2, rot)
    if kind == "rect":
        return rrect(cx, cy, w, h, min(w, h) * 0.22, rot)
    if kind == "triangle":
        pts = [(0, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
        return turn(round_poly(pts, 0.18), cx, cy, rot)
    if kind == "crescent":  # a half moon, flat side down (gyoza, a folded tortilla)
        pts = [(w / 2 * math.cos(math.radians(a)), -h * math.sin(math.radians(a)) + h / 2)
               for a in range(0, 181, 6)]
        return turn(round_poly(pts, 0.1), cx, cy, rot)
    if kind == "dome":  # a round top on a flat base (a scoop, a loaf)
        pts = [(w / 2 * math.cos(math.radians(a)), -h * 0.8 * math.sin(math.radians(a)) + h * 0.3)
               for a in range(0, 181, 6)]
        pts += [(-w / 2 * math.cos(math.radians(a)), h * 0.3 + h * 0.2 * math.sin(math.radians(a)))
                for a in range(0, 181, 12)]
        return turn(pts, cx, cy, rot)
    raise ValueError(kind)


def round_poly(pts, amount):
    """Cuts the corners of a polygon so that it reads as a soft shape."""
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = (p1[0] + (p0[0] - p1[0]) * amount, p1[1] + (p0[1] - p1[1]) * amount)
        b = (p1[0] + (p2[0] - p1[0]) * amount, p1[1] + (p2[1] - p1[1]) * amount)
        for k in range(6):
            t = k / 5
            # quadratic curve a -> p1 -> b
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]
            out.append((x, y))
    return out


# ---- the picture -----------------------------------------------------------------------------------------------

class Picture:
    def __init__(self, name, emoji_dir):
        self.img = Image.new("RGBA", (N, N), (0, 0, 0, 0))
        self.rng = random.Random(name)
        self.emoji_dir = emoji_dir
        self.clip_mask = None
        self.used = []  # the emoji pictures placed on this one
        # Which part of the dish each pixel shows, as an index into part_names: the last part drawn over it
        # more than half opaque. A recipe names its parts with part(); the vessels name themselves.
        self.part_names = ["food"]
        self.part_map = np.zeros((N, N), dtype=np.int16)
        self.current_part = 0

    def part(self, name):
        """Names what the next drawing calls show, until the next part(): an ingredient by the name of its
        picture ("tomato", "cheese"), anything else by what it is ("sauce", "vessel")."""
        if name not in self.part_names:
            self.part_names.append(name)
        self.current_part = self.part_names.index(name)

    def visible_parts(self):
        """The parts that show in the finished picture, each with its share of the picture's solid area (its
        shadows and soft edges left out); "food" is what the recipe drew without naming it."""
        alpha = np.asarray(self.img.getchannel("A"))
        drawn = alpha > 128
        total = max(1, int(drawn.sum()))
        counts = np.bincount(self.part_map[drawn].ravel(), minlength=len(self.part_names))
        return {self.part_names[i]: round(int(c) / total, 4) for i, c in enumerate(counts) if c > 0}

    # masks and layers
    def mask(self, pts):
        m = Image.new("L", (N, N), 0)
        ImageDraw.Draw(m).polygon([(x * SUPER, y * SUPER) for x, y in pts], fill=255)
        return m

    def put(self, layer, mask=None):
        """Lays an RGBA layer on the picture, cut to mask and to the current clip."""
        if mask is not None or self.clip_mask is not None:
            a = np.asarray(layer.getchannel("A"), dtype=np.float32)
            for m in (mask, self.clip_mask):
                if m is not None:
                    a = a * (np.asarray(m, dtype=np.float32) / 255)
            layer.putalpha(Image.fromarray(a.astype(np.uint8)))
        self.part_map[np.asarray(layer.getchannel("A")) > 128] = self.current_part
        self.img.alpha_composite(layer)

    def clip(self, pts):
        self.clip_mask = None if pts is None else self.mask(pts)

    # the soft 3D look: lighter at the top, darker towards the lower edge, a gloss spot at the upper left
    def solid(self, pts, color, light=0.28, dark=0.38, gloss=0.35, alpha=1.0):
        m = self.mask(pts)
        box = m.getbbox()
        if not box:
            return
        x0, y0, x1, y1 = box
        w, h = max(x1 - x0, 1), max(y1 - y0, 1)
        c = np.array(rgb(color), dtype=np.float32)
        ys = np.arange(N, dtype=np.float32)[:, None]
        t = np.clip((ys - y0) / h, 0, 1)
        col = np.broadcast_to(c, (N, N, 3)).copy()
        lift = (1 - t) * light
        col = col + (255 - col) * lift[..., None] * 0.6
        col = col * (1 - t * dark * 0.45)[..., None]
        # the edge rolls away: darker where the shape ends, most at its lower side
        r = max(2, int(min(w, h) * 0.12))
        shifted = Image.new("L", (N, N), 0)
        shifted.paste(m, (0, -r // 2))
        inner = np.asarray(shifted.filter(ImageFilter.GaussianBlur(r)), dtype=np.float32) / 255
        edge = np.clip(1 - inner, 0, 1)
        col = col * (1 - edge * dark)[..., None]
        if gloss > 0:
            g = Image.new("L", (N, N), 0)
            gx, gy = x0 + w * 0.34, y0 + h * 0.27
            ImageDraw.Draw(g).ellipse([gx - w * 0.2, gy - h * 0.12, gx + w * 0.2, gy + h * 0.12], fill=255)
            g = np.asarray(g.filter(ImageFilter.GaussianBlur(max(2, int(min(w, h) * 0.08)))),
                           dtype=np.float32) / 255 * gloss
            col = col + (255 - col) * g[..., None]
        layer = np.zeros((N, N, 4), dtype=np.uint8)
        layer[..., :3] = np.clip(col, 0, 255).astype(np.uint8)
        layer[..., 3] = (np.asarray(m, dtype=np.float32) * alpha).astype(np.uint8)
        self.put(Image.fromarray(layer, "RGBA"))

    def flat(self, pts, color, alpha=1.0, blur=0.0):
        m = self.mask(pts)
        if blur:
            m = m.filter(ImageFilter.GaussianBlur(blur * SUPER))
        layer = Image.new("RGBA", (N, N), rgb(color) + (0,))
        layer.putalpha(m.point(lambda v: int(v * alpha)))
        self.put(layer)

    def shadow(self, cx, cy, rx, ry, strength=0.28):
        self.flat(ellipse(cx, cy, rx, ry), "#5a3a20", strength, blur=6)

    def line(self, pts, color, width, highlight=True):
        """A round strand (a noodle, a drizzle, a stick): darker body and a light stripe along its top."""
        for col, wid, off in ((mix(color, "#000000", 0.28), width, 0), (rgb(color), width * 0.72, -width * 0.1),
                              (mix(color, "#ffffff", 0.45), width * 0.28, -width * 0.25)):
            if col == mix(color, "#ffffff", 0.45) and not highlight:
                continue
            layer = Image.new("RGBA", (N, N), (0, 0, 0, 0))
            d = ImageDraw.Draw(layer)
            sp = [(x * SUPER, (y + off) * SUPER) for x, y in pts]
            d.line(sp, fill=col + (255,), width=max(1, int(wid * SUPER)), joint="curve")
            r = wid * SUPER / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=col + (255,))
            self.put(layer)

    def emoji(self, code, cx, cy, size, rot=0.0, flip=False, tint=None, alpha=1.0, part=None):
        """Places an emoji picture; it shows the part EMOJI_PARTS gives for it, or part."""
        if code not in self.used:
            self.used.append(code)
        before = self.current_part
        self.part(part or EMOJI_PARTS.get(code, "food"))
        im = Image.open(os.path.join(self.emoji_dir, code + ".webp")).convert("RGBA")
        if flip:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        if tint:
            im = tinted(im, tint)
        s = int(size * SUPER)
        im = im.resize((s, s), Image.LANCZOS)
        if rot:
            im = im.rotate(rot, resample=Image.BICUBIC, expand=True)
        if alpha < 1:
            im.putalpha(im.getchannel("A").point(lambda v: int(v * alpha)))
        layer = Image.new("RGBA", (N, N), (0, 0, 0, 0))
        layer.paste(im, (int(cx * SUPER - im.width / 2), int(cy * SUPER - im.height / 2)), im)
        self.put(layer)
        self.current_part = before

    # random places inside an ellipse (cx, cy, rx, ry)
    def places(self, region, n, margin=0.85):
        cx, cy, rx, ry = region
        out = []
        while len(out) < n:
            x, y = self.rng.uniform(-1, 1), self.rng.uniform(-1, 1)
            if x * x + y * y <= 1:
                out.append((cx + x * rx * margin, cy + y * ry * margin))
        return out

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Fill the frame as the emoji pictures do: the drawing, centred, 236 pixels on its longer side.
        box = self.img.getchannel("A").point(lambda v: 255 if v > 8 else 0).getbbox() or (0, 0, N, N)
        part = self.img.crop(box)
        scale = FILL * SUPER / max(part.width, part.height)
        part = part.resize((max(1, round(part.width * scale)), max(1, round(part.height * scale))), Image.LANCZOS)
        out = Image.new("RGBA", (N, N), (0, 0, 0, 0))
        out.alpha_composite(part, ((N - part.width) // 2, (N - part.height) // 2))
        out.resize((SIZE, SIZE), Image.LANCZOS).save(path, "WEBP", quality=86, method=6)


def tinted(im, color, amount=0.75):
    """Recolours a picture towards color, keeping its light and shade."""
    a = np.asarray(im, dtype=np.float32)
    lum = (0.3 * a[..., 0] + 0.59 * a[..., 1] + 0.11 * a[..., 2]) / 255
    c = np.array(rgb(color), dtype=np.float32)
    shaded = np.clip(c[None, None, :] * (0.35 + lum[..., None] * 0.95), 0, 255)
    out = a.copy()
    out[..., :3] = a[..., :3] * (1 - amount) + shaded * amount
    return Image.fromarray(out.astype(np.uint8), "RGBA")


# ---- vessels: each draws itself and returns the ellipse (cx, cy, rx, ry) its food fills -----------------------

def shows(name):
    """A drawing helper whose drawing shows the part name (or its part= argument); the part named before it
    holds again after it."""
    def wrap(fn):
        def draw(p, *args, part=None, **kwargs):
            before = p.current_part
            p.part(part or name)
            out = fn(p, *args, **kwargs)
            p.current_part = before
            return out
        draw.__name__ = fn.__name__
        draw.__doc__ = fn.__doc__
        return draw
    return wrap


def vessel(fn):
    """A vessel's drawing shows the part "vessel"; what is drawn after it is food until a recipe names it."""
    def draw(p, *args, **kwargs):
        p.part("vessel")
        region = fn(p, *args, **kwargs)
        p.part("food")
        return region
    draw.__name__ = fn.__name__
    draw.__doc__ = fn.__doc__
    return draw


@vessel
def bowl(p, color="#f3efe8", rim=None, cy=122, rx=104, depth=86):
    """A deep bowl seen a little from above; the food is the ellipse inside its rim."""
    ry = rx * 0.4
    p.shadow(128, cy + depth + 6, rx * 0.8, 14)
    body = [pt for pt in ellipse(128, cy, rx, depth) if pt[1] >= cy - 0.01]
    body.sort(key=lambda q: -q[0])
    p.solid(rrect(128, cy + depth - 4, rx * 0.78, 16, 6), mix(color, "#000000", 0.2), gloss=0)
    p.solid(body + [(128 - rx, cy), (128 + rx, cy)], color, light=0.2, dark=0.5, gloss=0.25)
    p.solid(ellipse(128, cy, rx, ry), rim or mix(color, "#ffffff", 0.3), gloss=0)
    return (128, cy + 2, rx * 0.9, ry * 0.82)


@vessel
def plate(p, color="#f6f2ec", cy=150, rx=106, ry=70, well=True):
    p.shadow(128, cy + 10, rx * 0.95, ry * 0.8)
    p.solid(ellipse(128, cy + 6, rx, ry), mix(color, "#000000", 0.12), gloss=0, dark=0.3)
    p.solid(ellipse(128, cy, rx, ry), color, light=0.3, dark=0.15, gloss=0.2)
    if well:
        p.solid(ellipse(128, cy + 2, rx * 0.74, ry * 0.7), mix(color, "#c9b9a6", 0.25), light=0.0, dark=0.05,
                gloss=0)
        p.solid(ellipse(128, cy + 5, rx * 0.72, ry * 0.66), color, light=0.2, dark=0.1, gloss=0)
    return (128, cy + 2, rx * 0.74, ry * 0.68)


@vessel
def pan(p, color="#4a4e57", cy=148, rx=104, ry=56, handles="long"):
    p.shadow(128, cy + 14, rx, ry * 0.8)
    if handles == "long":
        p.solid(rrect(228, cy - 20, 70, 16, 7, -28), "#3a3d44", gloss=0.2)
    elif handles == "two":
        for x in (128 - rx - 4, 128 + rx + 4):
            p.solid(ellipse(x, cy + 2, 16, 10), mix(color, "#000000", 0.1), gloss=0.2)
    p.solid(ellipse(128, cy + 10, rx, ry), mix(color, "#000000", 0.3), gloss=0)
    p.solid(ellipse(128, cy, rx, ry), color, light=0.25, dark=0.2, gloss=0.15)
    p.solid(ellipse(128, cy + 3, rx * 0.9, ry * 0.84), mix(color, "#000000", 0.35), light=0.1, gloss=0)
    return (128, cy + 3, rx * 0.9, ry * 0.84)


@vessel
def pot(p, color="#c0643a", cy=116, rx=96, depth=92, lid_rim=None):
    """A clay pot or casserole with two ears."""
    for x in (128 - rx - 2, 128 + rx + 2):
        p.solid(ellipse(x, cy + 26, 14, 9), mix(color, "#000000", 0.15), gloss=0.2)
    region = bowl(p, color, rim=lid_rim or mix(color, "#ffffff", 0.25), cy=cy, rx=rx, depth=depth)
    return region


@vessel
def board(p, color="#c8915a", cy=150):
    p.shadow(128, cy + 16, 110, 40)
    top = [(30, cy - 30), (226, cy - 30), (242, cy + 36), (14, cy + 36)]
    p.solid(round_poly([(x, y + 10) for x, y in top], 0.08), mix(color, "#000000", 0.3), gloss=0)
    p.solid(round_poly(top, 0.08), color, light=0.2, dark=0.15, gloss=0.15)
    for i in range(5):
        y = cy - 22 + i * 13
        p.flat([(30 - i * 3, y), (226 + i * 3, y), (226 + i * 3, y + 1.2), (30 - i * 3, y + 1.2)],
               mix(color, "#000000", 0.2), 0.5)
    return (128, cy + 2, 100, 30)


def glass(p, layers, cy=130, w=120, h=150):
    """A glass cup seen from the side; layers go from the bottom up as (colour, height)."""
    x0, x1 = 128 - w / 2, 128 + w / 2
    top, bottom = cy - h / 2, cy + h / 2
    p.shadow(128, bottom + 4, w * 0.55, 10)
    y = bottom - 6
    for color, lh in layers:
        p.solid([(x0 + 6, y - lh), (x1 - 6, y - lh), (x1 - 6, y), (x0 + 6, y)], color, light=0.15, dark=0.2,
                gloss=0)
        y -= lh
    p.solid(ellipse(128, y, w / 2 - 6, 10), mix(layers[-1][0], "#ffffff", 0.15), gloss=0.2)
    p.flat(rrect(128, cy, w, h, 14), "#dff0ff", 0.18)
    p.flat([(x0 + 12, top + 16), (x0 + 20, top + 16), (x0 + 20, bottom - 16), (x0 + 12, bottom - 16)], "#ffffff",
           0.45)
    return (128, y, w / 2 - 6, 10)


@vessel
def skewer(p, x0, y0, x1, y1, color="#c89a64"):
    p.line([(x0, y0), (x1, y1)], color, 6)


# ---- food textures, inside a region (cx, cy, rx, ry) ------------------------------------------------------------

def surface(p, region, color, gloss=0.35, pts=None):
    """The smooth top of a soup, a sauce or a purée."""
    cx, cy, rx, ry = region
    p.solid(pts or ellipse(cx, cy, rx, ry), color, light=0.35, dark=0.25, gloss=gloss)


def heap(p, region, color, rise=26):
    """A mound of food rising out of its vessel (rice, mash, a salad)."""
    cx, cy, rx, ry = region
    top = [(cx + rx * math.cos(math.radians(a)), cy - rise * math.sin(math.radians(a)) ** 0.8 - ry * 0.2)
           for a in range(0, 181, 6)]
    bottom = [(cx - rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a))) for a in range(0, 181, 6)]
    pts = top + bottom
    p.solid(pts, color, light=0.35, dark=0.3, gloss=0.3)
    return pts


def grains(p, region, color, n=120, size=5, rise=0):
    """Grains of rice or bulgur: small ovals, each lit at its top."""
    for x, y in p.places(region, n, 0.95):
        if rise:
            y -= rise * (1 - ((x - region[0]) / region[2]) ** 2) * 0.7
        p.solid(ellipse(x, y, size * 0.55, size * 0.32, p.rng.uniform(0, 180), n=16), color, light=0.4, dark=0.3,
                gloss=0)


def dots(p, region, color, n=30, r=2.5, margin=0.85):
    for x, y in p.places(region, n, margin):
        p.flat(ellipse(x, y, r, r * 0.8, n=12), color)


def pieces(p, region, kind, color, n, w, h, margin=0.8, spin=180, light=0.3):
    """Scattered shaded pieces: cubes of tofu, chunks of meat, slices of a vegetable."""
    for x, y in p.places(region, n, margin):
        p.solid(shape(kind, x, y, w * p.rng.uniform(0.85, 1.15), h * p.rng.uniform(0.85, 1.15),
                      p.rng.uniform(-spin, spin) if spin else 0), color, light=light, dark=0.35, gloss=0.3)


def cubes(p, region, color, n, s, margin=0.78):
    """Cubes seen from above and a little from the front: a lit top face and a darker front."""
    for x, y in p.places(region, n, margin):
        rot = p.rng.uniform(-20, 20)
        p.solid(rrect(x, y + s * 0.28, s, s * 0.8, s * 0.18, rot), mix(color, "#000000", 0.18), gloss=0)
        p.solid(rrect(x, y, s, s * 0.62, s * 0.18, rot), color, light=0.4, dark=0.15, gloss=0.3)


def noodles(p, region, color, n=14, width=5, amp=6, waves=3):
    cx, cy, rx, ry = region
    for i in range(n):
        a0 = p.rng.uniform(0, math.pi)
        phase = p.rng.uniform(0, 6.28)
        pts = []
        for k in range(40):
            t = k / 39
            x = cx - rx * 0.95 + 1.9 * rx * t
            y = cy + (p.rng.uniform(-0.1, 0.1) + math.sin(a0 + i * 1.7)) * ry * 0.7 \
                + amp * math.sin(phase + t * waves * 6.28)
            pts.append((x, y))
        p.line(pts, color, width)


def swirl(p, region, color, rings=3):
    cx, cy, rx, ry = region
    for i in range(rings):
        f = 0.3 + 0.22 * i
        pts = [(cx + rx * f * math.cos(math.radians(a)), cy + ry * f * math.sin(math.radians(a)))
               for a in range(20 + i * 40, 300 + i * 40, 8)]
        p.line(pts, color, 3.2, highlight=False)


def drizzle(p, region, color, width=4, loops=5):
    cx, cy, rx, ry = region
    pts = []
    for k in range(80):
        t = k / 79
        pts.append((cx - rx * 0.8 + 1.6 * rx * t, cy + ry * 0.6 * math.sin(t * loops * 6.28)))
    p.line(pts, color, width)


@shows("herbs")
def leaves(p, region, n=8, color="#4f9a3a", size=9, margin=0.8):
    """Small herb leaves (parsley, basil, coriander)."""
    for x, y in p.places(region, n, margin):
        rot = p.rng.uniform(0, 180)
        p.solid(shape("ellipse", x, y, size * 1.4, size * 0.8, rot), color, light=0.4, dark=0.3, gloss=0.3)
        p.flat(shape("ellipse", x, y, size * 1.1, 0.9, rot), mix(color, "#000000", 0.35), 0.6)


@shows("onion")
def rings(p, cx, cy, r, color="#f1e6f0", width=3, rot=0.0, ry=None):
    """A ring of onion or pepper."""
    pts = ellipse(cx, cy, r, ry or r * 0.6, rot, n=40)
    p.line(pts + pts[:1], color, width, highlight=False)
