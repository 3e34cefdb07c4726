// BossVisualManager: the look of a boss: its main sprite in the boss colour, a body of parts
// that sways (each level below the root a little less), an optional bob, and the colour flash
// of a hit, which ends in the boss colour.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/CurveJson.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"

namespace engine {
class SpriteRenderer;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class BossVisualManager : public engine::Component {
public:
    // The hit flash: the main sprite runs through the colours over the duration. Key 1 (the
    // second colour key) is the boss colour, so the flash ends in it.
    struct SpriteColorFeedback {
        float Duration = 0.25f;
        engine::Gradient Colors{{{engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f}, {engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f}},
                                {{1.0f, 0.0f}, {1.0f, 1.0f}}};
        ENGINE_JSON_RECORD(SpriteColorFeedback, Duration, Colors)
    };

    BossVisualManager() = default;
    BossVisualManager(const BossVisualManager& other);

    void ChangeColor(const engine::Color& color);
    const engine::Color& Color() const { return _color; }
    // Plays the hit flash from its start.
    void RunHitEffect();
    bool IsHitEffectRunning() const { return _hitTime >= 0.0f; }
    const SpriteColorFeedback& HitFeedback() const { return _hitFeedback; }
    // (1 - cos(pi t)) / 2.
    static float _EaseInOutSin(float t);
    // The sway's angle in degrees at a timer value: from -distance to +distance and back.
    float SwayAngle(float timer) const;

    void OnWake() override;
    void Update() override;

    // ---- Template values ----
    engine::Ref<engine::SpriteRenderer> _mainSprite;
    engine::Ref<engine::Transform> _idleMovementObject;
    float _idleMovementDistance = 5.0f;
    float _idleMovementSpeed = 0.5f;
    float _idleMovementInfluenceReduction = 0.7f;
    engine::Ref<engine::Transform> _idlePositionObject;
    float _idlePositionSpeed = 0.5f;
    float _idlePositionDistance = 0.5f;
    SpriteColorFeedback _hitFeedback;

private:
    friend struct engine::TemplateFieldsOf<BossVisualManager>;

    struct SwayingNode {
        engine::Ref<engine::Transform> node;
        engine::Vector3 initialAngles;  // local Euler angles at creation
        float influence = 1.0f;
    };
    // Records the body's pose and paints white, once, before the first colour or frame.
    void _Init();
    void _Record(engine::Transform* node, float influence);

    bool _initialised = false;

    float _timerRotation = 0.0f;
    float _timerPosition = 0.0f;
    engine::Vector3 _originPos{0.0f};
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _hitTime = -1.0f;  // time into the hit flash; -1 = none
    std::vector<SwayingNode> _initialRotations;
};
