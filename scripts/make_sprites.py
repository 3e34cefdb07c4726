#!/usr/bin/env python3
"""Writes the flat vector art set into content/Sprites/ (one VectorSprite asset per picture).

Re-run after changing a picture or the palette:  python3 scripts/make_sprites.py
Sprite space spans -0.5..0.5 on both axes, +Z up; a layer's Angle turns it clockwise.
"""
import json, math, os, shutil, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites")

RECT, CIRCLE, HEXFLAT, HEXPOINTY, TRIANGLE, RING, DIAMOND = range(7)

def hexc(text, a=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (a,)

def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3)) + (a[3],)

# The palette: dark ink outlines on a slate board, warm paper for glyphs, one clear hue per
# tower and per enemy variation.
P = {
    "ink": hexc("1B1F2A"), "paper": hexc("F4F1E8"), "slate": hexc("3A4252"), "slateDark": hexc("2A303C"),
    "grass": hexc("4E9A5E"), "grassLight": hexc("6DBB7A"), "sand": hexc("D8B47A"), "sandDark": hexc("B8935A"),
    "highlight": hexc("FFD447"),
    "ball": hexc("E8743B"), "freeze": hexc("5BC0EB"), "kunai": hexc("9B7FE0"), "poison": hexc("8BCB3F"),
    "sniper": hexc("D64F5F"),
    "green": hexc("3FA34D"), "blue": hexc("3B82D6"), "red": hexc("D2453B"), "gold": hexc("F2C14E"),
    "coin": hexc("F5C542"), "coinRim": hexc("C9962A"), "gem": hexc("3ED0E0"), "gemDark": hexc("1E9CB0"),
    "scroll": hexc("E8D9B0"), "scrollRibbon": hexc("B5462F"), "skin": hexc("F1C27D"),
    "common": hexc("9AA3AE"), "uncommon": hexc("5CB85C"), "rare": hexc("3B8FD9"), "epic": hexc("9B59D0"),
    "unique": hexc("F0A030"),
    "tower": hexc("3B6FB6"), "hero": hexc("C8902E"), "skill": hexc("7B4FB0"), "global": hexc("B54848"),
    "economy": hexc("3E8E55"), "button": hexc("F2A93B"), "buttonDark": hexc("C07D22"),
    "buttonAlt": hexc("3B82D6"), "buttonAltDark": hexc("2A5FA0"),
}

def color(c):
    return {"r": round(c[0], 3), "g": round(c[1], 3), "b": round(c[2], 3), "a": round(c[3], 3)}

def L(shape, x, z, w, h, fill, angle=0.0, outline=None, ow=0.0):
    layer = {"Shape": shape, "X": round(x, 4), "Z": round(z, 4), "Width": round(w, 4), "Height": round(h, 4)}
    if angle:
        layer["Angle"] = round(angle, 2)
    layer["Fill"] = color(fill)
    if outline is not None and ow > 0:
        layer["Outline"] = color(outline)
        layer["OutlineWidth"] = round(ow, 4)
    return layer

def turn(layers, angle, cx=0.0, cz=0.0):
    """The layers turned clockwise by angle degrees about (cx, cz)."""
    t = math.radians(angle)
    out = []
    for layer in layers:
        x, z = layer["X"] - cx, layer["Z"] - cz
        moved = dict(layer)
        moved["X"] = round(cx + x * math.cos(t) + z * math.sin(t), 4)
        moved["Z"] = round(cz - x * math.sin(t) + z * math.cos(t), 4)
        moved["Angle"] = round(layer.get("Angle", 0.0) + angle, 2)
        out.append(moved)
    return out

def place(layers, dx=0.0, dz=0.0, scale=1.0):
    out = []
    for layer in layers:
        moved = dict(layer)
        moved["X"] = round(layer["X"] * scale + dx, 4)
        moved["Z"] = round(layer["Z"] * scale + dz, 4)
        moved["Width"] = round(layer["Width"] * scale, 4)
        moved["Height"] = round(layer["Height"] * scale, 4)
        if "OutlineWidth" in layer:
            moved["OutlineWidth"] = round(layer["OutlineWidth"] * scale, 4)
        out.append(moved)
    return out

def rounded(x, z, w, h, r, fill):
    r = min(r, w / 2, h / 2)
    return [L(RECT, x, z, w, h - 2 * r, fill), L(RECT, x, z, w - 2 * r, h, fill)] + [
        L(CIRCLE, x + sx * (w / 2 - r), z + sz * (h / 2 - r), 2 * r, 2 * r, fill) for sx in (-1, 1) for sz in (-1, 1)]

def framed(x, z, w, h, r, fill, edge, ew):
    return rounded(x, z, w, h, r, edge) + rounded(x, z, w - 2 * ew, h - 2 * ew, max(r - ew, 0.001), fill)

def plate(fill, shape=CIRCLE, size=0.94):
    return [L(shape, 0, 0, size, size, fill, outline=P["ink"], ow=0.05)]

def star(x, z, size, fill):
    return [L(RECT, x, z, size * 0.7, size * 0.7, fill), L(RECT, x, z, size * 0.7, size * 0.7, fill, 45)]

# --- glyphs, drawn about the centre at about half the sprite's size --------------------------

def g_ball(fill=None):
    return [L(CIRCLE, 0, 0.02, 0.42, 0.42, P["ink"]), L(CIRCLE, -0.08, 0.1, 0.1, 0.1, P["paper"])]

def g_barrage():
    one = [L(CIRCLE, 0, 0, 0.22, 0.22, P["ink"]), L(CIRCLE, -0.04, 0.04, 0.06, 0.06, P["paper"])]
    return place(one, 0, 0.14) + place(one, -0.13, -0.09) + place(one, 0.13, -0.09)

def g_fireworks():
    sparks = []
    for i in range(4):
        a = math.radians(45 + 90 * i)
        sparks.append(L(DIAMOND, 0.27 * math.cos(a), 0.02 + 0.27 * math.sin(a), 0.09, 0.14, P["highlight"], -45 - 90 * i + 90))
    return g_ball() + sparks

def g_snowflake(size=1.0):
    arms = [L(RECT, 0, 0, 0.58 * size, 0.08 * size, P["paper"], a) for a in (0, 60, 120)]
    tips = []
    for i in range(6):
        a = math.radians(60 * i)
        tips.append(L(CIRCLE, 0.29 * size * math.cos(a), 0.29 * size * math.sin(a), 0.09 * size, 0.09 * size, P["paper"]))
    return arms + tips + [L(HEXFLAT, 0, 0, 0.16 * size, 0.16 * size, P["freeze"], outline=P["paper"], ow=0.03 * size)]

def g_blizzard():
    return [L(RING, 0, 0, 0.66, 0.66, P["paper"], outline=P["paper"], ow=0.04)] + g_snowflake(0.85)

def g_kunai(tip=None):
    blade = [L(DIAMOND, 0, 0.1, 0.22, 0.5, P["paper"], outline=P["ink"], ow=0.025),
             L(RECT, 0, -0.18, 0.07, 0.16, P["ink"]), L(RING, 0, -0.3, 0.12, 0.12, P["ink"], outline=P["ink"], ow=0.03)]
    if tip:
        blade.append(L(DIAMOND, 0, 0.25, 0.1, 0.18, tip))
    return turn(blade, 30)

def g_drop(fill=None, dx=0.0, dz=0.0, scale=1.0):
    fill = fill or P["paper"]
    drop = [L(TRIANGLE, 0, 0.13, 0.28, 0.3, fill), L(CIRCLE, 0, -0.04, 0.34, 0.34, fill),
            L(CIRCLE, -0.06, -0.06, 0.08, 0.08, P["poison"])]
    return place(drop, dx, dz, scale)

def g_gas():
    cloud = P["paper"]
    return [L(CIRCLE, -0.14, -0.04, 0.26, 0.26, cloud), L(CIRCLE, 0.14, -0.04, 0.26, 0.26, cloud),
            L(CIRCLE, 0, 0.08, 0.32, 0.32, cloud), L(RECT, 0, -0.1, 0.3, 0.14, cloud),
            L(CIRCLE, -0.06, 0.02, 0.07, 0.07, P["poison"]), L(CIRCLE, 0.08, -0.06, 0.05, 0.05, P["poison"])]

def g_crosshair(fill=None):
    fill = fill or P["paper"]
    return [L(RING, 0, 0, 0.5, 0.5, fill, outline=fill, ow=0.05), L(RECT, 0, 0, 0.64, 0.05, fill),
            L(RECT, 0, 0, 0.05, 0.64, fill), L(CIRCLE, 0, 0, 0.1, 0.1, P["sniper"])]

def g_sword(fill=None, dx=0.0, dz=0.0, angle=0.0, scale=1.0):
    fill = fill or P["paper"]
    sword = [L(RECT, 0, 0.07, 0.09, 0.42, fill), L(TRIANGLE, 0, 0.33, 0.09, 0.1, fill),
             L(RECT, 0, -0.15, 0.28, 0.06, fill), L(RECT, 0, -0.23, 0.06, 0.12, fill), L(CIRCLE, 0, -0.3, 0.08, 0.08, fill)]
    return place(turn(sword, angle), dx, dz, scale)

def g_bullets():
    out = []
    for x in (-0.15, 0, 0.15):
        out += [L(RECT, x, -0.06, 0.1, 0.28, P["paper"]), L(CIRCLE, x, 0.08, 0.1, 0.12, P["paper"])]
    return out

def g_range():
    return [L(RING, 0, 0, 0.6, 0.6, P["paper"], outline=P["paper"], ow=0.05),
            L(RING, 0, 0, 0.36, 0.36, P["paper"], outline=P["paper"], ow=0.05), L(CIRCLE, 0, 0, 0.12, 0.12, P["paper"])]

def g_coin(dx=0.0, dz=0.0, scale=1.0):
    coin = [L(CIRCLE, 0, 0, 0.6, 0.6, P["coin"], outline=P["coinRim"], ow=0.06),
            L(RING, 0, 0, 0.36, 0.36, P["coinRim"], outline=P["coinRim"], ow=0.04),
            L(RECT, 0, 0, 0.06, 0.2, P["coinRim"])]
    return place(coin, dx, dz, scale)

def g_crit():
    return star(0, 0, 0.62, P["paper"]) + [L(CIRCLE, 0, 0, 0.16, 0.16, P["global"])]

def g_critdamage():
    return star(0, 0.04, 0.5, P["paper"]) + [L(TRIANGLE, 0, 0.04, 0.16, 0.14, P["global"]),
                                              L(RECT, 0, -0.3, 0.3, 0.06, P["paper"])]

def g_burst():
    return star(0, 0, 0.7, P["highlight"]) + [L(CIRCLE, 0, 0, 0.34, 0.34, P["paper"]), L(CIRCLE, 0, 0, 0.14, 0.14, P["ball"])]

def g_arrow(angle=90.0):
    arrow = [L(RECT, 0, -0.08, 0.12, 0.34, P["paper"]), L(TRIANGLE, 0, 0.16, 0.32, 0.22, P["paper"])]
    return turn(arrow, angle)

def g_speed():
    return g_arrow(90) + [L(RECT, -0.28, 0.12, 0.14, 0.04, P["paper"]), L(RECT, -0.3, -0.12, 0.1, 0.04, P["paper"])]

def g_tag(slot=0):
    tag = [L(RECT, 0.04, -0.02, 0.36, 0.28, P["paper"], 45), L(TRIANGLE, -0.15, 0.15, 0.2, 0.16, P["paper"], -45),
           L(CIRCLE, -0.08, 0.08, 0.08, 0.08, P["economy"])]
    pips = [L(CIRCLE, (i - (slot - 1) / 2) * 0.12, -0.32, 0.08, 0.08, P["highlight"]) for i in range(slot)]
    return place(tag, 0, 0.05) + pips

def g_cross():
    return [L(RECT, 0, 0, 0.5, 0.17, P["paper"]), L(RECT, 0, 0, 0.17, 0.5, P["paper"])]

def g_heart():
    return [L(CIRCLE, -0.1, 0.06, 0.26, 0.26, P["paper"]), L(CIRCLE, 0.1, 0.06, 0.26, 0.26, P["paper"]),
            L(RECT, 0, -0.06, 0.31, 0.31, P["paper"], 45)]

def g_bolt():
    return [L(TRIANGLE, 0.04, 0.12, 0.22, 0.4, P["highlight"], 200), L(TRIANGLE, -0.04, -0.12, 0.22, 0.4, P["highlight"], 20)]

def g_hourglass():
    return [L(TRIANGLE, 0, 0.11, 0.34, 0.22, P["paper"], 180), L(TRIANGLE, 0, -0.11, 0.34, 0.22, P["paper"]),
            L(RECT, 0, 0.25, 0.42, 0.06, P["paper"]), L(RECT, 0, -0.25, 0.42, 0.06, P["paper"])]

def g_pierce():
    return [L(RING, 0.06, 0, 0.34, 0.34, P["paper"], outline=P["paper"], ow=0.05)] + place(g_arrow(90), 0, 0, 0.9)

def g_double():
    return [L(CIRCLE, -0.12, 0.06, 0.24, 0.24, P["paper"]), L(CIRCLE, 0.1, -0.04, 0.24, 0.24, P["paper"]),
            L(RECT, 0.2, 0.2, 0.16, 0.05, P["highlight"]), L(RECT, 0.2, 0.2, 0.05, 0.16, P["highlight"])]

def g_clock():
    return [L(RING, 0, 0, 0.56, 0.56, P["paper"], outline=P["paper"], ow=0.06), L(RECT, 0, 0.09, 0.05, 0.2, P["paper"]),
            L(RECT, 0.07, 0, 0.16, 0.05, P["paper"]), L(CIRCLE, 0, 0, 0.07, 0.07, P["paper"])]

def g_gain():
    return g_arrow(0) + [L(RECT, 0, -0.32, 0.4, 0.05, P["paper"])]

def g_towerplus():
    return [L(HEXPOINTY, -0.04, 0, 0.42, 0.42, P["paper"]), L(CIRCLE, -0.04, 0, 0.18, 0.18, P["tower"]),
            L(RECT, 0.22, 0.2, 0.18, 0.06, P["highlight"]), L(RECT, 0.22, 0.2, 0.06, 0.18, P["highlight"])]

def g_globe_sword():
    return [L(RING, 0, 0, 0.62, 0.62, P["paper"], outline=P["paper"], ow=0.04),
            L(RING, 0, 0, 0.3, 0.62, P["paper"], outline=P["paper"], ow=0.03), L(RECT, 0, 0, 0.6, 0.03, P["paper"]),
            L(CIRCLE, 0.22, 0.22, 0.26, 0.26, P["global"])] + g_sword(dx=0.22, dz=0.2, scale=0.5)

def g_sword_bullets():
    return g_sword(dx=-0.1, angle=-20, scale=0.85) + [L(RECT, 0.2, -0.08, 0.08, 0.22, P["paper"]),
                                                         L(CIRCLE, 0.2, 0.04, 0.08, 0.1, P["paper"])]

def icon_glyph(name):
    """The glyph an icon's name asks for, most specific words first."""
    table = [
        ("damage-fire-rate", g_sword_bullets), ("cooldown", g_clock), ("hang", g_hourglass), ("piercing", g_pierce),
        ("additional-projectile", g_double), ("extrashot", g_double), ("bullet-speed", g_speed),
        ("bulletspeed", g_speed), ("blast", g_burst), ("skillradius", g_burst), ("crit-damage", g_critdamage),
        ("critdamage", g_critdamage), ("crit", g_crit), ("fire-rate", g_bullets), ("firerate", g_bullets),
        ("range", g_range), ("start-health", g_heart), ("heal", g_cross), ("price", None), ("purchasecost", None),
        ("coins", lambda: g_coin(scale=0.9)), ("gain", g_gain), ("reward", g_gain), ("skill-amount", g_bolt),
        ("freetower", g_towerplus), ("deadeye", g_crosshair), ("global", g_globe_sword), ("damage", g_sword),
    ]
    for word, make in table:
        if word in name:
            if make is None:
                slot = int(name[-1]) if name[-1].isdigit() else 0
                return g_tag(slot)
            return make()
    raise SystemExit("no glyph for icon " + name)

def icon_colour(name):
    if name.startswith("hero"):
        return P["hero"]
    if "skill" in name:
        return P["skill"]
    if "global" in name or name in ("damage", "attribute-damage"):
        return P["global"]
    if any(w in name for w in ("price", "purchasecost", "coins", "gain", "reward", "freetower")):
        return P["economy"]
    return P["tower"]

# --- pictures ---------------------------------------------------------------------------------

SPRITES = {}

def add(name, layers):
    if name in SPRITES:
        raise SystemExit("two pictures named " + name)
    SPRITES[name] = layers

# Board cells: flat-topped hexes as the boards lay them out.
add("Board/cell_empty", [L(HEXFLAT, 0, 0, 1, 0.87, P["slate"], outline=P["slateDark"], ow=0.05)])
add("Board/cell_buildable", [L(HEXFLAT, 0, 0, 1, 0.87, P["grass"], outline=P["slateDark"], ow=0.05),
                             L(HEXFLAT, 0, 0, 0.62, 0.54, P["grassLight"])])
add("Board/cell_path", [L(HEXFLAT, 0, 0, 1, 0.87, P["sand"], outline=P["sandDark"], ow=0.05),
                        L(CIRCLE, -0.16, 0.1, 0.09, 0.09, P["sandDark"]), L(CIRCLE, 0.18, -0.12, 0.07, 0.07, P["sandDark"]),
                        L(CIRCLE, 0.05, 0.2, 0.05, 0.05, P["sandDark"])])
add("Board/cell_highlighted", [L(HEXFLAT, 0, 0, 1, 0.87, P["grass"], outline=P["highlight"], ow=0.08),
                               L(HEXFLAT, 0, 0, 0.62, 0.54, mix(P["grassLight"], P["highlight"], 0.35))])
add("Board/projectile", [L(CIRCLE, 0, 0, 1, 1, P["paper"], outline=mix(P["paper"], P["ink"], 0.3), ow=0.12)])

# Projectiles seen from above, the blades pointing along +Z (their flight direction).
add("Projectiles/bomb", [L(CIRCLE, 0, -0.04, 0.86, 0.86, mix(P["ink"], P["slate"], 0.4), outline=P["ink"], ow=0.08),
                         L(CIRCLE, -0.16, 0.1, 0.2, 0.2, mix(P["slate"], P["paper"], 0.35)),
                         L(RECT, 0.2, 0.34, 0.14, 0.2, P["sandDark"], angle=30.0),
                         L(CIRCLE, 0.27, 0.45, 0.14, 0.14, P["highlight"])])
add("Projectiles/freeze_bomb", [L(CIRCLE, 0, 0, 0.86, 0.86, P["freeze"], outline=mix(P["freeze"], P["ink"], 0.5), ow=0.08)] +
    [L(RECT, 0, 0, 0.1, 0.56, P["paper"], angle=a) for a in (0.0, 60.0, 120.0)])
add("Projectiles/kunai", [L(DIAMOND, 0, 0.12, 0.34, 0.76, mix(P["paper"], P["kunai"], 0.35), outline=P["ink"], ow=0.05),
                          L(RECT, 0, -0.34, 0.1, 0.26, P["kunai"]), L(RING, 0, -0.46, 0.14, 0.1, P["ink"])])
add("Projectiles/poison_bomb", [L(CIRCLE, 0, 0, 0.84, 0.84, P["poison"], outline=mix(P["poison"], P["ink"], 0.5), ow=0.08),
                                L(CIRCLE, -0.14, 0.12, 0.18, 0.18, mix(P["poison"], P["paper"], 0.5)),
                                L(CIRCLE, 0.16, -0.1, 0.12, 0.12, mix(P["poison"], P["ink"], 0.3))])

# Towers: a hex plate in the tower's hue, its glyph, and one pip per level along the bottom.
TOWERS = {
    "ball": ("weapons.ball", P["ball"], g_ball), "freeze": ("weapons.freeze", P["freeze"], g_snowflake),
    "kunai": ("weapons.kunai", P["kunai"], g_kunai), "poison": ("weapons.poison", P["poison"], g_drop),
    "sniper": ("characters.sniper", P["sniper"], g_crosshair),
}
MERGED = {
    "ball_barrage": ("ball", g_barrage), "ball_fireworks": ("ball", g_fireworks),
    "freeze_blizzard": ("freeze", g_blizzard), "kunai_venom": ("kunai", lambda: g_kunai(P["poison"])),
    "poison_gas": ("poison", g_gas),
}

def tower_plate(hue, merged=False):
    edge = P["highlight"] if merged else P["ink"]
    return [L(HEXPOINTY, 0, 0, 0.98, 0.98, mix(hue, P["ink"], 0.35), outline=edge, ow=0.06),
            L(CIRCLE, 0, 0.04, 0.7, 0.7, hue)]

def pips(level):
    return [L(CIRCLE, (i - (level - 1) / 2) * 0.16, -0.34, 0.13, 0.13, P["paper"], outline=P["ink"], ow=0.03)
            for i in range(level)]

def card_background(hue, level):
    base = mix(hue, P["ink"], 0.55 - 0.1 * level)
    stripes = [L(RECT, 0, 0.44 - 0.05 * i, 0.86, 0.025, mix(hue, P["paper"], 0.4)) for i in range(level)]
    return framed(0, 0, 1, 1, 0.1, base, mix(hue, P["paper"], 0.2), 0.04) + stripes

for key, (pid, hue, glyph) in TOWERS.items():
    levels = 1 if key == "sniper" else 4
    add("Towers/" + pid, tower_plate(hue) + glyph())
    for level in range(1, levels + 1):
        add("Pieces/%s_level_%d" % (key, level), tower_plate(hue) + glyph() + pips(level))
        add("Pieces/%s_background_%d" % (key, level), card_background(hue, level))
    add("Pieces/%s_shop" % key, [L(CIRCLE, 0, 0, 0.96, 0.96, hue, outline=P["ink"], ow=0.05)] + glyph())
for key, (base, glyph) in MERGED.items():
    hue = TOWERS[base][1]
    add("Pieces/%s_level_1" % key, tower_plate(hue, True) + glyph() + pips(1))
    add("Pieces/%s_shop" % key, [L(CIRCLE, 0, 0, 0.96, 0.96, hue, outline=P["highlight"], ow=0.06)] + glyph())
add("Pieces/shop_background", framed(0, 0, 1, 1, 0.12, P["slate"], P["slateDark"], 0.05))

# Enemies, by "<Type>_<Variation>": the shape tells the type, the hue the variation.
def eyes(z, spread, size, angry=False):
    out = []
    for sx in (-1, 1):
        out += [L(CIRCLE, sx * spread, z, size, size, P["paper"]), L(CIRCLE, sx * spread, z - size * 0.1, size * 0.45, size * 0.45, P["ink"])]
        if angry:
            out.append(L(RECT, sx * spread, z + size * 0.55, size * 1.1, size * 0.22, P["ink"], sx * 20))
    return out

add("Enemies/Basic_Green", [L(CIRCLE, 0, 0, 0.8, 0.8, P["green"], outline=P["ink"], ow=0.06)] + eyes(0.08, 0.15, 0.2))
add("Enemies/Runner_Blue", [L(TRIANGLE, 0, 0.02, 0.82, 0.82, P["blue"], outline=P["ink"], ow=0.06)] + eyes(-0.08, 0.1, 0.15))
add("Enemies/Brute_Red", rounded(0, 0, 0.9, 0.84, 0.14, P["ink"]) + rounded(0, 0, 0.78, 0.72, 0.1, P["red"]) +
    eyes(0.06, 0.17, 0.2, True) + [L(RECT, 0, -0.2, 0.34, 0.06, P["ink"])])
add("Enemies/Boss_Red", [L(HEXFLAT, 0, -0.06, 0.96, 0.84, P["red"], outline=P["ink"], ow=0.08)] +
    [L(TRIANGLE, x, 0.36, 0.18, 0.2, P["highlight"], outline=P["ink"], ow=0.02) for x in (-0.16, 0, 0.16)] +
    [L(RECT, 0, 0.27, 0.5, 0.08, P["highlight"])] + eyes(0.0, 0.18, 0.22, True))
add("Enemies/Diamond_Gold", [L(DIAMOND, 0, 0, 0.8, 0.96, P["gold"], outline=P["ink"], ow=0.05),
                             L(DIAMOND, 0, 0.1, 0.36, 0.44, mix(P["gold"], P["paper"], 0.55)),
                             L(DIAMOND, 0.16, -0.16, 0.12, 0.14, P["paper"])])

# The bodies the enemy kinds are built from, drawn white and grey so that the wave's colour
# tints them: one hex of a stack (its top face over its side), the boss's body and swaying
# parts, the snake's head, and the health bar's back and fill.
add("Enemies/hex", [L(HEXFLAT, 0, -0.14, 1, 0.62, (0.58, 0.58, 0.6, 1.0), outline=P["ink"], ow=0.05),
                    L(HEXFLAT, 0, 0.08, 1, 0.62, (1.0, 1.0, 1.0, 1.0), outline=P["ink"], ow=0.05),
                    L(HEXFLAT, 0, 0.08, 0.56, 0.34, (0.86, 0.86, 0.88, 1.0))])
add("Enemies/boss_body", [L(HEXFLAT, 0, -0.06, 0.96, 0.84, (1.0, 1.0, 1.0, 1.0), outline=P["ink"], ow=0.08),
    L(HEXFLAT, 0, -0.06, 0.6, 0.52, (0.82, 0.82, 0.85, 1.0))] +
    [L(TRIANGLE, x, 0.36, 0.18, 0.2, P["highlight"], outline=P["ink"], ow=0.02) for x in (-0.16, 0, 0.16)] +
    [L(RECT, 0, 0.27, 0.5, 0.08, P["highlight"])] + eyes(0.0, 0.18, 0.22, True))
add("Enemies/boss_part", [L(HEXFLAT, 0, 0, 0.9, 0.78, (0.9, 0.9, 0.92, 1.0), outline=P["ink"], ow=0.1),
                          L(CIRCLE, 0, 0, 0.34, 0.34, (0.65, 0.65, 0.7, 1.0))])
add("Enemies/snake_head", [L(DIAMOND, 0, 0, 0.9, 1.0, (1.0, 1.0, 1.0, 1.0), outline=P["ink"], ow=0.06)] +
    eyes(0.1, 0.14, 0.18, True) + [L(TRIANGLE, 0, -0.42, 0.12, 0.16, P["scrollRibbon"], 180)])
# The snake boss's own picture: its green head leading two body segments.
add("Enemies/Snake_Green", [L(CIRCLE, 0, -0.3, 0.36, 0.36, mix(P["green"], P["ink"], 0.25), outline=P["ink"], ow=0.04),
    L(CIRCLE, 0, -0.08, 0.44, 0.44, mix(P["green"], P["ink"], 0.12), outline=P["ink"], ow=0.04),
    L(DIAMOND, 0, 0.2, 0.62, 0.62, P["green"], outline=P["ink"], ow=0.06)] +
    eyes(0.24, 0.1, 0.14, True) + [L(TRIANGLE, 0, 0.5, 0.1, 0.12, P["scrollRibbon"])])
add("Enemies/health_back", [L(RECT, 0, 0, 1, 1, P["ink"])])
add("Enemies/health_fill", [L(RECT, 0, 0, 1, 1, (1.0, 1.0, 1.0, 1.0))])

# Hero portraits, by character id.
add("Characters/characters.sniper", [L(CIRCLE, 0, 0, 1, 1, P["sniper"], outline=P["ink"], ow=0.05),
    L(CIRCLE, 0, -0.42, 0.8, 0.5, mix(P["sniper"], P["ink"], 0.5)), L(CIRCLE, 0, 0.06, 0.42, 0.46, P["skin"]),
    L(RECT, 0, 0.26, 0.5, 0.12, P["ink"]), L(CIRCLE, 0, 0.3, 0.4, 0.2, P["ink"]),
    L(RING, 0.09, 0.06, 0.16, 0.16, P["ink"], outline=P["ink"], ow=0.04), L(RECT, 0.21, 0.06, 0.12, 0.04, P["ink"]),
    L(CIRCLE, -0.09, 0.06, 0.06, 0.06, P["ink"]), L(RECT, 0, -0.1, 0.12, 0.03, mix(P["skin"], P["ink"], 0.4))])

# The heroes besides the sniper: piece, card background, shop picture, tower picture and
# portrait in each hero's hue, and the projectiles of their pools.
def hero_portrait(hue, glyph):
    return ([L(CIRCLE, 0, 0, 1, 1, hue, outline=P["ink"], ow=0.05),
             L(CIRCLE, 0, -0.42, 0.8, 0.5, mix(hue, P["ink"], 0.5)), L(CIRCLE, 0, 0.06, 0.42, 0.46, P["skin"]),
             L(CIRCLE, -0.09, 0.08, 0.06, 0.06, P["ink"]), L(CIRCLE, 0.09, 0.08, 0.06, 0.06, P["ink"]),
             L(RECT, 0, -0.1, 0.12, 0.03, mix(P["skin"], P["ink"], 0.4))] + place(glyph(), 0.3, 0.3, 0.4))

def g_boomerang():
    return [L(RECT, -0.12, 0.08, 0.18, 0.56, P["paper"], angle=35.0, outline=P["ink"], ow=0.03),
            L(RECT, 0.12, 0.08, 0.18, 0.56, P["paper"], angle=-35.0, outline=P["ink"], ow=0.03)]

def g_cluster():
    return [L(CIRCLE, x, z, 0.24, 0.24, mix(P["ink"], P["slate"], 0.4), outline=P["ink"], ow=0.03)
            for x, z in ((-0.14, -0.08), (0.14, -0.08), (0.0, 0.16))]

def g_beam():
    return [L(RECT, 0, 0, 0.12, 0.66, P["paper"]), L(RECT, 0, 0, 0.04, 0.7, hexc("5BC0F0"))]

def g_mine():
    return [L(CIRCLE, 0, 0, 0.46, 0.46, mix(P["ink"], P["slate"], 0.3), outline=P["ink"], ow=0.03)] + \
           [L(RECT, 0, 0, 0.06, 0.66, P["ink"], angle=a) for a in (0.0, 60.0, 120.0)] + \
           [L(CIRCLE, 0, 0, 0.14, 0.14, P["red"])]

def g_flame():
    return [L(DIAMOND, 0, 0.04, 0.42, 0.64, hexc("F06A2A"), outline=P["ink"], ow=0.03),
            L(DIAMOND, 0, -0.06, 0.2, 0.32, P["highlight"])]

def g_minigun():
    return [L(RECT, x, 0.06, 0.08, 0.56, P["paper"], outline=P["ink"], ow=0.02) for x in (-0.12, 0.0, 0.12)] + \
           [L(RECT, 0, -0.22, 0.4, 0.14, P["ink"])]

def g_spread():
    return [L(CIRCLE, x, z, 0.16, 0.16, P["paper"], outline=P["ink"], ow=0.02)
            for x, z in ((0.0, 0.2), (-0.18, 0.02), (0.18, 0.02), (-0.3, -0.18), (0.3, -0.18))]

HERO_ART = {
    "barrage": ("characters.barrage", hexc("8CCC5A"), lambda: g_arrow(90.0)),
    "spread": ("characters.spread", hexc("F29A35"), g_spread),
    "minigun": ("characters.minigun", hexc("A9AEBB"), g_minigun),
    "boomerang": ("characters.boomerang", hexc("D98C4A"), g_boomerang),
    "cluster": ("characters.cluster", hexc("857566"), g_cluster),
    "beam": ("characters.beam", hexc("5BC0F0"), g_beam),
    "mine": ("characters.mine", hexc("9D8C4E"), g_mine),
    "inferno": ("characters.inferno", hexc("F06A2A"), g_flame),
    "lightning": ("characters.lightning", hexc("9A80FF"), g_bolt),
}

def add_heroes():
    for key, (pid, hue, glyph) in HERO_ART.items():
        add("Towers/" + pid, tower_plate(hue) + glyph())
        add("Pieces/%s_level_1" % key, tower_plate(hue) + glyph() + pips(1))
        add("Pieces/%s_background_1" % key, card_background(hue, 1))
        add("Pieces/%s_shop" % key, [L(CIRCLE, 0, 0, 0.96, 0.96, hue, outline=P["ink"], ow=0.05)] + glyph())
        add("Characters/" + pid, hero_portrait(hue, glyph))
        add("Perks/ultimate-" + key, [L(CIRCLE, 0, 0, 0.98, 0.98, P["highlight"], outline=P["ink"], ow=0.04),
                                      L(CIRCLE, 0, 0, 0.84, 0.84, hue)] + place(glyph(), 0, 0, 0.9))
    add("Projectiles/arrow", [L(RECT, 0, -0.08, 0.08, 0.7, P["sandDark"]),
                              L(TRIANGLE, 0, 0.34, 0.26, 0.26, P["paper"], outline=P["ink"], ow=0.04)])
    add("Projectiles/blaster", [L(RECT, 0, 0, 0.3, 0.9, hexc("F06A2A"), outline=P["highlight"], ow=0.08)])
    add("Projectiles/beam_bolt", [L(DIAMOND, 0, 0, 0.44, 1.0, hexc("5BC0F0"), outline=P["paper"], ow=0.08)])
    add("Projectiles/boomerang", g_boomerang())
    add("Projectiles/fire_bomb", [L(CIRCLE, 0, 0, 0.86, 0.86, hexc("F06A2A"), outline=P["ink"], ow=0.08)] + g_flame())
    add("Projectiles/mine", g_mine())

add_heroes()

# Currencies and the shared icons.
add("Currencies/coins", g_coin(scale=1.5))
add("Currencies/gems", [L(DIAMOND, 0, 0, 0.8, 0.9, P["gem"], outline=P["gemDark"], ow=0.06),
                        L(DIAMOND, 0, 0.1, 0.34, 0.4, mix(P["gem"], P["paper"], 0.6)),
                        L(RECT, 0, -0.02, 0.6, 0.04, P["gemDark"])])
add("Currencies/hero", [L(RECT, 0, 0, 0.62, 0.7, P["scroll"], outline=mix(P["scroll"], P["ink"], 0.4), ow=0.04),
                        L(CIRCLE, 0, 0.36, 0.76, 0.16, mix(P["scroll"], P["ink"], 0.25)),
                        L(CIRCLE, 0, -0.36, 0.76, 0.16, mix(P["scroll"], P["ink"], 0.25)),
                        L(RECT, 0, 0.12, 0.4, 0.04, mix(P["scroll"], P["ink"], 0.5)),
                        L(RECT, 0, 0.0, 0.4, 0.04, mix(P["scroll"], P["ink"], 0.5)),
                        L(RECT, 0.2, -0.2, 0.1, 0.3, P["scrollRibbon"]), L(CIRCLE, 0.2, -0.06, 0.16, 0.16, P["scrollRibbon"])])
add("Icons/exp", [L(HEXPOINTY, 0, 0, 0.96, 0.96, P["epic"], outline=P["ink"], ow=0.05)] + star(0, 0, 0.56, P["paper"]) +
    [L(CIRCLE, 0, 0, 0.18, 0.18, P["epic"])])
add("Icons/skip_it", plate(P["buttonAlt"]) + [L(TRIANGLE, -0.1, 0, 0.36, 0.26, P["paper"], 90),
                                              L(TRIANGLE, 0.14, 0, 0.36, 0.26, P["paper"], 90)])
add("Icons/pvp_ticket", [L(RECT, 0, 0, 0.92, 0.56, P["button"], outline=P["ink"], ow=0.04),
                         L(CIRCLE, -0.46, 0, 0.16, 0.16, P["ink"]), L(CIRCLE, 0.46, 0, 0.16, 0.16, P["ink"]),
                         L(RECT, 0.24, 0, 0.02, 0.44, P["buttonDark"])] +
    g_sword(P["paper"], -0.08, 0, 40, 0.62) + g_sword(P["paper"], -0.08, 0, -40, 0.62))

# Player parameter icons (attributes and modifiers) on round plates.
def icon(name, shape=CIRCLE):
    return plate(icon_colour(name), shape) + icon_glyph(name)

# Run upgrades on hex plates, perks on diamonds, so the three kinds read apart.
def upgrade_icon(name):
    return [L(HEXPOINTY, 0, 0, 0.98, 0.98, icon_colour(name), outline=P["ink"], ow=0.05)] + place(icon_glyph(name), 0, 0, 0.9)

def perk_icon(name):
    return [L(CIRCLE, 0, 0, 0.98, 0.98, P["highlight"], outline=P["ink"], ow=0.04),
            L(CIRCLE, 0, 0, 0.84, 0.84, icon_colour(name))] + place(icon_glyph(name), 0, 0, 0.9)

# Blessings: the glyph of what the blessing grants inside a golden sunburst.
BLESSING_WORDS = {"might": "damage", "fortune": "coins", "vigour": "start-health", "bargain": "price",
                  "precision": "crit-rate"}

def blessing_icon(name):
    glyph = icon_glyph(BLESSING_WORDS.get(name, name))
    return star(0, 0, 1.0, mix(P["highlight"], P["ink"], 0.15)) + \
        [L(CIRCLE, 0, 0, 0.78, 0.78, hexc("E0B030"), outline=P["ink"], ow=0.04)] + place(glyph, 0, 0, 0.85)

def feature_icon(hue, glyph):
    return framed(0, 0, 0.96, 0.96, 0.2, hue, P["ink"], 0.05) + glyph

def glyph_stages():
    return [L(TRIANGLE, 0, -0.1, 0.3, 0.3, P["paper"], 180), L(CIRCLE, 0, 0.08, 0.42, 0.42, P["paper"]),
            L(CIRCLE, 0, 0.08, 0.16, 0.16, P["red"])]

def glyph_shop():
    return [L(RING, 0, 0.14, 0.3, 0.34, P["paper"], outline=P["paper"], ow=0.05)] + rounded(0, -0.06, 0.5, 0.42, 0.06, P["paper"])

def glyph_loadout():
    return [L(RECT, -0.09, 0, 0.3, 0.42, mix(P["paper"], P["ink"], 0.25), -12, P["ink"], 0.02),
            L(RECT, 0.09, 0, 0.3, 0.42, P["paper"], 12, P["ink"], 0.02)]

def glyph_characters():
    return [L(CIRCLE, 0, 0.1, 0.28, 0.28, P["paper"]), L(CIRCLE, 0, -0.22, 0.52, 0.34, P["paper"])]

def glyph_leaderboard():
    return [L(RECT, 0, -0.05, 0.18, 0.46, P["highlight"]), L(RECT, -0.19, -0.12, 0.18, 0.32, P["paper"]),
            L(RECT, 0.19, -0.16, 0.18, 0.24, P["paper"])]

def glyph_pass():
    return [L(RECT, 0, 0.06, 0.5, 0.28, P["paper"]), L(TRIANGLE, -0.2, -0.1, 0.16, 0.16, P["paper"], 180),
            L(TRIANGLE, 0.2, -0.1, 0.16, 0.16, P["paper"], 180)] + star(0, 0.06, 0.18, P["highlight"])

def glyph_pvp():
    return g_sword(angle=40, scale=0.9) + g_sword(angle=-40, scale=0.9)

def glyph_quests():
    return [L(RECT, 0, 0, 0.44, 0.56, P["paper"]), L(RECT, 0, 0.28, 0.2, 0.08, P["ink"])] + \
        [L(RECT, 0.04, z, 0.26, 0.04, P["ink"]) for z in (0.12, 0.0, -0.12)] + \
        [L(CIRCLE, -0.14, z, 0.05, 0.05, P["green"]) for z in (0.12, 0.0, -0.12)]

def glyph_rewards():
    return [L(RECT, 0, -0.08, 0.46, 0.34, P["paper"]), L(RECT, 0, 0.14, 0.54, 0.12, P["paper"]),
            L(RECT, 0, 0.0, 0.08, 0.52, P["red"]), L(CIRCLE, -0.08, 0.24, 0.14, 0.1, P["red"]),
            L(CIRCLE, 0.08, 0.24, 0.14, 0.1, P["red"])]

def glyph_roulette():
    return [L(CIRCLE, 0, 0, 0.6, 0.6, P["paper"])] + [L(RECT, 0, 0, 0.56, 0.04, P["ink"], a) for a in (0, 45, 90, 135)] + \
        [L(CIRCLE, 0, 0, 0.12, 0.12, P["highlight"]), L(TRIANGLE, 0, 0.32, 0.12, 0.1, P["highlight"], 180)]

def glyph_skilltree():
    return [L(RECT, -0.1, -0.05, 0.04, 0.3, P["paper"], 25), L(RECT, 0.1, -0.05, 0.04, 0.3, P["paper"], -25),
            L(CIRCLE, 0, -0.2, 0.18, 0.18, P["paper"]), L(CIRCLE, -0.18, 0.14, 0.18, 0.18, P["paper"]),
            L(CIRCLE, 0.18, 0.14, 0.18, 0.18, P["highlight"])]

def glyph_timevault():
    return rounded(0, 0, 0.56, 0.56, 0.08, P["paper"]) + [L(RING, 0, 0, 0.36, 0.36, P["ink"], outline=P["ink"], ow=0.05)] + \
        [L(RECT, 0, 0, 0.3, 0.04, P["ink"], a) for a in (0, 60, 120)] + [L(CIRCLE, 0, 0, 0.1, 0.1, P["ink"])]

def glyph_blessings():
    return star(0, 0, 0.66, P["highlight"]) + [L(CIRCLE, 0, 0, 0.36, 0.36, P["paper"])]

FEATURES = {
    "stages": (hexc("3E8E55"), glyph_stages), "shop": (hexc("E8743B"), glyph_shop),
    "loadout": (hexc("3B6FB6"), glyph_loadout), "characters": (hexc("D64F5F"), glyph_characters),
    "leaderboard": (hexc("C8902E"), glyph_leaderboard), "pass": (hexc("9B59D0"), glyph_pass),
    "pvp": (hexc("B54848"), glyph_pvp), "quests": (hexc("2F9C95"), glyph_quests),
    "rewards": (hexc("E05A8A"), glyph_rewards), "roulette": (hexc("F2A93B"), glyph_roulette),
    "skilltree": (hexc("5B6EE0"), glyph_skilltree), "timevault": (hexc("5A6475"), glyph_timevault),
    "blessings": (hexc("E0B030"), glyph_blessings),
}
for name, (hue, glyph) in FEATURES.items():
    add("Features/" + name, feature_icon(hue, glyph()))
    # The secondary picture is the glyph alone on a soft disc, for small badges.
    add("Features/%s_secondary" % name, [L(CIRCLE, 0, 0, 0.96, 0.96, mix(hue, P["paper"], 0.25))] + glyph())

# Flags: stripes and simple emblems, filling the picture's rectangle.
def h_stripes(colours, weights=None):
    weights = weights or [1] * len(colours)
    total, top, out = float(sum(weights)), 0.5, []
    for c, w in zip(colours, weights):
        h = w / total
        out.append(L(RECT, 0, top - h / 2, 1, h + 0.002, hexc(c)))
        top -= h
    return out

def v_stripes(colours, weights=None):
    weights = weights or [1] * len(colours)
    total, left, out = float(sum(weights)), -0.5, []
    for c, w in zip(colours, weights):
        wd = w / total
        out.append(L(RECT, left + wd / 2, 0, wd + 0.002, 1, hexc(c)))
        left += wd
    return out

def nordic(bg, cross, inner=None):
    out = [L(RECT, 0, 0, 1, 1, hexc(bg)), L(RECT, -0.14, 0, 0.16, 1, hexc(cross)), L(RECT, 0, 0, 1, 0.2, hexc(cross))]
    if inner:
        out += [L(RECT, -0.14, 0, 0.08, 1, hexc(inner)), L(RECT, 0, 0, 1, 0.1, hexc(inner))]
    return out

def union(scale=1.0, dx=0.0, dz=0.0):
    # Diagonals corner to corner of the picture's square space, short enough to stay inside it.
    u = [L(RECT, 0, 0, 1, 1, hexc("012169")), L(RECT, 0, 0, 1.28, 0.14, hexc("FFFFFF"), 45),
         L(RECT, 0, 0, 1.28, 0.14, hexc("FFFFFF"), -45), L(RECT, 0, 0, 1.3, 0.05, hexc("C8102E"), 45),
         L(RECT, 0, 0, 1.3, 0.05, hexc("C8102E"), -45), L(RECT, 0, 0, 1, 0.26, hexc("FFFFFF")),
         L(RECT, 0, 0, 0.18, 1, hexc("FFFFFF")), L(RECT, 0, 0, 1, 0.15, hexc("C8102E")), L(RECT, 0, 0, 0.1, 1, hexc("C8102E"))]
    return place(u, dx, dz, scale) if scale != 1.0 else u

WHITE = "FFFFFF"
FLAGS = {
    "ar": h_stripes(["74ACDF", WHITE, "74ACDF"]) + [L(CIRCLE, 0, 0, 0.18, 0.27, hexc("F6B40E"))],
    "au": [L(RECT, 0, 0, 1, 1, hexc("012169"))] + union(0.5, -0.25, 0.25)[1:] +
          [L(CIRCLE, x, z, 0.07, 0.1, hexc(WHITE)) for x, z in ((-0.25, -0.25), (0.25, 0.3), (0.35, 0.05), (0.15, -0.05), (0.25, -0.3))],
    "br": [L(RECT, 0, 0, 1, 1, hexc("009C3B")), L(DIAMOND, 0, 0, 0.84, 0.76, hexc("FFDF00")),
           L(CIRCLE, 0, 0, 0.34, 0.5, hexc("002776")), L(RECT, 0, 0.02, 0.34, 0.04, hexc(WHITE), -8)],
    "ca": v_stripes(["D52B1E", WHITE, "D52B1E"], [1, 2, 1]) + [L(DIAMOND, 0, 0.02, 0.26, 0.4, hexc("D52B1E")),
                                                               L(RECT, 0, -0.2, 0.03, 0.12, hexc("D52B1E"))],
    "cn": [L(RECT, 0, 0, 1, 1, hexc("EE1C25"))] + star(-0.3, 0.25, 0.16, hexc("FFFF00")) +
          [L(CIRCLE, x, z, 0.05, 0.07, hexc("FFFF00")) for x, z in ((-0.12, 0.4), (-0.05, 0.3), (-0.05, 0.16), (-0.12, 0.06))],
    "de": h_stripes(["000000", "DD0000", "FFCE00"]),
    "dk": nordic("C8102E", WHITE),
    "es": h_stripes(["AA151B", "F1BF00", "AA151B"], [1, 2, 1]),
    "fi": nordic(WHITE, "002F6C"),
    "fr": v_stripes(["0055A4", WHITE, "EF4135"]),
    "gb": union(),
    "id": h_stripes(["CE1126", WHITE]),
    "in": h_stripes(["FF9933", WHITE, "138808"]) + [L(RING, 0, 0, 0.2, 0.3, hexc("000080"), outline=hexc("000080"), ow=0.03)],
    "it": v_stripes(["009246", WHITE, "CE2B37"]),
    "jp": [L(RECT, 0, 0, 1, 1, hexc(WHITE)), L(CIRCLE, 0, 0, 0.4, 0.6, hexc("BC002D"))],
    "kr": [L(RECT, 0, 0, 1, 1, hexc(WHITE)), L(CIRCLE, 0, 0, 0.34, 0.5, hexc("003478")),
           L(CIRCLE, 0.02, 0.04, 0.3, 0.4, hexc("CD2E3A"))] +
          [L(RECT, sx * 0.34, sz * 0.3, 0.12, 0.12, hexc("000000"), sx * sz * -35) for sx in (-1, 1) for sz in (-1, 1)],
    "mx": v_stripes(["006847", WHITE, "CE1126"]) + [L(CIRCLE, 0, 0, 0.14, 0.2, hexc("8C5A2B"))],
    "nl": h_stripes(["AE1C28", WHITE, "21468B"]),
    "no": nordic("BA0C2F", WHITE, "00205B"),
    "pl": h_stripes([WHITE, "DC143C"]),
    "pt": v_stripes(["006600", "FF0000"], [2, 3]) + [L(RING, -0.1, 0, 0.24, 0.36, hexc("FFE900"), outline=hexc("FFE900"), ow=0.04),
                                                     L(RECT, -0.1, 0, 0.1, 0.16, hexc(WHITE), outline=hexc("FF0000"), ow=0.02)],
    "ru": h_stripes([WHITE, "0039A6", "D52B1E"]),
    "se": nordic("006AA7", "FECC00"),
    "tr": [L(RECT, 0, 0, 1, 1, hexc("E30A17")), L(CIRCLE, -0.12, 0, 0.34, 0.5, hexc(WHITE)),
           L(CIRCLE, -0.07, 0, 0.28, 0.4, hexc("E30A17"))] + star(0.12, 0, 0.14, hexc(WHITE)),
    "ua": h_stripes(["0057B7", "FFD700"]),
    "us": h_stripes(["B22234", WHITE] * 6 + ["B22234"]) + [L(RECT, -0.3, 0.23, 0.4, 0.54, hexc("3C3B6E"))] +
          [L(CIRCLE, -0.44 + 0.09 * i, 0.42 - 0.12 * j, 0.04, 0.05, hexc(WHITE)) for i in range(4) for j in range(4)],
    "world": [L(RECT, 0, 0, 1, 1, hexc("DDE6EE")), L(CIRCLE, 0, 0, 0.6, 0.9, hexc("3B82D6")),
              L(CIRCLE, -0.08, 0.12, 0.22, 0.3, hexc("4E9A5E")), L(CIRCLE, 0.12, -0.16, 0.18, 0.24, hexc("4E9A5E"))],
}
for code, layers in FLAGS.items():
    add("Flags/" + code, layers)

# Card backgrounds by rarity.
for rarity in ("common", "uncommon", "rare", "epic", "unique"):
    hue = P[rarity]
    add("Cards/rarity_" + rarity, framed(0, 0, 1, 1, 0.1, mix(hue, P["ink"], 0.35), hue, 0.06) +
        [L(DIAMOND, 0, 0.44, 0.16, 0.1, mix(hue, P["paper"], 0.5), outline=P["ink"], ow=0.015)])

add("Quests/default", plate(hexc("2F9C95")) + place(glyph_quests(), 0, 0, 0.95))

# Skills.
add("Skills/background", [L(CIRCLE, 0, 0, 1, 1, P["skill"], outline=P["ink"], ow=0.05),
                          L(RING, 0, 0, 0.84, 0.84, mix(P["skill"], P["paper"], 0.3), outline=mix(P["skill"], P["paper"], 0.3), ow=0.03)])
add("Skills/airstrike", plate(P["skill"]) + turn([L(RECT, 0, 0, 0.1, 0.56, P["paper"]), L(TRIANGLE, 0, 0.3, 0.1, 0.08, P["paper"]),
                                                  L(TRIANGLE, 0, 0.04, 0.64, 0.26, P["paper"]),
                                                  L(TRIANGLE, 0, -0.22, 0.26, 0.12, P["paper"])], 45))
add("Skills/mine", plate(P["skill"]) + star(0, 0, 0.66, P["ink"]) + [L(CIRCLE, 0, 0, 0.42, 0.42, mix(P["ink"], P["paper"], 0.2)),
                                                                     L(CIRCLE, 0, 0, 0.14, 0.14, P["red"])])

def skill_icons():
    """The skill kinds' icons on the skill plate: coin bag, freeze, nuke, poison, shrapnel, trap."""
    bag = [L(CIRCLE, 0, -0.06, 0.56, 0.5, P["coin"], outline=P["coinRim"], ow=0.05),
           L(TRIANGLE, 0, 0.22, 0.3, 0.16, P["coin"], outline=P["coinRim"], ow=0.04)]
    add("Skills/coinbag", plate(P["skill"]) + bag + g_coin(0.0, -0.06, 0.45))
    add("Skills/freeze", plate(P["skill"]) + g_snowflake(1.1))
    nuke = [L(CIRCLE, 0, 0, 0.5, 0.5, P["highlight"], outline=P["ink"], ow=0.04)] + [
        L(TRIANGLE, 0.13 * math.cos(math.radians(a)), 0.13 * math.sin(math.radians(a)), 0.2, 0.18, P["ink"], a - 90)
        for a in (90, 210, 330)] + [L(CIRCLE, 0, 0, 0.1, 0.1, P["ink"])]
    add("Skills/nuke", plate(P["skill"]) + nuke)
    add("Skills/poison", plate(P["skill"]) + g_drop(None, 0.0, 0.02, 1.3))
    shards = [L(TRIANGLE, 0.2 * math.cos(math.radians(a)), 0.2 * math.sin(math.radians(a)), 0.14, 0.22, P["paper"], a - 90)
              for a in range(0, 360, 45)]
    add("Skills/shrapnel", plate(P["skill"]) + shards + [L(CIRCLE, 0, 0, 0.2, 0.2, P["ink"])])
    jaws = [L(RING, 0, 0, 0.56, 0.56, P["paper"], outline=P["paper"], ow=0.06)] + [
        L(TRIANGLE, 0.2 * math.cos(math.radians(a)), 0.2 * math.sin(math.radians(a)), 0.1, 0.14, P["paper"], a + 90)
        for a in range(0, 360, 30)]
    add("Skills/trap", plate(P["skill"]) + jaws)

skill_icons()

# Worlds of the stage map.
add("Worlds/world_1", [L(CIRCLE, 0, 0, 0.96, 0.96, hexc("3B82D6"), outline=P["ink"], ow=0.04),
                       L(CIRCLE, -0.14, 0.12, 0.4, 0.32, P["grass"]), L(CIRCLE, 0.2, -0.16, 0.34, 0.28, P["grass"]),
                       L(CIRCLE, -0.2, -0.24, 0.14, 0.1, P["grassLight"])])
add("Worlds/world_2", [L(RING, 0, 0, 1, 0.34, P["sand"], -15, P["sand"], 0.05),
                       L(CIRCLE, 0, 0, 0.7, 0.7, hexc("D9793A"), outline=P["ink"], ow=0.04),
                       L(CIRCLE, -0.1, 0.1, 0.18, 0.14, hexc("B85A26")), L(CIRCLE, 0.14, -0.12, 0.12, 0.1, hexc("B85A26"))])

# Interface shapes.
add("UI/button", rounded(0, -0.04, 1, 0.92, 0.2, P["buttonDark"]) + rounded(0, 0.04, 1, 0.92, 0.2, P["button"]))
add("UI/button_secondary", rounded(0, -0.04, 1, 0.92, 0.2, P["buttonAltDark"]) + rounded(0, 0.04, 1, 0.92, 0.2, P["buttonAlt"]))
add("UI/panel", framed(0, 0, 1, 1, 0.06, mix(P["slate"], P["ink"], 0.3), P["slate"], 0.02))
add("UI/hud_strip", [L(RECT, 0, 0, 1, 1, mix(P["ink"], P["slate"], 0.3)[:3] + (0.92,)),
                     L(RECT, 0, -0.47, 1, 0.06, P["highlight"])])
add("UI/close", plate(P["red"]) + [L(RECT, 0, 0, 0.5, 0.12, P["paper"], 45), L(RECT, 0, 0, 0.5, 0.12, P["paper"], -45)])
# The range circle of a dragged tower: a light disc with a highlighted rim, drawn over the board.
add("UI/range_circle", [L(CIRCLE, 0, 0, 1, 1, P["paper"][:3] + (0.18,)),
                        L(RING, 0, 0, 0.98, 0.98, P["highlight"], outline=P["highlight"], ow=0.02)])
# The lock on a shop slot whose tower is not unlocked yet: a shackle over a body with a keyhole.
add("UI/lock", [L(RING, 0, 0.16, 0.5, 0.5, P["paper"], outline=P["paper"], ow=0.09)] +
    rounded(0, -0.18, 0.72, 0.56, 0.1, P["paper"]) + [L(CIRCLE, 0, -0.15, 0.16, 0.16, P["ink"])])

# Cell objects on the board cells, and the enemies that explode when they die.
def barrel(hue, glyph):
    return [L(CIRCLE, 0, 0, 0.8, 0.8, hue, outline=P["ink"], ow=0.06),
            L(RING, 0, 0, 0.62, 0.62, mix(hue, P["ink"], 0.35), outline=mix(hue, P["ink"], 0.35), ow=0.03)] + glyph

def bomb_enemy(hue, glyph):
    return [L(HEXPOINTY, 0, 0, 0.84, 0.84, hue, outline=P["ink"], ow=0.07)] + glyph + eyes(0.16, 0.14, 0.16, True)

FLAME = [L(TRIANGLE, 0, 0.02, 0.26, 0.34, hexc("F28C28")), L(TRIANGLE, 0, -0.02, 0.14, 0.2, P["highlight"])]
SPARK = [L(RECT, 0, 0, 0.3, 0.08, P["ink"], 45), L(RECT, 0, 0, 0.3, 0.08, P["ink"], -45), L(CIRCLE, 0, 0, 0.12, 0.12, P["highlight"])]
FLAKE = [L(RECT, 0, 0, 0.34, 0.06, P["paper"], a) for a in (0, 60, 120)]
add("CellObjects/crate", framed(0, 0, 0.8, 0.8, 0.06, P["sandDark"], P["sand"], 0.08) +
    [L(RECT, 0, 0, 0.9, 0.08, P["sandDark"], 45)] + place([L(CIRCLE, 0, 0, 0.34, 0.34, P["coin"], outline=P["coinRim"], ow=0.05)], 0, 0))
add("CellObjects/rock", [L(HEXFLAT, 0, -0.04, 0.78, 0.62, mix(P["slate"], P["paper"], 0.25), outline=P["ink"], ow=0.06),
                         L(HEXFLAT, -0.1, 0.06, 0.3, 0.22, mix(P["slate"], P["paper"], 0.45))])
add("CellObjects/stone", [L(HEXFLAT, 0, 0, 0.86, 0.74, P["slateDark"], outline=P["ink"], ow=0.08),
                          L(RECT, 0, 0, 0.5, 0.08, P["ink"], 30), L(RECT, 0.1, -0.1, 0.3, 0.06, P["ink"], -40)])
add("CellObjects/barrel_explosive", barrel(P["red"], SPARK))
add("CellObjects/barrel_fire", barrel(hexc("B5462F"), FLAME))
add("CellObjects/barrel_freeze", barrel(P["freeze"], FLAKE))
add("CellObjects/blocker", framed(0, 0, 0.86, 0.86, 0.12, P["ink"], P["buttonAlt"], 0.06) +
    [L(TRIANGLE, 0.04, 0, 0.3, 0.34, P["paper"], 90)])
add("Enemies/Explosive_Red", bomb_enemy(P["red"], place(SPARK, 0, -0.14, 0.9)))
add("Enemies/FireBomb_Orange", bomb_enemy(hexc("E8743B"), place(FLAME, 0, -0.16, 0.9)))
add("Enemies/FreezeBomb_Blue", bomb_enemy(P["freeze"], place(FLAKE, 0, -0.16, 0.9)))
add("Projectiles/burning_ground", [L(CIRCLE, 0, 0, 0.96, 0.96, hexc("F28C28")[:3] + (0.45,)),
                                   L(CIRCLE, 0, 0, 0.6, 0.6, P["highlight"][:3] + (0.35,))])

CONTENT = os.path.join(ROOT, "..")

def referenced_pictures():
    """Every picture the rest of the content pack names: values under "Sprites/", and the
    player parameter icons, which are named below the sprite folder ("Icons/...")."""
    names = set()
    def walk(value, key):
        if isinstance(value, dict):
            for k, v in value.items():
                walk(v, k)
        elif isinstance(value, list):
            for v in value:
                walk(v, key)
        elif isinstance(value, str) and value:
            if value.startswith("Sprites/"):
                names.add(value[len("Sprites/"):])
            elif key and "Icon" in key and value.startswith("Icons/"):
                names.add(value)
    for folder, _, files in os.walk(CONTENT):
        if os.path.abspath(folder).startswith(os.path.abspath(ROOT)):
            continue
        for file in files:
            if file.endswith(".json"):
                with open(os.path.join(folder, file)) as f:
                    walk(json.load(f), None)
    return names

def add_arsenal():
    """The arsenal's towers (scripts/make_towers.py's table): a plate in the row's hue with its
    family's glyph, a picture per in-match level, the card backgrounds and the shop icon."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_towers
    glyphs = {"ball": g_ball, "pierce": g_pierce, "crosshair": g_crosshair, "kunai": g_kunai,
              "bullets": g_bullets, "burst": g_burst, "speed": g_speed, "double": g_double, "gas": g_gas,
              "drop": g_drop, "arrow": g_arrow, "bolt": g_bolt,
              "star": lambda: star(0, 0, 0.5, P["paper"]),
              "ring": lambda: [L(RING, 0, 0, 0.46, 0.46, P["paper"], outline=P["paper"], ow=0.06),
                               L(CIRCLE, 0, 0, 0.12, 0.12, P["ink"])]}
    rows, _ = make_towers.present_rows()
    for row, _ in rows:
        key, hue, glyph = make_towers.art_key(row), hexc(row[6]), glyphs[row[7]]
        add("Towers/weapons." + row[0], tower_plate(hue) + glyph())
        for level in range(1, make_towers.LEVELS + 1):
            add("Pieces/%s_level_%d" % (key, level), tower_plate(hue) + glyph() + pips(level))
            add("Pieces/%s_background_%d" % (key, level), card_background(hue, level))
        add("Pieces/%s_shop" % key, [L(CIRCLE, 0, 0, 0.96, 0.96, hue, outline=P["ink"], ow=0.05)] + glyph())

def main():
    add_arsenal()
    for name in sorted(referenced_pictures()):
        if name in SPRITES:
            continue
        kind, _, leaf = name.rpartition("/")
        if kind in ("Icons/Attributes", "Icons/Modifiers"):
            add(name, icon(leaf))
        elif kind == "Upgrades":
            add(name, upgrade_icon(leaf))
        elif kind == "Perks":
            add(name, perk_icon(leaf))
        elif kind == "Blessings":
            add(name, blessing_icon(leaf))
        else:
            raise SystemExit("the content names a picture nobody drew: " + name)
    if os.path.isdir(ROOT):
        for folder, _, files in os.walk(ROOT):
            for file in files:
                if file.endswith(".json"):
                    os.remove(os.path.join(folder, file))
    write_pictures(SPRITES)
    print("%d pictures in %s" % (len(SPRITES), os.path.normpath(ROOT)))

def write_pictures(pictures):
    for name, layers in sorted(pictures.items()):
        path = os.path.join(ROOT, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        body = ",\n".join("  " + json.dumps(layer, separators=(",", ":")) for layer in layers)
        with open(path, "w") as f:
            f.write('{"type":"VectorSprite","data":{"Layers":[\n' + body + "\n]}}\n")

def main_arsenal():
    """Only the arsenal's pictures, the rest of the set left as it is on disk."""
    before = set(SPRITES)
    add_arsenal()
    write_pictures({name: layers for name, layers in SPRITES.items() if name not in before})

if __name__ == "__main__":
    # "arsenal": write the arsenal's towers alone (the set holds pictures drawn elsewhere).
    main_arsenal() if sys.argv[1:] == ["arsenal"] else main()
