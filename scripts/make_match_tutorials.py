#!/usr/bin/env python3
"""Writes the in-match tutorials of the gameplay scene template: the tutorial overlay (cover with
its cut-out, pointer and hint graphic) with the rectangles that follow the board markers, and the
tutorials manager with its lessons, their steps and the cells of the first stages that carry the
markers. It replaces the "Tutorials" child of content/Templates/Gameplay/Gameplay.json and leaves
the rest of the file as it is; re-run it after changing the lessons here."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAMEPLAY = ROOT / "content" / "Templates" / "Gameplay" / "Gameplay.json"

COVER = {"r": 0.0, "g": 0.0, "b": 0.0, "a": 0.6}
HIGHLIGHT = {"r": 1.0, "g": 0.831, "b": 0.278, "a": 1.0}
SCALE_WITH_SCREEN = 1
# Above the match interface, below the dragged piece's icon.
OVERLAY_ORDER = 15

# Which object of which stage's board (by selected stage index) carries which board marker: cells
# for towers, a waypoint of the path for a skill. The chain of the first stage places its towers
# between the path's turns; the second stage points at its rock.
MARKERS = [
    (0, "FirstTower", "Cell_-1_4"),
    (0, "SecondTower", "Cell_1_4"),
    (0, "ThirdTower", "Cell_0_3"),
    (1, "FirstTower", "Cell_0_3"),
    (1, "SecondTower", "Cell_0_7"),
    (1, "FirstSkill", "Waypoint_2"),
    (2, "FirstSkill", "Waypoint_4"),
    (2, "FirstTower", "Cell_-1_2"),
]


def v(x, y):
    return {"x": float(x), "y": float(y)}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    anchor_max = anchor_max or anchor_min
    return {"Type": "RectNode", "Fields": {"AnchorMin": v(*anchor_min), "AnchorMax": v(*anchor_max),
                                           "Pivot": v(*pivot), "SizeDelta": v(*size), "AnchoredPosition": v(*pos)}}


def target(name, object_id, component=None, size=(150, 150)):
    components = [rect(size=size)]
    if component:
        components.append({"Type": component})
    return {"Name": name, "Id": object_id, "Components": components}


def overlay():
    # The pointer itself is not drawn: its hint graphic shows while a step is set up and moves
    # from what to press to where to drop it.
    graphics = {"Name": "Graphics", "Id": "tutorialGraphics", "Active": False, "Components": [
        rect(size=(170, 170)),
        {"Type": "Image", "Fields": {"Sprite": "UI/range_circle", "Color": HIGHLIGHT, "RaycastTarget": False}},
        {"Type": "IndicatorGraphics", "Fields": {"MoveTime": 1.0}}]}
    pointer = {"Name": "Pointer", "Id": "tutorialPointer", "Components": [
        rect(size=(170, 170)), {"Type": "Indicator", "Fields": {"MoveTime": 0.5}}], "Children": [graphics]}
    cover = {"Name": "Cover", "Id": "tutorialCover", "Components": [
        rect((0, 0), (1, 1)),
        {"Type": "CutoutGraphic", "Fields": {"Color": COVER, "RaycastTarget": True}},
        {"Type": "CoverImage", "Fields": {"CoverAppearTime": 0.5}}]}
    targets = {"Name": "Targets", "Components": [rect((0, 0), (1, 1))], "Children": [
        target("FirstTower", "firstTowerTarget", "FirstTowerTutorialTarget"),
        target("SecondTower", "secondTowerTarget", "SecondTowerTutorialTarget"),
        target("ThirdTower", "thirdTowerTarget", "ThirdTowerTutorialTarget"),
        target("FirstSkill", "firstSkillTarget", "FirstSkillTutorialTarget"),
        # Placed over the two towers of the second merge when that lesson starts.
        target("MergeA", "mergeTargetA"),
        target("MergeB", "mergeTargetB"),
    ]}
    return {"Name": "TutorialOverlay", "Components": [
        rect((0, 0), (1, 1)),
        {"Type": "Canvas", "Fields": {"SortingOrder": OVERLAY_ORDER}},
        {"Type": "CanvasScale", "Fields": {"ScaleMode": SCALE_WITH_SCREEN,
                                           "ReferenceResolution": v(1080, 1920), "MatchWidthOrHeight": 0.5}},
        {"Type": "TutorialManager", "Fields": {"_coverImage": "tutorialCover", "_indicator": "tutorialPointer",
                                               "_indicatorGraphics": "tutorialGraphics"}}],
        # The targets lie under the cover so that its cut-out frames them.
        "Children": [targets, cover, pointer]}


def press(focus, fade=True, move_graphics=True):
    """The gesture step: the cover fades in around what to press, the hint moves to the drop."""
    return {"FocusTarget": focus, "CoverOn": True, "CoverMargin": 16.0, "CoverEdgeSoftness": 12.0,
            "FadeCover": fade, "GraphicsMove": move_graphics}


def drop(focus):
    """The drop step while the player drags: the cut-out moves to where the piece goes."""
    return {"FocusTarget": focus, "CoverOn": True, "CoverMargin": 16.0, "CoverEdgeSoftness": 12.0,
            "IndicatorMoveToTarget": True}


def lesson(name, object_id, kind, steps, links=None):
    children = []
    step_ids = []
    for index, fields in enumerate(steps):
        step_id = f"{object_id}Step{index}"
        step_ids.append(step_id)
        children.append({"Name": f"Step{index}", "Id": step_id,
                         "Components": [{"Type": "TutorialStep", "Fields": fields}]})
    fields = {"_steps": step_ids, **(links or {})}
    return {"Name": name, "Components": [{"Type": kind, "Id": object_id, "Fields": fields}], "Children": children}


def lessons():
    runners = [
        lesson("FirstTower", "firstTowerLesson", "FirstTowerTutorial",
               [press("shopRow"), drop("firstTowerTarget")]),
        lesson("FirstTowerUpgrade", "firstUpgradeLesson", "FirstTowerUpgradeTutorial",
               [press("shopRow"), drop("firstTowerTarget")], {"_firstTowerTutorial": "firstTowerLesson"}),
        lesson("SecondTower", "secondTowerLesson", "SecondTowerTutorial",
               [press("shopRow"), drop("secondTowerTarget")],
               {"_firstTowerTutorial": "firstTowerLesson", "_firstTowerUpgradeTutorial": "firstUpgradeLesson"}),
        lesson("MoveTower", "moveTowerLesson", "MoveTowerTutorial",
               [press("secondTowerTarget"), drop("thirdTowerTarget")],
               {"_firstTowerTutorial": "firstTowerLesson", "_firstTowerUpgradeTutorial": "firstUpgradeLesson",
                "_secondTowerTutorial": "secondTowerLesson"}),
        lesson("Destructible", "destructibleLesson", "DestructibleTutorial",
               [press("shopRow"), drop("firstTowerTarget"), press("secondTowerTarget", move_graphics=False)]),
        lesson("Skills", "skillsLesson", "SkillsTutorial",
               [press("skillRow"), drop("firstSkillTarget"), press("shopRow", fade=False), drop("firstTowerTarget")],
               {"_destructibleTutorial": "destructibleLesson"}),
        lesson("SecondUpgrade", "secondUpgradeLesson", "SecondUpgradeTutorial",
               [press("mergeTargetA"), drop("mergeTargetB")]),
    ]
    placement = {"Type": "TutorialSourcePlacement", "Fields": {
        "_entries": [{"Stage": stage, "Source": source, "Object": name} for stage, source, name in MARKERS]}}
    # The controller finds the manager as it wakes and switches it off outside the first stages.
    return {"Name": "Lessons", "Components": [{"Type": "TutorialsManager"}, placement], "Children": runners}


def tutorials():
    return {"Name": "Tutorials", "Children": [overlay(), lessons()]}


def main():
    scene = json.loads(GAMEPLAY.read_text())
    children = scene["data"]["Children"]
    children[:] = [child for child in children if child.get("Name") != "Tutorials"]
    children.append(tutorials())
    GAMEPLAY.write_text(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
