// ProjectilePool: the pool of one kind of projectile. The projectile class belongs to the
// towers' library, which defines the three Get forms next to it; the pool itself, with no
// hooks of its own, lives here so that the pool registry can name it.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/match/Pooling/SerializedPool.h"

class Projectile;

class ProjectilePool final : public SerializedPool {
public:
    // Towers under heavy fire keep dozens of one kind of shot in flight: a pool the scene gives
    // no limit keeps that many idle, so that steady fire makes and destroys none.
    static constexpr int DefaultMaxPoolSize = 64;

    ProjectilePool() { _maxPoolSize = DefaultMaxPoolSize; }
    ~ProjectilePool() override;

    // Each returns a projectile still inactive, with its damage, speed, source, damage type and
    // side set (aiMode: the rival's side); the caller places it, aims it and activates it.
    // The basic form also resets its scale to one and its tint to white. The source id is
    // copied into the projectile's own reused text.
    Projectile* Get(float damage, float speed, std::string_view sourceId, DamageType damageType, bool aiMode);
    Projectile* Get(float damage, float speed, float stunTime, float stunMod, std::string_view sourceId,
                    DamageType damageType, bool aiMode);
    Projectile* Get(float damage, float speed, const engine::Vector3& size, const engine::Color& color,
                    const engine::Color& trailColor, std::string_view sourceId, DamageType damageType, bool aiMode);
};
