#!/usr/bin/env python3
"""Writes the piece templates of content/Templates/Pieces/: one SceneTemplate asset for every
GamePieceObject path the towers and heroes of content/GamePieces/ and content/Characters/ name.

Re-run after changing a piece:  python3 scripts/make_pieces.py
A piece lies in the x-z plane (y up) on a flat-topped hex cell one unit across. Its art sits
under a visuals child that the drag visual hides while the piece is dragged; the position base
(where distances and shots are measured from) rides on a holder that the merge level lifts; the
rotation base turns toward the target and carries the barrel along its up axis.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Each design id's template path, its tower kind and its art's sprite prefix. The kinds are the
# projectile weapon kinds whose projectiles the pieces' stats describe.
WEAPONS = [
    ("Pieces/Weapons/Ball", "WeaponBomb", "ball", 4),
    ("Pieces/Weapons/BallBarrage", "WeaponBomb_Barrage", "ball_barrage", 1),
    ("Pieces/Weapons/BallFireworks", "WeaponBomb_Fireworks", "ball_fireworks", 1),
    ("Pieces/Weapons/FreezeBomb", "WeaponBomb_Freeze", "freeze", 4),
    # The blizzard's stats are a frost barrage; no kind scatters frost bombs, so it throws them
    # as the frost bomb does.
    ("Pieces/Weapons/FreezeBlizzard", "WeaponBomb_Freeze", "freeze_blizzard", 1),
    ("Pieces/Weapons/Kunai", "WeaponKunai", "kunai", 4),
    ("Pieces/Weapons/KunaiVenom", "WeaponKunai_Venom", "kunai_venom", 1),
    ("Pieces/Weapons/PoisonCloud", "WeaponPoisonClouds", "poison", 4),
    ("Pieces/Weapons/PoisonGas", "WeaponPoisonClouds_Gas", "poison_gas", 1),
]
# Each hero's template name, art prefix and weapon kind; the piece carries the kind's base
# weapon as its tower and its special weapon as the hero's second tower.
HEROES = [
    ("Sniper", "sniper", "HeroWeaponHeroSniper"),
    ("Barrage", "barrage", "HeroWeaponHeroBarrage"),
    ("Spread", "spread", "HeroWeaponHeroSpread"),
    ("Minigun", "minigun", "HeroWeaponHeroMinigun"),
    ("Boomerang", "boomerang", "HeroWeaponHeroBoomerang"),
    ("Cluster", "cluster", "HeroWeaponHeroCluster"),
    ("Beam", "beam", "HeroWeaponHeroBeam"),
    ("Mine", "mine", "HeroWeaponHeroMine"),
    ("Inferno", "inferno", "HeroWeaponHeroInferno"),
    ("Lightning", "lightning", "HeroWeaponTesla"),
]

ROW_STEP = 0.866
# Link anchors: centre, top left, top, top right, left, right, bottom left, bottom, bottom right
# (the neighbouring cells' centres; +z is the top of the screen).
ANCHORS = [(0.0, 0.0), (-0.75, ROW_STEP / 2), (0.0, ROW_STEP), (0.75, ROW_STEP / 2), (-1.5, 0.0),
           (1.5, 0.0), (-0.75, -ROW_STEP / 2), (0.0, -ROW_STEP), (0.75, -ROW_STEP / 2)]
LEVELS = 4
LEVEL_LIFT = 0.05  # each merge level lifts the tower a little
SORTING = 20       # pieces draw above the cells (0-1) and below the projectiles (30)
WHITE = {"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0}


def pos(x, y, z):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


def sprite(name, sprite_path, size, order, object_id=None, active=True, position=None, color=None):
    fields = {"sprite": sprite_path, "size": {"x": size, "y": size}, "SortingOrder": order}
    if color:
        fields["color"] = color
    node = {"Name": name, "Components": [{"Type": "SpriteRenderer", "Fields": fields}]}
    if object_id:
        node["Components"][0]["Id"] = object_id
    if not active:
        node["Active"] = False
    if position:
        node["Position"] = position
    return node


def shape(name, kind, size, color, order, active=True, outline=None):
    fields = {"shape": {"kind": kind, "size": {"x": size, "y": size}, "color": color}, "SortingOrder": order}
    if outline:
        fields["shape"]["outline"] = outline
        fields["shape"]["outlineWidth"] = 0.03
    node = {"Name": name, "Components": [{"Type": "ShapeRenderer", "Fields": fields}]}
    if not active:
        node["Active"] = False
    return node


def piece(name, piece_type, towers, art, levels, extra_piece_fields=None):
    """towers: [(component type, id, fields)]; the first is the piece's tower."""
    anchors = [{"Name": "Anchor%d" % i, "Id": "anchor%d" % i, "Position": pos(x, 0.0, z)}
               for i, (x, z) in enumerate(ANCHORS)]
    level_nodes = [{"Name": "Level%d" % (i + 1), "Id": "level%d" % i, "Position": pos(0.0, LEVEL_LIFT * i, 0.0)}
                   for i in range(LEVELS)]
    pips = [shape("Pip%d" % (i + 1), 1, 0.1, {"r": 1.0, "g": 0.85, "b": 0.3, "a": 1.0}, SORTING + 3, active=False)
            for i in range(LEVELS)]
    for i, pip in enumerate(pips):
        pip["Position"] = pos(-0.15 + 0.1 * i, 0.0, -0.34)
    icon_sprite = "Sprites/Pieces/%s_level_1" % art
    background = "Sprites/Pieces/%s_background_1" % (art if levels > 1 else art.split("_")[0])
    visuals = {
        "Name": "Visuals", "Id": "visuals",
        "Children": [
            sprite("Background", background, 0.9, SORTING, "background"),
            {"Name": "Holder", "Id": "holder", "Children": [
                {"Name": "PositionBase", "Id": "positionBase", "Children": [
                    sprite("Icon", icon_sprite, 0.7, SORTING + 1, "icon")]}]},
            {"Name": "LevelPips", "Children": pips},
            {"Name": "FireRate", "Id": "fireRateParent", "Position": pos(0.32, 0.0, 0.32), "Children": [
                {"Name": "Fill", "Components": [
                    {"Type": "SpriteRenderer", "Id": "fillArt",
                     "Fields": {"sprite": "Sprites/Icons/Attributes/fire-rate", "size": {"x": 0.22, "y": 0.22},
                                "SortingOrder": SORTING + 2}},
                    {"Type": "SpriteFillController", "Id": "fill",
                     "Fields": {"_fillType": 3, "_fillAmount": 1.0, "_spriteRenderer": "fillArt"}}]}]},
            dict(sprite("DamageIndicator", "Sprites/Icons/Attributes/damage", 0.2, SORTING + 2, active=False,
                        position=pos(-0.32, 0.0, 0.32)), Id="arcIndicator"),
            dict(sprite("BoostIndicator", "Sprites/Icons/Attributes/fire-rate", 0.2, SORTING + 2, active=False,
                        position=pos(-0.32, 0.0, 0.0)), Id="boostIndicator"),
            dict(sprite("RangeIndicator", "Sprites/Icons/Attributes/range", 0.2, SORTING + 2, active=False,
                        position=pos(-0.32, 0.0, -0.32)), Id="watchtowerIndicator"),
            dict(shape("MergeIndicator", 5, 1.0, {"r": 1.0, "g": 0.85, "b": 0.3, "a": 0.9}, SORTING + 4,
                       active=False), Id="mergeIndicator"),
            shape("RangeCircle", 5, 1.0, {"r": 1.0, "g": 1.0, "b": 1.0, "a": 0.35}, SORTING - 1, active=False),
        ]}
    # The rotation base stands at the enemies' height, not on the lifted holder, so that shots
    # leave the barrel level with their targets (straight shots keep their height).
    rotation = {"Name": "RotationBase", "Id": "rotationBase", "Children": [
        {"Name": "Barrel", "Id": "barrel", "Position": pos(0.0, 0.3, 0.0)}]}
    piece_fields = {
        "_linkPositions": ["anchor%d" % i for i in range(len(ANCHORS))],
        "_spriteRendererBackground": "background",
        "_spriteRendererIcon": "icon",
        "_fireRateFill": "fill",
        "_arcIndicator": "arcIndicator",
        "_boostIndicator": "boostIndicator",
        "_watchtowerIndicator": "watchtowerIndicator",
        "_dragObject": "drag",
        "_mergeIndicator": "mergeIndicator",
        "_rotationBase": "rotationBase",
        "_positionBase": "positionBase",
        "_positionLevels": ["level%d" % i for i in range(LEVELS)],
    }
    if towers:
        piece_fields["_tower"] = towers[0][1]
    piece_fields.update(extra_piece_fields or {})
    components = [{"Type": piece_type, "Fields": piece_fields}]
    components += [{"Type": t, "Id": i, "Fields": f} for t, i, f in towers]
    components.append({"Type": "DragGamePieceObject", "Id": "drag", "Fields": {"_visualsParent": "visuals"}})
    return {"type": "SceneTemplate", "data": {
        "Name": name, "Components": components,
        "Children": [visuals, rotation, {"Name": "LinkAnchors", "Children": anchors},
                     {"Name": "LevelPositions", "Children": level_nodes}]}}


def write(path, asset):
    file = os.path.join(ROOT, "Templates", path + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w") as out:
        json.dump(asset, out, indent=1)
        out.write("\n")


def hero_piece(name, art, kind):
    """A hero piece: the kind's two weapons, and the special weapon's own fill opposite the
    ordinary one (hidden by the weapon while the special is locked)."""
    base_fields = {"_barrel": "barrel", "_batchOffset": 0.2}
    special_fields = {"_barrel": "barrel", "_batchOffset": 0.2}
    if kind == "HeroWeaponTesla":
        base_type, special_type = "HeroWeaponTeslaBaseWeapon", "HeroWeaponTeslaSpecialWeapon"
        base_fields = {"_barrel": "barrel", "_positionNode": "positionBase", "_lineRenderer": "beamLook",
                       "_rayOffset": 0.2}
        special_fields = dict(base_fields)
    else:
        base_type, special_type = kind + "_BaseWeapon", kind + "_SpecialWeapon"
    if kind == "HeroWeaponHeroMinigun":
        base_fields.update({"_barrelImages": ["barrelArt"], "_minColor": WHITE,
                            "_maxColor": {"r": 1.0, "g": 0.35, "b": 0.1, "a": 1.0},
                            "_resetRate": 0.5, "_fillRate": 0.1, "_maxValue": 1.0})
        special_fields["_baseWeapon"] = "tower"
    towers = [(base_type, "tower", base_fields), (special_type, "special", special_fields)]
    asset = piece(name, "HeroPieceObject", towers, art, 1,
                  {"_HeroFireRateFill": "heroFill", "_heroSpecialTower": "special"})
    root = asset["data"]
    visuals = root["Children"][0]
    visuals["Children"].append(
        {"Name": "HeroFireRate", "Id": "heroFireRateParent", "Position": pos(0.32, 0.0, -0.32), "Children": [
            {"Name": "HeroFill", "Components": [
                {"Type": "SpriteRenderer", "Id": "heroFillArt",
                 "Fields": {"sprite": "Sprites/Icons/Attributes/fire-rate", "size": {"x": 0.22, "y": 0.22},
                            "color": {"r": 1.0, "g": 0.85, "b": 0.3, "a": 1.0}, "SortingOrder": SORTING + 2}},
                {"Type": "SpriteFillController", "Id": "heroFill",
                 "Fields": {"_fillType": 3, "_fillAmount": 0.0, "_spriteRenderer": "heroFillArt"}}]}]})
    rotation = root["Children"][1]
    if kind == "HeroWeaponHeroMinigun":
        rotation["Children"].append(dict(sprite("BarrelArt", "Sprites/Board/projectile", 0.14, SORTING + 3, "barrelArt",
                                                position=pos(0.0, 0.3, 0.0))))
    if kind == "HeroWeaponTesla":
        rotation["Children"].append({"Name": "BeamLook", "Active": True, "Components": [
            {"Type": "LineRenderer", "Id": "beamLook",
             "Fields": {"width": 0.06, "startColor": {"r": 0.85, "g": 0.8, "b": 1.0, "a": 1.0},
                        "endColor": {"r": 0.55, "g": 0.45, "b": 1.0, "a": 0.9}, "SortingOrder": 35}}]})
    return asset


def hero_pieces():
    for name, art, kind in HEROES:
        path = "Pieces/Heroes/" + name
        write(path, hero_piece(name, art, kind))


def arsenal():
    """One piece per row of the arsenal's table (scripts/make_towers.py), for the kinds in the tree."""
    import beam_parts, make_towers
    rows, _ = make_towers.present_rows()
    for row, _ in rows:
        path, kind = make_towers.template_path(row), row[2]
        # Beams and flames carry their own parts under the barrel; projectile kinds fire from it.
        parts = beam_parts.tower_parts(kind)
        fields, extra = parts if parts else ({"_barrel": "barrel", "_batchOffset": 0.25}, [])
        asset = piece(path.split("/")[-1], "GamePieceObject", [(kind, "tower", fields)], make_towers.art_key(row),
                      LEVELS)
        barrel = asset["data"]["Children"][1]["Children"][0]
        if extra:
            barrel["Children"] = extra
        write(path, asset)


def main():
    for path, kind, art, levels in WEAPONS:
        # Fans of several projectiles per shot spread a quarter cell apart; the barrel is the
        # shot source.
        tower_fields = {"_barrel": "barrel", "_batchOffset": 0.25}
        write(path, piece(path.split("/")[-1], "GamePieceObject", [(kind, "tower", tower_fields)], art, levels))
    hero_pieces()
    arsenal()


if __name__ == "__main__":
    main()
