// A playing match for the shot kinds' tests: every pool the ball, colt, uzi, scatter and
// shuriken kinds take from, filled with probes of the class each kind expects that remember
// where they were sent and show the values written on them; a design row with every field
// those kinds read; and the shot helper that returns the projectiles one call fired.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/Renderers.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Projectiles/ScatterProjectile.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace shotkinds {

using namespace towertest;

// A projectile of class TBase that remembers its last aim point.
template <class TBase>
class Probe : public TBase {
public:
    engine::Vector3 aim{0.0f};
    void SetTarget(const engine::Vector3& target) override {
        aim = target;
        TBase::SetTarget(target);
    }
};

struct BallProbe : Probe<BallProjectile> {
    float TickRate() const { return _damageTickRate; }
    float TickDamage() const { return _statusDamage; }
    float TickTime() const { return _statusTime; }
    float ApplyRate() const { return _statusApplyRate; }
};
struct RicochetProbe : Probe<RicochetExplodingBallProjectile> {
    float Spread() const { return _spread; }
    int Ricochets() const { return _numberOfRicochets; }
};
struct StarProbe : Probe<BombProjectile> {
    float Spin() const { return _rotationSpeed; }
};
using ExplodingProbe = Probe<ExplodingBallProjectile>;
using PelletProbe = Probe<ScatterProjectile>;

// The aim point of a probe of any class; NaN for another projectile.
inline engine::Vector3 AimOf(const Projectile& projectile) {
    if (auto* p = dynamic_cast<const Probe<BallProjectile>*>(&projectile)) return p->aim;
    if (auto* p = dynamic_cast<const Probe<RicochetExplodingBallProjectile>*>(&projectile)) return p->aim;
    if (auto* p = dynamic_cast<const Probe<ExplodingBallProjectile>*>(&projectile)) return p->aim;
    if (auto* p = dynamic_cast<const Probe<BombProjectile>*>(&projectile)) return p->aim;
    if (auto* p = dynamic_cast<const Probe<ScatterProjectile>*>(&projectile)) return p->aim;
    return engine::Vector3(std::nanf(""));
}

class ShotKindWorld : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
        MakePools({"BasicBallProjectilePool", "BallProjectilePool", "HomingBallProjectilePool", "CannonProjectilePool",
                   "SpikeProjectilePool", "ExplosiveBallProjectilePool", "RicochetExplosiveProjectilePool",
                   "ScatterProjectilePool", "BigScatterProjectilePool", "ExplosiveScatterProjectilePool",
                   "ShurikenProjectilePool", "ShurikenFumaProjectilePool"});
        Fill<BallProbe>(PoolsManager::BasicBallProjectilePool());
        Fill<BallProbe>(PoolsManager::BallProjectilePool());
        Fill<BallProbe>(PoolsManager::HomingBallProjectilePool());
        Fill<BallProbe>(PoolsManager::CannonProjectilePool());
        Fill<BallProbe>(PoolsManager::SpikeProjectilePool());
        Fill<ExplodingProbe>(PoolsManager::ExplosiveBallProjectilePool());
        Fill<RicochetProbe>(PoolsManager::RicochetExplosiveProjectilePool());
        Fill<PelletProbe>(PoolsManager::ScatterProjectilePool());
        Fill<PelletProbe>(PoolsManager::BigScatterProjectilePool());
        Fill<ExplodingProbe>(PoolsManager::ExplosiveScatterProjectilePool());
        Fill<StarProbe>(PoolsManager::ShurikenProjectilePool());
        Fill<StarProbe>(PoolsManager::ShurikenFumaProjectilePool());
    }

    // Damage 10, blast 4, tick 2, and every field a shot kind reads.
    static std::shared_ptr<GamePieceData> KindDesign() {
        auto data = Design({Row{.damage = 10.0f, .range = 5.0f, .blastDamage = 4.0f, .tickDamage = 2.0f}});
        auto& row = data->Stats[0];
        row.BlastRadius = 1.2f;
        row.ArcSize = 1.5f;
        row.TickRate = 0.25f;
        row.TickTime = 2.0f;
        row.TickApplyRate = 60.0f;
        row.Spread = 30.0f;
        row.ShotsPerSpread = 1;
        row.NumberOfRicochets = 4;
        row.RotationSpeed = 720.0f;
        row.PiercingTargets = 2;
        row.PiercingDamageReduction = 0.3f;
        row.ProjectileSpeed = 9.0f;
        data->ProjectileColors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}, engine::Color{0, 1, 0, 1}};
        data->TrailColors = data->ProjectileColors;
        return data;
    }

    // The projectiles that one call fired, in the order they were taken.
    template <class Shot>
    static std::vector<Projectile*> Fired(Shot shot) {
        const std::vector<Projectile*> before = Live();
        shot();
        std::vector<Projectile*> fired;
        for (Projectile* projectile : Live()) {
            if (std::find(before.begin(), before.end(), projectile) == before.end()) fired.push_back(projectile);
        }
        return fired;
    }
    static std::vector<Projectile*> Live() {
        std::vector<Projectile*> live;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) live.push_back(projectile);
        return live;
    }
    static engine::Color ColourOf(const Projectile& projectile) {
        return projectile.GetSceneObject()->ComponentInChildren<engine::SpriteRenderer>(true)->color;
    }
    static void ReturnAll(const std::vector<Projectile*>& projectiles) {
        for (Projectile* projectile : projectiles) projectile->ReturnToPool();
    }
};

}  // namespace shotkinds
