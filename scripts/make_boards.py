#!/usr/bin/env python3
"""Writes the board templates of content/Boards/ (one SceneTemplate asset per board), the enemy
templates of content/Templates/Enemies/ with the enemy template map that names them, the pooled
effects of the gameplay scene in content/Templates/Effects/, and the cell-object templates of
content/Templates/CellObjects/ with their template map.

Re-run after changing a layout:  python3 scripts/make_boards.py
Boards lie in the x-z plane (y up), flat-topped hex cells one unit across; the camera looks down
with +z at the top of the screen. A campaign board fills the middle of the screen; a PvP board
puts the player's board in the lower half and the rival's in the upper half. Enemies enter at the
top of a board and leave at its bottom, along paths laid past the cells. A buildable cell carries
its sprite and the content node its piece goes on as children, with the entrance each board
plays row by row when the board effects are on.
"""
import json, math, os, shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Boards")

COLUMN_STEP = 0.75
ROW_STEP = math.sqrt(3) / 2  # 0.866: a flat-topped hex one unit across
CELL_SIZE = {"x": 1.0, "y": round(ROW_STEP, 4)}
CELL_LAYER = 8      # the board-cell layer (mask 256)
PATH_CLEARANCE = 0.55  # cells whose centre lies this close to a path line are path cells
# A cell's tint by its status: none, under a drag where the piece fits, selected, blocked.
CELL_TINTS = [{"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0}, {"r": 0.7, "g": 1.0, "b": 0.7, "a": 1.0},
              {"r": 0.7, "g": 0.85, "b": 1.0, "a": 1.0}, {"r": 1.0, "g": 0.6, "b": 0.6, "a": 1.0}]
HERO_CELLS = 2  # cells per board the hero prefers
# Only touching cells (0.866 apart) are neighbours: at the default 1.5 the cell two columns over
# in the same row (1.5 apart) would take the side link of a touching cell.
NEIGHBOR_DISTANCE = 1.0

# Paths as turns on a grid of (column, row) points, from entry to exit. A board is 7 columns
# (-3..3) wide; the rows count from the bottom.
SHAPES = {
    "s_curve": [(-3, 9), (-3, 6), (3, 6), (3, 3), (-3, 3), (-3, -1)],
    "u_turn": [(-2, 9), (-2, 1), (2, 1), (2, 9)],
    "zigzag": [(0, 9), (0, 7), (-3, 7), (-3, 4), (3, 4), (3, 1), (0, 1), (0, -1)],
    "spiral": [(-3, 9), (-3, 1), (3, 1), (3, 7), (-1, 7), (-1, 3), (1, 3), (1, -1)],
    "double": [(-3, 9), (-3, -1)],  # with a second path on the other side, see below
}
ROWS = 9


def cell_centre(column, row, origin):
    x = COLUMN_STEP * column
    z = ROW_STEP * row + (ROW_STEP * 0.5 if column % 2 else 0.0)
    return (origin[0] + x, origin[1] + z)


def grid_point(point, origin, mirror):
    column, row = point
    if mirror:
        column = -column
    return (origin[0] + COLUMN_STEP * column, origin[1] + ROW_STEP * row)


def distance_to_segment(p, a, b):
    ax, az = a
    bx, bz = b
    px, pz = p
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length2))
    cx, cz = ax + t * dx, az + t * dz
    return math.hypot(px - cx, pz - cz)


def vec(x, z, y=0.0):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


# The entrance of a buildable cell (with "GameplayEffects" on): it pops a little larger and
# back, slides down into place from ENTRANCE_SLIDE above, fades in from clear to its tint and
# then pops its content (the piece or cell object on it) in from a larger scale. The curves
# end on 0 for the pop and the slide, so that every cell ends exactly where it was laid.
ENTRANCE_SLIDE = 0.35
CLEAR = {"r": 1.0, "g": 1.0, "b": 1.0, "a": 0.0}


def curve(*keys):
    return {"Keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o} for t, v, i, o in keys]}


CELL_ENTRANCE = {
    "_scaleDuration": 0.4, "_scaleFactor": 1.15, "_scaleCurve": curve((0.0, 0.0, 0.0, 4.0), (0.4, 1.0, 0.0, 0.0),
                                                                       (1.0, 0.0, 0.0, 0.0)),
    "_fadeDuration": 0.3, "_fadeCurve": curve((0.0, 0.0, 1.0, 1.0), (1.0, 1.0, 1.0, 1.0)), "_startColor": CLEAR,
    "_positionDuration": 0.35, "_positionOffset": {"x": 0.0, "y": 0.0, "z": ENTRANCE_SLIDE},
    "_positionCurve": curve((0.0, 1.0, -2.0, -2.0), (1.0, 0.0, 0.0, 0.0)),
    "_delayEnableContent": 0.3, "_contentScaleDuration": 0.3, "_contentStartScale": 1.3,
    "_contentScaleCurve": curve((0.0, 0.0, 2.0, 2.0), (1.0, 1.0, 0.0, 0.0)),
}
# The board's rows appear top to bottom, a short sound with each.
BOARD_ENTRANCE = {"_direction": 0, "_firstDelay": 0.5, "_fixedDelay": 0.08, "_playRowSound": True,
                  "_rowAudioClip": "board_row", "_rowSoundDelay": 0.0}


def buildable_cell(name, key, art, position):
    """A cell the pieces go on: the cell object holds the pointer's collider, the game's cell and
    its entrance; the sprite (with its colour animator) and the content node that carries the
    piece or cell object are children, so that the entrance can hide and pop them apart."""
    sprite_id, tint_id, content_id = f"{key}_sprite", f"{key}_tint", f"{key}_content"
    return {"Name": name, "Layer": CELL_LAYER, "Position": position, "Components": [
        # A flat box the board pointer's ray finds on the cell layer.
        {"Type": "Collider", "Fields": {"shape": 1, "size": {"x": 0.9, "y": 0.1, "z": round(ROW_STEP * 0.9, 4)}}},
        # The game's cell: its tint per status and whether the hero prefers it.
        {"Type": "CellBehaviour", "Fields": {
            "neighborDistanceThreshold": NEIGHBOR_DISTANCE, "_spriteRenderer": sprite_id,
            "_spriteRendererController": tint_id, "_contentParent": content_id, "_indicators": CELL_TINTS,
            "_heroCell": False}},
        {"Type": "GridCellAnimator", "Fields": dict(CELL_ENTRANCE, _spriteColorController=tint_id,
                                                    _parentContent=content_id)}],
        "Children": [
            {"Name": "Sprite", "Components": [art, {"Type": "SpriteColorController", "Id": tint_id,
                                                     "Fields": {"_initialColor": CLEAR, "_spriteRenderer": sprite_id}}]},
            {"Name": "Content", "Id": content_id}]}


def board(name, origin, paths, rival, columns=range(-3, 4), rows=ROWS):
    """One side's board: the cells, then the paths (each a Path with its waypoints)."""
    cells = []
    for column in columns:
        for row in range(rows):
            centre = cell_centre(column, row, origin)
            on_path = any(
                distance_to_segment(centre, a, b) < PATH_CLEARANCE for path in paths for a, b in zip(path, path[1:]))
            sprite = "Sprites/Board/cell_path" if on_path else "Sprites/Board/cell_buildable"
            key = f"{name}_{column}_{row}"
            art = {"Type": "SpriteRenderer", "Id": f"{key}_sprite", "Fields": {"sprite": sprite, "size": CELL_SIZE}}
            if on_path:
                # A path cell is ground under the enemies: always shown, never animated.
                cells.append({"Name": f"Cell_{column}_{row}", "Layer": CELL_LAYER,
                              "Position": vec(centre[0] - origin[0], centre[1] - origin[1]),
                              "Children": [{"Name": "Sprite", "Components": [art]}]})
                continue
            cells.append(buildable_cell(f"Cell_{column}_{row}", key, art, vec(centre[0] - origin[0], centre[1] - origin[1])))
    # The hero prefers the buildable cells nearest the middle of the board's bottom rows.
    def place(cell):
        _, column, row = cell["Name"].split("_")
        return (int(row), abs(int(column)))
    buildable = [c for c in cells if any(k["Type"] == "CellBehaviour" for k in c.get("Components", []))]
    for cell in sorted(buildable, key=place)[:HERO_CELLS]:
        next(k for k in cell["Components"] if k["Type"] == "CellBehaviour")["Fields"]["_heroCell"] = True
    path_objects = []
    for index, path in enumerate(paths):
        waypoints = [{"Name": f"Waypoint_{i}", "Position": vec(x - origin[0], z - origin[1], 0.02)}
                     for i, (x, z) in enumerate(path)]
        path_object = {"Name": f"Path_{index}", "Components": [{"Type": "Path"}], "Children": waypoints}
        if rival:
            path_object["Id"] = f"rivalPath{index}"
        path_objects.append(path_object)
    if rival:
        board_components = [{"Type": "PlacementSystem", "Fields": {"_isAiPlayer": True}}]
        board_components.append({"Type": "GridCellsIteratorEffect", "Fields": BOARD_ENTRANCE})
    else:
        # The player's board carries the pointer over its cells.
        board_components = [{"Type": "GridPointer", "Id": "gridPointer"},
                            {"Type": "PlacementSystem", "Fields": {"_gridPointer": "gridPointer"}},
                            {"Type": "GridCellsIteratorEffect", "Fields": BOARD_ENTRANCE}]
    return {"Name": name, "Position": vec(origin[0], origin[1]), "Components": board_components,
            "Children": [{"Name": "Cells", "Children": cells}, {"Name": "Paths", "Children": path_objects}]}


def with_path_manager(player, rival_path_count):
    """The match's path registry sits on the player's paths; it finds them below itself and is
    told the rival's."""
    paths = player["Children"][1]
    fields = {"_aiPlayerPaths": [f"rivalPath{i}" for i in range(rival_path_count)]} if rival_path_count else {}
    paths["Components"] = [{"Type": "PathManager", "Fields": fields}]
    return player


def side_paths(shape, origin, mirror):
    paths = [[grid_point(p, origin, mirror) for p in SHAPES[shape]]]
    if shape == "double":
        paths.append([grid_point(p, origin, not mirror) for p in SHAPES[shape]])
    return paths


def campaign_board(name, shape, mirror):
    origin = (0.0, -ROW_STEP * (ROWS - 1) / 2)  # the board's middle on the screen's middle
    player = board("PlayerBoard", origin, side_paths(shape, origin, mirror), False)
    return {"Name": name, "Children": [with_path_manager(player, 0)]}


def pvp_board(name, shape, mirror, rival_shape=None):
    # Two shorter boards of 4 rows: the player's at the bottom, the rival's at the top.
    def squeeze(row):  # rows 0..8 onto 0..4; the entry above and the exit below stay outside
        return 5 if row > 8 else -1 if row < 0 else round(row * 4 / 8)
    short = {k: [(c, squeeze(r)) for c, r in v] for k, v in SHAPES.items()}
    def paths(shape_name, origin, flip):
        points = short[shape_name]
        result = [[grid_point(p, origin, flip) for p in points]]
        if shape_name == "double":
            result.append([grid_point(p, origin, not flip) for p in points])
        return result
    # Both between the top bar and the shop row of the portrait screen.
    player_origin = (0.0, -5.2)
    rival_origin = (0.0, 0.1)
    rival_shape = rival_shape or shape
    rival_paths = paths(rival_shape, rival_origin, not mirror)
    player = board("PlayerBoard", player_origin, paths(shape, player_origin, mirror), False, rows=5)
    rival = board("RivalBoard", rival_origin, rival_paths, True, rows=5)
    return {"Name": name, "Children": [with_path_manager(player, len(rival_paths)), with_rival_player(rival)]}


# Where along its path (0 = start, 1 = end) the rival likes its pieces outside panic mode.
RIVAL_POINT_OF_INTEREST = 0.45


def with_rival_player(rival):
    """The PvP rival plays the rival's board from the board's own object; its skill objects go
    under a node of their own."""
    rival["Components"].append({"Type": "AI_Player", "Fields": {
        "_normlizedPointOfInterest": RIVAL_POINT_OF_INTEREST, "_skillsParent": "rivalSkills"}})
    rival["Children"].append({"Name": "Skills", "Id": "rivalSkills"})
    return rival


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump({"type": "SceneTemplate", "data": data}, f, separators=(",", ":"))
        f.write("\n")


ENEMY_LAYER = 6  # the enemy layer (mask 64) that area hits ask for
CONTENT = os.path.join(os.path.dirname(ROOT))
GREEN = {"r": 0.247, "g": 0.639, "b": 0.302, "a": 1.0}

# Every kind the content pack's waves spawn, and the Part's boss kinds: (type, variation, body,
# settings). Hex stacks draw their column from the hex pool in the wave's colour; the boss sways
# its arms; the snake boss's body is the rest of its wave; the gold-rush diamond costs no life.
ENEMIES = [
    ("Basic", "Green", "stack", {"max": 8, "spacing": 0.12, "scale": 1.0}),
    ("Runner", "Blue", "stack", {"max": 6, "spacing": 0.1, "scale": 0.85, "spawnSpeed": 2.4}),
    ("Brute", "Red", "stack", {"max": 12, "spacing": 0.12, "scale": 1.15}),
    ("Boss", "Red", "boss", {"size": 1.1}),
    ("Snake", "Green", "snake", {"size": 0.9}),
    ("Diamond", "Gold", "diamond", {"size": 0.6}),
]


def sprite(name, size, order, color=None, sprite_id=None):
    fields = {"sprite": f"Sprites/{name}", "size": {"x": size[0], "y": size[1]}, "SortingOrder": order}
    if color:
        fields["color"] = color
    component = {"Type": "SpriteRenderer", "Fields": fields}
    if sprite_id:
        component["Id"] = sprite_id
    return component


def health_bar(z):
    """The bar over an enemy: a dark back and a green fill that follows the enemy's health."""
    return {"Name": "HealthBar", "Id": "bar", "Position": vec(0, z, 0.05), "Children": [
        {"Name": "Back", "Components": [sprite("Enemies/health_back", (0.8, 0.18), 24)]},
        {"Name": "Fill", "Position": vec(0, 0, 0.01), "Components": [
            sprite("Enemies/health_fill", (0.72, 0.1), 25, GREEN, "fillSprite"),
            {"Type": "SpriteFillController", "Id": "fill", "Fields": {"_fillType": 1, "_spriteRenderer": "fillSprite"}},
            {"Type": "HealthBarSpriteIndicator", "Fields": {"_health": "health", "_spriteFillController": "fill",
                                                            "_dampSpeed": 6.0}}]}]}


def body(radius):
    return [{"Type": "Collider", "Fields": {"shape": 0, "radius": round(radius, 3)}}, {"Type": "PhysicsBody"}]


def enemy_template(kind, variation, shape, settings):
    name = f"{kind}_{variation}"
    if shape == "stack":
        scale = settings["scale"]
        fields = {"_stack": "column", "_healthIndicator": "bar", "_maxStackSize": settings["max"],
                  "_stackSpacing": settings["spacing"]}
        if "spawnSpeed" in settings:
            fields["_spawnSpeed"] = settings["spawnSpeed"]
        return {"Name": name, "Layer": ENEMY_LAYER, "Scale": {"x": scale, "y": scale, "z": scale}, "Components": [
            {"Type": "HexStack", "Fields": fields}, {"Type": "Health", "Id": "health"}] + body(0.35),
            "Children": [{"Name": "Column", "Id": "column"}, health_bar(0.32)]}
    size = settings["size"]
    if shape == "boss":
        def arm(side):
            return {"Name": f"Arm{side}", "Position": vec(0.62 * (1 if side == "Right" else -1), 0.12),
                    "Components": [sprite("Enemies/boss_part", (0.42, 0.42), 20)],
                    "Children": [{"Name": f"Hand{side}", "Position": vec(0.34 * (1 if side == "Right" else -1), 0.1),
                                  "Components": [sprite("Enemies/boss_part", (0.28, 0.28), 20)]}]}
        return {"Name": name, "Layer": ENEMY_LAYER, "Components": [
            {"Type": "HexBoss"}, {"Type": "Health", "Id": "health"},
            sprite("Enemies/boss_body", (size, size), 21, sprite_id="main"),
            {"Type": "BossVisualManager", "Fields": {"_mainSprite": "main", "_idleMovementObject": "sway",
                                                     "_idleMovementDistance": 12.0, "_idleMovementSpeed": 0.8}}]
            + body(size / 2), "Children": [{"Name": "Sway", "Id": "sway", "Children": [arm("Left"), arm("Right")]},
                                           health_bar(0.72)]}
    if shape == "snake":
        return {"Name": name, "Layer": ENEMY_LAYER, "Components": [
            {"Type": "SnakeBoss"}, {"Type": "Health", "Id": "health"},
            sprite("Enemies/snake_head", (size, size), 21, GREEN)] + body(size / 2)}
    return {"Name": name, "Layer": ENEMY_LAYER, "Components": [
        {"Type": "DiamondEnemy"}, {"Type": "Health", "Id": "health"},
        sprite(f"Enemies/{name}", (size, size), 20)] + body(size / 2), "Children": [health_bar(0.42)]}


def burst(name, count, speed, size, lifetime):
    return {"Name": name, "Components": [{"Type": "HexBreakEffect"}, {"Type": "ParticleSystem", "Fields": {
        "duration": 0.3, "burst": count, "rateOverTime": 0.0, "startLifetime": {"min": lifetime * 0.6, "max": lifetime},
        "startSpeed": {"min": speed * 0.5, "max": speed}, "startSize": {"min": size * 0.6, "max": size},
        "maxParticles": count * 2, "SortingOrder": 26}}]}


def flight(name, kind, icon):
    """A flight of icons to an interface element; the icon is copied for each flying coin."""
    return {"Name": name, "Components": [{"Type": "RectNode", "Fields": {"SizeDelta": {"x": 1, "y": 1}}},
                                         {"Type": kind, "Fields": {"_iconTemplate": "icon"}}],
            "Children": [{"Name": "Icon", "Id": "icon", "Active": False, "Components": [
                {"Type": "RectNode", "Fields": {"SizeDelta": {"x": 22, "y": 22}}},
                {"Type": "Image", "Fields": {"Sprite": icon, "RaycastTarget": False}}]}]}


# The pooled effects of the gameplay scene: the hex of a stack, the break bursts, the coin and
# skill-charge flights and the floating text of gains and damage numbers.
EFFECTS = {
    "Hex": {"Name": "Hex", "Components": [{"Type": "HexObject"}, sprite("Enemies/hex", (0.62, 0.62), 20)]},
    "HexBreak": burst("HexBreak", 10, 3.0, 0.2, 0.5),
    "BossHexBreak": burst("BossHexBreak", 24, 4.5, 0.3, 0.8),
    "CoinsFlight": flight("CoinsFlight", "CoinsEffect", "Sprites/Currencies/coins"),
    "SkillsFlight": flight("SkillsFlight", "SkillsEffect", "Sprites/Currencies/coins"),
    "FloatingText": {"Name": "FloatingText", "Components": [
        {"Type": "RectNode", "Fields": {"SizeDelta": {"x": 140, "y": 36}}},
        {"Type": "PopupEffect", "Fields": {"_lifetime": 0.8, "_riseDistance": 48.0, "_fadeStart": 0.5}},
        {"Type": "TextLabel", "Fields": {"FontSize": 24, "Alignment": 4, "RaycastTarget": False}}]},
}


def write_templates(folder_name, templates, owns_folder=True):
    """Writes the templates into their folder; a folder the script owns is emptied first, one it
    shares with hand-authored templates (the effects) keeps the others."""
    folder = os.path.join(CONTENT, "Templates", folder_name)
    if owns_folder and os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder, exist_ok=True)
    for name, data in templates.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump({"type": "SceneTemplate", "data": data}, f, indent=1)
            f.write("\n")


def write_enemies():
    templates = {}
    entries = []
    for kind, variation, shape, settings in ENEMIES:
        name = f"{kind}_{variation}"
        templates[name] = enemy_template(kind, variation, shape, settings)
        entries.append({"Type": {"Type": kind, "Variation": variation}, "Template": f"Templates/Enemies/{name}",
                        "TemplateAB": ""})
    entries += add_death_effect_enemies(templates)
    write_templates("Enemies", templates)
    write_templates("Effects", EFFECTS, owns_folder=False)
    with open(os.path.join(CONTENT, "EnemiesTemplateMap.json"), "w") as f:
        json.dump({"type": "EnemiesTemplateMap", "labels": ["AutoLoad"], "data": {"Data": entries}}, f, indent=1)
        f.write("\n")


# ---- enemies with death effects and cell objects ----

# (type, variation, body size, class): the enemies that explode when they die.
DEATH_EFFECT_ENEMIES = [("Explosive", "Red", 0.75, "ExplosiveEnemy"), ("FireBomb", "Orange", 0.75, "FireBombEnemy"),
                        ("FreezeBomb", "Blue", 0.75, "FreezeBombEnemy")]


def add_death_effect_enemies(templates):
    """Their templates beside the other enemies' (a body sprite with its health bar, the class of
    their death effect); returns their entries of the enemy map."""
    entries = []
    for kind, variation, size, component in DEATH_EFFECT_ENEMIES:
        name = f"{kind}_{variation}"
        template = enemy_template(kind, variation, "plain", {"size": size})
        template["Components"][0]["Type"] = component
        templates[name] = template
        entries.append({"Type": {"Type": kind, "Variation": variation}, "Template": f"Templates/Enemies/{name}",
                        "TemplateAB": ""})
    return entries


# Cell objects: the cell type name, the class and its picture. "Rock" is the authored type of the
# plain destructible obstacle.
CELL_OBJECTS = [("Cash", "CashInteractable", "crate"), ("Rock", "DestructibleInteractable", "rock"),
                ("NonDestructible", "NonDestructibleInteractable", "stone"),
                ("ExplosiveBomb", "ExplosiveInteractable", "barrel_explosive"),
                ("FireBomb", "FireInteractable", "barrel_fire"), ("FreezeBomb", "FreezeInteractable", "barrel_freeze"),
                ("RV", "RVInteractable", "blocker")]
# The burst colour of each object's death.
CELL_OBJECT_COLOURS = {"crate": (0.85, 0.7, 0.48), "rock": (0.6, 0.63, 0.68), "stone": (0.4, 0.43, 0.5),
                       "barrel_explosive": (0.82, 0.27, 0.23), "barrel_fire": (0.95, 0.55, 0.16),
                       "barrel_freeze": (0.36, 0.75, 0.92), "blocker": (0.23, 0.51, 0.84)}
# An ad blocker's layouts (index 0 to 6): the offsets of the extra cells it covers, from its own.
UP, RIGHT, DOWN, LEFT = (0.0, ROW_STEP), (COLUMN_STEP, ROW_STEP / 2), (0.0, -ROW_STEP), (-COLUMN_STEP, ROW_STEP / 2)
TOP_RIGHT = (COLUMN_STEP, ROW_STEP * 1.5)
BLOCKER_LAYOUTS = [[UP, RIGHT, TOP_RIGHT], [UP, RIGHT], [UP, LEFT], [DOWN, RIGHT], [DOWN, LEFT], [UP], [RIGHT]]


def cell_object_template(type_name, component, picture):
    r, g, b = CELL_OBJECT_COLOURS[picture]
    fields = {"_deathEffectColor": {"r": r, "g": g, "b": b, "a": 1.0}}
    art = {"Type": "SpriteRenderer", "Fields": {"sprite": f"Sprites/CellObjects/{picture}", "size": {"x": 0.8, "y": 0.8},
                                                 "SortingOrder": 25}}
    components = [{"Type": component, "Id": "object", "Fields": fields}, {"Type": "Health", "Id": "health"},
                  {"Type": "Collider", "Fields": {"shape": 0, "radius": 0.4}}]
    children = []
    if type_name == "RV":
        # One picture over each layout's cells, with the colliders that count as a tap on it.
        children.append({"Name": "Art", "Id": "baseArt", "Components": [art]})
        fields.update({"_baseArt": "baseArt", "_artObjects": [], "_rbObjects": [], "_iconPositions": [],
                       "_videoIcon": "videoIcon"})
        for index, offsets in enumerate(BLOCKER_LAYOUTS):
            points = [(0.0, 0.0)] + offsets
            cx = sum(p[0] for p in points) / len(points)
            cz = sum(p[1] for p in points) / len(points)
            width = max(p[0] for p in points) - min(p[0] for p in points) + 0.8
            height = max(p[1] for p in points) - min(p[1] for p in points) + 0.8
            children.append({"Name": f"Art_{index}", "Id": f"art{index}", "Active": False, "Position": vec(cx, cz, 0.01),
                             "Components": [{"Type": "SpriteRenderer", "Fields": {
                                 "sprite": "Sprites/CellObjects/blocker", "size": {"x": round(width, 3), "y": round(height, 3)},
                                 "SortingOrder": 25}}]})
            children.append({"Name": f"Bodies_{index}", "Id": f"bodies{index}", "Active": False, "Layer": ENEMY_LAYER,
                             "Children": [{"Name": f"Body_{i}", "Layer": ENEMY_LAYER, "Position": vec(x, z),
                                           "Components": [{"Type": "Collider", "Fields": {"shape": 0, "radius": 0.4}}]}
                                          for i, (x, z) in enumerate(offsets)]})
            fields["_artObjects"].append(f"art{index}")
            fields["_rbObjects"].append(f"bodies{index}")
            fields["_iconPositions"].append({"x": round(cx, 4), "y": round(cz, 4)})
        children.append({"Name": "VideoIcon", "Id": "videoIcon", "Position": vec(0.0, 0.0, 0.02)})
    else:
        components.append(art)
    return {"Name": type_name, "Layer": ENEMY_LAYER, "Components": components, "Children": children}


def write_cell_objects():
    """The cell-object templates and the template map the cells look their type up in."""
    folder = os.path.join(CONTENT, "Templates", "CellObjects")
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    entries = []
    for type_name, component, picture in CELL_OBJECTS:
        with open(os.path.join(folder, type_name + ".json"), "w") as f:
            json.dump({"type": "SceneTemplate", "data": cell_object_template(type_name, component, picture)}, f, indent=1)
            f.write("\n")
        entries.append({"Type": type_name, "Template": f"Templates/CellObjects/{type_name}", "TemplateAB": ""})
    with open(os.path.join(CONTENT, "InteractableTemplateMap.json"), "w") as f:
        json.dump({"type": "InteractableTemplateMap", "labels": ["AutoLoad"], "data": {"Data": entries}}, f, indent=1)
        f.write("\n")


# The cell objects of some campaign stages: (column, row) of a buildable player cell -> its
# cell's fields. The cells' other bomb values stay -1: the object's own.
STAGE_CELL_OBJECTS = {
    2: {(0, 5): {"_interactableType": "Cash", "_interactableCoinsReward": 15}, (0, 7): {"_interactableType": "Rock"}},
    3: {(-1, 5): {"_interactableType": "ExplosiveBomb"}, (1, 2): {"_interactableType": "Cash", "_interactableCoinsReward": 20}},
    4: {(0, 5): {"_interactableType": "NonDestructible"}, (-2, 2): {"_interactableType": "FreezeBomb"}},
    6: {(0, 1): {"_interactableType": "FireBomb"}, (1, 8): {"_interactableType": "Rock", "_interactableDifficulty": 1}},
    7: {(0, 5): {"_interactableType": "RV", "_interactableLayout": 5}, (0, 2): {"_interactableType": "Cash",
                                                                              "_interactableCoinsReward": 25}},
}


def with_cell_objects(board_data, stage):
    """Puts the stage's cell objects on the player board's cells; a cell without a CellBehaviour
    (a path cell) cannot carry one."""
    objects = STAGE_CELL_OBJECTS.get(stage, {})
    player = next(child for child in board_data["Children"] if child["Name"] == "PlayerBoard")
    cells = {cell["Name"]: cell for cell in player["Children"][0]["Children"]}
    for (column, row), fields in objects.items():
        cell = cells.get(f"Cell_{column}_{row}")
        behaviour = next((k for k in cell.get("Components", []) if k["Type"] == "CellBehaviour"), None) if cell else None
        if behaviour is None:
            raise SystemExit(f"stage {stage}: cell ({column}, {row}) is no buildable cell for a cell object")
        behaviour["Fields"].update(fields)
    return board_data


def main():
    write_enemies()
    write_cell_objects()
    if os.path.isdir(ROOT):
        shutil.rmtree(ROOT)
    shapes = list(SHAPES)
    for stage in range(1, 21):
        shape = shapes[(stage - 1) % len(shapes)]
        mirror = ((stage - 1) // len(shapes)) % 2 == 1
        write(f"Campaign/stage_{stage:02d}", with_cell_objects(campaign_board(f"stage_{stage:02d}", shape, mirror), stage))
    write("Demo/demo", campaign_board("demo", "s_curve", False))
    pvp = {"arena_01": ("u_turn", False), "arena_02": ("zigzag", False), "arena_03": ("double", False),
           "layout_intro_1": ("u_turn", False), "layout_intro_2": ("s_curve", False),
           "layout_fallback": ("u_turn", False), "layout_01": ("zigzag", True), "layout_02": ("s_curve", True),
           "layout_03": ("double", True), "layout_ab_01": ("spiral", False), "layout_ab_02": ("spiral", True)}
    for name, (shape, mirror) in pvp.items():
        write(f"PvP/{name}", pvp_board(name, shape, mirror))


if __name__ == "__main__":
    main()
