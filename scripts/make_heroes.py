#!/usr/bin/env python3
"""Writes the heroes' design data and what their weapons fire from:

- content/Characters/characters.<key>.json for every hero of HEROES, in the form of the sniper's
  (which is authored by hand and left as it is, but for its gadgets): stats, special weapon stats
  and colours, perks with the ultimate that unlocks the special weapon, unlocks spread over the
  campaign;
- every hero's gadget perks from GADGETS, so each skill reaches the player with the hero that
  carries it, at that hero's unlock stage;
- content/Templates/Projectiles/<name>.json, the projectiles of the heroes' pools;
- the heroes' pools in content/Templates/Gameplay/Gameplay.json (added when missing, the rest
  of the scene left as it is).

Re-run after changing a hero:  python3 scripts/make_heroes.py
then  python3 scripts/make_pieces.py  and  python3 scripts/make_sprites.py  for their art.
"""
import copy, json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
STATS_KEYS = ["Damage", "BlastDamage", "TickDamage", "Range", "FireRate", "ShotsAmount", "ShotsRate",
              "ProjectileSpeed", "TickRate", "BlastRadius", "HangTime", "TickTime", "TickApplyRate", "Spread",
              "ShotsPerSpread", "ArcSize", "RotationSpeed", "PiercingTargets", "PiercingDamageReduction", "StunTime",
              "StunModifier", "ProjectileSize", "BeamRate", "BeamTime", "NumberOfRicochets"]
INTS = {"ShotsAmount", "ShotsPerSpread", "PiercingTargets", "NumberOfRicochets"}


def stats(**values):
    row = {k: (0 if k in INTS else 0.0) for k in STATS_KEYS}
    row.update({"ShotsAmount": 1, "ShotsPerSpread": 1})
    for k, v in values.items():
        if k not in row:
            raise SystemExit("no stats field " + k)
        row[k] = int(v) if k in INTS else float(v)
    return row


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


# key: (name, description, rarity, unlock stage, colour, stats, special stats, ultimate level,
#       ultimate name, ultimate description, hero perk modifier)
HEROES = {
    "barrage": ("Barrage", "Looses piercing arrows down the path.", 1, 8, rgba(0.55, 0.8, 0.35),
                stats(Damage=6, Range=4.5, FireRate=1.0, ProjectileSpeed=14, PiercingTargets=1,
                      PiercingDamageReduction=0.3),
                stats(Damage=20, Range=5.0, FireRate=9.0, ShotsAmount=2, ShotsRate=0.4, ProjectileSpeed=16,
                      Spread=40, ShotsPerSpread=5, PiercingTargets=2, PiercingDamageReduction=0.3),
                3, "Arrow Storm", "Unlocks a fan of five arrows.", "modifier.hero-tower-damage-percent"),
    "spread": ("Spread", "Fires volleys of shots side by side.", 1, 14, rgba(0.95, 0.6, 0.2),
               stats(Damage=4, Range=4.5, FireRate=1.1, ProjectileSpeed=14, ShotsPerSpread=3),
               stats(Damage=10, BlastDamage=8, Range=5.0, FireRate=9.0, ShotsAmount=2, ShotsRate=0.4,
                     ProjectileSpeed=14, BlastRadius=0.8, ShotsPerSpread=5),
               4, "Wide Volley", "Unlocks a volley of exploding shots.", "modifier.hero-tower-range-percent"),
    "minigun": ("Minigun", "Spins up and fires faster the longer it shoots.", 2, 7, rgba(0.75, 0.75, 0.8),
                stats(Damage=2.5, Range=4.0, FireRate=0.3, ProjectileSpeed=18),
                stats(Damage=4, Range=4.5, FireRate=10.0, ShotsAmount=12, ShotsRate=0.08, ProjectileSpeed=20),
                4, "Overdrive", "Unlocks a long burst that leaves the barrels hot.",
                "modifier.hero-tower-special-cooldown-percent"),
    "boomerang": ("Boomerang", "Throws boomerangs that cut through the queue.", 2, 5, rgba(0.85, 0.55, 0.3),
                  stats(Damage=9, Range=4.0, FireRate=1.4, ProjectileSpeed=8, ArcSize=1.5, RotationSpeed=720),
                  stats(Damage=30, Range=4.5, FireRate=10.0, ProjectileSpeed=8, ArcSize=2.0, RotationSpeed=900,
                        ProjectileSize=1.6),
                  5, "Big Return", "Unlocks a giant boomerang.", "modifier.hero-tower-damage-percent"),
    "cluster": ("Cluster", "Lobs bombs that scatter around the target.", 2, 18, rgba(0.5, 0.45, 0.4),
                stats(Damage=12, BlastDamage=12, Range=4.5, FireRate=1.8, ProjectileSpeed=6, BlastRadius=0.8,
                      ArcSize=2.0, Spread=1.0),
                stats(Damage=30, BlastDamage=30, Range=5.5, FireRate=11.0, ShotsAmount=6, ShotsRate=0.15,
                      ProjectileSpeed=7, BlastRadius=1.0, ArcSize=2.5, Spread=1.5),
                5, "Carpet", "Unlocks a rain of bombs on random enemies.", "modifier.hero-tower-range-percent"),
    "beam": ("Beam", "Fires bolts that pass through several enemies.", 3, 12, rgba(0.35, 0.75, 0.95),
             stats(Damage=7, Range=4.5, FireRate=1.2, ProjectileSpeed=18, PiercingTargets=2,
                   PiercingDamageReduction=0.2),
             stats(Damage=25, Range=5.0, FireRate=10.0, ShotsAmount=3, ShotsRate=0.25, ProjectileSpeed=20,
                   Spread=30, ShotsPerSpread=2, PiercingTargets=4, PiercingDamageReduction=0.2),
             6, "Overcharge", "Unlocks a spray of piercing bolts.", "modifier.hero-tower-damage-percent"),
    "mine": ("Mine", "Lays mines on the path, enemy or not.", 3, 16, rgba(0.6, 0.55, 0.3),
             stats(Damage=20, BlastDamage=20, Range=4.0, FireRate=3.0, ProjectileSpeed=6, BlastRadius=0.9,
                   ArcSize=2.5),
             stats(Damage=45, BlastDamage=45, Range=4.5, FireRate=12.0, ShotsAmount=4, ShotsRate=0.2,
                   ProjectileSpeed=6, BlastRadius=1.2, ArcSize=3.0),
             6, "Minefield", "Unlocks a field of heavy mines.", "modifier.hero-tower-blast-radius-percent"),
    "inferno": ("Inferno", "Sets the path alight with fire bombs.", 3, 13, rgba(0.95, 0.35, 0.15),
                stats(Damage=6, BlastDamage=6, TickDamage=2, Range=4.5, FireRate=2.0, ProjectileSpeed=6,
                      BlastRadius=0.9, ArcSize=1.5, TickRate=0.5, TickTime=3.0),
                stats(Damage=15, BlastDamage=15, TickDamage=5, Range=5.0, FireRate=12.0, ShotsAmount=3,
                      ShotsRate=0.3, ProjectileSpeed=6, BlastRadius=1.4, ArcSize=2.0, TickRate=0.5, TickTime=4.0),
                7, "Firestorm", "Unlocks three great fire bombs.", "modifier.hero-tower-blast-radius-percent"),
    "lightning": ("Lightning", "Strikes several enemies at once with chain lightning.", 3, 11, rgba(0.6, 0.5, 1.0),
                  stats(Damage=5, Range=4.0, FireRate=1.5, ShotsPerSpread=3, BeamRate=0.15, BeamTime=0.4),
                  stats(Damage=5, Range=4.0, FireRate=10.0, ShotsAmount=3, ShotsRate=0.5, ShotsPerSpread=6,
                        BeamRate=0.1, BeamTime=0.4),
                  8, "Thunderstorm", "Unlocks three volleys of six beams.", "modifier.hero-tower-damage-percent"),
}

# The sniper's unlock stage and damage (the rest of its file is authored by hand). The heroes
# unlock in the order of their value at level 1 as the sound player reckons it, so that each new
# hero is the best pick for the stages after it: boomerang, barrage, sniper, minigun, lightning,
# beam, inferno, spread, mine, cluster. From the barrage on each comes on a stage of its own that
# the sound player loses short of its power, where the one before it instead costs waves; the
# boomerang, the first, stays with the heroes' feature, and the barrage stays the hero a new
# player is handed from the ninth stage (the naive player's).
SNIPER_STAGE = 10
SNIPER_DAMAGE = 9.0

# Each hero's gadget perks: (hero level, skill id). The hero's own skill comes with it at level 1,
# the mine (the bar's default skill) stays selectable from level 8; the heroes without a skill
# of their own carry the mine and the airstrike.
OWN_SKILL = {"sniper": "items.freeze", "spread": "items.trap", "minigun": "items.coinbag",
             "boomerang": "items.poison", "cluster": "items.shrapnel", "mine": "items.nuke"}
GADGETS = {key: [(1, skill), (8, "items.mine")] for key, skill in OWN_SKILL.items()}
for key in ("barrage", "beam", "inferno"):
    GADGETS[key] = [(1, "items.mine"), (8, "items.airstrike")]
# The airstrike is worth less than the mine: the hero that brings it takes it first, so that it is
# the skill of the stages where that hero leads.
GADGETS["lightning"] = [(1, "items.airstrike"), (8, "items.mine")]


def gadgets(key):
    perks = []
    for level, skill_id in GADGETS[key]:
        with open(os.path.join(ROOT, "Skills", skill_id + ".json")) as f:
            skill = json.load(f)["data"]
        perks.append({"_UnlockLevel": level, "SkillData": skill_id, "_Name": skill["Name"],
                      "_Icon": skill["SkillSprite"], "_Description": skill["Description"]})
    return perks


# Each hero's pools: (pool property, pool object id, projectile template).
PROJECTILES = {
    "Arrow": ("BallProjectile", "Sprites/Projectiles/arrow", 0.3, False),
    "BlasterBasic": ("BallProjectile", "Sprites/Projectiles/blaster", 0.22, False),
    "Blaster": ("BallProjectile", "Sprites/Projectiles/blaster", 0.34, False),
    "BeamBasic": ("BallProjectile", "Sprites/Projectiles/beam_bolt", 0.26, False),
    "BeamSpecial": ("BallProjectile", "Sprites/Projectiles/beam_bolt", 0.36, False),
    "BoomerangHero": ("BallProjectile", "Sprites/Projectiles/boomerang", 0.34, False),
    "InfernoBasic": ("TickDamageBombProjectile", "Sprites/Projectiles/fire_bomb", 0.34, True),
    "InfernoSpecial": ("TickDamageBombProjectile", "Sprites/Projectiles/fire_bomb", 0.46, True),
    "MineBasic": ("SkillProjectile", "Sprites/Projectiles/mine", 0.3, False),
    "MineSpecial": ("SkillProjectile", "Sprites/Projectiles/mine", 0.4, False),
    "ExplosiveBall": ("ExplodingBallProjectile", "Sprites/Board/projectile", 0.26, True),
}
POOLS = [("ArrowProjectilePool", "arrowPool", "Arrow"), ("BlasterBasicProjectilePool", "blasterBasicPool", "BlasterBasic"),
         ("BlasterProjectilePool", "blasterPool", "Blaster"), ("BeamBasicProjectilePool", "beamBasicPool", "BeamBasic"),
         ("BeamSpecialProjectilePool", "beamSpecialPool", "BeamSpecial"),
         ("BoomerangHeroProjectilePool", "boomerangHeroPool", "BoomerangHero"),
         ("InfernoBasicProjectilePool", "infernoBasicPool", "InfernoBasic"),
         ("InfernoSpecialProjectilePool", "infernoSpecialPool", "InfernoSpecial"),
         ("MineBasicProjectilePool", "mineBasicPool", "MineBasic"),
         ("MineSpecialProjectilePool", "mineSpecialPool", "MineSpecial"),
         ("ExplosiveBallProjectilePool", "explosiveBallPool", "ExplosiveBall")]


def write_json(path, asset, indent=2):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(asset, out, indent=indent)
        out.write("\n")


def hero_asset(sniper, key, entry):
    (name, description, rarity, stage, colour, row, special, ultimate_level, ultimate_name, ultimate_text,
     hero_modifier) = entry
    asset = copy.deepcopy(sniper)
    data = asset["data"]
    pid = "characters." + key
    light = {k: min(1.0, v + 0.25) if k != "a" else v for k, v in colour.items()}
    data.update({
        "Id": pid, "Name": name, "Description": description, "Rarity": rarity, "UnlockStage": stage,
        "LevelSprites": ["Sprites/Pieces/%s_level_1" % key], "BackgroundSprites": ["Sprites/Pieces/%s_background_1" % key],
        "ShopSprite": "Sprites/Pieces/%s_shop" % key, "GamePieceObject": "Templates/Pieces/Heroes/" + name,
        "ProjectileColors": [colour], "TrailColors": [dict(colour, a=0.6)], "Stats": [row],
        "SpecialWeaponStats": special, "SpecialProjectileColor": light, "SpecialTrailColor": dict(light, a=0.7),
        "Gadgets": gadgets(key),
    })
    data["Heroes"][0].update({"Modifier": hero_modifier, "_Icon": "Sprites/Perks/" + hero_modifier.split(".", 1)[1]})
    data["Ultimate"] = {"_UnlockLevel": ultimate_level, "_Name": ultimate_name,
                        "_Icon": "Sprites/Perks/ultimate-" + key,
                        "_Description": ultimate_text}
    return asset


def projectile_template(name, kind, sprite_path, size, explodes):
    fields = {}
    if kind in ("TickDamageBombProjectile", "SkillProjectile", "ExplodingBallProjectile"):
        fields["_art"] = ["art"]
    components = [{"Type": kind, "Id": "projectile", "Fields": fields},
                  {"Type": "Collider", "Fields": {"shape": 0, "radius": round(size / 2, 3)}}]
    children = [{"Name": "Art", "Id": "art", "Components": [
        {"Type": "SpriteRenderer", "Fields": {"sprite": sprite_path, "size": {"x": size, "y": size}, "SortingOrder": 30}}]}]
    if explodes:
        fields["_explosionEffect"] = "explosion"
        children.append({"Name": "Explosion", "Id": "explosionObject", "Components": [
            {"Type": "ParticleSystem", "Id": "explosion", "Fields": {
                "duration": 0.3, "looping": False, "playOnWake": False, "startLifetime": {"min": 0.25, "max": 0.4},
                "startSpeed": {"min": 1.5, "max": 3.0}, "startSize": {"min": 0.15, "max": 0.3},
                "startColor": {"r": 1.0, "g": 0.5, "b": 0.2, "a": 0.9}, "rateOverTime": 0.0, "burst": 16,
                "maxParticles": 48, "SortingOrder": 40}},
            {"Type": "ParticleCallbackProxy", "Fields": {"_onStop": [{"Target": "projectile", "Method": "ReturnToPool"}]}}]})
    if kind == "SkillProjectile":
        fields["_mineToSpawn"] = "Skills/items.mine"
    return {"type": "SceneTemplate", "data": {"Name": name, "Components": components, "Children": children}}


def add_pools():
    path = os.path.join(ROOT, "Templates", "Gameplay", "Gameplay.json")
    with open(path) as f:
        scene = json.load(f)
    pools = next(child for child in scene["data"]["Children"] if child.get("Name") == "Pools")
    manager = next(c for c in pools["Components"] if c["Type"] == "PoolsManager")
    names = {child.get("Name") for child in pools.get("Children", [])}
    for prop, pool_id, template in POOLS:
        manager["Fields"].setdefault(prop, pool_id)
        if prop not in names:
            pools["Children"].append({"Name": prop, "Components": [
                {"Type": "ProjectilePool", "Id": pool_id, "Fields": {"_template": "Templates/Projectiles/" + template}}]})
    write_json(path, scene, indent=1)


def main():
    sniper_path = os.path.join(ROOT, "Characters", "characters.sniper.json")
    with open(sniper_path) as f:
        sniper = json.load(f)
    sniper["data"]["Gadgets"] = gadgets("sniper")
    sniper["data"]["UnlockStage"] = SNIPER_STAGE
    sniper["data"]["Stats"][0]["Damage"] = SNIPER_DAMAGE
    write_json(sniper_path, sniper)
    for key, entry in HEROES.items():
        write_json(os.path.join(ROOT, "Characters", "characters.%s.json" % key), hero_asset(sniper, key, entry))
    for name, (kind, sprite_path, size, explodes) in PROJECTILES.items():
        write_json(os.path.join(ROOT, "Templates", "Projectiles", name + ".json"),
                   projectile_template(name, kind, sprite_path, size, explodes), indent=1)
    add_pools()


if __name__ == "__main__":
    main()
