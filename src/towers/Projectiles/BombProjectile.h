// The ballistic projectiles that act once where they land: BombProjectile (blast damage with
// an optional slow), CoinsBombProjectile (blast that raises the coin value of the enemies it
// hits), SlowProjectile (blast that slows) and TickDamageBombProjectile (blast plus damage
// over time).
#pragma once

#include "src/towers/Projectiles/BallisticProjectile.h"

class BombProjectile : public BallisticProjectile {
public:
    BombProjectile() = default;
    BombProjectile(const BombProjectile&) = default;

    // Degrees per second about the world up axis, of the rotating node while flying.
    void SetRotationSpeed(float rotationSpeed) { _rotationSpeed = rotationSpeed; }
    void HitTarget() override;

    // The shot with a bomb's blast radius and arc height written on it, when it is a bomb (a
    // pool a design points elsewhere may hand out another kind).
    static Projectile* WithBlast(Projectile* projectile, float blastRadius, float arcHeight);

protected:
    friend struct engine::TemplateFieldsOf<BombProjectile>;
    void _FlightStep() override;

    engine::Ref<engine::SceneObject> _rotatingParent;
    float _rotationSpeed = 0.0f;
};

class CoinsBombProjectile : public BallisticProjectile {
public:
    CoinsBombProjectile() = default;
    CoinsBombProjectile(const CoinsBombProjectile&) = default;

    void SetCoinsMultiplier(float multiplier) { _coinsMultiplier = multiplier; }
    void HitTarget() override;

protected:
    friend struct engine::TemplateFieldsOf<CoinsBombProjectile>;
    float _coinsMultiplier = 1.0f;
};

class SlowProjectile : public BallisticProjectile {
public:
    SlowProjectile() = default;
    SlowProjectile(const SlowProjectile&) = default;

    void HitTarget() override;
};

class TickDamageBombProjectile : public BallisticProjectile {
public:
    TickDamageBombProjectile() = default;
    TickDamageBombProjectile(const TickDamageBombProjectile&) = default;

    void SetTickDamage(float tickDamage) { _tickDamage = tickDamage; }
    void SetTickRate(float tickRate) { _damageTickRate = tickRate; }
    void SetTickTime(float tickTime) { _tickTime = tickTime; }
    void HitTarget() override;

protected:
    friend struct engine::TemplateFieldsOf<TickDamageBombProjectile>;
    float _tickDamage = 0.0f;
    float _damageTickRate = 0.0f;
    float _tickTime = 0.0f;
};
