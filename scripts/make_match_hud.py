#!/usr/bin/env python3
"""Writes the match HUD of the gameplay scene template, on the portrait canvas (1080 x 1920)
inside the safe area: the top bar (lives and cash with their pulsing icons, the rival's name
and lives in PvP), the boss and gold-rush banners, the double-speed button and the free-tower
offer, the merge hints, the wave counter's pop; and it points the match controller and the cash
flights at them. It replaces its own children of "Interface/SafeArea" and leaves the rest of
content/Templates/Gameplay/Gameplay.json as it is; run it after scripts/make_match_popups.py,
which writes the interface it extends."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAMEPLAY = ROOT / "content" / "Templates" / "Gameplay" / "Gameplay.json"

INK = {"r": 0.106, "g": 0.122, "b": 0.165, "a": 1.0}
PAPER = {"r": 0.957, "g": 0.945, "b": 0.91, "a": 1.0}
RIVAL = {"r": 0.839, "g": 0.282, "b": 0.282, "a": 1.0}
BOSS = {"r": 0.62, "g": 0.18, "b": 0.22, "a": 1.0}
COINS = {"r": 0.961, "g": 0.773, "b": 0.259, "a": 1.0}
MIDDLE_CENTER = 4
MIDDLE_LEFT = 3
OWN_NAMES = ["Lives", "Cash", "Rival", "BossBanner", "GoldRushBanner", "SpeedUp", "FreeTower", "HudFeedback"]
FREE_TOWERS = ["GamePieces/weapons.ball", "GamePieces/weapons.kunai", "GamePieces/weapons.poison"]


def v(x, y):
    return {"x": float(x), "y": float(y)}


def v3(x, y, z):
    return {"x": float(x), "y": float(y), "z": float(z)}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0), rect_id=None):
    anchor_max = anchor_max or anchor_min
    component = {"Type": "RectNode", "Fields": {"AnchorMin": v(*anchor_min), "AnchorMax": v(*anchor_max),
                                                "Pivot": v(*pivot), "SizeDelta": v(*size), "AnchoredPosition": v(*pos)}}
    if rect_id:
        component["Id"] = rect_id
    return component


def stretch():
    return rect((0, 0), (1, 1))


def image(sprite=None, color=None, raycast=False):
    fields = {"RaycastTarget": raycast}
    if sprite:
        fields["Sprite"] = sprite
    if color:
        fields["Color"] = color
    return {"Type": "Image", "Fields": fields}


def node(name, components, children=None, object_id=None, active=True):
    result = {"Name": name, "Components": components}
    if object_id:
        result["Id"] = object_id
    if not active:
        result["Active"] = False
    if children:
        result["Children"] = children
    return result


def text(name, value, size, layout, key=None, color=PAPER, object_id=None, alignment=MIDDLE_CENTER):
    components = [layout, {"Type": "TextLabel", "Fields": {"Text": value, "FontSize": float(size), "Color": color,
                                                           "Alignment": alignment, "RaycastTarget": False}}]
    if key:
        components.append({"Type": "TranslatedText", "Fields": {"_key": key}})
    return node(name, components, object_id=object_id)


def counter(name, icon, icon_id, text_id, pos, color=PAPER):
    """A plate at the top left with an icon and its number."""
    return node(name, [rect((0, 1), None, (0, 1), (270, 110), pos), image("UI/hud_strip")], [
        node("Icon", [rect((0, 0.5), None, (0.5, 0.5), (80, 80), (60, 0)), image(icon)], object_id=icon_id),
        text("Count", "0", 64, rect((0, 0), (1, 1), (0, 0.5), (-120, 0), (110, 0)), color=color,
             object_id=text_id, alignment=MIDDLE_LEFT),
    ])


def rival():
    """Shown in PvP only: the controller toggles it on as a PvP match sets up."""
    return node("Rival", [rect((0, 1), None, (0, 1), (270, 150), (30, -290)), image("UI/hud_strip")], [
        text("Name", "Rival", 44, rect((0, 0.5), (1, 1)), color=RIVAL, object_id="rivalNameText"),
        node("Icon", [rect((0, 0.25), None, (0.5, 0.5), (60, 60), (60, 0)), image("Icons/Modifiers/start-health")]),
        text("Lives", "0", 52, rect((0, 0), (1, 0.5), (0, 0.5), (-110, 0), (100, 0)), object_id="rivalLivesText",
             alignment=MIDDLE_LEFT),
    ], object_id="rivalPanel", active=False)


def banner(name, value, key, color, object_id):
    return node(name, [rect((0.5, 1), None, (0.5, 1), (720, 120), (0, -250), rect_id=object_id), image(color=color)],
                [text("Text", value, 64, stretch(), key, PAPER if color != COINS else INK)], active=False)


def speed_up():
    """The double-speed button at the first place, below the pause button; it presses on
    touch-down and shows "x1" or "x2"."""
    return node("SpeedUp", [rect((1, 1), None, (1, 1), (140, 140), (-30, -200)),
                            {"Type": "SpeedUpButton", "Fields": {"_button": "speedUpGraphic", "_speedText": "speedText",
                                                                 "_speedUpIndicator": "speedUpIndicator",
                                                                 "_positionId": 1}}], [
        node("Graphic", [rect(size=(140, 140)), image("UI/button", raycast=True),
                         {"Type": "ButtonScaler", "Id": "speedUpScaler"},
                         {"Type": "SpeedButton_iOS_Is_A_Bitch",
                          "Fields": {"_speedUpButton": "speedUp", "_buttonScaler": "speedUpScaler"}}], [
            text("Text", "x1", 56, stretch(), color=INK, object_id="speedText"),
            node("Indicator", [rect((1, 1), None, (0.5, 0.5), (36, 36), (-12, -12)), image(color=COINS)],
                 object_id="speedUpIndicator"),
        ], object_id="speedUpGraphic"),
    ], object_id="speedUp")


def free_tower():
    """The free-tower offer at the right edge: the tower's icon over its level background, the
    blocker over it when no cell fits the tower."""
    offer = node("Offer", [rect(size=(180, 230)), image("UI/button_secondary", raycast=True),
                           {"Type": "Button", "Fields": {"OnClick": [{"Target": "freeTower", "Method": "ClaimAd"}]}}], [
        node("Background", [rect((0.5, 1), None, (0.5, 1), (140, 140), (0, -15)), image()], object_id="freeTowerBackground"),
        node("Icon", [rect((0.5, 1), None, (0.5, 1), (120, 120), (0, -25)), image()], object_id="freeTowerIcon"),
        node("Level0", [rect((0.5, 1), None, (0.5, 1), (0, 0), (0, -25))], object_id="freeTowerLevel0"),
        node("Level1", [rect((0.5, 1), None, (0.5, 1), (0, 0), (0, -25))], object_id="freeTowerLevel1"),
        node("Level2", [rect((0.5, 1), None, (0.5, 1), (0, 0), (0, -20))], object_id="freeTowerLevel2"),
        node("Level3", [rect((0.5, 1), None, (0.5, 1), (0, 0), (0, -5))], object_id="freeTowerLevel3"),
        text("Text", "Free", 44, rect((0, 0), (1, 0), (0.5, 0), (0, 60), (0, 10)), "FreeTowerOffer"),
        node("Blocker", [stretch(), image(color={"r": 0.106, "g": 0.122, "b": 0.165, "a": 0.6}, raycast=True)],
             object_id="freeTowerBlocker", active=False),
    ], object_id="freeTowerOffer", active=False)
    return node("FreeTower", [rect((1, 1), None, (1, 1), (180, 230), (-10, -370)),
                              {"Type": "FreeTowerButton", "Id": "freeTower", "Fields": {
                                  "_towerIcon": "freeTowerIcon", "_towerBackground": "freeTowerBackground",
                                  "_positionLevels": ["freeTowerLevel0", "freeTowerLevel1", "freeTowerLevel2",
                                                      "freeTowerLevel3"],
                                  "_button": "freeTowerOffer", "_buttonBlocker": "freeTowerBlocker",
                                  "_optionalGamePieceDatas": FREE_TOWERS}}], [offer])


def hud_feedback():
    return node("HudFeedback", [rect(),
                                {"Type": "GameplayHudIndicator", "Fields": {
                                    "_bossIndicator": "bossBanner", "_goldRushIndicator": "goldRushBanner",
                                    "_startScale": 1.6, "_animationTime": 1.2}},
                                {"Type": "MergeIndicationManager", "Fields": {"_showDelay": 5.0, "_showTime": 5.0}}])


def find(children, name):
    return next(child for child in children if child.get("Name") == name)


def main():
    scene = json.loads(GAMEPLAY.read_text())
    children = scene["data"]["Children"]
    safe = find(find(children, "Interface")["Children"], "SafeArea")
    safe["Children"] = [child for child in safe["Children"] if child.get("Name") not in OWN_NAMES]
    safe["Children"] += [
        counter("Lives", "Icons/Modifiers/start-health", "livesIcon", "livesText", (30, -40)),
        counter("Cash", "Currencies/coins", "cashIcon", "cashText", (30, -160), COINS),
        rival(),
        banner("BossBanner", "Boss incoming!", "BossIncoming", BOSS, "bossBanner"),
        banner("GoldRushBanner", "Gold rush!", "GoldRush", COINS, "goldRushBanner"),
        speed_up(),
        free_tower(),
        hud_feedback(),
    ]

    # The wave counter pops as each wave starts.
    wave = find(safe["Children"], "WaveDisplay")
    wave["Components"] = [c for c in wave["Components"] if c["Type"] != "ScaleTweenOnDemand"]
    wave["Components"].append({"Type": "ScaleTweenOnDemand", "Id": "waveCountPop", "Fields": {
        "_startScale": v3(1.15, 1.15, 1), "_endScale": v3(1, 1, 1), "_duration": 0.3, "_ease": 26}})
    next(c for c in wave["Components"] if c["Type"] == "WaveDisplay")["Fields"]["_scaleTween"] = "WaveDisplay"
    wave["Id"] = "WaveDisplay"

    controller = next(c for c in find(children, "LevelManager")["Components"] if c["Type"] == "LevelManager")
    controller["Fields"].update({"_healthTexts": ["livesText"], "_shopCoinsTexts": ["cashText"],
                                 "_aiHealthTexts": ["rivalLivesText"], "_aiPlayerNameText": "rivalNameText",
                                 "_multiplayerToggleDisplay": ["rivalPanel"]})

    effects = next(c for c in find(children, "MatchEffects")["Components"] if c["Type"] == "CurrencyEffects")
    effects["Fields"].update({"_cashAttractor": "cashIcon", "_coinsMultiplayerTarget": "cashIcon",
                              "_coinsIconTransform": "cashIcon", "_healthIconTransform": "livesIcon"})
    GAMEPLAY.write_text(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
