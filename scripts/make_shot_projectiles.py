#!/usr/bin/env python3
"""Writes the projectile templates of the straight and thrown shot kinds (balls, cannon,
spikes, exploding balls, scatter pellets, shuriken) and adds their pools to the gameplay scene.

Run from the repository root; running it again rewrites the same files."""
import copy
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATES = ROOT / "content" / "Templates"

EXPLOSION = {
    "Name": "Explosion",
    "Id": "explosionObject",
    "Components": [{
        "Type": "ParticleSystem",
        "Id": "explosion",
        "Fields": {
            "duration": 0.3, "looping": False, "playOnWake": False,
            "startLifetime": {"min": 0.2, "max": 0.35},
            "startSpeed": {"min": 1.2, "max": 2.5},
            "startSize": {"min": 0.12, "max": 0.25},
            "startColor": {"r": 1.0, "g": 0.7, "b": 0.3, "a": 0.9},
            "rateOverTime": 0.0, "burst": 14, "maxParticles": 48, "SortingOrder": 40,
        },
    }],
}


def art(sprite, w, h, order=32):
    return {"Name": "Art", "Id": "art", "Components": [{
        "Type": "SpriteRenderer",
        "Fields": {"sprite": sprite, "size": {"x": w, "y": h}, "SortingOrder": order}}]}


def straight(name, kind, sprite, size, radius, explodes=False):
    component = {"Type": kind, "Id": "ball"}
    children = [art(sprite, size, size)]
    if explodes:
        component["Fields"] = {"_art": ["art"], "_explosionEffect": "explosion"}
        children.append(copy.deepcopy(EXPLOSION))
    return {"Name": name, "Components": [
        component, {"Type": "Collider", "Fields": {"shape": 0, "radius": radius}}], "Children": children}


def thrown(name, sprite, size):
    explosion = copy.deepcopy(EXPLOSION)
    explosion["Components"].append({"Type": "ParticleCallbackProxy", "Fields": {
        "_onStop": [{"Target": "star", "Method": "ReturnToPool"}]}})
    return {"Name": name, "Components": [{"Type": "BombProjectile", "Id": "star", "Fields": {
        "_art": ["art"], "_explosionEffect": "explosion", "_rotatingParent": "art"}}],
        "Children": [art(sprite, size, size, 30), explosion]}


BALL = "Sprites/Board/projectile"
STAR = "Sprites/Projectiles/kunai"
# Pool property, pool object id, template.
POOLS = [
    ("BallProjectilePool", "ballPool", straight("Ball", "BallProjectile", BALL, 0.2, 0.11)),
    ("HomingBallProjectilePool", "homingBallPool", straight("HomingBall", "BallProjectileHoming", BALL, 0.22, 0.12)),
    ("CannonProjectilePool", "cannonPool", straight("Cannon", "BallProjectile", BALL, 0.32, 0.16)),
    ("SpikeProjectilePool", "spikePool", straight("Spike", "BallProjectile", STAR, 0.26, 0.12)),
    ("ExplosiveBallProjectilePool", "explosiveBallPool",
     straight("ExplosiveBall", "ExplodingBallProjectile", BALL, 0.26, 0.13, True)),
    ("RicochetExplosiveProjectilePool", "ricochetExplosivePool",
     straight("RicochetExplosive", "RicochetExplodingBallProjectile", BALL, 0.28, 0.14, True)),
    ("ScatterProjectilePool", "scatterPool", straight("Scatter", "ScatterProjectile", BALL, 0.14, 0.08)),
    ("BigScatterProjectilePool", "bigScatterPool", straight("BigScatter", "ScatterProjectile", BALL, 0.2, 0.11)),
    ("ExplosiveScatterProjectilePool", "explosiveScatterPool",
     straight("ExplosiveScatter", "ExplodingBallProjectile", BALL, 0.18, 0.1, True)),
    ("ShurikenProjectilePool", "shurikenPool", thrown("Shuriken", STAR, 0.3)),
    ("ShurikenFumaProjectilePool", "shurikenFumaPool", thrown("ShurikenFuma", STAR, 0.44)),
]


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n")


def main():
    for _, _, template in POOLS:
        write(TEMPLATES / "Projectiles" / (template["Name"] + ".json"), {"type": "SceneTemplate", "data": template})
    scene_path = TEMPLATES / "Gameplay" / "Gameplay.json"
    scene = json.loads(scene_path.read_text())
    pools = next(child for child in scene["data"]["Children"]
                 if any(c.get("Type") == "PoolsManager" for c in child.get("Components", [])))
    manager = next(c for c in pools["Components"] if c.get("Type") == "PoolsManager")
    for prop, pool_id, template in POOLS:
        manager["Fields"][prop] = pool_id
        pools["Children"] = [c for c in pools["Children"] if c.get("Name") != prop]
        pools["Children"].append({"Name": prop, "Components": [{
            "Type": "ProjectilePool", "Id": pool_id,
            "Fields": {"_template": "Templates/Projectiles/" + template["Name"]}}]})
    write(scene_path, scene)


if __name__ == "__main__":
    main()
