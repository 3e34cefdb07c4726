#!/usr/bin/env python3
"""Writes the drag interface of the gameplay scene template: the drag controller on its own
portrait canvas (1080 x 1920) above the match interface, with the dragged icon, its level
background and the range circle, and the sell button that slides in while a board piece is
dragged; and the enemy focus tap. It replaces the "DragInterface" and "EnemiesPointer" children
of content/Templates/Gameplay/Gameplay.json (adding them when missing) and leaves the rest of the
file as it is; re-run it after changing the layout here."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAMEPLAY = ROOT / "content" / "Templates" / "Gameplay" / "Gameplay.json"

PAPER = {"r": 0.957, "g": 0.945, "b": 0.91, "a": 1.0}
MIDDLE_CENTER = 4
SCALE_WITH_SCREEN = 1
# Screen pixels of one board unit with the gameplay camera (orthographic size 8 on 1920 rows).
CELL = 120.0
SPRITE = CELL / 0.6


def v(x, y):
    return {"x": float(x), "y": float(y)}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    anchor_max = anchor_max or anchor_min
    return {"Type": "RectNode", "Fields": {"AnchorMin": v(*anchor_min), "AnchorMax": v(*anchor_max),
                                           "Pivot": v(*pivot), "SizeDelta": v(*size), "AnchoredPosition": v(*pos)}}


def image(sprite=None, raycast=False, component_id=None):
    fields = {"RaycastTarget": raycast}
    if sprite:
        fields["Sprite"] = sprite
    component = {"Type": "Image", "Fields": fields}
    if component_id:
        component["Id"] = component_id
    return component


def node(name, components, children=None, object_id=None, active=True):
    result = {"Name": name, "Components": components}
    if object_id:
        result["Id"] = object_id
    if not active:
        result["Active"] = False
    if children:
        result["Children"] = children
    return result


# Icon position per level argument: the ultimate's (3) sits a little higher, as its icon does.
LEVEL_POSITIONS = [(0, 0), (0, 0), (0, 0), (0, 20)]

drag_parent = node("DragParent", [rect(size=(0, 0))], object_id="dragParent", children=[
    node("Range", [rect(size=(0, 0)), image("UI/range_circle"),
                   {"Type": "MatchWorldSize", "Id": "rangeSetter", "Fields": {"_canvas": "dragCanvas"}}],
         object_id="dragRange"),
    # The vector sprites have no pixel size: these sizes stand for the sprites' (a first-level
    # piece shows at 0.6 of it, about one cell).
    node("Background", [rect(size=(SPRITE, SPRITE)), image(component_id="dragBackground")]),
    node("Icon", [rect(size=(SPRITE, SPRITE)), image(component_id="dragIcon")], object_id="dragIconObject"),
] + [node("Position%d" % level, [rect(pos=pos)], object_id="dragPosition%d" % level)
     for level, pos in enumerate(LEVEL_POSITIONS)])

# The sell button: the component on a holder; its area (shown while it is in) above the shop on
# the left, where the board's cells do not reach.
sell_area = node("SellArea", [rect((0, 0), pivot=(0, 0), size=(240, 150), pos=(40, 430)),
                              image("UI/button_secondary", raycast=True),
                              {"Type": "RefundDetector", "Id": "sellDetector", "Fields": {"_refundButton": "sellButton"}}],
                 object_id="sellArea", active=False, children=[
    node("Coin", [rect((0, 0.5), pivot=(0, 0.5), size=(70, 70), pos=(24, 0)), image("Currencies/coins")]),
    node("Price", [rect((0, 0), (1, 1), size=(-100, 0), pos=(40, 0)),
                   {"Type": "TextLabel", "Id": "sellPrice",
                    "Fields": {"Text": "0", "FontSize": 56.0, "Color": PAPER, "Alignment": MIDDLE_CENTER,
                               "RaycastTarget": False}}]),
])
sell_button = node("SellButton", [rect((0, 0), pivot=(0, 0), size=(0, 0)),
                                  {"Type": "RefundButton", "Id": "sellButton",
                                   "Fields": {"_rect": "sellArea", "_refundDetector": "sellDetector",
                                              "_priceToRefundText": "sellPrice"}}])

drag_interface = node("DragInterface", [
    rect((0, 0), (1, 1)),
    {"Type": "Canvas", "Id": "dragCanvas", "Fields": {"SortingOrder": 20}},
    {"Type": "CanvasScale", "Fields": {"ScaleMode": SCALE_WITH_SCREEN, "ReferenceResolution": v(1080, 1920),
                                       "MatchWidthOrHeight": 0.5}},
    {"Type": "DragController", "Fields": {
        "_dragParent": "dragParent", "_rangeSetter": "rangeSetter", "_dragImage": "dragIcon",
        "_backgroundImage": "dragBackground", "_draggedRange": "dragRange", "_startDragDistance": 0.1,
        "_positions": ["dragPosition%d" % level for level in range(len(LEVEL_POSITIONS))],
        "_layoutOffset": CELL / 2}},
], children=[sell_button, sell_area, drag_parent])

enemies_pointer = node("EnemiesPointer", [{"Type": "EnemiesPointer"}])


def main():
    asset = json.loads(GAMEPLAY.read_text())
    children = asset["data"].setdefault("Children", [])
    for made in (drag_interface, enemies_pointer):
        names = [child.get("Name") for child in children]
        if made["Name"] in names:
            children[names.index(made["Name"])] = made
        else:
            children.append(made)
    GAMEPLAY.write_text(json.dumps(asset, indent=1) + "\n")


if __name__ == "__main__":
    main()
