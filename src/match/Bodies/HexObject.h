// HexObject: one pooled hex of an enemy's stack. It carries its colour, runs a short colour
// effect (the hit flash) on frame game time and reports when its sprite comes into or leaves
// the view.
#pragma once

#include <memory>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "src/core/BetterTimer.h"
#include "src/match/Pooling/ObjectPool.h"

namespace engine {
class SpriteRenderer;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class EnemyBase;

class HexObject : public PoolObject {
public:
    using Event = engine::AtomicEvent<>;

    HexObject() = default;
    // A copy keeps the authored interruption rule; it runs no effect and has no listeners.
    HexObject(const HexObject& other) : PoolObject(other), _interruptEffect(other._interruptEffect) {}

    // Stores the colour as the one effects start from and return to, and paints it.
    void SetColor(const engine::Color& color);
    // Blends towards the target over the duration (with ping-pong: there and back in it),
    // then returns to the stored colour. A running effect is cut short only when the hex
    // allows interruption; otherwise the call is ignored.
    void ModifyColor(const engine::Color& targetColor, float duration, const engine::Curve& curve, bool pingPong);
    // Makes the timer and the curve storage that an effect of that length and curve uses, so that
    // such an effect allocates nothing when it starts; nothing while an effect runs.
    void ReadyEffect(float duration, const engine::Curve& curve, bool pingPong);
    // Drops the effect and repaints the stored colour.
    void ResetEffect();
    // Drops the effect; the colour stays as it is.
    void StopEffect();
    bool IsEffectRunning() const { return _effectTimer != nullptr; }
    const engine::Color& InitialColor() const { return _initialColor; }
    // The sprite's colour now (white without a sprite).
    engine::Color CurrentColor();
    engine::SpriteRenderer* Sprite() { return _Sprite(); }

    // The enemy whose stack the hex is part of: told of every view change after the events.
    void SetOwner(EnemyBase* owner);
    EnemyBase* Owner() const;

    bool IsVisible() const { return _isVisible; }
    void SetVisibility(bool set) { _isVisible = set; }
    Event& VisibleEvent() { return _visibleEvent; }
    Event& HiddenEvent() { return _hiddenEvent; }

    void Update() override;
    void OnVisible() override;
    void OnHidden() override;

    bool _interruptEffect = false;

private:
    friend struct engine::TemplateFieldsOf<HexObject>;

    engine::SpriteRenderer* _Sprite();
    void _Paint(const engine::Color& color);
    void _PaintAt(float progress);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _initialColorFound = false;
    engine::Color _initialColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _isVisible = false;
    // The running effect's timer: the goal timer (one way) or the ping-pong timer (there and
    // back); none while no effect runs. Both are kept for the next flash of the same length, so
    // that a hit allocates nothing.
    BetterTimer::BaseTimer* _effectTimer = nullptr;
    std::unique_ptr<BetterTimer::GoalTimer> _goalTimer;
    std::unique_ptr<BetterTimer::PingPongTimer> _pingPongTimer;
    bool _pingPong = false;
    float _duration = 0.0f;
    engine::Color _targetColor;
    engine::Curve _curve;
    Event _visibleEvent;
    Event _hiddenEvent;
    engine::Ref<EnemyBase> _owner;
};
