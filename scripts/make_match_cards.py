#!/usr/bin/env python3
"""Writes the run-upgrade card screen of the gameplay scene template: a title, three cards (icon,
tower icon, rarity backgrounds, description, take button and the rewarded-ad button of the
rarest cards), the reroll and claim-all buttons, on the portrait canvas (1080 x 1920), and the
scene's upgrade-pick effect and start feedback. It replaces the "UpgradeCards" child of the
"Interface" canvas and the "CardPickEffect" and "MatchStartEffects" children of
content/Templates/Gameplay/Gameplay.json and leaves everything else as it is; re-run it after
changing the layout here (and after scripts/make_match_popups.py, which writes the canvas
afresh)."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAMEPLAY = ROOT / "content" / "Templates" / "Gameplay" / "Gameplay.json"

INK = {"r": 0.106, "g": 0.122, "b": 0.165, "a": 1.0}
DIM = {"r": 0.106, "g": 0.122, "b": 0.165, "a": 0.8}
PAPER = {"r": 0.957, "g": 0.945, "b": 0.91, "a": 1.0}
MIDDLE_CENTER = 4
RARITIES = ["common", "uncommon", "rare", "epic", "unique"]
CARD_WIDTH, CARD_HEIGHT, CARD_GAP = 320, 560, 20
COIN_CARD_GROWTH = 1.0  # the coin card's cash (and the health it adds) per purchase made


def v(x, y):
    return {"x": float(x), "y": float(y)}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    anchor_max = anchor_max or anchor_min
    return {"Type": "RectNode", "Fields": {"AnchorMin": v(*anchor_min), "AnchorMax": v(*anchor_max),
                                           "Pivot": v(*pivot), "SizeDelta": v(*size), "AnchoredPosition": v(*pos)}}


def stretch():
    return rect((0, 0), (1, 1))


def image(sprite=None, color=None, raycast=False):
    fields = {"RaycastTarget": raycast}
    if sprite:
        fields["Sprite"] = sprite
    if color:
        fields["Color"] = color
    return {"Type": "Image", "Fields": fields}


def group(object_id):
    return {"Type": "CanvasGroup", "Id": object_id}


def effects(group_id, pivot=None, target=None):
    fields = {"_canvasGroup": group_id, "_effectTime": 0.25, "finishTime": 0.35}
    if pivot:
        fields.update({"_cardPivot": pivot, "_cardPivotTarget": target, "_effectTime": 0.3, "finishTime": 0.4})
    return {"Type": "CardEffects", "Id": group_id + "Effects", "Fields": fields}


def text(name, value, size, layout, key=None, color=PAPER, object_id=None):
    components = [layout, {"Type": "TextLabel", "Fields": {"Text": value, "FontSize": float(size), "Color": color,
                                                           "Alignment": MIDDLE_CENTER, "RaycastTarget": False}}]
    if key:
        components.append({"Type": "TranslatedText", "Fields": {"_key": key}})
    node = {"Name": name, "Components": components}
    if object_id:
        node["Id"] = object_id
    return node


def button(name, layout, target, method, label, key, object_id=None, sprite="UI/button", extra_children=()):
    node = {"Name": name, "Components": [layout, image(sprite, raycast=True),
                                         {"Type": "Button", "Fields": {"OnClick": [{"Target": target, "Method": method}]}}],
            "Children": [text("Text", label, 48, stretch(), key)] + list(extra_children)}
    if object_id:
        node["Id"] = object_id
    return node


def card(index):
    prefix = "card%d" % index
    x = (index - 1) * (CARD_WIDTH + CARD_GAP)
    backgrounds = [{"Name": "Rarity_" + rarity, "Id": prefix + "Rarity" + str(r), "Active": r == 0,
                    "Components": [stretch(), image("Sprites/Cards/rarity_" + rarity)]}
                   for r, rarity in enumerate(RARITIES)]
    content = {"Name": "Pivot", "Id": prefix + "Pivot", "Components": [rect(size=(CARD_WIDTH, CARD_HEIGHT))],
               "Children": backgrounds + [
                   {"Name": "Icon", "Id": prefix + "Icon",
                    "Components": [rect((0.5, 1), None, (0.5, 1), (200, 200), (0, -50)), image("Sprites/Upgrades/damage")]},
                   {"Name": "TowerIcon", "Id": prefix + "TowerIcon", "Active": False,
                    "Components": [rect((0.5, 1), None, (0.5, 1), (150, 150), (0, -75)), image()]},
                   text("Description", "", 40, rect((0.06, 0.24), (0.94, 0.56)), color=INK, object_id=prefix + "Text"),
                   button("Buy", rect((0.5, 0), None, (0.5, 0), (260, 110), (0, 24)), prefix, "BuyButton", "Take",
                          "UpgradeCardTake", prefix + "Buy"),
                   button("Claim", rect((0.5, 0), None, (0.5, 0), (260, 110), (0, 24)), prefix, "Button_Claim", "Ad",
                          "UpgradeCardClaimAd", prefix + "Claim", "UI/button_secondary"),
               ]}
    return {"Name": "Card%d" % index, "Components": [
        rect(size=(CARD_WIDTH, CARD_HEIGHT), pos=(x, 0)), group(prefix + "Group"),
        effects(prefix + "Group", prefix + "Pivot", "cardsExitTarget"),
        {"Type": "UpgradeCard", "Id": prefix, "Fields": {
            "_icon": prefix + "Icon", "_towerIcon": prefix + "TowerIcon",
            "_rarityBackground": [prefix + "Rarity" + str(r) for r in range(len(RARITIES))],
            "_description": [prefix + "Text"], "_buy": prefix + "Buy", "_buyCanvasGroup": prefix + "Group",
            "_cardEffects": prefix + "GroupEffects", "_rvButton": prefix + "Claim"}}],
        "Children": [content]}


def cards_screen():
    title = {"Name": "Title", "Components": [rect((0.5, 0.5), None, (0.5, 0.5), (1000, 140), (0, 480)),
                                             group("cardsTitleGroup"), effects("cardsTitleGroup")],
             "Children": [text("Text", "Choose an upgrade", 76, stretch(), "UpgradeCardsTitle")]}
    options = {"Name": "Options", "Id": "cardsOptions", "Components": [rect(size=(1040, CARD_HEIGHT), pos=(0, 60))],
               "Children": [card(i) for i in range(3)]}
    exit_target = {"Name": "ExitTarget", "Id": "cardsExitTarget", "Components": [rect(pos=(0, 900))]}
    reroll = {"Name": "RerollHolder", "Components": [rect(size=(460, 130), pos=(-250, -420))], "Children": [
        {"Name": "Reroll", "Components": [stretch(), group("cardsRerollGroup"), effects("cardsRerollGroup")],
         "Children": [button("Button", stretch(), "upgradeCardsScreen", "Button_Refresh", "Reroll", "UpgradeCardsReroll",
                             "cardsReroll", "UI/button_secondary",
                             [{"Name": "AdIcon", "Id": "cardsRerollAd", "Active": False,
                               "Components": [rect((1, 1), None, (0.5, 0.5), (60, 60)), image("UI/lock")]}])]}]}
    claim_all = {"Name": "ClaimAllHolder", "Components": [rect(size=(460, 130), pos=(250, -420))], "Children": [
        {"Name": "ClaimAll", "Components": [stretch(), group("cardsClaimAllGroup"), effects("cardsClaimAllGroup")],
         "Children": [button("Button", stretch(), "upgradeCardsScreen", "Button_ClaimAll", "Take all",
                             "UpgradeCardsClaimAll", "cardsClaimAll")]}]}
    return {"Name": "UpgradeCards", "Active": False, "Components": [
        stretch(), image(color=DIM, raycast=True), group("cardsScreenGroup"),
        {"Type": "UpgradeCardsScreen", "Id": "upgradeCardsScreen", "Fields": {
            "_upgradeCards": ["card0", "card1", "card2"], "_titleEffects": "cardsTitleGroupEffects",
            "_claimAllButton": "cardsClaimAllGroupEffects", "_rerollButton": "cardsRerollGroupEffects",
            "_rerollAdIndicator": "cardsRerollAd", "_optionsParent": "cardsOptions",
            "_freeReroll": True, "_resetPerUpgrade": True, "_claimedCardsModifier": 0.0,
            # The coin card pays a flat sum: grown by 1.05 per purchase it reached millions in a
            # long match, and every such card raised the enemies' health by the same growth.
            "RewardsIncreaseModifier": COIN_CARD_GROWTH,
            "_canvasGroup": "cardsScreenGroup", "_fadeTime": 0.25}}],
        "Children": [title, options, exit_target, reroll, claim_all]}


def pick_effect():
    # The towers a picked card concerns play their card effect (with the board effects on).
    return {"Name": "CardPickEffect", "Components": [
        {"Type": "PiecesIteratorEffect", "Fields": {"_firstDelay": 1.0, "_delayBetweenPieces": 0.1}}]}


def start_effects():
    # The match scene's start feedback (with the board effects on); the scene names no feedback
    # sequence yet, so nothing plays.
    return {"Name": "MatchStartEffects", "Components": [{"Type": "GameplayGeneralEffects"}]}


def put(children, node, before=None):
    for i, child in enumerate(children):
        if child.get("Name") == node["Name"]:
            children[i] = node
            return
    at = next((i for i, child in enumerate(children) if child.get("Name") == before), len(children))
    children.insert(at, node)


def main():
    scene = json.loads(GAMEPLAY.read_text())
    interface = next(child for child in scene["data"]["Children"] if child.get("Name") == "Interface")
    children = interface.setdefault("Children", [])
    # Below the pause menu and the notices, over the safe area's contents.
    put(children, cards_screen(), "PauseMenu")
    put(scene["data"]["Children"], pick_effect(), "Interface")
    put(scene["data"]["Children"], start_effects(), "Interface")
    GAMEPLAY.write_text(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
