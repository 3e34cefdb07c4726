#!/usr/bin/env python3
"""Writes the board templates of content/Boards/ (one SceneTemplate asset per board), the enemy
templates of content/Templates/Enemies/ and the enemy template map that names them.

Re-run after changing a layout:  python3 scripts/make_boards.py
Boards lie in the x-z plane (y up), flat-topped hex cells one unit across; the camera looks down
with +z at the top of the screen. A campaign board fills the middle of the screen; a PvP board
puts the player's board in the lower half and the rival's in the upper half. Enemies enter at the
top of a board and leave at its bottom, along paths laid past the cells.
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


def board(name, origin, paths, rival, columns=range(-3, 4), rows=ROWS):
    """One side's board: the cells, then the paths (each a Path with its waypoints)."""
    cells = []
    for column in columns:
        for row in range(rows):
            centre = cell_centre(column, row, origin)
            on_path = any(
                distance_to_segment(centre, a, b) < PATH_CLEARANCE for path in paths for a, b in zip(path, path[1:]))
            sprite = "Sprites/Board/cell_path" if on_path else "Sprites/Board/cell_buildable"
            sprite_id = f"{name}_sprite_{column}_{row}"
            components = [{"Type": "SpriteRenderer", "Id": sprite_id, "Fields": {"sprite": sprite, "size": CELL_SIZE}}]
            if not on_path:
                # A flat box the board pointer's ray finds on the cell layer.
                components.append({"Type": "Collider", "Fields": {
                    "shape": 1, "size": {"x": 0.9, "y": 0.1, "z": round(ROW_STEP * 0.9, 4)}}})
                # The game's cell: its tint per status and whether the hero prefers it.
                components.append({"Type": "CellBehaviour", "Fields": {
                    "neighborDistanceThreshold": NEIGHBOR_DISTANCE, "_spriteRenderer": sprite_id,
                    "_indicators": CELL_TINTS, "_heroCell": False}})
            cells.append({"Name": f"Cell_{column}_{row}", "Layer": CELL_LAYER,
                          "Position": vec(centre[0] - origin[0], centre[1] - origin[1]),
                          "Components": components})
    # The hero prefers the buildable cells nearest the middle of the board's bottom rows.
    def place(cell):
        _, column, row = cell["Name"].split("_")
        return (int(row), abs(int(column)))
    buildable = [c for c in cells if any(k["Type"] == "CellBehaviour" for k in c["Components"])]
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
    else:
        # The player's board carries the pointer over its cells.
        board_components = [{"Type": "GridPointer", "Id": "gridPointer"},
                            {"Type": "PlacementSystem", "Fields": {"_gridPointer": "gridPointer"}}]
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
    player_origin = (0.0, -6.6)
    rival_origin = (0.0, 2.4)
    rival_shape = rival_shape or shape
    rival_paths = paths(rival_shape, rival_origin, not mirror)
    player = board("PlayerBoard", player_origin, paths(shape, player_origin, mirror), False, rows=5)
    rival = board("RivalBoard", rival_origin, rival_paths, True, rows=5)
    return {"Name": name, "Children": [with_path_manager(player, len(rival_paths)), rival]}


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump({"type": "SceneTemplate", "data": data}, f, separators=(",", ":"))
        f.write("\n")


ENEMY_LAYER = 6  # the enemy layer (mask 64) that area hits ask for
# (type, variation, body size): every kind the content pack's waves spawn.
ENEMIES = [("Basic", "Green", 0.7), ("Runner", "Blue", 0.6), ("Brute", "Red", 0.85), ("Boss", "Red", 1.1),
           ("Diamond", "Gold", 0.6)]
CONTENT = os.path.join(os.path.dirname(ROOT))


def enemy_template(kind, variation, size):
    name = f"{kind}_{variation}"
    return {"Name": name, "Layer": ENEMY_LAYER, "Components": [
        {"Type": "EnemyBase"},
        {"Type": "Health", "Id": "health"},
        {"Type": "SpriteRenderer", "Fields": {"sprite": f"Sprites/Enemies/{name}", "size": {"x": size, "y": size},
                                               "SortingOrder": 20}},
        {"Type": "Collider", "Fields": {"shape": 0, "radius": round(size / 2, 3)}},
        {"Type": "PhysicsBody"}]}


def write_enemies():
    folder = os.path.join(CONTENT, "Templates", "Enemies")
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    entries = []
    for kind, variation, size in ENEMIES:
        name = f"{kind}_{variation}"
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump({"type": "SceneTemplate", "data": enemy_template(kind, variation, size)}, f, indent=1)
            f.write("\n")
        entries.append({"Type": {"Type": kind, "Variation": variation}, "Template": f"Templates/Enemies/{name}",
                        "TemplateAB": ""})
    with open(os.path.join(CONTENT, "EnemiesTemplateMap.json"), "w") as f:
        json.dump({"type": "EnemiesTemplateMap", "labels": ["AutoLoad"], "data": {"Data": entries}}, f, indent=1)
        f.write("\n")


def main():
    write_enemies()
    if os.path.isdir(ROOT):
        shutil.rmtree(ROOT)
    shapes = list(SHAPES)
    for stage in range(1, 21):
        shape = shapes[(stage - 1) % len(shapes)]
        mirror = ((stage - 1) // len(shapes)) % 2 == 1
        write(f"Campaign/stage_{stage:02d}", campaign_board(f"stage_{stage:02d}", shape, mirror))
    write("Demo/demo", campaign_board("demo", "s_curve", False))
    pvp = {"arena_01": ("u_turn", False), "arena_02": ("zigzag", False), "arena_03": ("double", False),
           "layout_intro_1": ("u_turn", False), "layout_intro_2": ("s_curve", False),
           "layout_fallback": ("u_turn", False), "layout_01": ("zigzag", True), "layout_02": ("s_curve", True),
           "layout_03": ("double", True), "layout_ab_01": ("spiral", False), "layout_ab_02": ("spiral", True)}
    for name, (shape, mirror) in pvp.items():
        write(f"PvP/{name}", pvp_board(name, shape, mirror))


if __name__ == "__main__":
    main()
