// The enemies with a death effect: ExplosiveEnemy (a bomb), FireBombEnemy (a bomb and burning
// ground) and FreezeBombEnemy (a freezing blast). Their blasts hit the other enemies and the
// cell objects of their own side (their base, InteractableEnemy, lives with the match). Above
// 1000 health a spawn's damage grows with its health (x health / 1000); the authored base
// values stay as they are.
#pragma once

#include "src/match/Bodies/InteractableEnemy.h"
#include "src/towers/DeathEffects/DeathBlasts.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}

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
