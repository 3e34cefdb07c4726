#!/usr/bin/env python3
"""Writes the skills' content: the design data of every skill (content/Skills), the placed
skill objects (content/Templates/Skills), the projectiles only skills launch, and in the gameplay
scene template the skill pools, both sides' skill placement with the player's pointer and skill
surface (layer 9), and the skill bar above the shop row. It replaces its own children of
content/Templates/Gameplay/Gameplay.json (adding them when missing) and leaves the rest of the
file as it is; re-run it after changing the values here."""
import copy
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
GAMEPLAY = CONTENT / "Templates" / "Gameplay" / "Gameplay.json"

SKILL_SURFACE_LAYER = 9  # mask 512
PAPER = {"r": 0.957, "g": 0.945, "b": 0.91, "a": 1.0}


def v(x, y):
    return {"x": float(x), "y": float(y)}


def v3(x, y, z):
    return {"x": float(x), "y": float(y), "z": float(z)}


def linear(steps, size):
    return {"Formula": 1, "LinearGrowthParameters": {"IncrementSteps": steps, "IncrementSize": size,
                                                     "IncrementFactor": 1.0}}


DAMAGE_GROWTH = {"Formula": 3, "ExponentialGrowthParameters": {"GrowthRate": 1.1}}
STAT_NAMES = ["Damage", "BaseAmount", "DetectionRange", "TickRate", "TickDamage", "TickRadius", "TickTime",
              "BlastRadius", "HangTime", "Spread", "ShotsPerSpread", "ArcSize", "StunTime", "StunModifier",
              "CashMultiplier"]

# id, name, description, placement (0 path, 1 grid), damage type, behaviour, template, sprite, stats.
SKILLS = [
    ("items.mine", "Mine", "Lay a mine on the path; it bursts when an enemy steps on it.", 0, 0, "SkillMine",
     "Mine", "mine", {"Damage": 40.0, "BaseAmount": 2, "DetectionRange": 0.5, "BlastRadius": 1.5, "HangTime": 30.0}),
    ("items.airstrike", "Airstrike", "Bombs rain on a stretch of the path and leave it burning.", 0, 3,
     "SkillFireBomb", "Airstrike", "airstrike",
     {"Damage": 25.0, "BaseAmount": 1, "DetectionRange": 0.8, "TickRate": 0.5, "TickDamage": 2.0, "TickRadius": 2.0,
      "TickTime": 2.0, "BlastRadius": 2.5, "HangTime": 3.0, "ArcSize": 3.0}),
    ("items.coinbag", "Coin Bag", "A bag of coins bursts on the path: enemies it hits drop more cash.", 0, 0,
     "SkillCoinBag", "CoinBag", "coinbag",
     {"Damage": 10.0, "BaseAmount": 2, "DetectionRange": 0.6, "BlastRadius": 1.8, "ArcSize": 1.0,
      "CashMultiplier": 2.0}),
    ("items.freeze", "Freeze", "A frost charge on the path freezes the enemies around it.", 0, 2, "SkillFreeze",
     "Freeze", "freeze",
     {"Damage": 15.0, "BaseAmount": 2, "DetectionRange": 0.6, "BlastRadius": 2.0, "ArcSize": 1.0, "StunTime": 2.0,
      "StunModifier": 0.2}),
    ("items.nuke", "Nuke", "A great blast that wipes out a whole stretch of the path.", 0, 0, "SkillNuke", "Nuke",
     "nuke", {"Damage": 150.0, "BaseAmount": 1, "DetectionRange": 0.6, "BlastRadius": 3.0, "ArcSize": 2.0}),
    ("items.poison", "Poison", "A poison bomb that leaves a pool eating at whoever walks through.", 0, 4,
     "SkillPoison", "Poison", "poison",
     {"Damage": 15.0, "BaseAmount": 2, "DetectionRange": 0.6, "TickRate": 0.5, "TickDamage": 4.0, "TickRadius": 1.6,
      "TickTime": 2.0, "BlastRadius": 1.6, "HangTime": 4.0, "ArcSize": 1.0}),
    ("items.shrapnel", "Shrapnel", "Set on a board cell, it throws a ring of blades at the first enemy near.", 1,
     0, "SkillSharpnel", "Shrapnel", "shrapnel",
     {"Damage": 30.0, "BaseAmount": 2, "DetectionRange": 2.0, "BlastRadius": 1.0, "Spread": 360.0,
      "ShotsPerSpread": 8}),
    ("items.trap", "Trap", "A snare on the path that slows the enemies caught in it.", 0, 0, "SkillTrap", "Trap",
     "trap",
     {"Damage": 20.0, "BaseAmount": 3, "DetectionRange": 0.5, "BlastRadius": 1.4, "ArcSize": 0.5, "StunTime": 3.0,
      "StunModifier": 0.5}),
]

# The pools only skills take from, and their projectile templates (from the projectiles' own
# files where a kind already has one).
POOLS = [
    ("CoinBombProjectilePool", "coinBombPool", "Templates/Projectiles/CoinBomb"),
    ("NukeProjectilePool", "nukePool", "Templates/Projectiles/Nuke"),
    ("PoisonSkillBombProjectilePool", "poisonSkillBombPool", "Templates/Projectiles/Bomb"),
    ("PoisonSkillProjectilePool", "poisonSkillPool", "Templates/Projectiles/PoisonBomb"),
    ("ScatterProjectilePool", "scatterPool", "Templates/Projectiles/Shrapnel"),
    ("SharpnelSkillProjectilePool", "sharpnelSkillPool", "Templates/Projectiles/Bomb"),
    ("SlowProjectilePool", "slowPool", "Templates/Projectiles/FreezeBlast"),
]


def write_json(path, data, compact=False):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=None if compact else 2) + "\n")


def skill_data(entry):
    skill_id, name, description, placement, damage_type, _, template, sprite, stats = entry
    full = {key: 0 if key in ("BaseAmount", "ShotsPerSpread") else 0.0 for key in STAT_NAMES}
    full.update(stats)
    return {"type": "SkillData", "labels": ["AutoLoad"], "data": {
        "Id": skill_id, "Name": name, "Description": description, "SkillPlacementType": placement,
        "DamageType": damage_type, "SkillSprite": "Sprites/Skills/" + sprite,
        "BackgroundSprite": "Sprites/Skills/background", "SkillObject": "Templates/Skills/" + template,
        "Stats": full, "DamageFormula": DAMAGE_GROWTH, "RangeFormula": linear(5, 0.1),
        "AmountFormula": linear(10, 1.0)}}


def skill_template(entry):
    _, _, _, _, _, behaviour, template, sprite, stats = entry
    fields = {}
    if behaviour == "SkillSharpnel":
        fields["_blastRadius"] = stats["BlastRadius"]
    return {"type": "SceneTemplate", "data": {
        "Name": template,
        "Components": [
            {"Type": "SkillObject", "Fields": {"_icon": "icon", "_background": "background",
                                               "_rotationBase": "head", "_dragObject": "drag"}},
            {"Type": behaviour, "Fields": fields},
            {"Type": "DragSkillObject", "Id": "drag", "Fields": {"_visualsParent": "visuals"}}],
        "Children": [{"Name": "Visuals", "Id": "visuals", "Position": v3(0, 0.03, 0), "Children": [
            {"Name": "Background", "Components": [{"Type": "SpriteRenderer", "Id": "background", "Fields": {
                "sprite": "Sprites/Skills/background", "size": v(0.62, 0.62), "SortingOrder": 24}}]},
            {"Name": "Head", "Id": "head", "Children": [
                {"Name": "Icon", "Components": [{"Type": "SpriteRenderer", "Id": "icon", "Fields": {
                    "sprite": "Sprites/Skills/" + sprite, "size": v(0.5, 0.5), "SortingOrder": 25}}]}]}]}]}}


def projectiles():
    bomb = json.loads((CONTENT / "Templates/Projectiles/Bomb.json").read_text())
    coin = copy.deepcopy(bomb)
    coin["data"]["Name"] = "CoinBomb"
    coin["data"]["Components"][0]["Type"] = "CoinsBombProjectile"
    del coin["data"]["Components"][0]["Fields"]["_rotatingParent"]
    coin["data"]["Children"][0]["Components"][0]["Fields"]["sprite"] = "Sprites/Skills/coinbag"
    write_json(CONTENT / "Templates/Projectiles/CoinBomb.json", coin)
    nuke = copy.deepcopy(bomb)
    nuke["data"]["Name"] = "Nuke"
    nuke["data"]["Children"][0]["Components"][0]["Fields"]["sprite"] = "Sprites/Skills/nuke"
    nuke["data"]["Children"][0]["Components"][0]["Fields"]["size"] = v(0.5, 0.5)
    write_json(CONTENT / "Templates/Projectiles/Nuke.json", nuke)
    write_json(CONTENT / "Templates/Projectiles/Shrapnel.json", {"type": "SceneTemplate", "data": {
        "Name": "Shrapnel",
        "Components": [{"Type": "ScatterProjectile", "Id": "shot"},
                       {"Type": "Collider", "Fields": {"shape": 0, "radius": 0.12}}],
        "Children": [{"Name": "Art", "Id": "art", "Components": [{"Type": "SpriteRenderer", "Fields": {
            "sprite": "Sprites/Projectiles/kunai", "size": v(0.16, 0.34), "SortingOrder": 32}}]}]}})


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    anchor_max = anchor_max or anchor_min
    return {"Type": "RectNode", "Fields": {"AnchorMin": v(*anchor_min), "AnchorMax": v(*anchor_max),
                                           "Pivot": v(*pivot), "SizeDelta": v(*size), "AnchoredPosition": v(*pos)}}


def skill_bar():
    """The bar above the right end of the shop row: one item of the current gadget."""
    item = {"Name": "SkillItemTemplate", "Id": "skillItemTemplate", "Active": False, "Components": [
        rect(size=(190, 210)),
        {"Type": "Image", "Id": "skillItemBackground", "Fields": {
            "Sprite": "Sprites/UI/panel", "Color": {"r": 0.23, "g": 0.26, "b": 0.32, "a": 1.0}}},
        {"Type": "SkillItemUI", "Id": "skillItem", "Fields": {
            "_background": "skillItemBackground", "_iconBackground": "skillIconBackground", "_icon": "skillIcon",
            "_stackText": "skillCount", "_cover": "skillCover", "_lock": "skillLock",
            "_skillEffectsTarget": "skillEffectsTarget"}}],
        "Children": [
            {"Name": "IconBackground", "Components": [
                rect((0.5, 1.0), pivot=(0.5, 1.0), size=(150, 150), pos=(0, -12)),
                {"Type": "Image", "Id": "skillIconBackground", "Fields": {"RaycastTarget": False}}],
             "Children": [{"Name": "Icon", "Id": "skillEffectsTarget", "Components": [
                 rect(size=(120, 120)), {"Type": "Image", "Id": "skillIcon", "Fields": {"RaycastTarget": False}}]}]},
            {"Name": "Count", "Components": [
                rect((0.5, 0.0), pivot=(0.5, 0.0), size=(170, 46), pos=(0, 6)),
                {"Type": "TextLabel", "Id": "skillCount", "Fields": {
                    "Text": "0", "FontSize": 40, "Color": PAPER, "Alignment": 4, "RaycastTarget": False}}]},
            {"Name": "Cover", "Id": "skillCover", "Active": False, "Components": [
                rect((0, 0), (1, 1)), {"Type": "Image", "Fields": {
                    "Color": {"r": 0.05, "g": 0.06, "b": 0.08, "a": 0.7}}}]},
            {"Name": "Lock", "Id": "skillLock", "Active": False, "Components": [
                rect(size=(84, 84), pos=(0, 20)), {"Type": "Image", "Fields": {
                    "Sprite": "Sprites/UI/lock", "RaycastTarget": False}}]}]}
    return {"Name": "SkillBar", "Components": [
        rect((1.0, 0.0), pivot=(1.0, 0.0), size=(210, 230), pos=(-20, 290)),
        {"Type": "SkillBarBehaviour", "Fields": {"_skillItemTemplate": "skillItem", "_skillLayoutNode": "skillRow",
                                                 "_skillItemEffects": "skillItemEffects"}},
        {"Type": "SkillItemEffects", "Id": "skillItemEffects"}],
        "Children": [{"Name": "SkillRow", "Id": "skillRow", "Components": [rect((0, 0), (1, 1))]}, item]}


def placement(rival):
    if rival:
        return {"Name": "RivalSkills", "Components": [
            {"Type": "SkillsPlacementSystem", "Fields": {"_isAiPlayer": True}}]}
    return {"Name": "Skills", "Components": [
        {"Type": "SkillsPlacementSystem", "Fields": {"_skillsPointer": "skillsPointer"}}],
        "Children": [
            {"Name": "SkillsPointer", "Components": [{"Type": "SkillsPointer", "Id": "skillsPointer"}]},
            # The plane the skill pointer's ray lands on, level with the board.
            {"Name": "SkillSurface", "Layer": SKILL_SURFACE_LAYER, "Position": v3(0, -0.05, 0), "Components": [
                {"Type": "Collider", "Fields": {"shape": 1, "size": v3(40, 0.1, 40)}}]}]}


def replace_child(parent, child, after=None):
    children = parent.setdefault("Children", [])
    for i, existing in enumerate(children):
        if existing.get("Name") == child["Name"]:
            children[i] = child
            return
    if after is not None:
        for i, existing in enumerate(children):
            if existing.get("Name") == after:
                children.insert(i + 1, child)
                return
    children.append(child)


def find(node, name):
    if node.get("Name") == name:
        return node
    for child in node.get("Children", []):
        found = find(child, name)
        if found:
            return found
    return None


def gameplay():
    scene = json.loads(GAMEPLAY.read_text())
    root = scene["data"]
    pools = find(root, "Pools")
    fields = pools["Components"][0]["Fields"]
    for name, pool_id, template in POOLS:
        fields[name] = pool_id
        replace_child(pools, {"Name": name, "Components": [
            {"Type": "ProjectilePool", "Id": pool_id, "Fields": {"_template": template}}]})
    replace_child(root, placement(False), after="LevelManager")
    replace_child(root, placement(True), after="Skills")
    replace_child(find(root, "SafeArea"), skill_bar(), after="Shop")
    GAMEPLAY.write_text(json.dumps(scene, indent=1) + "\n")


def main():
    for entry in SKILLS:
        write_json(CONTENT / "Skills" / (entry[0] + ".json"), skill_data(entry))
        write_json(CONTENT / "Templates" / "Skills" / (entry[6] + ".json"), skill_template(entry))
    projectiles()
    gameplay()
    print("%d skills, %d skill pools" % (len(SKILLS), len(POOLS)))


if __name__ == "__main__":
    main()
