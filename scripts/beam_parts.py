#!/usr/bin/env python3
"""The template parts of the beam and flame towers, for the script that writes the piece
templates (scripts/make_pieces.py): for a tower kind, the fields its tower component takes and
the objects to hang under the piece's barrel (the model beam line, the glows, the flame).

    fields, barrel_children = beam_parts.tower_parts("WeaponLaser")

The ids name objects of the piece's own template ("barrel" is the barrel node make_pieces.py
writes). The laser kinds copy their model line and glows once per beam; the flames scale their
effects' start speed, size and lifetime by the range, so the authored values are per unit of
range.
"""

BEAM_SORTING = 31  # above the projectiles (30)


def _color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def _glow(name, object_id, color, size):
    return {"Name": name, "Components": [{"Type": "ParticleSystem", "Id": object_id, "Fields": {
        "looping": True, "duration": 0.5, "startLifetime": {"min": 0.15, "max": 0.25},
        "startSpeed": {"min": 0.0, "max": 0.2}, "startSize": {"min": size * 0.7, "max": size},
        "startColor": color, "rateOverTime": 30.0, "maxParticles": 20, "SortingOrder": BEAM_SORTING + 1}}]}


def _line(name, object_id, color, width):
    return {"Name": name, "Components": [{"Type": "LineRenderer", "Id": object_id, "Fields": {
        "positions": [{"x": 0.0, "y": 0.0, "z": 0.0}, {"x": 0.0, "y": 0.0, "z": 1.0}], "width": width,
        "startColor": color, "endColor": _color(color["r"], color["g"], color["b"], 0.6),
        "SortingOrder": BEAM_SORTING}}]}


# Colours of each family's beams and flames.
LASER = _color(1.0, 0.25, 0.3)
STATUS_LASER = _color(0.4, 1.0, 0.35)
RAIL = _color(0.35, 0.75, 1.0)
FLAME = _color(1.0, 0.55, 0.15)


def _laser(color):
    fields = {"_barrel": "barrel", "_lineRenderer": "beamLine", "_muzzleEffect": "muzzleGlow",
              "_pointerEffect": "hitGlow", "_rayOffset": 0.2, "_fireRateImage": "fill"}
    return fields, [_line("BeamModel", "beamLine", color, 0.06), _glow("MuzzleGlow", "muzzleGlow", color, 0.18),
                    _glow("HitGlow", "hitGlow", color, 0.25)]


def _flame(color):
    # Per unit of range: a range of 3 throws particles 3 units per second for a second.
    flame = {"Name": "Flame", "Components": [{"Type": "ParticleSystem", "Id": "flame", "Fields": {
        "looping": True, "duration": 1.0, "startLifetime": {"min": 0.8, "max": 1.0},
        "startSpeed": {"min": 0.8, "max": 1.0}, "startSize": {"min": 0.08, "max": 0.12},
        "startColor": color, "rateOverTime": 40.0, "maxParticles": 80, "SortingOrder": BEAM_SORTING}}]}
    fields = {"_baseFireEffect": "flame", "_fireEffects": ["flame"], "_batchOffset": 0.3, "_fireRateImage": "fill"}
    return fields, [flame]


def _rail_gun(color):
    fields = {"_lineRenderer": "shotLine", "_muzzleEffect": "muzzleGlow", "_pointerEffect": "hitGlow"}
    return fields, [_line("ShotLine", "shotLine", color, 0.08), _glow("MuzzleGlow", "muzzleGlow", color, 0.25),
                    _glow("HitGlow", "hitGlow", color, 0.3)]


PARTS = {
    "WeaponLaser": lambda: _laser(LASER),
    "WeaponLaser_Status": lambda: _laser(STATUS_LASER),
    "WeaponRailLaser": lambda: _laser(RAIL),
    "WeaponRailLaser_Status": lambda: _laser(STATUS_LASER),
    "WeaponRailGun": lambda: _rail_gun(RAIL),
    "WeaponFlameThrower": lambda: _flame(FLAME),
    "WeaponFlameThrower_Spread": lambda: _flame(FLAME),
    "WeaponFlameThrower_ExplodeOnDeath": lambda: _flame(_color(1.0, 0.35, 0.1)),
    "WeaponFlameThrower_Status": lambda: _flame(_color(0.6, 1.0, 0.2)),
}


def tower_parts(kind):
    """(tower component fields, objects under the barrel) for a beam or flame kind; None for others."""
    make = PARTS.get(kind)
    return make() if make else None
