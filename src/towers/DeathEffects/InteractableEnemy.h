// The enemies with a death effect: ExplosiveEnemy (a bomb), FireBombEnemy (a bomb and burning
// ground) and FreezeBombEnemy (a freezing blast). Their blasts hit the other enemies and the
// cell objects of their own side. InteractableEnemy marks them for the match's rules: they cost
// no life at the end of the path, and the player can tap one as the focus of every tower. Above
// 1000 health a spawn's damage grows with its health (x health / 1000); the authored base
// values stay as they are.
#pragma once

#include "src/match/Enemies/EnemyBase.h"
#include "src/towers/DeathEffects/DeathBlasts.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}

class InteractableEnemy : public EnemyBase {
public:
    // A spawn's damage factor: health / 1000 above 1000 health, else 1.
    static float DamageFactor(float health);

    bool CostsLifeAtEnd() const override { return false; }
    // Fires the death effect at the enemy's position.
    virtual void Fire() = 0;
    // The death effect first (once per life in play), then the base's rewards and return.
    void _OnDeath() override;

protected:
    InteractableEnemy() = default;
    InteractableEnemy(const InteractableEnemy&) = default;
};

class ExplosiveEnemy : public InteractableEnemy, public ExplosiveBlast {
public:
    ExplosiveEnemy() : ExplosiveBlast(4.0f) {}
    ExplosiveEnemy(const ExplosiveEnemy&) = default;

    void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override;
    void Fire() override;
    float GetSpawnDamage() const { return _spawnDamage; }

private:
    float _spawnDamage = 0.0f;
};

class FireBombEnemy : public InteractableEnemy, public FireBlast {
public:
    FireBombEnemy() : FireBlast(2.0f) {}
    FireBombEnemy(const FireBombEnemy&) = default;

    // The spawn's bomb reaches nothing (radius -1): its damage comes from the burning ground.
    void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override;
    void Fire() override;
    float GetSpawnDamage() const { return _spawnDamage; }
    float GetSpawnTickDamage() const { return _spawnTickDamage; }

    static constexpr float SpawnBlastRadius = -1.0f;

private:
    float _spawnDamage = 0.0f;
    float _spawnTickDamage = 0.0f;
};

class FreezeBombEnemy : public InteractableEnemy, public FreezeBlast {
public:
    FreezeBombEnemy() : FreezeBlast(4.0f, 0.5f) {}
    FreezeBombEnemy(const FreezeBombEnemy&) = default;

    void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override;
    void Fire() override;
    float GetSpawnDamage() const { return _spawnDamage; }

private:
    float _spawnDamage = 0.0f;
};
