// CoinsEffectPool and SkillsEffectPool: the pools of the coin and skill-charge flights to an
// interface element. The Get forms are defined next to the flights (src/match/Effects).
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "src/match/Pooling/SerializedPool.h"

namespace engine {
class RectNode;
class Transform;
}  // namespace engine

class CoinsEffect;
class SkillsEffect;

class CoinsEffectPool final : public SerializedPool {
public:
    ~CoinsEffectPool() override;
    // None, taking nothing, for an amount of 0 or less; else a flight under parent at the
    // world (3D) or anchored (2D) position, set up towards the attractor.
    CoinsEffect* Get3D(engine::Transform* parent, engine::RectNode* attractor, const engine::Vector3& position,
                       int amount, std::function<void()> onFinish);
    CoinsEffect* Get2D(engine::Transform* parent, engine::RectNode* attractor, const engine::Vector2& position,
                       int amount, std::function<void()> onFinish);
};

class SkillsEffectPool final : public SerializedPool {
public:
    ~SkillsEffectPool() override;
    // As the coin flights with the skill's icon (a sprite name); the amount is not tested.
    SkillsEffect* Get3D(engine::Transform* parent, const std::string& effectIcon, engine::RectNode* attractor,
                        const engine::Vector3& position, int amount, std::function<void()> onFinish);
    SkillsEffect* Get2D(engine::Transform* parent, const std::string& effectIcon, engine::RectNode* attractor,
                        const engine::Vector2& position, int amount, std::function<void()> onFinish);
};
