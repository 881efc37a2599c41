#!/usr/bin/python3
"""Draws the dish and ingredient pictures that the emoji set has no picture for,
one short recipe each (its vessel, the colour and texture of its base, the
parts placed on it), and keeps their rows in assets/SOURCES.md true.

    tools/make_dishes.py EMOJI_DIR [NAME ...]

EMOJI_DIR is the assets/ folder of the npm package @lobehub/fluent-emoji-3d
1.1.0, installed outside the repository (npm install @lobehub/fluent-emoji-3d
in /tmp/icons); some recipes place its pictures on the food. With names, only
those pictures are drawn (e.g. "turkish/menemen"). It also writes
tests/content/dish_parts.json, the parts each dish picture shows, which the
tests hold against the dish's wrong options. The pictures are committed:
the game's build needs neither this tool nor npm."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dish_art import (Picture, shows, board, bowl, cubes, dots, drizzle, ellipse, glass, grains, heap, leaves, mix,  # noqa
                      noodles, pan, pieces, plate, pot, rings, rrect, shape, skewer, surface, swirl)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Emoji pictures placed on food, by what they show.
E = {
    "chili": "1f336-fe0f", "lemon": "1f34b", "herb": "1f33f", "leaf": "1f343", "egg_fried": "1f373",
    "shrimp": "1f364", "shrimp_raw": "1f990", "tomato": "1f345", "cherries": "1f352", "banana": "1f34c",
    "mango": "1f96d", "strawberry": "1f353", "onion": "1f9c5", "garlic": "1f9c4", "cucumber": "1f952",
    "olive": "1fad2", "bread": "1f35e", "baguette": "1f956", "flatbread": "1fad3", "avocado": "1f951",
    "peanuts": "1f95c", "corn": "1f33d", "mushroom": "1f344", "carrot": "1f955", "potato": "1f954",
    "pepper": "1fad1", "broccoli": "1f966", "greens": "1f96c", "chopsticks": "1f962", "spoon": "1f944",
    "fries": "1f35f", "leg": "1f357", "bacon": "1f953", "cheese": "1f9c0", "butter": "1f9c8",
    "apple": "1f34e", "grapes": "1f347", "orange": "1f34a", "coconut": "1f965", "pineapple": "1f34d",
    "fishcake": "1f365", "chestnut": "1f330", "pretzel": "1f968",
}

RECIPES = {}

# The dish pictures that are emoji pictures unchanged, and the parts each shows, named as the recipes name them.
EMOJI_DISHES = {
    "Sprites/Dishes/basic/cheese_fondue.webp": ["cheese", "vessel"],
    "Sprites/Dishes/basic/hamburger.webp": ["bread", "beef", "cheese", "leafy_greens", "tomato"],
    "Sprites/Dishes/basic/pancakes.webp": ["wheat", "butter", "honey", "vessel"],
    "Sprites/Dishes/china/mooncake.webp": ["wheat"],
    "Sprites/Dishes/french/croissant.webp": ["wheat"],
    "Sprites/Dishes/japan/japanese_curry.webp": ["rice", "carrot", "potato", "sauce", "vessel"],
    "Sprites/Dishes/japan/nigiri_sushi.webp": ["rice", "fish"],
    "Sprites/Dishes/japan/tempura.webp": ["shrimp", "wheat"],
}
PARTS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "content", "dish_parts.json")


def recipe(path, what):
    """Registers a drawing: path under assets/, and what the picture shows (its row in SOURCES.md)."""
    def register(fn):
        RECIPES[path] = (what, fn)
        return fn
    return register


@shows("lemon")
def lemon_slice(p, x, y, r, rot=0.0, lime=False):
    peel, flesh = ("#7cbf3a", "#d9f08a") if lime else ("#f2c230", "#fbeb8c")
    p.solid(ellipse(x, y, r, r * 0.62, rot), peel, gloss=0.2)
    p.solid(ellipse(x, y - 0.5, r * 0.84, r * 0.5, rot), flesh, light=0.4, dark=0.1, gloss=0.2)
    for k in range(6):
        a = math.radians(k * 60)
        p.line([(x, y), (x + r * 0.78 * math.cos(a), y + r * 0.47 * math.sin(a))], "#fff8d8", 1.2, False)


@shows("egg")
def fried_egg(p, x, y, r):
    p.solid(shape("ellipse", x, y, r * 2.2, r * 1.3, 8), "#fbfaf4", light=0.3, dark=0.12, gloss=0.2)
    p.solid(ellipse(x + r * 0.1, y - r * 0.12, r * 0.45, r * 0.34), "#f6a21a", light=0.35, dark=0.3, gloss=0.6)


# ================================ Turkish ==============================================================

@recipe("Sprites/Dishes/turkish/menemen.webp", "a pan of scrambled eggs in tomato with green peppers")
def menemen(p):
    r = pan(p, "#3d4047", handles="two")
    p.part("tomato")
    surface(p, r, "#e0542a")
    p.clip(ellipse(*r))
    p.part("egg")
    pieces(p, r, "ellipse", "#f6cf48", 9, 26, 16, light=0.4)
    pieces(p, r, "ellipse", "#fbf3d2", 5, 16, 10)
    for x, y in p.places(r, 5, 0.75):
        p.part("bell_pepper")
        p.solid(shape("crescent", x, y, 22, 9, p.rng.uniform(-40, 40)), "#5aa83a", gloss=0.3)
    p.clip(None)
    leaves(p, r, 6, "#3f8f2e", 7)


@recipe("Sprites/Dishes/turkish/mercimek_corbasi.webp", "a bowl of smooth orange lentil soup with a lemon wedge")
def mercimek(p):
    r = bowl(p, "#f1ece3")
    p.part("lentils")
    surface(p, r, "#ee8a2b")
    p.part("butter")
    drizzle(p, (r[0], r[1], r[2] * 0.5, r[3] * 0.3), "#c2401f", 2.5, 2)
    p.part("chili")
    dots(p, (r[0] + 10, r[1], r[2] * 0.4, r[3] * 0.4), "#b5361b", 14, 1.6)
    lemon_slice(p, 206, 110, 26, -20)
    leaves(p, (r[0] - 30, r[1] - 2, 20, 8), 3, "#4f9a3a", 7)


@recipe("Sprites/Dishes/china/mapo_tofu.webp", "a bowl of red chilli sauce with white tofu cubes and spring onion")
def mapo_tofu(p):
    r = bowl(p, "#f4f1ea")
    p.part("sauce")
    surface(p, r, "#c42c1c", gloss=0.5)
    p.clip(ellipse(*r))
    p.part("meat")
    dots(p, r, "#7a1a10", 30, 2.2)
    p.part("tofu")
    cubes(p, r, "#fbf7ee", 9, 22)
    p.part("onion")
    dots(p, r, "#5fae3a", 12, 2.6)
    p.clip(None)



@shows("aubergine")
def aubergine_boat(p, x, y, w, h, filling, rot=-8, filling_part="food"):
    """Half an aubergine, lying on its side and filled."""
    p.solid(shape("ellipse", x, y, w, h, rot), "#5b2a6e", light=0.25, dark=0.45, gloss=0.5)
    skin = p.current_part
    p.part(filling_part)
    p.solid(shape("ellipse", x + 2, y - h * 0.12, w * 0.84, h * 0.56, rot), filling, light=0.35, dark=0.3, gloss=0.25)
    p.current_part = skin
    ex = x - w / 2 * math.cos(math.radians(rot))
    ey = y - w / 2 * math.sin(math.radians(rot))
    p.solid(shape("ellipse", ex, ey, 26, 22, rot + 90), "#4f8f32", gloss=0.3)
    p.line([(ex - 4, ey), (ex - 16, ey - 6)], "#5d9a3a", 5)


@shows("yogurt")
def yogurt_pool(p, region, color="#fbfaf5"):
    surface(p, region, color, gloss=0.45)


@shows("butter")
def red_butter(p, region, width=3.5, loops=3):
    drizzle(p, region, "#d2441c", width, loops)


@recipe("Sprites/Dishes/turkish/cacik.webp", "a bowl of white yogurt with chopped cucumber, mint and a drop of olive oil")
def cacik(p):
    r = bowl(p, "#6aa7c9", rim="#9cc9e0")
    p.part("yogurt")
    yogurt_pool(p, r)
    p.clip(ellipse(*r))
    p.part("cucumber")
    pieces(p, r, "rect", "#8cc45a", 16, 11, 8, margin=0.8)
    pieces(p, r, "rect", "#e8f3c8", 8, 8, 6)
    leaves(p, (r[0], r[1], r[2] * 0.4, r[3] * 0.4), 4, "#3f8f2e", 8)
    p.part("olive")
    p.flat(ellipse(r[0] + 20, r[1] + 4, 12, 5), "#d8c23a", 0.7)
    p.clip(None)


@recipe("Sprites/Dishes/turkish/cilbir.webp", "two poached eggs on garlic yogurt with red pepper butter")
def cilbir(p):
    r = plate(p, "#e0a8c0")
    p.part("yogurt")
    surface(p, (r[0], r[1], r[2] * 0.95, r[3] * 0.95), "#faf8f0", gloss=0.3)
    p.part("egg")
    for x in (100, 158):
        p.solid(shape("ellipse", x, r[1] - 2, 52, 36), "#fffdf6", light=0.4, dark=0.25, gloss=0.5)
        p.solid(shape("ellipse", x + 2, r[1] - 6, 24, 18), "#f7b326", light=0.3, dark=0.2, gloss=0.6)
    red_butter(p, (r[0], r[1] + 14, r[2] * 0.8, r[3] * 0.35), 4, 2)
    p.part("chili")
    dots(p, (r[0], r[1] + 8, r[2] * 0.8, r[3] * 0.6), "#b8321a", 18, 1.8)
    leaves(p, (r[0], r[1] - 18, 50, 8), 3, "#4f9a3a", 7)


@recipe("Sprites/Dishes/turkish/imam_bayildi.webp", "two aubergine halves stuffed with soft onion and tomato, in olive oil")
def imam_bayildi(p):
    # two halves in a shallow turquoise dish of olive oil, each heaped high with soft onion and tomato
    r = plate(p, "#5fb8b0", rx=110, ry=66)
    p.part("olive")
    p.flat(ellipse(r[0], r[1] + 4, r[2] * 0.9, r[3] * 0.8), "#e6c84a", 0.5)
    for y in (r[1] - 16, r[1] + 20):
        aubergine_boat(p, 128, y, 184, 40, "#e8642a", -4, filling_part="tomato")
        p.part("onion")
        for x in (92, 122, 152, 178):
            p.solid(shape("crescent", x, y - 8, 22, 9, p.rng.uniform(-20, 20)), "#f6e2b0", gloss=0.3)
        p.part("tomato")
        for x in (106, 138, 166):
            p.solid(ellipse(x, y - 6, 7, 5), "#c8281a", gloss=0.5)
    leaves(p, (128, r[1], 60, 26), 8, "#3f8f2e", 9)


@recipe("Sprites/Dishes/turkish/karniyarik.webp", "an aubergine split and filled with minced meat, a tomato slice and a green pepper")
def karniyarik(p):
    # one aubergine split along its length in a copper baking dish, packed with brown mince under a
    # tomato slice and a whole green pepper, in red sauce
    r = pan(p, "#b8642e", ry=60, handles="two")
    p.part("tomato")
    surface(p, r, "#c8321c", gloss=0.4)
    aubergine_boat(p, 132, r[1] - 2, 196, 74, "#7a3a1c", -4, filling_part="meat")
    p.part("meat")
    dots(p, (136, r[1] - 10, 72, 14), "#4e2410", 50, 2.8)
    p.part("tomato")
    for x in (112, 160):
        p.solid(ellipse(x, r[1] - 14, 16, 11), "#e23a24", gloss=0.4)
        p.solid(ellipse(x, r[1] - 14, 9, 6), "#f4775e", gloss=0.2)
    p.part("bell_pepper")
    p.solid(shape("crescent", 136, r[1] - 30, 70, 16, -4), "#4fa030", gloss=0.5)


@recipe("Sprites/Dishes/turkish/kunefe.webp", "a round pan of golden shredded pastry over melted cheese, with pistachio")
def kunefe(p):
    r = plate(p, "#f4f1ea", well=False)
    p.part("cheese")
    surface(p, r, "#e8932a", gloss=0.2)
    p.clip(ellipse(*r))
    p.part("wheat")
    for k in range(70):
        x, y = p.places(r, 1, 0.95)[0]
        a = p.rng.uniform(-0.6, 0.6)
        p.line([(x - 14, y - 14 * a), (x + 14, y + 14 * a)], p.rng.choice(["#f2b13e", "#d9781c", "#f7c55a"]), 2.2,
               False)
    p.clip(None)
    p.part("pistachio")
    dots(p, (r[0], r[1], r[2] * 0.45, r[3] * 0.45), "#7fbf3a", 40, 2.8)
    p.part("cream")
    p.solid(ellipse(r[0] + 30, r[1] + 26, 22, 8), "#fbf3dc", gloss=0.3)


@recipe("Sprites/Dishes/turkish/lahmacun.webp", "a thin round of dough under red spiced minced meat, with parsley and lemon")
def lahmacun(p):
    r = board(p, "#b9824d", cy=156)
    p.part("flatbread")
    p.solid(ellipse(128, 138, 112, 60), "#e9b873", light=0.3, dark=0.3, gloss=0.1)
    p.part("meat")
    p.solid(ellipse(128, 136, 100, 52), "#c8482a", light=0.2, dark=0.15, gloss=0.15)
    dots(p, (128, 136, 96, 48), "#8e2a16", 90, 2.6, margin=0.95)
    dots(p, (128, 136, 96, 48), "#e8734a", 40, 2.2, margin=0.95)
    leaves(p, (128, 130, 60, 26), 9, "#3f8f2e", 9)
    lemon_slice(p, 196, 170, 20, 10)


@recipe("Sprites/Dishes/turkish/iskender_kebap.webp", "slices of döner on bread cubes under tomato sauce and butter, with yogurt")
def iskender(p):
    r = plate(p, "#8a8f98")
    p.part("flatbread")
    pieces(p, (r[0] - 40, r[1] + 14, 30, 14), "rect", "#e7b56c", 6, 18, 14)
    p.part("meat")
    pts = heap(p, (112, r[1] + 2, 70, 30), "#8a4020", 20)
    p.clip(pts)
    for k in range(30):
        x, y = p.places((112, r[1] - 6, 74, 34), 1, 1)[0]
        p.solid(shape("ellipse", x, y, 30, 12, p.rng.uniform(-30, 30)), p.rng.choice(["#9a4b23", "#b8642e", "#7a3818"]),
                light=0.4, dark=0.4, gloss=0.3)
    p.clip(None)
    p.part("sauce")
    drizzle(p, (112, r[1] - 10, 56, 10), "#d23b1e", 7, 2)
    p.part("butter")
    drizzle(p, (112, r[1] - 18, 40, 6), "#f2c23a", 3, 2)
    p.part("yogurt")
    p.solid(heap(p, (192, r[1] + 6, 32, 14), "#fbfaf4", 22), "#fbfaf4", gloss=0.4)
    p.part("tomato")
    p.solid(ellipse(196, r[1] - 26, 14, 10), "#e23a24", gloss=0.4)
    p.part("bell_pepper")
    p.solid(shape("crescent", 60, r[1] - 14, 34, 11, 20), "#61ad3b", gloss=0.4)


@recipe("Sprites/Dishes/turkish/manti.webp", "tiny meat dumplings under garlic yogurt, red pepper butter and dried mint")
def manti(p):
    r = plate(p, "#3f7fb0")
    p.part("yogurt")
    surface(p, r, "#fbf9f2", gloss=0.3)
    p.part("dumpling")
    for x, y in p.places(r, 30, 0.8):
        rot = p.rng.uniform(0, 90)
        p.solid(rrect(x, y, 20, 17, 6, rot), "#e2b878", light=0.4, dark=0.45, gloss=0.4)
        p.flat(ellipse(x, y - 2, 3, 3), "#a8783a", 0.9)
    p.part("yogurt")
    p.flat(ellipse(r[0], r[1] - 2, r[2] * 0.55, r[3] * 0.4), "#fbf9f2", 0.75, blur=3)
    red_butter(p, (r[0], r[1], r[2] * 0.7, r[3] * 0.45), 5, 3)
    p.part("herbs")
    dots(p, r, "#6c8a3a", 26, 1.8)


# ================================ basic ==============================================================

@recipe("Sprites/Dishes/basic/fish_and_chips.webp", "battered fried fish with chips and a lemon wedge")
def fish_and_chips(p):
    r = plate(p, "#f0f3f6")
    p.emoji(E["fries"], 190, r[1] - 28, 92, -10)
    # a battered fillet shaped like the fish it is: a round head end, a broad body narrowing to a wide
    # forked tail, crisp golden bumps all over
    p.part("fish")
    upper, lower = [], []
    for k in range(41):
        t = k / 40
        x, y = 30 + 140 * t, r[1] + 22 - 30 * t
        h = 38 * (1 - t ** 1.8) * (0.5 + 0.5 * math.sin(math.pi / 2 * min(1.0, t * 3.2))) + 5
        upper.append((x, y - h))
        lower.append((x, y + h))
    p.solid([(160, r[1] - 6), (206, r[1] - 40), (196, r[1] - 8), (214, r[1] + 10)], "#c98226", light=0.3,
            gloss=0.2)
    p.solid(upper + lower[::-1], "#f2b030", light=0.4, dark=0.3, gloss=0.4)
    for x, y in p.places((92, r[1] + 8, 58, 22), 46):
        p.solid(ellipse(x, y, 3.6, 2.8), p.rng.choice(["#f6cc72", "#c07a22"]), gloss=0)
    lemon_slice(p, 70, r[1] + 46, 18, 0)


@recipe("Sprites/Dishes/basic/greek_salad.webp", "tomato, cucumber, red onion and black olives with a block of feta")
def greek_salad(p):
    r = bowl(p, "#ffffff", rim="#e9eef5")
    # no leaves under it: chunks of tomato and cucumber heaped in olive oil, a slab of feta on top
    p.part("olive")
    surface(p, r, "#d8c060", gloss=0.4)
    top = (r[0], r[1] - 8, r[2] * 0.9, r[3] * 1.1)
    p.part("tomato")
    heap(p, (r[0], r[1], r[2] * 0.92, r[3]), "#d8342a", 22)
    for x, y in p.places(top, 12, 0.85):
        p.solid(shape("triangle", x, y, 30, 24, p.rng.uniform(-180, 180)), "#e8402e", light=0.45, dark=0.35,
                gloss=0.45)
        p.solid(ellipse(x, y + 2, 5, 3), "#f7c040", gloss=0)
    p.part("cucumber")
    for x, y in p.places(top, 8, 0.8):
        p.solid(ellipse(x, y, 13, 9), "#4f8f2e", gloss=0.2)
        p.solid(ellipse(x, y - 1, 10, 6.5), "#e6f2c4", gloss=0.1)
        dots(p, (x, y - 1, 4, 3), "#b8d890", 4, 1)
    for x, y in p.places(top, 5, 0.8):
        rings(p, x, y, 10, "#a8387a", 2.8)
    p.part("olive")
    for x, y in p.places(top, 7, 0.8):
        p.solid(ellipse(x, y, 8, 6), "#2c2530", gloss=0.6)
    p.part("cheese")
    p.solid(rrect(132, r[1] - 30, 76, 32, 6, -6), "#c8c0b0", gloss=0)
    p.solid(rrect(132, r[1] - 36, 76, 24, 6, -6), "#fbf8ef", light=0.3, dark=0.2, gloss=0.4)
    p.part("herbs")
    dots(p, (132, r[1] - 36, 30, 8), "#6d8b3a", 14, 1.8)


@recipe("Sprites/Dishes/basic/banana_split.webp", "a banana split in two beside three scoops of ice cream, chocolate sauce and a cherry")
def banana_split(p):
    p.shadow(128, 190, 110, 16)
    p.part("vessel")
    p.solid(shape("ellipse", 128, 168, 230, 70), "#cfe7f4", light=0.4, dark=0.3, gloss=0.5)
    p.solid(shape("ellipse", 128, 160, 200, 48), "#eaf6fc", light=0.2, gloss=0)
    # the banana, split lengthwise: a half on each side under the scoops
    p.emoji(E["banana"], 70, 158, 112, -55)
    p.emoji(E["banana"], 186, 158, 112, 55, flip=True)
    p.part("ice_cream")
    for x, c in ((78, "#f7c9d6"), (128, "#fbf4e3"), (178, "#7a4a2b")):
        p.solid(shape("dome", x, 130, 56, 52), c, light=0.35, dark=0.3, gloss=0.4)
    for x in (78, 128, 178):
        p.part("chocolate")
        drizzle(p, (x, 112, 20, 4), "#4a2614", 4, 1)
    p.emoji(E["cherries"], 132, 78, 52)


# ================================ China ==============================================================

@recipe("Sprites/Dishes/china/peking_duck.webp", "a whole glossy mahogany roast duck with thin pancakes, cucumber, spring onion and hoisin sauce")
def peking_duck(p):
    r = plate(p, "#c8302a")
    x, y = 112, r[1] - 6
    p.part("duck")
    for dx in (-34, 34):  # the legs, tucked in at the front
        p.solid(shape("ellipse", x + dx, y + 22, 44, 30, -dx), "#8a3212", light=0.4, dark=0.4, gloss=0.5)
    p.solid(shape("ellipse", x, y, 150, 76, 0), "#a4401a", light=0.45, dark=0.45, gloss=0.7)
    p.solid(shape("ellipse", x - 8, y - 12, 96, 34, 0), "#c2602a", light=0.4, dark=0.2, gloss=0.5)
    p.part("pancake")
    for k in range(3):  # thin pancakes, stacked
        p.solid(ellipse(200, r[1] + 24 - k * 5, 30, 13), "#fbf2dc", light=0.3, gloss=0.2)
    p.part("cucumber")
    for k in range(4):
        p.solid(rrect(50 + k * 8, r[1] + 30 + k * 2, 40, 7, 3, 10), "#7fbf4a" if k % 2 else "#dff0c0", gloss=0.2)
    p.part("vessel")
    p.solid(ellipse(206, r[1] - 20, 16, 8), "#f4f4f0", gloss=0)
    p.part("sauce")
    p.solid(ellipse(206, r[1] - 21, 12, 6), "#4a2314", gloss=0.4)


@recipe("Sprites/Dishes/china/kung_pao_chicken.webp", "a wok of glazed chicken cubes with peanuts and dried red chillies")
def kung_pao(p):
    r = pan(p, "#2e3138", handles="long")
    p.part("sauce")
    surface(p, r, "#7e3514", gloss=0.4)
    p.clip(ellipse(*r))
    p.part("chicken")
    cubes(p, r, "#d99a52", 13, 20)
    p.part("peanuts")
    pieces(p, r, "ellipse", "#e9c48a", 14, 12, 8)
    p.part("chili")
    pieces(p, r, "ellipse", "#c8221a", 9, 22, 8, light=0.4)
    p.part("onion")
    dots(p, r, "#6db33f", 16, 2.6)
    p.clip(None)


@recipe("Sprites/Dishes/china/sweet_and_sour_pork.webp", "crisp pork in a shiny orange-red sauce with pineapple and peppers")
def sweet_sour(p):
    # golden battered pork balls glazed in glossy red sauce, pineapple chunks and green pepper, on a dark plate
    r = plate(p, "#1f2a3a")
    p.part("sauce")
    p.solid(ellipse(r[0], r[1], r[2] * 0.9, r[3] * 0.85), "#d8302a", light=0.3, gloss=0.6)
    p.part("pork")
    for x, y in p.places(r, 9, 0.7):
        p.solid(ellipse(x, y, 17, 14), "#c8742a", light=0.45, dark=0.35, gloss=0.5)
        p.flat(ellipse(x - 3, y - 5, 9, 4), "#e8402e", 0.6)
    p.part("pineapple")
    cubes(p, r, "#f7d245", 6, 16, 0.7)
    p.part("bell_pepper")
    pieces(p, r, "rect", "#3f9a2a", 6, 18, 14, margin=0.7)


@recipe("Sprites/Dishes/china/yangzhou_fried_rice.webp", "a bowl of golden fried rice with egg, peas, shrimp and ham")
def fried_rice(p):
    r = bowl(p, "#2f6db1", rim="#5c93cf")
    p.part("rice")
    pts = heap(p, r, "#f0cf7a", 30)
    p.clip(pts)
    grains(p, (r[0], r[1] - 10, r[2], r[3] + 16), "#fbe8b0", 160, 6)
    p.part("egg")
    pieces(p, (r[0], r[1] - 12, r[2], r[3] + 10), "ellipse", "#f6c21e", 10, 13, 9)
    p.part("peas")
    pieces(p, (r[0], r[1] - 12, r[2], r[3] + 10), "ellipse", "#59ad3a", 12, 7, 7)
    p.part("pork")
    pieces(p, (r[0], r[1] - 12, r[2], r[3] + 10), "rect", "#e46a6a", 8, 9, 8)
    p.clip(None)
    p.emoji(E["shrimp_raw"], 150, r[1] - 24, 40, 20)
    p.emoji(E["shrimp_raw"], 100, r[1] - 14, 34, -30)


@recipe("Sprites/Dishes/china/char_siu.webp", "slices of red-edged barbecued pork glazed with honey")
def char_siu(p):
    r = board(p, "#caa06a")
    p.part("pork")
    for k in range(5):
        x = 64 + k * 30
        p.solid(rrect(x, 138 - k * 2, 34, 70, 8, 16), "#b8261e", light=0.35, dark=0.4, gloss=0.5)
        p.solid(rrect(x + 1, 138 - k * 2, 24, 58, 6, 16), "#f0a890", light=0.3, dark=0.2, gloss=0.2)
    p.part("honey")
    drizzle(p, (128, 110, 74, 4), "#c46a10", 4, 1)
    leaves(p, (200, 176, 20, 6), 3, "#4f9a3a", 8)


@recipe("Sprites/Dishes/china/dan_dan_noodles.webp", "noodles in red chilli oil under spiced minced pork and greens")
def dan_dan(p):
    r = bowl(p, "#1f2a38", rim="#3b4b60")
    p.part("chili")
    surface(p, r, "#b8261a", gloss=0.5)
    p.clip(ellipse(*r))
    p.part("wheat")
    noodles(p, r, "#f3d38a", 12, 5, 5, 3)
    p.clip(None)
    p.part("pork")
    p.solid(heap(p, (r[0] - 10, r[1] - 6, 36, 10), "#7a3a1c", 14), "#7a3a1c", gloss=0.3)
    dots(p, (r[0] - 10, r[1] - 12, 30, 8), "#4e2410", 20, 2.2)
    p.emoji(E["greens"], 176, r[1] - 10, 50, -30)
    p.part("onion")
    dots(p, (r[0] + 20, r[1] + 6, 40, 10), "#6db33f", 12, 2.6)


@recipe("Sprites/Dishes/china/tomato_egg_stir_fry.webp", "soft yellow scrambled egg with red tomato wedges and spring onion")
def tomato_egg(p):
    # big soft curds of yellow egg through juicy tomato wedges, on a white plate
    r = plate(p, "#ffffff")
    p.part("egg")
    p.solid(heap(p, r, "#f6cc3a", 16), "#f6cc3a", gloss=0.4)
    for x, y in p.places((r[0], r[1] - 8, r[2] * 0.9, r[3]), 8, 0.85):
        p.solid(shape("ellipse", x, y, 44, 28, p.rng.uniform(-30, 30)), "#fbdc50", light=0.45, gloss=0.4)
    p.part("tomato")
    for x, y in p.places((r[0], r[1] - 8, r[2] * 0.8, r[3]), 6, 0.8):
        p.solid(shape("triangle", x, y, 24, 18, p.rng.uniform(-180, 180)), "#e0301c", gloss=0.5)
    p.part("onion")
    dots(p, r, "#3f9a2a", 16, 2.6)


# ================================ France ==============================================================

@recipe("Sprites/Dishes/french/boeuf_bourguignon.webp", "a cast-iron pot of beef stewed in red wine with carrots, mushrooms and onions")
def bourguignon(p):
    r = pot(p, "#b4342c", lid_rim="#d45a4c")
    p.part("wine")
    surface(p, r, "#5e1f14", gloss=0.45)
    p.clip(ellipse(*r))
    p.part("beef")
    pieces(p, r, "rect", "#7a3420", 9, 26, 20)
    p.part("carrot")
    for x, y in p.places(r, 6, 0.7):
        p.solid(ellipse(x, y, 10, 7), "#ef7f24", gloss=0.3)
        p.solid(ellipse(x, y, 5, 3), "#f6a657", gloss=0)
    p.part("mushroom")
    pieces(p, r, "dome", "#cfa57a", 4, 18, 14, spin=10)
    p.part("onion")
    pieces(p, r, "ellipse", "#f4e6d4", 3, 12, 10)
    p.clip(None)
    leaves(p, (r[0], r[1] - 4, 40, 8), 3, "#3f8f2e", 8)


@recipe("Sprites/Dishes/french/bouillabaisse.webp", "a fish soup the colour of saffron, with fish, mussels, prawns and toast")
def bouillabaisse(p):
    r = bowl(p, "#f2e4c4", rim="#f8efd8")
    p.part("tomato")
    surface(p, r, "#e06a1c", gloss=0.4)
    p.clip(ellipse(*r))
    p.part("fish")
    pieces(p, r, "rect", "#f8ecdc", 5, 26, 18)
    p.part("mussel")
    for x, y in p.places(r, 4, 0.7):
        p.solid(shape("ellipse", x, y, 24, 12, p.rng.uniform(-30, 30)), "#23263a", gloss=0.5)
    p.clip(None)
    p.emoji(E["shrimp"], 104, r[1] - 18, 54, 30)
    p.part("bread")
    p.solid(rrect(196, r[1] - 24, 52, 30, 8, 18), "#dca056", gloss=0.3)
    p.solid(rrect(196, r[1] - 27, 44, 20, 6, 18), "#f2d08e", gloss=0.2)
    p.part("sauce")
    p.flat(ellipse(196, r[1] - 28, 14, 6, 18), "#e87a3a", 0.9)


@recipe("Sprites/Dishes/french/coq_au_vin.webp", "chicken pieces braised in dark red wine with mushrooms and bacon")
def coq_au_vin(p):
    # chicken legs browned gold in a shallow cream casserole of dark wine sauce, with mushrooms and lardons
    r = pan(p, "#efe4d0", ry=60, handles="two")
    p.part("wine")
    surface(p, r, "#5a1628", gloss=0.5)
    p.emoji(E["leg"], 96, r[1] - 6, 78, 50, tint="#c07a34")
    p.emoji(E["leg"], 162, r[1] - 10, 74, -20, tint="#b86e2c")
    p.part("mushroom")
    for x, y in ((74, r[1] + 22), (128, r[1] + 26), (186, r[1] + 18), (132, r[1] - 24)):
        p.solid(shape("dome", x, y, 24, 18), "#e8d2b0", gloss=0.3)
        p.solid(rrect(x, y + 6, 8, 8, 2), "#f6eede", gloss=0)
    p.part("bacon")
    pieces(p, (r[0], r[1] + 14, r[2] * 0.8, r[3] * 0.4), "rect", "#d8706a", 5, 14, 8)
    leaves(p, (r[0], r[1], 40, 10), 4, "#3f8f2e", 8)


@recipe("Sprites/Dishes/french/crepes_suzette.webp", "thin crêpes folded in four, in orange butter sauce with orange slices")
def crepes(p):
    r = plate(p, "#a8d0e8")
    p.part("orange")
    p.solid(ellipse(r[0], r[1], r[2] * 0.92, r[3] * 0.85), "#e9891e", light=0.3, gloss=0.5)
    p.part("crepe")
    for x, rot in ((96, -20), (150, 10)):
        p.solid(shape("triangle", x, r[1] - 8, 84, 62, rot + 180), "#f2c46a", light=0.4, dark=0.35, gloss=0.3)
        dots(p, (x, r[1] - 10, 20, 12), "#c98a2a", 10, 2.4)
    p.part("orange")
    for x, y in ((196, r[1] + 20), (70, r[1] + 26)):
        p.solid(ellipse(x, y, 20, 12), "#f08a16", gloss=0.3)
        p.solid(ellipse(x, y - 1, 16, 9), "#fbb24a", gloss=0.2)


@recipe("Sprites/Dishes/french/french_onion_soup.webp", "an onion soup crock under bread and bubbling golden cheese")
def onion_soup(p):
    p.part("vessel")
    for x in (20, 236):
        p.solid(ellipse(x, 132, 18, 12), "#8a5a3a", gloss=0.2)
    r = bowl(p, "#a0673f", rim="#c08a5e", rx=100, depth=92)
    p.part("cheese")
    p.solid(heap(p, r, "#eab04c", 30), "#eab04c", light=0.4, gloss=0.4)
    p.clip(heap(p, r, "#eab04c", 30))
    dots(p, (r[0], r[1] - 12, r[2], r[3] + 6), "#b8661e", 40, 4)
    dots(p, (r[0], r[1] - 12, r[2], r[3] + 6), "#fbe3a0", 20, 3)
    p.clip(None)
    p.part("cheese")
    drizzle(p, (r[0] - 80, r[1] + 26, 8, 14), "#f0c052", 6, 0.5)
    drizzle(p, (r[0] + 84, r[1] + 30, 6, 16), "#f0c052", 6, 0.5)


@recipe("Sprites/Dishes/french/quiche_lorraine.webp", "a pastry tart of golden egg custard with bits of bacon, a slice cut out")
def quiche(p):
    p.shadow(128, 178, 110, 20)
    p.part("wheat")
    p.solid(ellipse(128, 160, 112, 48), "#c9913e", gloss=0)
    p.solid(ellipse(128, 146, 112, 48), "#e7b466", light=0.4, gloss=0.3)
    p.part("egg")
    p.solid(ellipse(128, 144, 98, 40), "#f3cf5a", light=0.35, dark=0.2, gloss=0.4)
    p.part("wheat")
    for k in range(24):
        a = math.radians(k * 15)
        p.solid(ellipse(128 + 106 * math.cos(a), 146 + 44 * math.sin(a), 9, 6), "#dca258", gloss=0.2)
    p.part("bacon")  # pink lardons, each with its white fat, so they don't read as tomato
    for x, y in p.places((128, 144, 90, 36), 14):
        rot = p.rng.uniform(-40, 40)
        p.solid(rrect(x, y, 13, 8, 2.5, rot), "#d88a7a", light=0.35, gloss=0.3)
        p.flat(rrect(x, y - 2, 12, 2.4, 1, rot), "#fbeee6", 0.9)
    p.part("egg")
    dots(p, (128, 144, 90, 36), "#d9962e", 30, 2.4)
    leaves(p, (128, 144, 40, 16), 3, "#3f8f2e", 7)


@recipe("Sprites/Dishes/french/ratatouille.webp", "a pan of courgette, aubergine and tomato slices laid in a spiral")
def ratatouille(p):
    r = pan(p, "#c0652e", handles="long")
    p.part("tomato")
    surface(p, r, "#b83a22", gloss=0.3)
    colors = ["#e2402c", "#6aa84a", "#6a3a7a", "#f0c040"]
    p.part("vegetables")
    for ring, (rad, count) in enumerate(((0.78, 20), (0.5, 13), (0.22, 6))):
        for k in range(count):
            a = math.radians(k * 360 / count + ring * 10)
            x = r[0] + r[2] * rad * math.cos(a)
            y = r[1] + r[3] * rad * math.sin(a)
            c = colors[(k + ring) % 4]
            p.solid(ellipse(x, y, 13, 9, math.degrees(a) + 90), c, light=0.35, dark=0.3, gloss=0.3)
            p.solid(ellipse(x, y - 1, 9, 5, math.degrees(a) + 90), mix(c, "#ffffff", 0.45), gloss=0)
    leaves(p, (r[0], r[1], 12, 6), 3, "#3f8f2e", 9)


@recipe("Sprites/Dishes/french/tarte_tatin.webp", "an upside-down tart of amber caramelised apple halves on pastry")
def tarte_tatin(p):
    p.shadow(128, 178, 112, 20)
    p.part("wheat")
    p.solid(ellipse(128, 160, 114, 46), "#d9a55a", gloss=0)
    p.part("caramel")
    p.solid(ellipse(128, 148, 110, 44), "#b8621a", light=0.3, gloss=0.4)
    p.part("apple")
    for ring, (rad, count) in enumerate(((0.72, 9), (0.0, 1))):
        for k in range(count):
            a = math.radians(k * 360 / count + 20)
            x, y = 128 + 80 * rad * math.cos(a), 146 + 30 * rad * math.sin(a)
            p.solid(shape("ellipse", x, y, 44, 28, math.degrees(a) + 90 if rad else 0), "#f0a43a", light=0.5,
                    dark=0.5, gloss=0.6)
            p.flat(shape("ellipse", x, y + 2, 30, 4, math.degrees(a) + 90 if rad else 0), "#b85a14", 0.6)
    p.flat(ellipse(128, 142, 96, 36), "#f2a040", 0.18)


# ================================ Germany ==============================================================

def cake_slice(p, layers, top, cream=None, x=128, y=178):
    """A wedge of cake seen from the side: layers go from the bottom up as (colour, height)."""
    p.shadow(x, y + 6, 96, 14)
    h = sum(lh for _, lh in layers)
    base = [(x - 86, y), (x + 66, y), (x + 96, y - 26)]
    cy = y
    for color, lh in layers:
        p.solid([(x - 86, cy), (x + 56, cy), (x + 56, cy - lh), (x - 86, cy - lh)], color, light=0.2, dark=0.2,
                gloss=0)
        cy -= lh
    p.solid([(x + 56, y), (x + 96, y - 26), (x + 96, y - 26 - h), (x + 56, y - h)], mix(top, "#000000", 0.2),
            gloss=0)
    p.solid([(x - 86, y - h), (x + 56, y - h), (x + 96, y - h - 26), (x - 50, y - h - 26)], top, light=0.35,
            gloss=0.3)
    return (x + 4, y - h - 13)


@recipe("Sprites/Dishes/germany/black_forest_gateau.webp", "a slice of dark chocolate sponge layered with cream and cherries, chocolate curls on top")
def black_forest(p):
    p.part("chocolate")
    top = cake_slice(p, [("#4a2414", 26), ("#fbf5ea", 14), ("#8e1b2a", 6), ("#4a2414", 24), ("#fbf5ea", 14),
                         ("#4a2414", 22)], "#fbf5ea")
    p.part("chocolate")
    dots(p, (top[0], top[1], 60, 8), "#3a1a0c", 30, 3)
    p.part("cream")
    for dx in (-44, 0, 44):
        p.solid(shape("dome", top[0] + dx, top[1] - 8, 30, 24), "#fffaf2", gloss=0.4)
    p.emoji(E["cherries"], top[0] + 6, top[1] - 34, 50)


@recipe("Sprites/Dishes/germany/himmel_und_erde.webp", "mashed potato and apple sauce with fried black pudding and onions")
def himmel(p):
    r = plate(p, "#5a8ac0")
    p.part("potato")
    p.solid(heap(p, (100, r[1], 56, 26), "#f6e6b4", 34), "#f6e6b4", gloss=0.4)
    p.part("apple")
    p.solid(heap(p, (176, r[1] + 10, 36, 18), "#e8c47a", 16), "#e8c47a", gloss=0.3)
    p.part("black_pudding")
    for x, y in ((150, r[1] - 16), (186, r[1] - 22), (164, r[1] - 2)):
        p.solid(ellipse(x, y, 20, 12), "#3a1a1e", light=0.3, gloss=0.4)
        p.solid(ellipse(x, y - 2, 14, 7), "#6a2a2a", gloss=0.2)
    for x, y in p.places((110, r[1] - 18, 30, 8), 6):
        rings(p, x, y, 8, "#b8742a", 3)


@recipe("Sprites/Dishes/germany/jaegerschnitzel.webp", "a golden breaded schnitzel under brown mushroom gravy, with fries")
def jaegerschnitzel(p):
    r = plate(p, "#f4f1eb")
    p.part("pork")
    p.solid(shape("ellipse", 112, r[1], 160, 80, -8), "#d99a3a", light=0.35, dark=0.35, gloss=0.3)
    dots(p, (112, r[1], 66, 30), "#b8761e", 40, 2.4)
    p.part("gravy")
    p.solid(shape("ellipse", 116, r[1] + 4, 110, 46, -8), "#7a4620", light=0.3, gloss=0.5)
    p.part("mushroom")
    pieces(p, (116, r[1] + 2, 46, 18), "dome", "#caa078", 7, 16, 12, spin=20)
    p.emoji(E["fries"], 200, r[1] - 20, 70, 10)


@recipe("Sprites/Dishes/germany/kaesespaetzle.webp", "a pan of short egg noodles in melted cheese under crisp fried onions")
def kaesespaetzle(p):
    r = pan(p, "#2e3138", handles="long")
    p.part("cheese")
    surface(p, r, "#f2c44e", gloss=0.3)
    p.clip(ellipse(*r))
    p.part("egg")
    for x, y in p.places(r, 70, 0.95):
        a = p.rng.uniform(-0.8, 0.8)
        p.line([(x - 8, y - 8 * a), (x + 8, y + 8 * a)], p.rng.choice(["#f7d978", "#efbb3c"]), 5)
    p.clip(None)
    for x, y in p.places((r[0], r[1] - 4, r[2] * 0.5, r[3] * 0.5), 12):
        rings(p, x, y, 8, "#a65a1a", 3.4)
    p.part("herbs")
    dots(p, r, "#4f9a3a", 10, 2.4)


@recipe("Sprites/Dishes/germany/kartoffelpuffer.webp", "three crisp potato pancakes with apple sauce")
def kartoffelpuffer(p):
    r = plate(p, "#c8502a")
    p.part("potato")
    for x, y in ((92, r[1] + 6), (150, r[1] + 14), (124, r[1] - 14)):
        p.solid(shape("ellipse", x, y, 80, 42), "#c98a2c", light=0.35, dark=0.35, gloss=0.3)
        for k in range(26):
            dx, dy = p.rng.uniform(-30, 30), p.rng.uniform(-14, 14)
            p.line([(x + dx - 5, y + dy), (x + dx + 5, y + dy + p.rng.uniform(-3, 3))], "#e7b45c", 2, False)
    p.part("apple")
    p.solid(heap(p, (196, r[1] - 12, 24, 10), "#f0dc98", 14), "#f0dc98", gloss=0.4)


@recipe("Sprites/Dishes/germany/koenigsberger_klopse.webp", "meatballs in white caper sauce with boiled potatoes")
def klopse(p):
    r = plate(p, "#3f6a4a")
    p.part("sauce")
    surface(p, (r[0] - 10, r[1], r[2] * 0.8, r[3] * 0.8), "#f2ead2", gloss=0.3)
    p.part("meat")
    for x, y in ((86, r[1] - 6), (126, r[1] - 14), (112, r[1] + 16)):
        p.solid(ellipse(x, y, 24, 20), "#c4a584", light=0.4, dark=0.35, gloss=0.3)
        p.flat(ellipse(x, y - 10, 18, 6), "#f4ecd8", 0.8)
    p.part("caper")
    dots(p, (110, r[1], 50, 26), "#5a7a2a", 14, 2.6)
    p.part("potato")
    for x, y in ((184, r[1] - 6), (176, r[1] + 18)):
        p.solid(ellipse(x, y, 22, 15), "#f2d879", gloss=0.4)
    leaves(p, (180, r[1] + 4, 14, 8), 3, "#3f8f2e", 7)


@recipe("Sprites/Dishes/germany/labskaus.webp", "a heap of pink corned beef and potato mash with a fried egg, beetroot and gherkin")
def labskaus(p):
    r = plate(p, "#2a4a7a")
    p.part("beef")
    p.solid(heap(p, (116, r[1], 70, 30), "#d98a8a", 30), "#d98a8a", gloss=0.3)
    dots(p, (116, r[1] - 8, 50, 16), "#b85a60", 20, 3)
    fried_egg(p, 112, r[1] - 26, 28)
    p.part("beetroot")
    for x, y in ((194, r[1] - 4), (200, r[1] + 20)):
        p.solid(ellipse(x, y, 16, 10), "#8a1a3a", gloss=0.4)
    p.part("cucumber")
    p.solid(shape("ellipse", 60, r[1] + 22, 48, 16, -20), "#6a8a2a", gloss=0.3)


@recipe("Sprites/Dishes/germany/rinderrouladen.webp", "rolled beef tied with string, in brown gravy with red cabbage")
def rouladen(p):
    r = plate(p, "#7a9a5a")
    p.part("gravy")
    surface(p, (r[0] - 16, r[1] + 4, r[2] * 0.7, r[3] * 0.7), "#6a3416", gloss=0.5)
    p.part("beef")
    for x in (92, 140):
        p.solid(rrect(x, r[1] - 4, 44, 60, 20, 80), "#7a3a1e", light=0.35, dark=0.4, gloss=0.35)
        p.solid(ellipse(x - 26, r[1] - 4, 10, 20), "#a85a3a", gloss=0.2)
        p.solid(ellipse(x - 26, r[1] - 4, 5, 12), "#d88a5a", gloss=0)
        for dx in (-8, 10):
            p.line([(x + dx, r[1] - 26), (x + dx + 2, r[1] + 18)], "#f4efe0", 2.2, False)
    p.part("cabbage")
    for x, y in p.places((196, r[1] + 6, 26, 16), 14):
        p.line([(x - 6, y), (x + 6, y + p.rng.uniform(-3, 3))], "#8a2a6a", 3, False)


@recipe("Sprites/Dishes/germany/sauerbraten.webp", "slices of marinated pot roast in dark gravy with a potato dumpling")
def sauerbraten(p):
    r = plate(p, "#f6f1e8")
    p.part("gravy")
    surface(p, (r[0] - 12, r[1] + 6, r[2] * 0.75, r[3] * 0.7), "#4a2414", gloss=0.5)
    p.part("beef")
    for k in range(4):
        x = 72 + k * 24
        p.solid(rrect(x, r[1] - k * 3, 28, 58, 8, 20), "#8a4a30", light=0.35, dark=0.4, gloss=0.3)
        p.solid(rrect(x + 2, r[1] - k * 3 - 4, 18, 40, 6, 20), "#a86048", gloss=0.1)
    p.part("potato")
    p.solid(ellipse(182, r[1] - 6, 32, 28), "#f4ead0", light=0.4, dark=0.35, gloss=0.4)
    leaves(p, (184, r[1] - 28, 10, 4), 2, "#3f8f2e", 8)
    p.part("gravy")
    drizzle(p, (120, r[1] - 20, 40, 6), "#3a1a0c", 5, 1)


@recipe("Sprites/Dishes/germany/stollen.webp", "a loaf of fruit bread dusted with icing sugar, a slice showing raisins and peel")
def stollen(p):
    r = board(p, "#a86e3e")
    p.part("icing_sugar")
    p.solid(shape("dome", 96, 130, 150, 72), "#f8f4ee", light=0.4, dark=0.3, gloss=0.3)
    dots(p, (96, 118, 64, 18), "#ffffff", 30, 2.2)
    # the cut end of the loaf, facing the player: a pale crumb strewn with raisins and peel round a
    # marzipan core, the sugar crust round its edge
    p.solid(ellipse(176, 142, 58, 40), "#f8f4ee", light=0.3, gloss=0.2)
    p.part("wheat")
    p.solid(ellipse(178, 144, 50, 33), "#ecc98a", light=0.2, dark=0.15, gloss=0.1)
    p.part("marzipan")
    p.solid(ellipse(170, 150, 15, 10), "#f6e6a0", gloss=0.2)
    spots = [(x, y) for x, y in p.places((178, 144, 48, 30), 60, 0.9) if (x - 170) ** 2 / 225 + (y - 150) ** 2 / 100 > 1.3]
    for k, (x, y) in enumerate(spots[:30]):
        if k % 3 == 2:
            p.part("orange")
            p.solid(rrect(x, y, 6, 5, 1.5, p.rng.uniform(0, 90)), p.rng.choice(["#e8781e", "#f0a030"]), gloss=0.3)
        else:
            p.part("raisins")
            p.solid(ellipse(x, y, 3.6, 2.8, p.rng.uniform(0, 180), n=12), "#4a2030", light=0.3, gloss=0.3)


# ================================ India ==============================================================

def karahi(p, color="#b9b4ac"):
    p.part("vessel")
    for x in (24, 232):
        p.solid(ellipse(x, 128, 14, 10), mix(color, "#000000", 0.2), gloss=0.3)
    return bowl(p, color, rim=mix(color, "#ffffff", 0.35), rx=100, depth=70)


@recipe("Sprites/Dishes/india/butter_chicken.webp", "chicken in a creamy orange tomato and butter sauce with a swirl of cream and coriander")
def butter_chicken(p):
    r = karahi(p, "#c0c3c8")
    p.part("tomato")
    surface(p, r, "#ea7a2c", gloss=0.5)
    p.clip(ellipse(*r))
    p.part("chicken")
    pieces(p, r, "rect", "#f0a050", 8, 26, 20, light=0.5)
    p.clip(None)
    p.part("milk")
    swirl(p, (r[0], r[1], r[2] * 0.8, r[3] * 0.8), "#fbecd8", 2)
    leaves(p, r, 5, "#3f8f2e", 8)


@recipe("Sprites/Dishes/india/chana_masala.webp", "chickpeas in a brown-orange spiced onion and tomato gravy")
def chana_masala(p):
    r = bowl(p, "#c9a24a", rim="#e3c170")
    p.part("tomato")
    surface(p, r, "#b4541c", gloss=0.4)
    p.clip(ellipse(*r))
    p.part("chickpeas")
    for x, y in p.places(r, 34, 0.85):
        p.solid(ellipse(x, y, 8, 7), "#e8c07a", light=0.5, dark=0.35, gloss=0.4)
    p.clip(None)
    rings(p, 150, r[1] - 6, 12, "#d0709a", 3)
    leaves(p, r, 4, "#3f8f2e", 8)


@recipe("Sprites/Dishes/india/chicken_biryani.webp", "a pot of long-grain rice in white and saffron yellow with chicken, fried onions and mint")
def biryani(p):
    r = pot(p, "#b8893a", lid_rim="#dcb25a", rx=98, depth=84)
    p.part("rice")
    pts = heap(p, r, "#fbf4e2", 22)
    p.clip(pts)
    region = (r[0], r[1] - 8, r[2], r[3] + 12)
    grains(p, region, "#fdf8ec", 150, 8)
    grains(p, region, "#f5b52a", 70, 8)
    grains(p, region, "#e8702a", 20, 8)
    p.clip(None)
    p.part("chicken")
    p.emoji(E["leg"], 120, r[1] - 22, 62, 30, tint="#c0602a")
    for x, y in p.places((r[0], r[1] - 10, 70, 12), 8):
        rings(p, x, y, 6, "#8a4a1a", 3)
    leaves(p, (r[0] + 30, r[1] - 12, 30, 8), 3, "#2f8a3a", 8)


@recipe("Sprites/Dishes/india/dal_tadka.webp", "yellow lentils under a tempering of ghee, cumin, garlic and red chilli")
def dal_tadka(p):
    r = bowl(p, "#8a5a3a", rim="#a87452")
    p.part("lentils")
    surface(p, r, "#f0b72a", gloss=0.35)
    p.clip(ellipse(*r))
    dots(p, r, "#d8901e", 40, 2.4)
    p.part("butter")
    p.flat(ellipse(r[0] - 10, r[1] - 2, 40, 12), "#d4581a", 0.6, blur=3)
    dots(p, (r[0] - 10, r[1] - 2, 36, 10), "#4a2a10", 20, 1.6)
    p.clip(None)
    p.part("chili")
    pieces(p, (r[0] - 10, r[1] - 6, 30, 8), "ellipse", "#a81a12", 3, 22, 7)
    leaves(p, (r[0] + 30, r[1], 20, 8), 3, "#3f8f2e", 8)


@recipe("Sprites/Dishes/india/masala_dosa.webp", "a long, thin golden rice crêpe rolled round spiced potato, with chutneys")
def masala_dosa(p):
    r = plate(p, "#6f9e4a", well=False)
    p.part("rice")
    p.solid(rrect(128, r[1] - 6, 226, 40, 20, -4), "#d98a2a", light=0.45, dark=0.4, gloss=0.4)
    p.solid(ellipse(18, r[1] + 2, 8, 20, -4), "#f0c06a", gloss=0.2)
    p.part("potato")
    p.solid(ellipse(18, r[1] + 2, 4, 12, -4), "#f4c83a", gloss=0)
    for k in range(8):
        x = 36 + k * 26
        p.line([(x, r[1] - 20), (x + 10, r[1] + 10)], "#b86a1a", 2, False)
    p.part("chutney")
    for x, c in ((90, "#f3f0e2"), (150, "#d8402a"), (204, "#5aa040")):
        p.solid(ellipse(x, r[1] + 34, 22, 12), "#d8d8d8", gloss=0)
        p.solid(ellipse(x, r[1] + 32, 18, 9), c, gloss=0.4)


@recipe("Sprites/Dishes/india/palak_paneer.webp", "a bowl of smooth green spinach with white paneer cubes and a swirl of cream")
def palak_paneer(p):
    r = bowl(p, "#e9e2d2", rim="#f4efe4")
    p.part("leafy_greens")
    surface(p, r, "#3f7d2a", gloss=0.45)
    p.clip(ellipse(*r))
    p.part("cheese")
    cubes(p, r, "#fbf4dc", 9, 20)
    p.clip(None)
    p.part("milk")
    swirl(p, (r[0] + 10, r[1] - 2, r[2] * 0.4, r[3] * 0.4), "#f8f0e0", 1)


@recipe("Sprites/Dishes/india/pav_bhaji.webp", "a spiced red vegetable mash with butter, onion and lemon, beside buttered buns")
def pav_bhaji(p):
    r = plate(p, "#c8cdd2")
    p.part("potato")
    p.solid(heap(p, (96, r[1] + 4, 64, 30), "#d8462a", 18), "#d8462a", gloss=0.45)
    p.part("butter")
    p.solid(rrect(100, r[1] - 14, 24, 16, 4), "#fbe39a", gloss=0.5)
    p.part("onion")
    dots(p, (96, r[1], 50, 20), "#f2e6f0", 14, 2.6)
    leaves(p, (96, r[1] - 6, 40, 14), 4, "#3f8f2e", 7)
    p.part("bread")
    for dx in (0, 34):
        p.solid(shape("dome", 176 + dx * 0.6, r[1] - 16 + dx * 0.6, 56, 40), "#e0a04a", gloss=0.4)
    lemon_slice(p, 176, r[1] + 32, 14)


@recipe("Sprites/Dishes/india/rogan_josh.webp", "lamb pieces in a deep red Kashmiri chilli gravy with a drizzle of oil")
def rogan_josh(p):
    r = bowl(p, "#2b3a5a", rim="#4a5c82")
    p.part("chili")
    surface(p, r, "#9a1a14", gloss=0.5)
    p.clip(ellipse(*r))
    p.part("lamb")
    pieces(p, r, "rect", "#6a2a1a", 9, 28, 22, light=0.4)
    p.part("chili")
    p.flat(ellipse(r[0] + 30, r[1] + 4, 30, 8), "#d8401e", 0.6, blur=2)
    p.clip(None)
    leaves(p, r, 4, "#3f8f2e", 8)


@recipe("Sprites/Dishes/india/samosa.webp", "three crisp golden pastry triangles with green mint chutney")
def samosa(p):
    r = plate(p, "#7a2a3a")
    p.part("wheat")
    for x, y, rot in ((92, r[1] - 10, -8), (154, r[1] - 14, 10), (122, r[1] + 16, 0)):
        p.solid(shape("triangle", x, y - 14, 74, 64, rot), "#d8962e", light=0.45, dark=0.4, gloss=0.35)
        dots(p, (x, y - 8, 16, 12), "#b8741e", 8, 1.8)
    p.part("vessel")
    p.solid(ellipse(200, r[1] + 18, 22, 12), "#d8d8d0", gloss=0)
    p.part("chutney")
    p.solid(ellipse(200, r[1] + 16, 18, 9), "#4f9a2a", gloss=0.4)


@recipe("Sprites/Dishes/india/tandoori_chicken.webp", "red-orange chicken from the clay oven with lemon and raw onion rings")
def tandoori(p):
    r = plate(p, "#2e2a28", well=False)
    p.part("chicken")
    p.emoji(E["leg"], 100, r[1] - 14, 90, 30, tint="#d2401c")
    p.emoji(E["leg"], 154, r[1] - 4, 84, -40, tint="#c23a1a")
    for x, y in ((196, r[1] + 20), (210, r[1] + 4)):
        rings(p, x, y, 14, "#f4e8f2", 4)
    lemon_slice(p, 62, r[1] + 24, 18)
    leaves(p, (128, r[1] + 30, 40, 6), 4, "#3f8f2e", 8)


# ================================ Italy ==============================================================

@recipe("Sprites/Dishes/italy/arancini.webp", "three golden fried rice balls, one broken open on melted cheese")
def arancini(p):
    r = plate(p, "#4a8ab0")
    p.part("bread")
    for x, y in ((88, r[1] - 12), (150, r[1] - 18)):
        p.solid(ellipse(x, y, 40, 36), "#d98a2a", light=0.4, dark=0.4, gloss=0.35)
        dots(p, (x, y, 28, 26), "#b86a1c", 30, 2)
        dots(p, (x, y, 28, 26), "#f0b256", 20, 1.8)
    x, y = 136, r[1] + 24
    p.solid(ellipse(x, y, 42, 22), "#d98a2a", light=0.4, dark=0.4, gloss=0.3)
    p.part("rice")
    p.solid(ellipse(x, y - 4, 32, 14), "#f6d87a", gloss=0.2)
    grains(p, (x, y - 4, 30, 12), "#fbeeb6", 30, 5)
    p.part("cheese")
    p.solid(ellipse(x, y - 4, 12, 6), "#fbf6e0", gloss=0.4)
    leaves(p, (200, r[1] + 14, 14, 6), 2, "#3f8f2e", 10)


@recipe("Sprites/Dishes/italy/bruschetta.webp", "toasted bread slices under chopped tomato, garlic, basil and olive oil")
def bruschetta(p):
    r = board(p, "#b88250")
    p.part("bread")
    for x, rot in ((72, -10), (128, 4), (186, 14)):
        p.solid(rrect(x, 138, 58, 78, 18, rot), "#c98a3a", light=0.3, dark=0.4, gloss=0.2)
        p.solid(rrect(x, 134, 50, 68, 16, rot), "#edc77a", light=0.3, dark=0.2, gloss=0.1)
        p.part("tomato")
        cubes(p, (x, 130, 18, 24), "#d8261c", 8, 11, margin=0.95)
        leaves(p, (x, 126, 10, 12), 2, "#2f8a2a", 9)


@recipe("Sprites/Dishes/italy/lasagne.webp", "a square of lasagne showing its layers of pasta, meat sauce and béchamel")
def lasagne(p):
    r = plate(p, "#3a5a8a")
    x, y = 120, 176
    layers = [("#f0d28a", 8), ("#b8341c", 12), ("#f6ecd4", 6), ("#f0d28a", 8), ("#b8341c", 12), ("#f6ecd4", 6),
              ("#f0d28a", 8), ("#c0401e", 10)]
    p.part("pasta")
    top = cake_slice(p, layers, "#e8a23a", x=x, y=y)
    p.part("cheese")
    dots(p, (top[0], top[1], 56, 8), "#b8561c", 30, 3)
    dots(p, (top[0], top[1], 56, 8), "#f6d070", 20, 2.4)
    leaves(p, (top[0], top[1] - 4, 20, 4), 2, "#2f8a2a", 10)


@recipe("Sprites/Dishes/italy/minestrone.webp", "a bowl of tomato vegetable soup with beans, carrot, celery and small pasta")
def minestrone(p):
    r = bowl(p, "#3a6ab0", rim="#6a94d0")
    p.part("tomato")
    surface(p, r, "#d2602a", gloss=0.4)
    p.clip(ellipse(*r))
    p.part("carrot")
    cubes(p, r, "#f08a24", 8, 12)
    p.part("beans")
    pieces(p, r, "ellipse", "#f3e6d0", 8, 14, 9)
    p.part("beans")
    pieces(p, r, "ellipse", "#8a2a20", 6, 13, 8)
    p.part("celery")
    pieces(p, r, "rect", "#7ab84a", 7, 12, 8)
    p.part("pasta")
    for x, y in p.places(r, 8, 0.8):
        p.line([(x - 5, y), (x + 5, y + 2)], "#f3d490", 4)
    p.clip(None)
    leaves(p, (r[0], r[1], 20, 6), 2, "#3f8f2e", 9)


@recipe("Sprites/Dishes/italy/osso_buco.webp", "a round cut of veal shank with its marrow bone, in sauce with gremolata")
def osso_buco(p):
    r = plate(p, "#3a4a5a")
    p.part("sauce")
    surface(p, (r[0], r[1] + 6, r[2] * 0.85, r[3] * 0.8), "#c8642a", gloss=0.4)
    p.part("beef")
    p.solid(ellipse(124, r[1] - 6, 62, 38), "#8a4420", light=0.35, dark=0.4, gloss=0.35)
    p.solid(ellipse(124, r[1] - 10, 52, 30), "#a85a34", gloss=0.2)
    p.part("bone")
    p.solid(ellipse(124, r[1] - 12, 20, 13), "#f4ecd8", light=0.3, gloss=0.4)
    p.solid(ellipse(124, r[1] - 12, 11, 7), "#d8a070", gloss=0.3)
    p.part("herbs")
    dots(p, (124, r[1] - 20, 40, 14), "#3f8f2e", 24, 2)
    p.part("lemon")
    dots(p, (124, r[1] - 20, 40, 14), "#f2d23a", 12, 1.8)
    p.part("carrot")
    pieces(p, (r[0], r[1] + 20, r[2] * 0.7, 10), "rect", "#f08a24", 5, 10, 8)


@recipe("Sprites/Dishes/italy/pesto_genovese.webp", "pasta twists coated in bright green basil pesto with pine nuts and basil leaves")
def pesto(p):
    r = plate(p, "#e8b840")
    # a nest of linguine, its yellow showing through the green sauce
    p.part("pasta")
    pts = heap(p, r, "#7ab040", 20)
    p.clip(pts)
    for i in range(22):
        cx, cy = r[0] + p.rng.uniform(-40, 40), r[1] - 6 + p.rng.uniform(-14, 14)
        rx, ry = p.rng.uniform(30, 70), p.rng.uniform(10, 24)
        a0 = p.rng.uniform(0, 6.28)
        strand = [(cx + rx * math.cos(a0 + t / 12), cy + ry * math.sin(a0 + t / 12)) for t in range(0, 40)]
        p.line(strand, p.rng.choice(["#e6d070", "#a8c850", "#8cbc44"]), 4.4)
    p.clip(None)
    p.part("herbs")
    for x, y in p.places((r[0], r[1] - 10, r[2] * 0.6, r[3] * 0.5), 9, 0.9):
        p.flat(ellipse(x, y, 9, 5, p.rng.uniform(0, 180)), "#4f9a2a", 0.9)
    p.part("pine_nuts")
    pieces(p, (r[0], r[1] - 10, r[2] * 0.6, r[3] * 0.5), "ellipse", "#f4e2b0", 8, 8, 5)
    p.part("cheese")
    dots(p, (r[0], r[1] - 14, r[2] * 0.5, r[3] * 0.4), "#fbf6e0", 18, 2)
    p.emoji(E["herb"], 156, r[1] - 34, 48, 20)


@recipe("Sprites/Dishes/italy/risotto_milanese.webp", "creamy saffron-yellow risotto with grated parmesan")
def risotto(p):
    r = plate(p, "#2f4f6f", well=False)
    p.part("rice")
    p.solid(ellipse(128, r[1], 90, 46), "#e8a418", light=0.35, dark=0.3, gloss=0.4)
    grains(p, (128, r[1], 84, 40), "#f8d050", 150, 7)
    p.part("cheese")
    dots(p, (128, r[1] - 4, 40, 16), "#fdf8e8", 30, 2.4)
    p.part("cheese")
    p.solid(rrect(168, r[1] - 20, 26, 14, 4, 20), "#f6e8b8", gloss=0.4)
    p.part("saffron")
    dots(p, (128, r[1], 70, 30), "#c0661a", 16, 1.4)


@recipe("Sprites/Dishes/italy/spaghetti_carbonara.webp", "spaghetti in creamy egg and pecorino with crisp guanciale and black pepper")
def carbonara(p):
    r = plate(p, "#2a2a30")
    p.part("pasta")
    p.solid(heap(p, r, "#f1d98a", 18), "#f1d98a", gloss=0.3)
    p.clip(heap(p, r, "#f1d98a", 18))
    for i in range(16):
        cx, cy = r[0] + p.rng.uniform(-40, 40), r[1] - 6 + p.rng.uniform(-14, 14)
        rx, ry = p.rng.uniform(30, 70), p.rng.uniform(10, 24)
        a0 = p.rng.uniform(0, 6.28)
        pts = [(cx + rx * math.cos(a0 + t / 12), cy + ry * math.sin(a0 + t / 12)) for t in range(0, 40)]
        p.line(pts, "#f6e4a2", 4)
    p.clip(None)
    p.part("bacon")
    pieces(p, (r[0], r[1] - 12, r[2] * 0.7, r[3] * 0.6), "rect", "#c8502e", 10, 14, 10)
    p.part("pepper")
    dots(p, (r[0], r[1] - 12, r[2] * 0.8, r[3] * 0.7), "#2a2220", 30, 1.4)
    p.part("egg")
    p.solid(ellipse(r[0] + 6, r[1] - 28, 14, 10), "#f6a21a", gloss=0.6)


@recipe("Sprites/Dishes/italy/tiramisu.webp", "a square of tiramisù: coffee-soaked sponge, mascarpone cream and cocoa on top")
def tiramisu(p):
    plate(p, "#f5f2ee", well=False)
    p.part("cheese")
    top = cake_slice(p, [("#8a5a34", 18), ("#f8efdc", 18), ("#8a5a34", 18), ("#f8efdc", 18)], "#6a3e20",
                     x=122, y=170)
    p.part("chocolate")
    dots(p, (top[0], top[1], 60, 9), "#4a2814", 40, 2)


# ================================ Japan ==============================================================

@recipe("Sprites/Dishes/japan/gyoza.webp", "a row of pan-fried dumplings with crisp brown bottoms and a dipping sauce")
def gyoza(p):
    r = plate(p, "#1f2430", well=False)
    p.part("dumpling")
    for k in range(5):
        x = 52 + k * 34
        # the crisp bottom peeks out under each dumpling
        p.solid(shape("ellipse", x + 2, r[1] + 14, 60, 14, 8), "#b8661e", light=0.3, gloss=0.3)
        p.solid(shape("crescent", x, r[1] - 2, 60, 36, 8), "#f6ead0", light=0.45, dark=0.3, gloss=0.35)
        for j in range(4):
            p.line([(x - 12 + j * 8, r[1] - 16), (x - 10 + j * 8, r[1] - 9)], "#d8c498", 2, False)
    p.part("pork")  # the last one bitten open: pork and cabbage inside
    p.solid(ellipse(188, r[1] - 6, 15, 8), "#c88a78", gloss=0.2)
    p.part("leafy_greens")
    dots(p, (188, r[1] - 6, 11, 5), "#5aa03a", 8, 1.8)
    p.part("vessel")
    p.solid(ellipse(200, r[1] + 34, 22, 11), "#f4f4f4", gloss=0)
    p.part("sauce")
    p.solid(ellipse(200, r[1] + 32, 17, 8), "#3a1a0c", gloss=0.4)
    p.emoji(E["chopsticks"], 86, r[1] + 36, 60, 60)


@recipe("Sprites/Dishes/japan/okonomiyaki.webp", "a thick savoury cabbage pancake under brown sauce, mayonnaise stripes, bonito flakes and nori")
def okonomiyaki(p):
    r = plate(p, "#f2efe8")
    p.part("wheat")
    p.solid(ellipse(128, r[1] + 4, 94, 44), "#c9843a", gloss=0)
    p.part("leafy_greens")  # shreds of cabbage at the pancake's edge
    for k in range(18):
        a = math.radians(k * 20)
        x, y = 128 + 94 * math.cos(a), r[1] + 2 + 44 * math.sin(a)
        p.line([(x, y), (x + 8 * math.cos(a), y + 5 * math.sin(a))], "#b8d880", 3, False)
    p.part("sauce")
    p.solid(ellipse(128, r[1] - 4, 94, 44), "#6a2a14", light=0.3, gloss=0.5)
    p.part("mayonnaise")
    for k in range(6):
        y = r[1] - 34 + k * 12
        pts = [(60 + t * 6, y + 5 * math.sin(t * 0.9)) for t in range(24)]
        p.clip(ellipse(128, r[1] - 4, 88, 40))
        p.line(pts, "#fbf4dc", 3)
    p.clip(None)
    p.part("bonito")
    for x, y in p.places((128, r[1] - 6, 50, 20), 14):
        p.solid(shape("ellipse", x, y, 14, 8, p.rng.uniform(0, 180)), "#e8a882", gloss=0.2)
    p.part("nori")
    dots(p, (128, r[1] - 6, 70, 30), "#2f6a2a", 20, 2)


@recipe("Sprites/Dishes/japan/oyakodon.webp", "a rice bowl topped with chicken and softly set egg, with a sprig of mitsuba")
def oyakodon(p):
    r = bowl(p, "#e8eef4", rim="#3a6ab0")
    p.part("egg")
    surface(p, r, "#f6d36a", gloss=0.3)
    p.clip(ellipse(*r))
    pieces(p, r, "ellipse", "#fbf1c8", 10, 30, 16, light=0.4)
    p.part("chicken")
    pieces(p, r, "rect", "#d8a060", 9, 20, 14)
    p.part("egg")
    pieces(p, r, "ellipse", "#f5a81e", 5, 16, 10)
    for x, y in p.places(r, 7, 0.8):
        rings(p, x, y, 7, "#f2e8d0", 2.5)
    p.clip(None)
    p.emoji(E["leaf"], r[0] + 6, r[1] - 12, 34, 0)


@recipe("Sprites/Dishes/japan/ramen.webp", "a bowl of pork broth with noodles, chāshū, a soft-boiled egg, nori and a fish-cake swirl")
def ramen(p):
    r = bowl(p, "#1e1e24", rim="#c42a22")
    p.part("broth")
    surface(p, r, "#d8a45a", gloss=0.4)
    p.clip(ellipse(*r))
    p.part("wheat")
    noodles(p, (r[0], r[1] + 6, r[2], r[3] * 0.6), "#f4dc8a", 8, 5, 4, 3)
    p.clip(None)
    p.part("nori")
    p.solid(rrect(70, r[1] - 24, 34, 44, 4, -10), "#1f3a24", light=0.1, gloss=0.1)
    p.part("pork")
    p.solid(ellipse(124, r[1] - 2, 28, 14), "#e2b48a", light=0.3, gloss=0.3)
    p.solid(ellipse(124, r[1] - 4, 22, 10), "#c97a54", gloss=0.1)
    p.part("egg")
    for x in (168, 196):
        p.solid(ellipse(x, r[1] + 2, 14, 10), "#fbf8ee", light=0.3, gloss=0.4)
        p.solid(ellipse(x, r[1] + 2, 8, 6), "#f29a1e", gloss=0.5)
    p.emoji(E["fishcake"], 150, r[1] - 14, 30)
    p.part("onion")
    dots(p, (r[0], r[1] + 8, r[2] * 0.7, r[3] * 0.4), "#5fae3a", 16, 2.6)
    p.emoji(E["chopsticks"], 196, 64, 80, 0)


@recipe("Sprites/Dishes/japan/sukiyaki.webp", "an iron pan of thin beef slices simmered with tofu, mushrooms, leek and greens")
def sukiyaki(p):
    r = pan(p, "#26282d", handles="two")
    p.part("broth")
    surface(p, r, "#5a3010", gloss=0.4)
    cx, cy, rx, ry = r
    p.part("beef")
    for k in range(5):
        p.solid(shape("ellipse", cx - 40 + k * 12, cy - 10 + k * 2, 60, 26, -20 + k * 8), "#b86a5a", light=0.4,
                dark=0.3, gloss=0.3)
    p.part("tofu")  # grilled tofu, its brown marks telling it from cheese
    for x, y in ((cx + 36, cy - 14), (cx + 62, cy - 4)):
        p.solid(rrect(x, y + 4, 24, 18, 4), "#d8c8a8", gloss=0)
        p.solid(rrect(x, y, 24, 14, 4), "#f4ecd8", light=0.3, gloss=0.3)
        for dx in (-6, 2):
            p.line([(x + dx, y - 5), (x + dx + 4, y + 5)], "#8a5a2a", 2, False)
    p.part("onion")
    for x, y in ((cx - 56, cy + 14), (cx - 30, cy + 22)):
        p.solid(ellipse(x, y, 12, 9), "#f2f2e4", gloss=0.2)
        p.solid(ellipse(x, y, 6, 4), "#cde0a8", gloss=0)
    p.part("mushroom")
    for x, y in ((cx + 30, cy + 22), (cx + 60, cy + 14)):
        p.solid(shape("dome", x, y, 22, 16), "#8a5a3a", gloss=0.3)
        p.flat(ellipse(x, y - 4, 3, 3), "#f4ecd8", 0.9)
    p.emoji(E["greens"], cx + 4, cy + 24, 34, 20)
    p.part("vessel")  # the small bowl of raw egg each bite is dipped in
    p.solid(ellipse(214, cy - 52, 30, 14), "#e8e4dc", gloss=0.2)
    p.part("egg")
    p.solid(ellipse(214, cy - 53, 24, 10), "#fbf6e0", gloss=0.3)
    p.solid(ellipse(216, cy - 54, 10, 6), "#f6a21a", gloss=0.6)


@recipe("Sprites/Dishes/japan/takoyaki.webp", "six fried octopus balls in a paper boat under sauce, mayonnaise, bonito and nori")
def takoyaki(p):
    p.shadow(128, 190, 112, 16)
    p.part("vessel")
    p.solid([(20, 140), (236, 140), (214, 196), (42, 196)], "#c4d8e0", light=0.2, gloss=0.1)
    p.solid([(20, 140), (236, 140), (224, 150), (32, 150)], "#e8f0f4", gloss=0)
    p.part("octopus")
    for k in range(6):
        x, y = 60 + (k % 3) * 68, 128 + (k // 3) * 30
        p.solid(ellipse(x, y, 32, 28), "#c88a3a", light=0.35, dark=0.4, gloss=0.3)
        p.solid(ellipse(x, y - 8, 24, 14), "#5a240e", light=0.3, gloss=0.6)
        p.line([(x - 18, y - 10), (x - 6, y - 16), (x + 6, y - 6), (x + 18, y - 12)], "#fbf4dc", 2.6)
        for j in range(3):
            p.solid(shape("ellipse", x + p.rng.uniform(-14, 14), y - 14 + p.rng.uniform(-4, 4), 10, 6,
                          p.rng.uniform(0, 180)), "#eab08a", gloss=0.1)
        dots(p, (x, y - 10, 14, 6), "#2f6a2a", 4, 1.6)


@recipe("Sprites/Dishes/japan/tonkatsu.webp", "a sliced golden breaded pork cutlet with shredded cabbage, lemon and sauce")
def tonkatsu(p):
    r = plate(p, "#2a2420")
    p.part("leafy_greens")
    for x, y in p.places((186, r[1] - 8, 28, 16), 40):
        p.line([(x - 8, y), (x + 8, y + p.rng.uniform(-3, 3))], p.rng.choice(["#d8ecb0", "#b8d890", "#f2f8e0"]),
               2.4, False)
    p.part("pork")
    for k in range(5):
        x = 64 + k * 24
        p.solid(rrect(x, r[1] + k * 2, 24, 74, 6, 16), "#d8902a", light=0.35, dark=0.35, gloss=0.3)
        p.solid(rrect(x + 8, r[1] + k * 2 + 2, 8, 62, 3, 16), "#f8efe0", gloss=0.1)
        dots(p, (x - 2, r[1] + k * 2, 6, 26), "#b8701c", 6, 1.8)
    p.part("sauce")
    drizzle(p, (100, r[1] - 14, 40, 6), "#4a2010", 5, 1.5)
    lemon_slice(p, 200, r[1] + 28, 14, 0)


# ================================ Lebanon ==============================================================

def mezze_plate(p, color="#e9e4da"):
    return plate(p, color, ry=60)


@recipe("Sprites/Dishes/lebanon/baba_ghanoush.webp", "a dark, smoky aubergine dip in an olive-green bowl with olive oil, pomegranate seeds and parsley, an aubergine beside it")
def baba_ghanoush(p):
    # a dark, smoky dip in an olive-green bowl, a charred aubergine half beside it
    r = bowl(p, "#4a6a3a", rim="#6a8a52", cy=128, rx=92, depth=70)
    p.part("aubergine")
    surface(p, r, "#8a7458", gloss=0.3)
    swirl(p, r, "#6a5440", 2)
    dots(p, r, "#3a2a1a", 30, 1.6)
    p.part("olive")
    p.flat(ellipse(r[0] + 6, r[1], 26, 8), "#c8b23a", 0.7)
    p.part("pomegranate")
    pieces(p, r, "ellipse", "#c21a3a", 12, 7, 7, margin=0.7)
    leaves(p, r, 4, "#3f8f2e", 8)
    p.emoji("1f346", 212, 184, 64, 60, part="aubergine")


@recipe("Sprites/Dishes/lebanon/fattoush.webp", "a salad of lettuce, tomato, cucumber and radish with toasted pita pieces and sumac")
def fattoush(p):
    r = bowl(p, "#c9692e", rim="#e08a4e")
    p.part("leafy_greens")
    heap(p, r, "#6faa3a", 18)
    top = (r[0], r[1] - 10, r[2] * 0.85, r[3] * 0.9)
    p.part("flatbread")
    pieces(p, top, "triangle", "#e1b25e", 8, 30, 26)
    p.part("tomato")
    pieces(p, top, "triangle", "#d8301e", 5, 20, 16)
    p.part("cucumber")
    for x, y in p.places(top, 5, 0.8):
        p.solid(ellipse(x, y, 10, 7), "#7bb350", gloss=0.2)
        p.solid(ellipse(x, y, 6, 4), "#e6f2c4", gloss=0.1)
    p.part("radish")
    for x, y in p.places(top, 3, 0.8):
        p.solid(ellipse(x, y, 9, 6), "#d83a6a", gloss=0.3)
        p.solid(ellipse(x, y, 5, 3), "#fbeef2", gloss=0)
    p.part("sumac")
    dots(p, top, "#8a1a2a", 20, 1.6)


@recipe("Sprites/Dishes/lebanon/hummus.webp", "creamy chickpea purée in a swirl with olive oil, paprika and whole chickpeas")
def hummus(p):
    r = mezze_plate(p, "#2f7aa6")
    p.part("chickpeas")
    surface(p, r, "#f0dcae", gloss=0.3)
    swirl(p, r, "#d8bc86", 3)
    p.part("olive")
    p.flat(ellipse(r[0], r[1], 34, 12), "#b8a02a", 0.7)
    p.part("chickpeas")
    for x, y in p.places((r[0], r[1], 30, 10), 10):
        p.solid(ellipse(x, y, 7, 6), "#e8c07a", light=0.5, gloss=0.5)
    p.part("paprika")
    dots(p, (r[0], r[1] - 2, r[2] * 0.6, r[3] * 0.5), "#c8401e", 22, 1.8)
    leaves(p, (r[0] + 40, r[1] + 10, 14, 6), 2, "#3f8f2e", 8)


@recipe("Sprites/Dishes/lebanon/kibbeh.webp", "torpedo-shaped fried shells of bulgur and minced meat, one cut open, with mint")
def kibbeh(p):
    r = plate(p, "#3aa0a0")
    p.part("wheat")
    for x, y, rot in ((82, r[1] - 10, -24), (138, r[1] - 18, -10), (112, r[1] + 18, 6)):
        p.solid(shape("ellipse", x, y, 84, 38, rot), "#8a4418", light=0.4, dark=0.4, gloss=0.4)
        dots(p, (x, y, 26, 10), "#a8602a", 14, 1.8)
    p.solid(shape("ellipse", 190, r[1] + 6, 48, 36), "#8a4418", light=0.3, gloss=0.2)
    p.part("meat")
    p.solid(shape("ellipse", 190, r[1] + 4, 34, 24), "#6a3a26", gloss=0.1)
    dots(p, (190, r[1] + 4, 14, 9), "#f2e0c0", 6, 2)
    leaves(p, (190, r[1] - 24, 14, 6), 3, "#3f8f2e", 9)


@recipe("Sprites/Dishes/lebanon/manakish.webp", "a round flatbread spread with green za'atar and olive oil")
def manakish(p):
    r = board(p, "#a87448")
    p.part("flatbread")
    p.solid(ellipse(128, 140, 110, 58), "#e2a858", light=0.35, dark=0.35, gloss=0.2)
    p.part("herbs")
    p.solid(ellipse(128, 138, 96, 48), "#6a7a2a", light=0.25, dark=0.2, gloss=0.3)
    dots(p, (128, 138, 92, 44), "#4a5a1a", 80, 2, margin=0.95)
    dots(p, (128, 138, 92, 44), "#b0a050", 30, 1.6, margin=0.95)
    p.part("olive")
    p.flat(ellipse(116, 130, 40, 14), "#d8c84a", 0.35)
    p.part("flatbread")
    for x, y in ((48, 136), (208, 142), (128, 92)):
        p.solid(ellipse(x, y, 7, 5), "#f4c87a", gloss=0.3)


@recipe("Sprites/Dishes/lebanon/mujaddara.webp", "brown lentils and rice under a heap of deep-brown caramelised onions")
def mujaddara(p):
    r = plate(p, "#c86a3a")
    p.part("lentils")
    pts = heap(p, r, "#9a7a52", 24)
    p.clip(pts)
    p.part("rice")
    grains(p, (r[0], r[1] - 8, r[2], r[3] + 10), "#f6ecd4", 60, 7)
    p.part("lentils")
    for x, y in p.places((r[0], r[1] - 8, r[2], r[3] + 10), 70):
        p.solid(ellipse(x, y, 3.6, 2.6), "#6a4a2a", light=0.4, gloss=0)
    p.clip(None)
    p.part("onion")
    for x, y in p.places((r[0], r[1] - 24, 40, 10), 14):
        p.line([(x - 8, y), (x + 6, y - p.rng.uniform(-5, 5))], "#6a2e10", 4)
    leaves(p, (r[0] + 50, r[1] + 6, 14, 6), 2, "#3f8f2e", 9)


@recipe("Sprites/Dishes/lebanon/tabbouleh.webp", "finely chopped parsley salad with tomato, mint and bulgur, with lemon")
def tabbouleh(p):
    r = bowl(p, "#f2f0ea", rim="#ffffff")
    p.part("herbs")
    pts = heap(p, r, "#3f8a2a", 20)
    p.clip(pts)
    region = (r[0], r[1] - 8, r[2], r[3] + 12)
    for x, y in p.places(region, 260, 1):
        p.flat(ellipse(x, y, 2.4, 1.6, n=8), p.rng.choice(["#5aa83a", "#2f7a24", "#7ac050"]))
    p.part("tomato")
    cubes(p, region, "#d8281c", 10, 8, 0.9)
    p.part("wheat")  # bulgur: tiny tan specks, not white grains that would read as rice
    dots(p, region, "#c89a58", 40, 1.4, margin=0.95)
    p.clip(None)
    lemon_slice(p, 196, r[1] - 16, 20, 20)


@recipe("Sprites/Dishes/lebanon/warak_enab.webp", "vine leaves rolled round rice, in rows, with lemon slices")
def warak_enab(p):
    r = plate(p, "#e8eef2")
    p.part("vine_leaves")
    for row in range(3):
        for k in range(5):
            x = 66 + k * 28 + row * 6
            y = r[1] - 24 + row * 20
            p.solid(rrect(x, y, 24, 18, 8, 0), "#5a7a2a", light=0.4, dark=0.4, gloss=0.35)
            p.line([(x - 8, y - 4), (x + 8, y - 2)], "#3f5a1a", 1.4, False)
    lemon_slice(p, 204, r[1] + 20, 16)
    lemon_slice(p, 52, r[1] + 24, 14, 20)


# ================================ Mexico ==============================================================

@shows("corn")
def tortilla_chip(p, x, y, s, rot, color="#f0bf4a"):
    p.solid(shape("triangle", x, y, s, s * 0.9, rot), color, light=0.4, dark=0.3, gloss=0.2)


@recipe("Sprites/Dishes/mexico/chilaquiles.webp", "tortilla chips in red salsa with cream, crumbled cheese, onion and coriander")
def chilaquiles(p):
    r = plate(p, "#3f7fa8")
    p.part("sauce")
    p.solid(ellipse(r[0], r[1], r[2] * 0.92, r[3] * 0.88), "#c8321c", light=0.3, gloss=0.4)
    for x, y in p.places(r, 14, 0.7):
        tortilla_chip(p, x, y, 30, p.rng.uniform(0, 360), p.rng.choice(["#e8a23a", "#d8702a"]))
    p.part("milk")
    drizzle(p, (r[0], r[1], r[2] * 0.7, r[3] * 0.4), "#fbf6ea", 4, 2)
    p.part("cheese")
    pieces(p, r, "rect", "#fbfaf4", 10, 8, 7, margin=0.6)
    p.part("onion")
    dots(p, r, "#f2e6f4", 10, 2.6, margin=0.6)
    leaves(p, r, 6, "#3f8f2e", 7, margin=0.6)


@recipe("Sprites/Dishes/mexico/chiles_en_nogada.webp", "a stuffed green poblano under white walnut sauce, red pomegranate seeds and parsley")
def chiles_en_nogada(p):
    r = plate(p, "#2a5aa8")
    p.part("chili")
    p.solid(shape("ellipse", 128, r[1], 200, 70, -6), "#2f7a2a", light=0.3, dark=0.45, gloss=0.5)
    p.solid(shape("ellipse", 48, r[1] + 8, 24, 20), "#5a8a2a", gloss=0.3)
    p.part("walnut_sauce")
    p.solid(shape("ellipse", 134, r[1] - 6, 150, 48, -6), "#fbf7ee", light=0.4, dark=0.2, gloss=0.4)
    p.part("pomegranate")
    pieces(p, (134, r[1] - 8, 64, 18), "ellipse", "#d8142e", 26, 6, 6)
    leaves(p, (134, r[1] - 10, 56, 14), 6, "#2f8a2a", 8)


@recipe("Sprites/Dishes/mexico/cochinita_pibil.webp", "orange shredded achiote pork with pink pickled onions on a banana leaf")
def cochinita(p):
    r = plate(p, "#3f6a2a", well=False)
    p.part("banana_leaf")
    p.solid(shape("ellipse", 128, r[1], 200, 90), "#4f9a3a", light=0.3, gloss=0.3)
    p.line([(40, r[1]), (216, r[1])], "#3a7a2a", 2, False)
    p.part("pork")
    pts = heap(p, (128, r[1], 78, 34), "#d8641e", 24)
    p.clip(pts)
    for x, y in p.places((128, r[1] - 8, 78, 38), 50):
        p.line([(x - 9, y), (x + 9, y + p.rng.uniform(-4, 4))], p.rng.choice(["#b8461a", "#f08a3a", "#e0702a"]),
               3, False)
    p.clip(None)
    p.part("onion")
    for x, y in p.places((128, r[1] - 18, 40, 10), 10):
        p.line([(x - 8, y), (x + 8, y + p.rng.uniform(-5, 5))], "#e25a9a", 3.4)


@recipe("Sprites/Dishes/mexico/guacamole.webp", "chunky green avocado in a stone mortar with tomato, onion, coriander, lime and chips")
def guacamole(p):
    r = bowl(p, "#4a4a4e", rim="#6a6a70", depth=70)
    p.part("avocado")
    p.solid(heap(p, r, "#8cbf3a", 20), "#8cbf3a", gloss=0.3)
    for x, y in p.places((r[0], r[1] - 10, r[2] * 0.85, r[3] * 0.8), 18):
        p.solid(ellipse(x, y, 8, 6), "#b8d860", gloss=0.2)
    p.part("tomato")
    cubes(p, (r[0], r[1] - 10, r[2] * 0.8, r[3] * 0.7), "#d8281c", 6, 9)
    p.part("onion")
    dots(p, (r[0], r[1] - 10, r[2] * 0.8, r[3] * 0.7), "#f2eef4", 8, 2.4)
    leaves(p, (r[0], r[1] - 12, 40, 10), 3, "#2f7a24", 8)
    tortilla_chip(p, 60, r[1] - 20, 40, 20)
    tortilla_chip(p, 84, r[1] - 30, 34, -10)
    lemon_slice(p, 196, r[1] - 16, 18, 0, lime=True)


@recipe("Sprites/Dishes/mexico/huevos_rancheros.webp", "two fried eggs on a tortilla with red ranchera sauce and beans")
def huevos_rancheros(p):
    r = plate(p, "#e2a23a", well=False)
    p.part("corn")
    p.solid(ellipse(128, r[1], 96, 44), "#f2dca0", light=0.3, gloss=0.2)
    p.part("tomato")
    p.solid(ellipse(128, r[1] - 2, 84, 36), "#c8301c", light=0.3, gloss=0.4)
    fried_egg(p, 104, r[1] - 4, 26)
    fried_egg(p, 156, r[1] + 2, 24)
    p.part("black_beans")
    pieces(p, (74, r[1] + 20, 20, 6), "ellipse", "#4a2418", 7, 8, 6)
    leaves(p, (128, r[1] + 10, 50, 12), 4, "#3f8f2e", 7)


@recipe("Sprites/Dishes/mexico/mole_poblano.webp", "chicken under a dark brown-black chilli and chocolate sauce with sesame seeds")
def mole(p):
    r = plate(p, "#e8e0cf")
    p.part("chocolate")
    surface(p, r, "#3a1a12", gloss=0.5)
    p.part("chocolate")
    p.solid(shape("ellipse", 120, r[1] - 4, 110, 50, -10), "#4a2216", light=0.35, gloss=0.55)
    p.part("sesame")
    for x, y in p.places((120, r[1] - 6, 46, 18), 24):
        p.solid(ellipse(x, y, 2.6, 1.6, p.rng.uniform(0, 180), n=10), "#f4ead0", gloss=0)
    p.part("rice")
    heap(p, (196, r[1] + 14, 24, 10), "#f2e2b8", 12)
    grains(p, (196, r[1] + 10, 20, 10), "#fbf4e0", 14, 4)


@recipe("Sprites/Dishes/mexico/pozole.webp", "a bowl of red broth with white hominy corn and pork, radish, lettuce and lime")
def pozole(p):
    r = bowl(p, "#e2c690", rim="#f0dcac")
    p.part("chili")
    surface(p, r, "#b42a16", gloss=0.45)
    p.clip(ellipse(*r))
    p.part("corn")  # hominy: big puffed kernels burst open at the top, with the kernel's yellow tip
    for x, y in p.places(r, 20, 0.85):
        for dx in (-3.5, 3.5):
            p.solid(ellipse(x + dx, y, 5.5, 6.5), "#f8f2e0", light=0.4, gloss=0.4)
        p.flat(ellipse(x, y + 5, 3, 2), "#e8c860", 0.9)
    p.part("pork")
    pieces(p, r, "rect", "#e2a27a", 5, 18, 14)
    p.clip(None)
    p.part("radish")
    for x, y in ((150, r[1] - 8), (166, r[1] + 2)):
        p.solid(ellipse(x, y, 9, 6), "#e2365a", gloss=0.3)
        p.solid(ellipse(x, y, 5, 3), "#fbeef2", gloss=0)
    p.part("leafy_greens")
    for x, y in p.places((96, r[1] - 4, 22, 6), 10):
        p.line([(x - 6, y), (x + 6, y + p.rng.uniform(-2, 2))], "#a8d86a", 2.4, False)
    lemon_slice(p, 206, r[1] - 16, 16, 0, lime=True)


@recipe("Sprites/Dishes/mexico/sopa_de_tortilla.webp", "a tomato and chilli broth under crisp tortilla strips, avocado cubes and cream")
def sopa_tortilla(p):
    r = bowl(p, "#c8582e", rim="#e07a4e")
    p.part("tomato")
    surface(p, r, "#d8541e", gloss=0.4)
    p.part("corn")
    for x, y in p.places(r, 14, 0.7):
        a = p.rng.uniform(-30, 30)
        p.solid(rrect(x, y, 26, 7, 3, a), "#f0b240", light=0.4, gloss=0.2)
    p.part("avocado")
    cubes(p, (r[0] + 20, r[1], r[2] * 0.5, r[3] * 0.5), "#a8cf5a", 4, 11)
    p.part("milk")
    p.solid(ellipse(r[0] - 30, r[1] - 4, 14, 6), "#fbf6ea", gloss=0.4)
    p.part("chili")
    pieces(p, (r[0] - 40, r[1] + 4, 20, 6), "ellipse", "#8a1a10", 3, 16, 6)


@recipe("Sprites/Dishes/mexico/tacos_de_pescado.webp", "two soft tacos of battered fish with shredded cabbage, cream and lime")
def tacos_pescado(p):
    r = plate(p, "#e2683a", well=False)
    p.part("corn")
    for x in (92, 164):
        p.solid(shape("crescent", x, r[1] + 16, 92, 44), "#f2dca0", light=0.35, dark=0.35, gloss=0.2)
        p.part("leafy_greens")
        for k in range(12):
            xx = x + p.rng.uniform(-30, 30)
            p.line([(xx - 6, r[1] - 18 + p.rng.uniform(-4, 4)), (xx + 6, r[1] - 20 + p.rng.uniform(-4, 4))],
                   p.rng.choice(["#c8e89a", "#a0d070", "#b070b0"]), 3, False)
        p.part("fish")
        p.solid(shape("ellipse", x, r[1] - 6, 64, 18, -6), "#e8a848", light=0.4, gloss=0.3)
        p.part("milk")
        drizzle(p, (x, r[1] - 14, 26, 4), "#fbf6ea", 3, 1.5)
        p.part("corn")
        p.solid(shape("crescent", x, r[1] + 18, 92, 30), "#f6e4b0", light=0.3, gloss=0.2)
    lemon_slice(p, 200, r[1] + 36, 14, 0, lime=True)


# ================================ Thailand ==============================================================

@recipe("Sprites/Dishes/thailand/green_curry.webp", "green coconut curry with chicken, pea aubergines, red chilli and Thai basil")
def green_curry(p):
    r = bowl(p, "#f4f1ea", rim="#ffffff")
    p.part("coconut")
    surface(p, r, "#8cb84a", gloss=0.45)
    p.clip(ellipse(*r))
    p.part("chicken")
    pieces(p, r, "rect", "#f4e4c4", 8, 22, 16)
    p.part("aubergine")
    for x, y in p.places(r, 10, 0.8):
        p.solid(ellipse(x, y, 6, 6), "#3f7a2a", gloss=0.5)
    p.part("chili")
    pieces(p, r, "ellipse", "#d8201c", 4, 18, 5)
    p.part("coconut")
    p.flat(ellipse(r[0] + 20, r[1] + 2, 40, 8), "#f2f4d8", 0.4, blur=2)
    p.clip(None)
    leaves(p, r, 5, "#2f7a24", 10)


@recipe("Sprites/Dishes/thailand/larb.webp", "minced meat salad with lime, chilli, mint and shallot in lettuce leaves")
def larb(p):
    r = plate(p, "#d8d0b8")
    p.part("leafy_greens")
    for x, rot in ((76, -20), (180, 20)):
        p.solid(shape("ellipse", x, r[1], 100, 56, rot), "#8cc850", light=0.4, dark=0.3, gloss=0.3)
    p.part("meat")
    pts = heap(p, (128, r[1], 66, 28), "#b88058", 22)
    p.clip(pts)
    for x, y in p.places((128, r[1] - 8, 66, 34), 60):
        p.flat(ellipse(x, y, 3.2, 2.4, n=10), p.rng.choice(["#8a5434", "#c89070", "#6a3a20"]))
    p.clip(None)
    leaves(p, (128, r[1] - 14, 46, 14), 8, "#2f8a2a", 9)
    p.part("chili")
    pieces(p, (128, r[1] - 10, 40, 12), "ellipse", "#d81c1c", 5, 5, 5)
    lemon_slice(p, 200, r[1] + 26, 16, 0, lime=True)


def mango_cheek(p, x, y, w, h):
    """A mango cheek scored and turned out: a dome of deep orange cubes on its ripe red skin."""
    p.solid(shape("dome", x, y, w, h), "#d8402a", gloss=0.3)
    s = w / 120
    for row in range(4):
        for k in range(5 - (row % 2)):
            cx = x - 44 * s + k * 22 * s + (row % 2) * 11 * s
            cy = y - 10 * s - row * 16 * s + abs(cx - x) * 0.18
            p.solid(rrect(cx, cy, 20 * s, 15 * s, 4 * s), "#f99a1c", light=0.45, dark=0.35, gloss=0.4)


@recipe("Sprites/Dishes/thailand/mango_sticky_rice.webp", "a mango cheek cut into cubes beside white sticky rice under coconut cream")
def mango_sticky_rice(p):
    r = plate(p, "#2a4a6a", well=False)
    p.part("rice")
    pts = heap(p, (92, r[1] + 4, 56, 26), "#fbf8ee", 30)
    p.clip(pts)
    grains(p, (92, r[1] - 6, 56, 40), "#ffffff", 60, 6)
    p.clip(None)
    p.part("coconut")
    p.flat(ellipse(92, r[1] - 20, 30, 8), "#f6f0d8", 0.8)
    p.part("sesame")
    dots(p, (92, r[1] - 20, 20, 6), "#2a2a2a", 6, 1.2)
    p.part("mango")
    mango_cheek(p, 176, r[1] + 10, 100, 70)


@recipe("Sprites/Dishes/thailand/massaman_curry.webp", "a mild brown-orange coconut curry with potatoes, peanuts and meat")
def massaman(p):
    r = bowl(p, "#6a3a20", rim="#8a5434")
    p.part("coconut")
    surface(p, r, "#c8702a", gloss=0.45)
    p.clip(ellipse(*r))
    p.part("potato")
    for x, y in p.places(r, 5, 0.7):
        p.solid(ellipse(x, y, 18, 14), "#f2cf6a", light=0.4, gloss=0.4)
    p.part("meat")
    pieces(p, r, "rect", "#7a3a1e", 5, 22, 16)
    p.clip(None)
    p.emoji(E["peanuts"], 160, r[1] - 10, 38, 20)
    p.emoji(E["peanuts"], 96, r[1] - 4, 30, -30)
    rings(p, 128, r[1] - 6, 10, "#f4e0ea", 3)


@recipe("Sprites/Dishes/thailand/moo_ping.webp", "three skewers of grilled marinated pork on a banana leaf")
def moo_ping(p):
    p.shadow(128, 180, 112, 20)
    p.part("banana_leaf")
    p.solid(shape("ellipse", 128, 156, 232, 96, -8), "#4f9a3a", light=0.3, gloss=0.3)
    p.line([(20, 160), (236, 150)], "#3a7a2a", 2, False)
    for k in range(3):
        y = 116 + k * 26
        skewer(p, 20, y + 16, 236, y - 6)
        p.part("pork")
        for j in range(4):
            x = 64 + j * 40
            yy = y + 12 - (x - 20) * 0.1
            p.solid(rrect(x, yy, 38, 24, 8, -6), "#a8461a", light=0.4, dark=0.45, gloss=0.45)
            p.line([(x - 10, yy - 8), (x - 4, yy + 8)], "#5a200c", 2.4, False)
            p.line([(x + 6, yy - 8), (x + 12, yy + 8)], "#5a200c", 2.4, False)


@recipe("Sprites/Dishes/thailand/pad_kra_pao.webp", "stir-fried minced pork with holy basil and chilli over rice, a crisp fried egg on top")
def pad_kra_pao(p):
    r = plate(p, "#f0ece4")
    p.part("rice")
    p.solid(heap(p, (96, r[1] + 6, 60, 26), "#fbf8f0", 26), "#fbf8f0", gloss=0.3)
    grains(p, (96, r[1] - 4, 52, 20), "#ffffff", 40, 6)
    p.part("pork")
    p.solid(heap(p, (164, r[1] + 8, 56, 24), "#7a4420", 14), "#7a4420", gloss=0.4)
    dots(p, (164, r[1] + 2, 48, 14), "#4a2410", 30, 2.4)
    leaves(p, (164, r[1], 40, 12), 7, "#2f7a24", 10)
    p.part("chili")
    pieces(p, (164, r[1] + 4, 40, 10), "ellipse", "#d81c1c", 4, 10, 5)
    fried_egg(p, 100, r[1] - 26, 30)
    p.part("egg")
    p.flat(ellipse(100, r[1] - 14, 34, 8), "#c8862a", 0.5, blur=2)


@recipe("Sprites/Dishes/thailand/pad_thai.webp", "flat rice noodles fried with egg, prawns and bean sprouts, crushed peanuts and lime")
def pad_thai(p):
    r = plate(p, "#5a9a3a")
    p.part("noodles")
    pts = heap(p, r, "#d8904a", 16)
    p.clip(pts)
    for i in range(18):
        cx, cy = r[0] + p.rng.uniform(-50, 50), r[1] - 4 + p.rng.uniform(-14, 14)
        a0 = p.rng.uniform(0, 6.28)
        pts2 = [(cx + 50 * math.cos(a0 + t / 14), cy + 16 * math.sin(a0 + t / 14)) for t in range(30)]
        p.line(pts2, "#eab06a", 6)
    p.clip(None)
    p.part("egg")
    pieces(p, (r[0], r[1] - 10, r[2] * 0.6, r[3] * 0.5), "ellipse", "#f6d23a", 5, 16, 10)
    p.part("bean_sprouts")
    for x, y in p.places((r[0], r[1] - 10, r[2] * 0.6, r[3] * 0.5), 8):
        p.line([(x - 8, y), (x + 8, y + p.rng.uniform(-3, 3))], "#f4f0dc", 3)
    p.emoji(E["shrimp_raw"], 100, r[1] - 22, 40, 10)
    p.emoji(E["shrimp_raw"], 150, r[1] - 26, 40, -20)
    p.part("peanuts")
    dots(p, (r[0], r[1] - 14, 40, 10), "#c8904a", 20, 2.4)
    lemon_slice(p, 204, r[1] + 24, 16, 0, lime=True)


@recipe("Sprites/Dishes/thailand/som_tam.webp", "shredded green papaya salad with cherry tomatoes, long beans, peanuts and chilli")
def som_tam(p):
    r = plate(p, "#a8743a")
    p.part("papaya")
    pts = heap(p, r, "#c8e08a", 18)
    p.clip(pts)
    for x, y in p.places((r[0], r[1] - 8, r[2], r[3] + 10), 90):
        p.line([(x - 10, y), (x + 10, y + p.rng.uniform(-4, 4))], p.rng.choice(["#d8f0a0", "#b8d878", "#eef8c8"]),
               2.6, False)
    p.clip(None)
    p.part("tomato")
    for x, y in p.places((r[0], r[1] - 10, r[2] * 0.8, r[3] * 0.6), 5):
        p.solid(ellipse(x, y, 11, 9), "#e2301e", gloss=0.5)
    p.part("long_beans")
    for x, y in p.places((r[0], r[1] - 10, r[2] * 0.8, r[3] * 0.6), 4):
        p.solid(rrect(x, y, 30, 7, 3, p.rng.uniform(-40, 40)), "#4a8a2a", gloss=0.3)
    p.emoji(E["peanuts"], 150, r[1] - 24, 34)
    p.part("chili")
    pieces(p, (r[0], r[1] - 8, r[2] * 0.6, r[3] * 0.5), "ellipse", "#d81c1c", 4, 12, 4)


@recipe("Sprites/Dishes/thailand/tom_kha_gai.webp", "a creamy white coconut soup with chicken, mushrooms, galangal and chilli oil")
def tom_kha(p):
    r = bowl(p, "#3a3a40", rim="#5a5a62")
    p.part("coconut")
    surface(p, r, "#f6eed8", gloss=0.4)
    p.clip(ellipse(*r))
    p.part("chicken")
    pieces(p, r, "rect", "#f2dcb8", 6, 20, 14)
    p.part("mushroom")
    pieces(p, r, "dome", "#c8aa86", 5, 16, 12, spin=10)
    p.part("chili")
    for x, y in p.places(r, 10, 0.8):
        p.flat(ellipse(x, y, 5, 3), "#e2561e", 0.85)
    p.part("galangal")
    pieces(p, r, "ellipse", "#f4eab0", 4, 14, 10)
    p.clip(None)
    leaves(p, r, 4, "#3f8f2e", 9)


@recipe("Sprites/Dishes/thailand/tom_yum_goong.webp", "a hot and sour red-orange broth with prawns, mushrooms, lemongrass and chilli")
def tom_yum(p):
    r = bowl(p, "#c8a078", rim="#e0c098")
    p.part("broth")
    surface(p, r, "#e2481e", gloss=0.5)
    p.clip(ellipse(*r))
    p.part("mushroom")
    pieces(p, r, "dome", "#f2e8d8", 6, 16, 12, spin=10)
    p.part("lemongrass")
    for x, y in p.places(r, 5, 0.8):
        p.solid(rrect(x, y, 24, 6, 3, p.rng.uniform(-40, 40)), "#c8d890", gloss=0.2)
    p.clip(None)
    p.emoji(E["shrimp_raw"], 100, r[1] - 6, 48, 20)
    p.emoji(E["shrimp_raw"], 160, r[1] - 8, 44, -30)
    p.emoji(E["chili"], 186, r[1] - 22, 34, 30)
    leaves(p, r, 3, "#2f7a24", 10)


# ================================ dishes the emoji set shows wrongly ==================================

@recipe("Sprites/Dishes/basic/caesar_salad.webp", "romaine leaves with croutons, shaved parmesan and a creamy dressing")
def caesar_salad(p):
    r = bowl(p, "#a8703a", rim="#c89058")  # a wooden salad bowl
    p.part("leafy_greens")
    heap(p, r, "#5f9a36", 26)
    for k in range(9):  # long crisp romaine leaves, each with its pale rib
        a = -70 + k * 17
        x, y = r[0] + (k - 4) * 18, r[1] - 16 + abs(k - 4) * 3
        p.solid(shape("ellipse", x, y, 70, 24, a), p.rng.choice(["#6fae3a", "#88c04a", "#5a9a30"]), light=0.45,
                dark=0.35, gloss=0.35)
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.line([(x - 28 * c, y - 28 * s), (x + 28 * c, y + 28 * s)], "#e2f2bc", 2.6, False)
    p.part("dressing")
    drizzle(p, (r[0], r[1] - 18, r[2] * 0.6, 8), "#f6efd6", 4, 2)
    p.part("bread")
    cubes(p, (r[0], r[1] - 20, r[2] * 0.7, r[3] * 0.7), "#dca04a", 7, 17)
    p.part("cheese")
    for x, y in p.places((r[0], r[1] - 24, r[2] * 0.6, r[3] * 0.6), 6):
        p.solid(shape("triangle", x, y, 20, 12, p.rng.uniform(-40, 40)), "#fbf2d0", light=0.3, gloss=0.3)

@recipe("Sprites/Dishes/french/croque_monsieur.webp", "a toasted ham and cheese sandwich under browned bubbling cheese, cut in two")
def croque_monsieur(p):
    r = plate(p, "#f2efe8", well=False)
    for x, y, rot in ((98, r[1] - 4, -6), (168, r[1] + 8, 8)):
        # seen from the cut side: toast, ham, cheese, toast, and the gratinated cheese over the top
        p.part("bread")
        p.solid(rrect(x, y + 18, 96, 18, 6, rot), "#d8a050", light=0.3, dark=0.4, gloss=0.1)
        p.solid(rrect(x, y + 16, 88, 12, 4, rot), "#f4dca0", gloss=0)
        p.part("pork")
        p.solid(rrect(x, y + 4, 96, 10, 4, rot), "#e89a9a", light=0.3, gloss=0.3)
        p.part("cheese")
        p.solid(rrect(x, y - 4, 94, 8, 3, rot), "#f8d860", gloss=0.3)
        p.part("bread")
        p.solid(rrect(x, y - 14, 96, 16, 6, rot), "#f4dca0", gloss=0)
        p.part("cheese")
        p.solid(rrect(x, y - 26, 100, 18, 8, rot), "#e8a83a", light=0.4, dark=0.3, gloss=0.4)
        dots(p, (x, y - 28, 40, 6), "#b8641a", 18, 2.6)
        dots(p, (x, y - 28, 40, 6), "#fbe29a", 10, 2)

@recipe("Sprites/Dishes/italy/pizza_margherita.webp", "a round pizza of tomato sauce, melted mozzarella and fresh basil leaves")
def pizza_margherita(p):
    r = board(p, "#b88250", cy=160)
    p.part("wheat")
    p.solid(ellipse(128, 140, 116, 62), "#e0a050", light=0.35, dark=0.35, gloss=0.2)
    dots(p, (128, 140, 114, 60), "#a8601e", 30, 3, margin=1)
    p.part("tomato")
    p.solid(ellipse(128, 138, 100, 52), "#d43420", light=0.3, dark=0.2, gloss=0.3)
    p.part("cheese")
    for x, y in ((92, 122), (150, 118), (120, 146), (174, 144), (76, 150), (136, 168)):
        p.solid(shape("ellipse", x, y, 34, 22, p.rng.uniform(-30, 30)), "#fdf8ea", light=0.3, dark=0.2, gloss=0.4)
    p.part("herbs")
    for x, y, rot in ((112, 128, 30), (162, 132, -20), (98, 158, 80), (150, 156, 10), (124, 110, -60)):
        p.solid(shape("ellipse", x, y, 26, 14, rot), "#2f8a2a", light=0.4, dark=0.3, gloss=0.5)
        p.flat(shape("ellipse", x, y, 20, 1.2, rot), "#1f5a1a", 0.7)

@recipe("Sprites/Dishes/lebanon/chicken_shawarma.webp", "a flatbread wrap cut open on chicken strips, lettuce, tomato, pickles and garlic sauce")
def chicken_shawarma(p):
    r = plate(p, "#e9e4da", well=False)
    for x, y, rot in ((96, r[1] - 6, -24), (170, r[1] + 4, 18)):
        p.part("flatbread")
        p.solid(rrect(x, y + 6, 64, 118, 30, rot), "#e8c48a", light=0.35, dark=0.35, gloss=0.2)
        for k in range(4):
            c, s = math.cos(math.radians(rot + 90)), math.sin(math.radians(rot + 90))
            d = -36 + k * 24
            p.flat(ellipse(x + d * c, y + 6 + d * s, 5, 3), "#b8843a", 0.7)
        # the cut end shows the filling
        c, s = math.cos(math.radians(rot - 90)), math.sin(math.radians(rot - 90))
        ex, ey = x + 50 * c, y + 50 * s
        p.solid(ellipse(ex, ey, 30, 18, rot), "#f2dcae", gloss=0.1)
        p.part("leafy_greens")
        p.solid(ellipse(ex - 8, ey - 4, 12, 8, rot), "#7ab84a", gloss=0.3)
        p.part("tomato")
        p.solid(ellipse(ex + 10, ey - 4, 8, 6), "#d8301e", gloss=0.4)
        p.part("chicken")
        for k in range(3):
            p.solid(rrect(ex - 10 + k * 10, ey + 4, 12, 7, 3, rot + 20), "#c8843a", gloss=0.3)
        p.part("garlic")
        p.flat(ellipse(ex, ey + 10, 14, 4, rot), "#fbfaf2", 0.9)

@recipe("Sprites/Dishes/basic/pho.webp", "a bowl of clear beef broth with rice noodles, thin beef slices, herbs, lime and chilli")
def pho(p):
    r = bowl(p, "#f4f1ea", rim="#ffffff")
    p.part("broth")
    surface(p, r, "#c8903a", gloss=0.45)
    p.clip(ellipse(*r))
    p.part("noodles")
    noodles(p, (r[0], r[1] + 8, r[2], r[3] * 0.6), "#fbf6e6", 10, 4, 4, 3)
    p.part("beef")
    for x, y in ((100, r[1] - 6), (128, r[1] - 10), (156, r[1] - 4)):
        p.solid(shape("ellipse", x, y, 34, 20, p.rng.uniform(-20, 20)), "#a8624a", light=0.35, dark=0.3, gloss=0.3)
    p.part("onion")
    for x, y in p.places(r, 8, 0.8):
        rings(p, x, y, 5, "#f2f2e4", 2)
    p.clip(None)
    leaves(p, (r[0] - 40, r[1] - 12, 26, 8), 5, "#2f8a2a", 11)
    p.part("ginger")
    p.solid(ellipse(r[0] + 44, r[1] + 6, 9, 6), "#e8c870", gloss=0.3)
    lemon_slice(p, 210, r[1] - 18, 18, 0, lime=True)
    p.emoji(E["chili"], 56, r[1] - 18, 30, -30)

@recipe("Sprites/Dishes/china/jiaozi.webp", "boiled pleated dumplings, one bitten to show its pork and cabbage filling, with ginger and vinegar")
def jiaozi(p):
    r = plate(p, "#c83a2a", well=False)
    for x, y in ((80, r[1] - 14), (134, r[1] - 20), (186, r[1] - 10), (104, r[1] + 18), (160, r[1] + 18)):
        p.part("wheat")
        p.solid(shape("crescent", x, y + 8, 54, 34, 0), "#f8f2e2", light=0.45, dark=0.3, gloss=0.4)
        for j in range(5):
            p.line([(x - 16 + j * 8, y - 6), (x - 14 + j * 8, y + 1)], "#dcd2b8", 1.8, False)
    # the bitten one
    p.part("pork")
    p.solid(ellipse(160, r[1] + 22, 16, 8), "#c88a78", gloss=0.2)
    p.part("leafy_greens")
    dots(p, (160, r[1] + 22, 12, 5), "#5aa03a", 8, 1.8)
    p.part("vessel")
    p.solid(ellipse(214, r[1] + 30, 22, 11), "#f4f4f4", gloss=0)
    p.part("sauce")
    p.solid(ellipse(214, r[1] + 28, 17, 8), "#4a2010", gloss=0.4)
    p.part("ginger")
    for k in range(5):
        p.line([(206 + k * 4, r[1] + 24), (210 + k * 4, r[1] + 30)], "#f2d890", 2, False)


@recipe("Sprites/Dishes/basic/apple_pie.webp", "a golden lattice-topped apple pie with a slice cut out showing the apple filling")
def apple_pie(p):
    p.shadow(128, 182, 112, 18)
    p.part("vessel")
    p.solid(ellipse(128, 160, 114, 50), "#b8c8d8", gloss=0.2)
    p.part("wheat")
    p.solid(ellipse(128, 148, 110, 46), "#d89a48", light=0.4, gloss=0.3)
    p.part("apple")
    p.solid(ellipse(128, 146, 96, 38), "#f0c868", light=0.3, gloss=0.3)
    for x, y in p.places((128, 146, 90, 34), 20):
        p.solid(shape("crescent", x, y, 18, 8, p.rng.uniform(-30, 30)), "#f6dc90", gloss=0.3)
    p.part("wheat")
    p.clip(ellipse(128, 146, 98, 40))
    for k in range(-3, 4):  # the lattice
        p.solid(rrect(128 + k * 32, 146, 11, 100, 5, 20), "#e2a850", light=0.4, dark=0.3, gloss=0.3)
    for k in range(-2, 3):
        p.solid(rrect(128, 146 + k * 16, 220, 7, 3, -6), "#e8b460", light=0.4, dark=0.3, gloss=0.3)
    p.clip(None)
    for k in range(26):  # the crimped rim
        a = math.radians(k * 360 / 26)
        p.solid(ellipse(128 + 104 * math.cos(a), 147 + 43 * math.sin(a), 10, 7), "#e0a24e", gloss=0.3)
    # a slice lifted out and laid in front, its apple showing
    p.part("apple")
    p.solid([(132, 222), (236, 190), (226, 228)], "#e8b050", light=0.3, gloss=0.3)
    p.solid([(140, 218), (230, 192), (222, 222)], "#f4d070", light=0.3, gloss=0.3)
    for x, y in ((170, 214), (192, 208), (212, 212), (204, 200)):
        p.solid(shape("crescent", x, y, 16, 7, -10), "#f8e2a0", gloss=0.2)
    p.part("wheat")
    p.line([(134, 214), (236, 184)], "#dca050", 8)


@recipe("Sprites/Dishes/mexico/tacos_al_pastor.webp", "three small corn tortillas with red-orange spit-roasted pork, pineapple, onion, coriander and lime")
def tacos_al_pastor(p):
    r = plate(p, "#3a8a8a", well=False)
    for x, y in ((76, r[1] + 4), (128, r[1] - 8), (180, r[1] + 4)):
        p.part("corn")
        p.solid(ellipse(x, y, 44, 30), "#f2d890", light=0.35, dark=0.3, gloss=0.2)
        dots(p, (x, y, 40, 26), "#d8a850", 10, 2)
        p.part("pork")
        for k in range(7):
            xx, yy = x + p.rng.uniform(-24, 24), y + p.rng.uniform(-14, 10)
            p.solid(rrect(xx, yy, 16, 9, 3, p.rng.uniform(-40, 40)), p.rng.choice(["#d8501e", "#b8401a", "#e8702a"]),
                    light=0.35, gloss=0.35)
        p.part("pineapple")
        cubes(p, (x, y - 6, 18, 8), "#f8d640", 3, 9, 0.9)
        p.part("onion")
        dots(p, (x, y - 4, 24, 10), "#fbf8f0", 8, 2.4)
        leaves(p, (x, y - 6, 24, 10), 4, "#2f8a2a", 7)
    lemon_slice(p, 128, r[1] + 38, 18, 0, lime=True)


@recipe("Sprites/Dishes/basic/paella.webp", "a wide pan of saffron rice with chicken, green and butter beans, red pepper and lemon")
def paella(p):
    r = pan(p, "#3a3d44", ry=58, handles="two")
    p.part("rice")
    surface(p, r, "#f2b72a", gloss=0.3)
    p.clip(ellipse(*r))
    grains(p, r, "#f8d050", 170, 6)
    p.part("chicken")
    for x, y in p.places(r, 6, 0.7):
        p.solid(ellipse(x, y, 14, 11), "#c8782a", light=0.45, dark=0.35, gloss=0.45)
    p.part("beans")
    for x, y in p.places(r, 7, 0.8):
        p.solid(rrect(x, y, 26, 7, 3, p.rng.uniform(-50, 50)), "#4f9a2a", gloss=0.3)
    for x, y in p.places(r, 7, 0.8):
        p.solid(ellipse(x, y, 7, 5), "#f4ecd0", gloss=0.4)
    p.part("bell_pepper")
    for x, y in p.places(r, 5, 0.8):
        p.solid(rrect(x, y, 24, 6, 3, p.rng.uniform(-50, 50)), "#d8281c", gloss=0.4)
    p.clip(None)
    lemon_slice(p, 196, r[1] - 10, 18, 20)


@recipe("Sprites/Dishes/lebanon/falafel.webp", "crisp falafel balls, one broken open to its bright green herbs, with tahini and parsley")
def falafel(p):
    r = plate(p, "#23304a")
    p.part("chickpeas")
    for x, y in ((90, r[1] - 12), (142, r[1] - 18), (112, r[1] + 16), (168, r[1] + 12)):
        p.solid(ellipse(x, y, 24, 21), "#9a5a22", light=0.4, dark=0.4, gloss=0.35)
        dots(p, (x, y, 18, 15), "#c8843a", 16, 2)
        dots(p, (x, y, 18, 15), "#6a3a14", 10, 1.6)
    # the broken one: a crust round a bright green inside
    p.solid(ellipse(200, r[1] - 6, 22, 16), "#9a5a22", gloss=0.3)
    p.part("herbs")
    p.solid(ellipse(200, r[1] - 8, 17, 11), "#5a9a2a", light=0.3, gloss=0.2)
    dots(p, (200, r[1] - 8, 14, 9), "#8cc050", 12, 1.6)
    p.part("tahini")
    drizzle(p, (126, r[1] - 2, 50, 8), "#f2e6c8", 4, 1.5)
    leaves(p, (128, r[1] + 30, 40, 8), 4, "#2f8a2a", 9)


# ================================ ingredients ==============================================================

@recipe("Sprites/Ingredients/lentils.webp", "red and green lentils (lentils)")
def lentils(p):
    p.shadow(128, 196, 100, 18)
    pts = [(128 + 104 * math.cos(math.radians(a)), 192 - 110 * math.sin(math.radians(a)) ** 1.6)
           for a in range(0, 181, 6)] + [(128 - 104 * math.cos(math.radians(a)), 192 + 10 * math.sin(math.radians(a)))
                                          for a in range(0, 181, 12)]
    p.part("lentils")
    p.solid(pts, "#d8782a", light=0.3, gloss=0.2)
    p.clip(pts)
    for k in range(260):
        x, y = p.rng.uniform(20, 236), p.rng.uniform(80, 200)
        c = p.rng.choice(["#e8843a", "#d8682a", "#f09a4a", "#a8a050", "#8a8a3a"])
        rot = p.rng.uniform(0, 180)
        p.solid(ellipse(x, y, 7, 5, rot, n=16), c, light=0.45, dark=0.35, gloss=0.35)
    p.clip(None)


@recipe("Sprites/Ingredients/yogurt.webp", "a pot of white yogurt (yogurt)")
def yogurt(p):
    p.shadow(128, 206, 76, 14)
    p.part("yogurt")
    p.solid([(56, 96), (200, 96), (186, 200), (70, 200)], "#f6f8fb", light=0.2, dark=0.3, gloss=0.4)
    p.solid([(58, 130), (198, 130), (194, 162), (62, 162)], "#3a7ac8", light=0.2, gloss=0.2)
    p.solid(ellipse(128, 96, 74, 20), "#e8edf2", gloss=0)
    p.solid(ellipse(128, 97, 66, 16), "#fffefa", light=0.2, dark=0.2, gloss=0.3)
    p.solid(shape("dome", 128, 82, 60, 36), "#fffefa", light=0.3, dark=0.25, gloss=0.5)
    swirl(p, (128, 86, 30, 10), "#e6e2d8", 2)
    p.emoji(E["spoon"], 186, 70, 70, -20)


@recipe("Sprites/Ingredients/mushroom.webp", "brown button mushrooms (mushroom)")
def mushroom(p):
    p.shadow(128, 200, 100, 16)
    p.part("mushroom")
    for x, y, s in ((90, 150, 1.0), (170, 164, 0.8)):
        p.solid(rrect(x, y + 20 * s, 44 * s, 70 * s, 18 * s), "#f4ecdc", light=0.3, dark=0.3, gloss=0.3)
        p.solid(shape("dome", x, y - 30 * s, 130 * s, 90 * s), "#a8744a", light=0.4, dark=0.4, gloss=0.45)
        p.solid(ellipse(x, y - 14 * s, 58 * s, 10 * s), "#e8d8bc", light=0.1, gloss=0)


@recipe("Sprites/Ingredients/tofu.webp", "a block of white tofu, one slice cut (tofu)")
def tofu(p):
    p.shadow(128, 192, 96, 16)
    p.part("tofu")
    for x, y, w in ((110, 130, 130), (196, 150, 40)):
        p.solid([(x - w / 2, y), (x + w / 2, y), (x + w / 2, y + 60), (x - w / 2, y + 60)], "#fbf8ee", light=0.4,
                dark=0.15, gloss=0.2)
        p.solid([(x - w / 2, y), (x + w / 2, y), (x + w / 2 + 24, y - 26), (x - w / 2 + 24, y - 26)], "#ffffff",
                light=0.3, dark=0.05, gloss=0.4)
        p.solid([(x + w / 2, y), (x + w / 2 + 24, y - 26), (x + w / 2 + 24, y + 34), (x + w / 2, y + 60)],
                "#eee6d2", dark=0.15, gloss=0)


def small_heap(p, color, n, draw_one, top=96):
    """A low heap of small pieces on the ground, each drawn by draw_one(p, x, y)."""
    p.shadow(128, 200, 104, 16)
    outline = [(128 + 108 * math.cos(math.radians(a)), 194 - (194 - top) * math.sin(math.radians(a)) ** 1.4)
               for a in range(0, 181, 6)] + [(128 - 108 * math.cos(math.radians(a)), 194 + 10 * math.sin(math.radians(a)))
                                             for a in range(0, 181, 12)]
    p.solid(outline, color, light=0.2, gloss=0)
    p.clip(outline)
    spots = sorted(((p.rng.uniform(24, 232), p.rng.uniform(top - 10, 204)) for _ in range(n)), key=lambda q: q[1])
    for x, y in spots:
        draw_one(p, x, y)
    p.clip(None)


@recipe("Sprites/Ingredients/chickpeas.webp", "a heap of round beige chickpeas (chickpeas)")
def chickpeas(p):
    p.part("chickpeas")

    def pea(p, x, y):
        p.solid(ellipse(x, y, 15, 14), p.rng.choice(["#e8c27a", "#dcb46a", "#f0cc88"]), light=0.45, dark=0.4,
                gloss=0.45)
        p.flat(ellipse(x + 6, y - 6, 3, 2, 40), "#b88a4a", 0.8)  # the little beak
    small_heap(p, "#c89a58", 60, pea)


@recipe("Sprites/Ingredients/raisins.webp", "a heap of dark wrinkled raisins (raisins)")
def raisins(p):
    p.part("raisins")

    def raisin(p, x, y):
        rot = p.rng.uniform(0, 180)
        p.solid(ellipse(x, y, 12, 9, rot), p.rng.choice(["#5a2a38", "#4a2030", "#6a3440"]), light=0.35, dark=0.4,
                gloss=0.3)
        for k in range(2):
            a = math.radians(rot + 70 + k * 40)
            p.line([(x - 7 * math.cos(a), y - 7 * math.sin(a)), (x + 7 * math.cos(a), y + 7 * math.sin(a))],
                   "#2a1018", 1.4, False)
    small_heap(p, "#3a1822", 80, raisin)


@recipe("Sprites/Ingredients/flatbread.webp", "two round pita breads, one torn open to show its pocket (flatbread)")
def flatbread(p):
    p.part("flatbread")
    p.shadow(128, 196, 110, 18)
    p.solid(ellipse(112, 150, 100, 44), "#e2b06a", light=0.4, dark=0.35, gloss=0.3)
    for x, y in p.places((112, 146, 80, 32), 16):
        p.flat(ellipse(x, y, 7, 4, p.rng.uniform(0, 180)), "#b87a36", 0.8)
    # the half on top, standing open like a pocket
    p.solid(shape("crescent", 160, 112, 150, 74, 0), "#eabc7a", light=0.4, dark=0.35, gloss=0.3)
    p.solid(ellipse(160, 112, 70, 12), "#fbf0d8", light=0.2, gloss=0)
    p.solid(ellipse(160, 114, 60, 7), "#c8965a", gloss=0)
    for x, y in p.places((160, 126, 52, 16), 8):
        p.flat(ellipse(x, y, 6, 3.5, p.rng.uniform(0, 180)), "#b87a36", 0.8)


def fruit_half(p, x, y, rx, ry, peel, pith, flesh, segments, turn):
    """A citrus fruit cut across: its peel, the pale pith and the segments between pale lines."""
    p.solid(ellipse(x, y + 2, rx, ry), peel, gloss=0.3)
    p.solid(ellipse(x, y, rx * 0.87, ry * 0.85), pith, gloss=0)
    p.solid(ellipse(x, y, rx * 0.77, ry * 0.73), flesh, light=0.4, gloss=0.3)
    for k in range(segments):
        a = math.radians(k * 360 / segments + turn)
        p.line([(x, y), (x + rx * 0.74 * math.cos(a), y + ry * 0.7 * math.sin(a))], pith, 2.3, False)


@recipe("Sprites/Ingredients/lemon.webp", "a pointed yellow lemon and a lemon half with pale segments (lemon, lime)")
def lemon(p):
    p.part("lemon")
    p.emoji(E["lemon"], 92, 116, 150, 10, part="lemon")
    fruit_half(p, 178, 162, 60, 40, "#f2c818", "#fff6c8", "#f8e45a", 8, 20)


@recipe("Sprites/Ingredients/orange.webp", "a round orange with its leaf and an orange half with deep orange segments (orange)")
def orange_fruit(p):
    p.part("orange")
    p.emoji(E["orange"], 92, 112, 150, 0, part="orange")
    fruit_half(p, 180, 162, 56, 44, "#e8701a", "#fbe2c0", "#f28a1e", 10, 0)


@recipe("Sprites/Ingredients/mango.webp", "a ripe mango and a mango half cut into a hedgehog of cubes (mango)")
def mango(p):
    p.part("mango")
    p.emoji(E["mango"], 86, 110, 150, 20, part="mango")
    mango_cheek(p, 178, 160, 120, 80)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    emoji_dir = argv[1]
    wanted = argv[2:]
    used = {}
    parts = read_parts()
    for path, (what, fn) in RECIPES.items():
        if wanted and not any(w in path for w in wanted) and path in parts:
            used[path] = [code for code in parts[path].get("emoji", [])]
            continue
        p = Picture(path, emoji_dir)
        fn(p)
        used[path] = p.used
        parts[path] = {"recipe": fn.__name__, "emoji": p.used, "parts": p.visible_parts()}
        p.save(os.path.join(ASSETS, path))
        print("drew", path)
    for path, shown in EMOJI_DISHES.items():
        parts[path] = {"recipe": None, "parts": {name: None for name in shown}}
    for path in [k for k in parts if k not in RECIPES and k not in EMOJI_DISHES]:
        del parts[path]
    for path, entry in parts.items():
        with open(os.path.join(ASSETS, path), "rb") as f:
            entry["fnv1a"] = fnv1a(f.read())
    update_sources(used)
    write_parts(parts)
    return 0


def fnv1a(data):
    """The 64-bit FNV-1a hash of a file's bytes: ties a row of the parts list to the picture it describes."""
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def read_parts():
    import json
    try:
        with open(PARTS_FILE, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def write_parts(parts):
    """Writes tests/content/dish_parts.json: for every dish and ingredient picture, the parts it shows (with
    their share of the drawn area, for the drawn ones) and the hash of the picture's file."""
    import json
    with open(PARTS_FILE, "w", encoding="utf-8") as f:
        json.dump({k: parts[k] for k in sorted(parts)}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def update_sources(used):
    """Rewrites the rows of the drawn pictures in assets/SOURCES.md (adding the new ones, in path order)."""
    path = os.path.join(ASSETS, "SOURCES.md")
    lines = open(path, encoding="utf-8").read().split("\n")
    rows = {}
    head, tail = [], []
    for line in lines:
        m = re.match(r"\| `([^`]+)` \|", line)
        if m:
            rows[m.group(1)] = line
        elif rows:
            tail.append(line)
        else:
            head.append(line)
    for pic, (what, fn) in RECIPES.items():
        source = f"drawn by `tools/make_dishes.py` (`{fn.__name__}`)"
        licence = "the game's own"
        if used[pic]:
            source += ", with the emoji " + ", ".join(f"`{code}.webp`" for code in used[pic])
            licence += "; the emoji MIT, [Sprites/LICENSE](Sprites/LICENSE)"
        rows[pic] = f"| `{pic}` | {what} | {source} | {licence} |"
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(head + [rows[k] for k in sorted(rows)] + tail))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
