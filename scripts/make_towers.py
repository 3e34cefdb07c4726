#!/usr/bin/env python3
"""Writes the design data of the arsenal: one tower piece (content/GamePieces/weapons.<id>.json)
for every weapon kind that no hand-made tower of the pack carries yet.

Re-run after changing a row:  python3 scripts/make_towers.py
(then scripts/make_pieces.py and scripts/make_sprites.py arsenal, which read the same table).
A row is written only when its kind's class is registered in src/towers; the rows skipped are
printed, so that the pack never names a template the content check would reject.

Balance: a row gives its kind's shape (fire rate, bursts, blasts, ticks). Its damage figure
(GamePieceData::GetDPS, which the enemies' health follows from the brain's first stage) is
FIGURE_SHARE of the Cannon Ball's per coin of price at every in-match level, never above the
strongest tower of the pack. Its DPSFactor then sets how much it really deals for that figure:
its damage is scaled so that its worth per coin, as the sound player reckons it, sits on a curve
that rises by VALUE_GROWTH a stage from its unlock. Under the brain a tower's edge is its worth
for its figure, so each stage's new towers are clearly the strongest there, and the pick.
"""
import json, math, os, re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(ROOT, "content")
PIECES = os.path.join(CONTENT, "GamePieces")
LEVELS = 4
# The loadout of a new player is the first four towers by unlock stage, the hand-made ones
# (stages 0 and 3). The arsenal opens at stage 5 (played as the sixth, the first the sound
# player loses short of its power): about four towers a stage to the last, the deck's size, so
# that every tower leads a deck.
FIRST_STAGE = 5
LAST_STAGE = 19
REFERENCE = "weapons.ball"
# Kinds the hand-made towers and their ultimate forms already carry.
CARRIED = {"WeaponBomb", "WeaponBomb_Barrage", "WeaponBomb_Fireworks", "WeaponBomb_Freeze", "WeaponKunai",
           "WeaponKunai_Venom", "WeaponPoisonClouds", "WeaponPoisonClouds_Gas"}

# Stat shapes by family, level 1; damage fields give proportions only (the balance scales them).
ZERO = {"Damage": 0.0, "BlastDamage": 0.0, "TickDamage": 0.0, "Range": 3.0, "FireRate": 1.0, "ShotsAmount": 1,
        "ShotsRate": 0.0, "ProjectileSpeed": 10.0, "TickRate": 0.0, "BlastRadius": 0.0, "HangTime": 0.0,
        "TickTime": 0.0, "TickApplyRate": 0.0, "Spread": 0.0, "ShotsPerSpread": 1, "ArcSize": 0.0,
        "RotationSpeed": 0.0, "PiercingTargets": 0, "PiercingDamageReduction": 0.0, "StunTime": 0.0,
        "StunModifier": 0.0, "ProjectileSize": 0.3, "BeamRate": 0.0, "BeamTime": 0.0, "NumberOfRicochets": 0}
SHAPES = {
    "ball": {"Damage": 1.0},
    "pierce": {"Damage": 1.0, "PiercingTargets": 2, "PiercingDamageReduction": 0.75},
    "blast": {"Damage": 1.0, "BlastDamage": 0.6, "BlastRadius": 0.8},
    "colt": {"Damage": 1.0, "ShotsAmount": 2, "ShotsRate": 0.15, "PiercingTargets": 1, "PiercingDamageReduction": 0.7},
    "uzi": {"Damage": 1.0, "ShotsAmount": 5, "ShotsRate": 0.08, "Spread": 8.0, "FireRate": 1.4},
    "status": {"Damage": 1.0, "TickDamage": 0.3, "TickRate": 0.5, "TickTime": 2.0, "TickApplyRate": 100.0,
               "HangTime": 0.0},
    "ricochet": {"Damage": 1.0, "BlastDamage": 0.5, "BlastRadius": 0.8, "Spread": 30.0, "NumberOfRicochets": 2},
    "scatter": {"Damage": 1.0, "Spread": 30.0, "ShotsPerSpread": 3, "PiercingTargets": 1, "Range": 2.6},
    "bomb": {"BlastDamage": 1.0, "BlastRadius": 1.0, "ArcSize": 1.5, "ProjectileSpeed": 8.0, "FireRate": 1.2},
    "barrage": {"BlastDamage": 1.0, "BlastRadius": 0.9, "ArcSize": 1.5, "Spread": 1.2, "ShotsAmount": 3,
                "ShotsRate": 0.1, "ProjectileSpeed": 8.0, "FireRate": 1.4},
    "cloud": {"TickDamage": 1.0, "TickRate": 0.5, "HangTime": 2.0, "TickTime": 2.0, "BlastRadius": 1.0,
              "ArcSize": 1.5, "ProjectileSpeed": 8.0, "FireRate": 1.6},
    "shuriken": {"Damage": 1.0, "BlastRadius": 0.5, "ArcSize": 1.0, "Spread": 0.6, "ShotsAmount": 2,
                 "ShotsRate": 0.1, "RotationSpeed": 720.0},
    "boomerang": {"Damage": 1.0, "ArcSize": 1.5, "RotationSpeed": 720.0, "ProjectileSpeed": 6.0, "FireRate": 1.3},
    "boomerang_status": {"Damage": 1.0, "TickDamage": 0.3, "TickRate": 0.5, "TickTime": 2.0, "TickApplyRate": 100.0,
                         "ArcSize": 1.5, "RotationSpeed": 720.0, "ProjectileSpeed": 6.0, "FireRate": 1.3},
    "disc": {"TickDamage": 1.0, "TickRate": 0.25, "HangTime": 1.5, "ArcSize": 1.0, "RotationSpeed": 720.0,
             "ProjectileSize": 0.5, "ProjectileSpeed": 6.0, "FireRate": 1.6},
    "drone": {"TickDamage": 1.0, "BlastDamage": 0.5, "BlastRadius": 0.8, "Spread": 1.0, "TickRate": 0.25,
              "HangTime": 1.5, "ArcSize": 1.0, "RotationSpeed": 720.0, "ProjectileSize": 0.5, "ProjectileSpeed": 6.0,
              "FireRate": 1.6},
    # A saw has no hang time: it cuts on its way, along a narrow ellipse through its target.
    "saw": {"TickDamage": 1.0, "TickRate": 0.1, "HangTime": 1.0, "ArcSize": 0.5, "RotationSpeed": 900.0,
            "ProjectileSize": 0.8, "ProjectileSpeed": 6.0, "FireRate": 1.4},
    "frenzy": {"TickDamage": 1.0, "Damage": 0.5, "NumberOfRicochets": 3, "TickRate": 0.1, "HangTime": 1.0,
               "ArcSize": 0.5, "RotationSpeed": 900.0, "ProjectileSize": 0.8, "ProjectileSpeed": 6.0,
               "FireRate": 1.5},
    "yoyo": {"Damage": 1.0, "ArcSize": 1.0, "RotationSpeed": 720.0, "ProjectileSpeed": 6.0, "FireRate": 1.2},
    "mortar": {"Damage": 1.0, "BlastRadius": 1.0, "ArcSize": 1.5, "ProjectileSpeed": 7.0, "FireRate": 1.5,
               "Range": 3.4},
    "rocket": {"BlastDamage": 1.0, "BlastRadius": 1.0, "ArcSize": 1.5, "ProjectileSpeed": 7.0, "FireRate": 1.5,
               "Range": 3.4},
    "rad": {"BlastDamage": 1.0, "TickDamage": 0.3, "TickRate": 0.5, "HangTime": 2.0, "TickTime": 2.0,
            "BlastRadius": 1.0, "ArcSize": 1.5, "ProjectileSpeed": 7.0, "FireRate": 1.6, "Range": 3.4},
    "rocket_barrage": {"Damage": 1.0, "BlastRadius": 0.8, "ShotsAmount": 4, "ShotsRate": 0.12, "ArcSize": 1.2,
                       "ProjectileSpeed": 7.0, "FireRate": 1.8, "Range": 3.4},
    "flame": {"TickDamage": 1.0, "TickRate": 0.2, "HangTime": 1.0, "Spread": 30.0, "FireRate": 1.5, "Range": 2.4},
    "flame_mark": {"TickDamage": 1.0, "TickRate": 0.2, "HangTime": 1.0, "Spread": 30.0, "FireRate": 1.5,
                   "Range": 2.4, "TickTime": 2.0, "BlastRadius": 1.0, "TickApplyRate": 50.0},
    "laser": {"TickDamage": 1.0, "TickRate": 0.2, "HangTime": 1.0, "FireRate": 1.5, "Range": 3.2},
    "laser_status": {"TickDamage": 1.0, "TickRate": 0.2, "HangTime": 1.0, "FireRate": 1.5, "Range": 3.2,
                     "TickTime": 2.0, "TickApplyRate": 50.0},
    "rail_laser": {"Damage": 1.0, "BeamRate": 0.2, "BeamTime": 0.6, "ShotsAmount": 2, "ShotsRate": 0.3,
                   "FireRate": 1.8, "Range": 3.4, "TickTime": 2.0, "TickApplyRate": 50.0},
    # The status beams hurt by the mark they leave; HangTime (unread by the rail laser) makes the
    # pack's damage figure count the ticks of one beam's time.
    "rail_laser_status": {"TickDamage": 1.0, "TickRate": 0.5, "HangTime": 2.0, "BeamRate": 0.2, "BeamTime": 0.6,
                          "ShotsAmount": 2, "ShotsRate": 0.3, "FireRate": 1.8, "Range": 3.4, "TickTime": 2.0,
                          "TickApplyRate": 100.0},
    "rail_gun": {"Damage": 1.0, "FireRate": 2.0, "Range": 4.0},
}

# Damage types (DamageType): plain, poison, fire, radiation.
PLAIN, POISON, FIRE, RADIATION = 0, 1, 3, 4
# id, name, kind (the weapon component class), family shape, rarity (0-3), price, hue, glyph,
# damage type, description. Their unlock stages follow the order.
ROWS = [
    ("shot", "Shot", "WeaponBall", "ball", 0, 9, "D9A441", "ball", PLAIN, "Fires plain shots straight at the nearest enemy."),
    ("piercer", "Piercer", "WeaponBallPeirce", "pierce", 1, 11, "C9783E", "pierce", PLAIN, "Shots that pass through the first enemies."),
    ("seeker", "Seeker", "WeaponBallPeirce_Homing", "pierce", 2, 13, "D4615B", "crosshair", PLAIN, "Piercing shots that steer after their target."),
    ("cannon", "Cannon", "WeaponBall_Cannon", "ball", 1, 12, "6F6A64", "ball", PLAIN, "Heavy cannon balls."),
    ("lance", "Lance", "WeaponBall_Pierce", "pierce", 1, 11, "B9925B", "pierce", PLAIN, "Long shots that run through a line of enemies."),
    ("spike", "Spike", "WeaponBall_Spike", "pierce", 1, 12, "8C9BA8", "kunai", PLAIN, "Spikes that pierce what they hit."),
    ("colt", "Colt", "WeaponColt", "colt", 1, 11, "A3763D", "bullets", PLAIN, "Two barrels fire by turns."),
    ("colt_explosive", "Blast Colt", "WeaponColt_Explosive", "colt", 2, 14, "D25A34", "burst", PLAIN, "Two barrels of bursting bullets."),
    ("colt_homing", "Hunter Colt", "WeaponColt_Homing", "colt", 2, 14, "B64C6E", "crosshair", PLAIN, "Two barrels of homing bullets."),
    ("uzi", "Uzi", "WeaponUzi", "uzi", 1, 12, "5D6B7A", "bullets", PLAIN, "Quick bursts sprayed around the target."),
    ("uzi_incendiary", "Incendiary Uzi", "WeaponUzi_Incendiary", "status", 2, 14, "E2572B", "burst", FIRE, "Bursts that set enemies alight."),
    ("uzi_overdrive", "Overdrive Uzi", "WeaponUzi_OverDrive", "uzi", 2, 14, "6478C8", "speed", PLAIN, "Long piercing bursts."),
    ("uzi_pierce", "Piercing Uzi", "WeaponUzi_Pierce", "uzi", 1, 13, "4F7F8E", "pierce", PLAIN, "Bursts that pass through enemies."),
    ("kunai_explosive", "Blast Kunai", "WeaponKunai_Explosive", "blast", 2, 13, "C45B9B", "kunai", PLAIN, "Kunai that burst on a hit."),
    ("explosive_ball", "Blast Ball", "WeaponExplosiveBall", "blast", 1, 12, "E07A3A", "burst", PLAIN, "Balls that burst on a hit."),
    ("ricochet", "Ricochet", "WeaponExplosiveBall_Ricochet", "ricochet", 2, 14, "D88C2F", "double", PLAIN, "Bursting balls that bounce on to the next enemy."),
    ("zebra", "Zebra", "WeaponLine_Zebra", "blast", 2, 14, "EDEDED", "double", PLAIN, "Shots of changing colours: one bursts, the others pierce."),
    ("scatter", "Scatter Gun", "WeaponScatterGun", "scatter", 1, 12, "9C6B3E", "burst", PLAIN, "A fan of pellets."),
    ("scatter_big", "Big Scatter", "WeaponScatterGun_Big", "scatter", 2, 14, "7B4F2E", "burst", PLAIN, "A fan of heavy pellets."),
    ("scatter_explosive", "Blast Scatter", "WeaponScatterGun_Explosive", "scatter", 3, 16, "D9482F", "burst", PLAIN, "A fan of bursting pellets."),
    ("bomb_toxic", "Toxic Barrage", "WeaponBomb_ToxicBarrage", "cloud", 2, 14, "7BB33A", "gas", POISON, "Poison bombs scattered over the path."),
    ("sludge", "Sludge", "WeaponPoisonClouds_Sludge", "cloud", 1, 13, "6E8F2F", "drop", POISON, "Sticky poison pools."),
    ("shuriken", "Shuriken", "WeaponShuriken", "shuriken", 1, 11, "7E8CC9", "star", PLAIN, "Spinning stars thrown around the target."),
    ("shuriken_barrage", "Shuriken Barrage", "WeaponShuriken_Barrage", "shuriken", 2, 14, "6A76B8", "star", PLAIN, "A hail of stars."),
    ("shuriken_random", "Wild Shuriken", "WeaponShurikenBarrageRandom", "shuriken", 2, 14, "9A6AC4", "star", PLAIN, "Stars thrown at any enemy in reach."),
    ("fuma", "Fuma", "WeaponSuriken_Fuma", "shuriken", 3, 16, "4A5BA8", "star", PLAIN, "A great spinning star."),
    ("boomerang", "Boomerang", "WeaponBoomerang", "boomerang", 1, 12, "C98A3C", "arrow", PLAIN, "Flies out and back, hitting on both ways."),
    ("boomerang_big", "Big Boomerang", "WeaponBoomerang_Big", "boomerang_status", 2, 14, "A86B2C", "arrow", FIRE, "A big burning boomerang."),
    ("boomerang_sacred", "Sacred Boomerang", "WeaponBoomerang_Sacred", "boomerang_status", 3, 16, "E8C547", "arrow", FIRE, "A holy boomerang that sears."),
    ("boomerang_status", "Hex Boomerang", "WeaponBoomerang_Status", "boomerang_status", 2, 14, "8F58B8", "arrow", POISON, "A boomerang that leaves a curse."),
    ("disc", "Disc", "WeaponDisc", "disc", 1, 13, "4BB3B3", "ring", PLAIN, "A disc that hangs over the enemies and cuts them."),
    ("disc_drone", "Drone", "WeaponDisc_Drone", "drone", 3, 16, "3C8F9E", "ring", PLAIN, "A hovering drone that drops blasts."),
    ("disc_hyper", "Hyper Disc", "WeaponDisc_Hyper", "disc", 2, 14, "2FA5D6", "ring", PLAIN, "A fast hanging disc."),
    ("disc_sustained", "Sustained Disc", "WeaponDisc_Sustained", "disc", 2, 14, "3D7FB0", "ring", PLAIN, "A disc that lingers."),
    ("saw", "Saw", "WeaponSaw", "saw", 1, 12, "A3A9B0", "ring", PLAIN, "A spinning saw blade."),
    ("saw_big", "Big Saw", "WeaponSaw_Big", "saw", 2, 14, "7F868E", "ring", PLAIN, "A large saw blade."),
    ("saw_cluster", "Saw Swarm", "WeaponSaw_Cluster", "saw", 2, 14, "9AA0B8", "ring", PLAIN, "A swarm of small saws."),
    ("saw_frenzy", "Saw Frenzy", "WeaponSaw_Frenzy", "frenzy", 3, 16, "C04F4F", "ring", PLAIN, "A saw that bursts into fragments."),
    ("yoyo", "Yo-yo", "WeaponYoyo", "yoyo", 1, 11, "E06A9A", "ring", PLAIN, "A yo-yo on a string."),
    ("yoyo_elephant", "Elephant Yo-yo", "WeaponYoyo_Elephant", "yoyo", 2, 14, "8E8A9E", "ring", PLAIN, "A heavy yo-yo."),
    ("yoyo_punch", "Punch Yo-yo", "WeaponYoyo_Punch", "yoyo", 2, 14, "D2473E", "ring", PLAIN, "A fist on a string."),
    ("yoyo_random", "Wild Yo-yo", "WeaponYoyo_RandomTarget", "yoyo", 2, 14, "B05AC8", "ring", PLAIN, "A yo-yo thrown at any enemy in reach."),
    ("mortar", "Mortar", "WeaponMortar", "mortar", 1, 13, "6C7A4A", "burst", PLAIN, "Shells lobbed from afar."),
    ("rocket", "Rocket", "WeaponRocket", "rocket", 1, 13, "C7563C", "bolt", PLAIN, "Curving rockets that burst on the path."),
    ("air_strike", "Air Strike", "WeaponRocket_AirStrike", "rocket", 2, 15, "5E7BA0", "bolt", PLAIN, "Rockets on the current target."),
    ("nuclear", "Nuke", "WeaponRocket_Nuclear", "rocket", 3, 18, "D8C437", "burst", PLAIN, "A rocket with a great blast."),
    ("rad_rocket", "Rad Rocket", "WeaponRocket_Rad", "rad", 3, 17, "9DD13A", "burst", RADIATION, "Rockets that leave a glowing cloud."),
    ("rocket_fireworks", "Fireworks Rocket", "WeaponRocket_Fireworks", "rocket", 2, 15, "E0468C", "star", FIRE, "Colourful bursting rockets."),
    ("new_year", "New Year", "WeaponRocket_Fireworks_NewYear", "rocket", 3, 17, "F06A3C", "star", FIRE, "Fireworks that curve to the right, on the most advanced enemy."),
    ("rocket_barrage", "Rocket Barrage", "WeaponRocketBarrage", "rocket_barrage", 3, 17, "B8483A", "bolt", PLAIN, "A volley of small rockets."),
    ("flame", "Flame Thrower", "WeaponFlameThrower", "flame", 1, 13, "F07A2A", "burst", FIRE, "A cone of fire."),
    ("flame_spread", "Wide Flame", "WeaponFlameThrower_Spread", "flame", 2, 15, "F0952A", "burst", FIRE, "A wide sweeping flame."),
    ("flame_explode", "Pyre", "WeaponFlameThrower_ExplodeOnDeath", "flame_mark", 3, 17, "D2401F", "burst", FIRE, "Burnt enemies burst when they die."),
    ("flame_status", "Hex Flame", "WeaponFlameThrower_Status", "flame_mark", 2, 15, "B04ACF", "burst", FIRE, "A flame that leaves a curse."),
    ("laser", "Laser", "WeaponLaser", "laser", 1, 13, "E8344A", "bolt", PLAIN, "A beam that burns what it touches."),
    ("laser_status", "Hex Laser", "WeaponLaser_Status", "laser_status", 2, 15, "A03CE0", "bolt", PLAIN, "A beam that also curses."),
    ("rail_laser", "Rail Laser", "WeaponRailLaser", "rail_laser", 2, 15, "38B8E8", "bolt", PLAIN, "Short beams in quick bursts."),
    ("rail_laser_status", "Hex Rail Laser", "WeaponRailLaser_Status", "rail_laser_status", 3, 17, "6A48D8", "bolt", PLAIN, "Bursts of cursing beams."),
    ("rail_gun", "Rail Gun", "WeaponRailGun", "rail_gun", 3, 18, "3A5FCF", "pierce", PLAIN, "A slug that runs through every enemy in line."),
]
# Each merge multiplies the damage per second about as the Cannon Ball's does; range, speed and
# blast reach grow a little with it.
LEVEL_GROWTH = {"Range": 0.05, "ProjectileSpeed": 0.5, "BlastRadius": 0.05, "ArcSize": 0.05}
# The figure per coin of every arsenal tower, as a share of the Cannon Ball's: the same for all, so
# that the sound player's worth per coin and the edge for the figure rank them alike.
FIGURE_SHARE = 0.9
# The worth per coin (apps/hexguard/Bots PieceValue, mirrored by value() below) of the first
# arsenal stage's towers, as a multiple of the best hand-made tower's, and its rise per stage: a
# tower left out of a deck is replaced by one a stage older, that much weaker for its figure. The
# rise is kept moderate so that a hero's worth still counts beside the towers of the last stages.
VALUE_OVER_HAND_MADE = 1.15
VALUE_GROWTH = 1.10


def registered_kinds():
    """Weapon classes with a template registration in src/towers."""
    found = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "src", "towers")):
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name)) as f:
                    found.update(re.findall(r"ENGINE_TEMPLATE_FIELDS\((\w+),", f.read()))
    return found


def template_path(row):
    return "Pieces/Weapons/Arsenal/" + "".join(p.capitalize() for p in row[0].split("_"))


def art_key(row):
    return "arsenal_" + row[0]


def dps(s):
    """The pack's damage per second of one stats row at meta level 1 (GamePieceData::GetDPS)."""
    shots = s["ShotsAmount"] * (s["ShotsPerSpread"] if s["ShotsPerSpread"] >= 2 else 1)
    radius = s["BlastRadius"] * 0.5
    area = 1.0 + 2.0 * min(radius, 1.0) if radius >= 0 else 1.0
    hit = s["Damage"] * shots + s["BlastDamage"] * area * shots
    tick = 0.0
    if s["HangTime"] > 0 and s["TickRate"] > 0 and s["TickDamage"] > 0:
        tick = s["TickDamage"] * math.floor(s["HangTime"] / s["TickRate"] + 1e-6) * (shots if shots >= 1 else 1)
    burst = s["ShotsRate"] * (s["ShotsAmount"] - 1) if s["ShotsAmount"] >= 2 else 0.0
    cycle = s["FireRate"] + max(s["HangTime"], burst)
    if s["Range"] > 0:
        cycle /= s["Range"]
    return (hit + tick) / cycle if cycle else 0.0


def campaign_spacing():
    """The mean spacing between the enemies of the campaign's waves."""
    spacings = []
    for name in sorted(os.listdir(os.path.join(CONTENT, "Levels"))):
        if not name.startswith("stage."):
            continue
        with open(os.path.join(CONTENT, "Levels", name)) as f:
            level = json.load(f)["data"]
        for wave in level["Waves"]:
            spacings.append(wave.get("EnemyDistanceOverride", 0) or level["EnemyDistance"])
    return max(sum(spacings) / len(spacings), 0.1) if spacings else 1.0


def value(s, spacing):
    """The sound player's worth per second of one stats row at meta level 1 (Bots::PieceValue;
    a stun is counted without the enemies' speed, as no arsenal tower stuns)."""
    within = lambda reach: 1.0 + 2.0 * min(max(reach / spacing, 0.0), 2.0)
    shots = max(s["ShotsAmount"], 1) * max(s["ShotsPerSpread"], 1)
    follower = min(1.0, 1.0 / spacing)
    # A piercing shot finds about half the followers in its line (Bots' PierceInLine).
    hit_targets = (1.0 + max(s["PiercingTargets"], 0) * min(max(1.0 - s["PiercingDamageReduction"], 0.0), 1.0) * follower * 0.5
                   + max(s["NumberOfRicochets"], 0) * follower)
    blast_targets = within(s["BlastRadius"])
    per_shot = s["Damage"] * hit_targets + s["BlastDamage"] * blast_targets
    burst = s["ShotsRate"] * (s["ShotsAmount"] - 1) if s["ShotsAmount"] >= 2 else 0.0
    cycle = s["FireRate"] + max(s["HangTime"], burst)
    if cycle <= 0:
        return 0.0
    per_cycle = 0.0
    if s["HangTime"] > 0 and s["TickRate"] > 0:
        per_shot += (s["TickDamage"] * math.floor(s["HangTime"] / s["TickRate"] + 1e-4)
                     * (blast_targets if s["BlastRadius"] > 0 else 1.0))
    elif s["TickTime"] > 0 and s["TickRate"] > 0:
        # A mark is refreshed, not added: once per cycle.
        per_cycle += (s["TickDamage"] * min(s["TickTime"], cycle) / s["TickRate"]
                      * min(max(s["TickApplyRate"] / 100.0, 0.0), 1.0))
    worth = (per_shot * shots + per_cycle) / cycle * (s["Range"] if s["Range"] > 0 else 1.0)
    if s["StunTime"] > 0:
        worth *= 1.0 + s["StunTime"] * min(max(1.0 - s["StunModifier"], 0.0), 1.0) * blast_targets / cycle
    return worth


def wanted_value(stage, first):
    """The worth per coin wanted of a tower unlocking at `stage`."""
    return first * VALUE_GROWTH ** (stage - FIRST_STAGE)


def first_value(hand, spacing):
    """The first arsenal stage's worth per coin: above every hand-made tower's (a stun counted at
    the enemies' usual speed of 1)."""
    best = 0.0
    for piece in hand:
        s = dict(ZERO, **piece["Stats"][0])
        worth = value(s, spacing)
        if s["StunTime"] > 0:
            worth *= 1.0 + s["StunTime"] * min(max(1.0 - s["StunModifier"], 0.0), 1.0) * (
                1.0 + 2.0 * min(s["BlastRadius"] / spacing, 2.0)) / (s["FireRate"] + s["HangTime"])
        best = max(best, worth / piece["Price"])
    return best * VALUE_OVER_HAND_MADE


def load_pieces():
    pieces = []
    for name in sorted(os.listdir(PIECES)):
        with open(os.path.join(PIECES, name)) as f:
            pieces.append((name, json.load(f)["data"]))
    return pieces


def hand_made():
    ours = {"weapons.%s.json" % row[0] for row in ROWS}
    return [data for name, data in load_pieces() if name not in ours]


def rows():
    """(row, unlock stage) in table order; the stages spread from FIRST_STAGE to LAST_STAGE."""
    spread = LAST_STAGE - FIRST_STAGE
    return [(row, FIRST_STAGE + (i * (spread + 1)) // len(ROWS)) for i, row in enumerate(ROWS)]


def stats_rows(row, reference, strongest, worth_per_coin, spacing):
    """The row's stats by in-match level and its DPSFactor: each level's figure on FIGURE_SHARE of
    the Cannon Ball's per coin (below the strongest tower), the first level worth `worth_per_coin`."""
    shape = dict(ZERO, **SHAPES[row[3]])
    price = row[5]
    levels = []
    for level in range(LEVELS):
        s = dict(shape)
        for field, step in LEVEL_GROWTH.items():
            if s[field] > 0:
                s[field] = round(s[field] + step * level, 3)
        figure = min(reference[level] * price / reference_price(reference) * FIGURE_SHARE, 0.95 * strongest)
        levels.append((s, figure))
    first, first_figure = levels[0]
    # The first level's damage scale gives its worth; the factor is what brings its figure down to
    # the wanted one, and it holds for every level.
    scale = worth_per_coin * price / value(first, spacing)
    factor = round(first_figure / (scale * dps(first)), 4)
    out = []
    for s, figure in levels:
        level_scale = figure / (factor * dps(s))
        for field in ("Damage", "BlastDamage", "TickDamage"):
            s[field] = round(s[field] * level_scale, 2)
        out.append(s)
    return out, factor


_REFERENCE_PRICE = {}


def reference_price(_reference):
    return _REFERENCE_PRICE["price"]


def colour(hexa, alpha=1.0):
    return {"r": round(int(hexa[0:2], 16) / 255, 3), "g": round(int(hexa[2:4], 16) / 255, 3),
            "b": round(int(hexa[4:6], 16) / 255, 3), "a": alpha}


def design(row, stage, reference, strongest, worth_per_coin, spacing):
    pid, name, kind, _, rarity, price, hue, _, damage_type, description = row
    key = art_key(row)
    stats, factor = stats_rows(row, reference, strongest, worth_per_coin, spacing)
    # Colour-cycling kinds take the next colour per projectile: a few entries, trails as many.
    palette = [hue, "F2C14E", "3B82D6", "3FA34D"] if "Fireworks" in kind or kind == "WeaponLine_Zebra" else [hue]
    return {"type": "GamePieceData", "labels": ["AutoLoad"], "data": {
        "Id": "weapons." + pid, "Name": name, "Description": description, "Rarity": rarity,
        "UnlockPrice": 50 * (rarity + 1), "UnlockStage": stage, "UnlockLeague": 0, "InitialLevel": 1,
        "IsWeapon": True, "DamageType": damage_type, "UltimateTower": False, "GatchaFreeTower": False, "Layout": 0,
        "HolderBaseOffset": {"x": 0.0, "y": 0.35, "z": 0.0}, "UpgradeParameters": 87,
        "LevelSprites": ["Sprites/Pieces/%s_level_%d" % (key, i + 1) for i in range(LEVELS)],
        "BackgroundSprites": ["Sprites/Pieces/%s_background_%d" % (key, i + 1) for i in range(LEVELS)],
        "ShopSprite": "Sprites/Pieces/%s_shop" % key, "ShopBackgroundSprite": "Sprites/Pieces/shop_background",
        "MetaFontFactor": 0,
        "ProjectileColors": [colour(c) for c in palette], "TrailColors": [colour(c, 0.6) for c in palette],
        "Price": price, "PriceIncreaseFactor": 5.0,
        "GamePieceObject": "Templates/" + template_path(row), "DPSFactor": factor,
        "Stats": stats,
        "BaseUpgradeCost": 100 + 25 * rarity,
        "LevelUpPriceFormula": {"Formula": 3, "ExponentialGrowthParameters": {"GrowthRate": 1.25}},
        "DamageFormula": {"Formula": 3, "ExponentialGrowthParameters": {"GrowthRate": 1.1}},
        "RangeFormula": {"Formula": 1, "LinearGrowthParameters": {"IncrementSteps": 5, "IncrementSize": 0.1,
                                                                    "IncrementFactor": 1.0}},
    }}


def present_rows():
    """The rows to write, in table order, and the rows skipped with why."""
    kinds = registered_kinds()
    keep, skipped = [], []
    for row, stage in rows():
        if row[2] in CARRIED:
            raise SystemExit("%s is carried by a hand-made tower; drop its row" % row[2])
        if row[2] in kinds:
            keep.append((row, stage))
        else:
            skipped.append(row)
    return keep, skipped


# Pools the table's kinds take from that no kind's helper authored: (pool, template, made from
# the template of, its art's tint). Added only while the gameplay scene lacks them.
MISSING_POOLS = [
    ("ExplosiveKunaiProjectilePool", "ExplosiveKunai", "ExplosiveBall", "Sprites/Projectiles/kunai", None),
    ("SludgePoisonBombProjectilePool", "SludgePoisonBomb", "PoisonBomb", None, {"r": 0.45, "g": 0.6, "b": 0.2, "a": 1.0}),
]


def add_missing_pools():
    templates = os.path.join(CONTENT, "Templates")
    scene_path = os.path.join(templates, "Gameplay", "Gameplay.json")
    with open(scene_path) as f:
        scene = json.load(f)
    pools = next(child for child in scene["data"]["Children"]
                 if any(c.get("Type") == "PoolsManager" for c in child.get("Components", [])))
    manager = next(c for c in pools["Components"] if c.get("Type") == "PoolsManager")
    changed = False
    for prop, name, source, sprite, tint in MISSING_POOLS:
        if prop in manager["Fields"]:
            continue
        with open(os.path.join(templates, "Projectiles", source + ".json")) as f:
            template = json.load(f)
        template["data"]["Name"] = name
        art = next(c for c in template["data"]["Children"] if c.get("Id") == "art")["Components"][0]["Fields"]
        if sprite:
            art["sprite"] = sprite
            art["size"] = {"x": 0.2, "y": 0.42}
        if tint:
            art["color"] = tint
        with open(os.path.join(templates, "Projectiles", name + ".json"), "w") as out:
            json.dump(template, out, indent=1, ensure_ascii=False)
            out.write("\n")
        pool_id = prop[0].lower() + prop[1:]
        manager["Fields"][prop] = pool_id
        pools["Children"].append({"Name": prop, "Components": [{
            "Type": "ProjectilePool", "Id": pool_id, "Fields": {"_template": "Templates/Projectiles/" + name}}]})
        changed = True
    if changed:
        with open(scene_path, "w") as out:
            out.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


def main():
    add_missing_pools()
    pieces = hand_made()
    ball = next(p for p in pieces if p["Id"] == REFERENCE)
    _REFERENCE_PRICE["price"] = ball["Price"]
    reference = [dps(dict(ZERO, **s)) for s in ball["Stats"]]
    strongest = max(dps(dict(ZERO, **s)) for p in pieces for form in [p] + p.get("UltimateUpgrades", [])
                    for s in form["Stats"])
    for row in ROWS:
        stale = os.path.join(PIECES, "weapons.%s.json" % row[0])
        if os.path.exists(stale):
            os.remove(stale)
    keep, skipped = present_rows()
    spacing = campaign_spacing()
    first = first_value(pieces, spacing)
    for row, stage in keep:
        with open(os.path.join(PIECES, "weapons.%s.json" % row[0]), "w") as out:
            worth = wanted_value(stage, first)
            json.dump(design(row, stage, reference, strongest, worth, spacing), out, indent=2)
            out.write("\n")
    print("%d towers written to %s" % (len(keep), os.path.relpath(PIECES, ROOT)))
    for row in skipped:
        print("skipped %s: no class %s in src/towers yet" % (row[0], row[2]))


if __name__ == "__main__":
    main()
