// HexObject: colour, the colour effect and the view reports of one hex.
#include "src/match/Bodies/HexObject.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Enemies/EnemyBase.h"

engine::SpriteRenderer* HexObject::_Sprite() {
    if (!_spriteRenderer) {
        _spriteRenderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
        // The flag, not the handle, guards the capture: if the sprite is looked up again after the
        // handle empties, or first turns up after SetColor, its current colour does not replace
        // the stored one.
        if (_spriteRenderer && !_initialColorFound) {
            _initialColor = _spriteRenderer->color;
            _initialColorFound = true;
        }
    }
    return _spriteRenderer.Get();
}

void HexObject::_Paint(const engine::Color& color) {
    if (engine::SpriteRenderer* sprite = _Sprite()) sprite->color = color;
}

engine::Color HexObject::CurrentColor() {
    engine::SpriteRenderer* sprite = _Sprite();
    return sprite ? sprite->color : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void HexObject::SetColor(const engine::Color& color) {
    _Sprite();
    _initialColor = color;
    _initialColorFound = true;
    _Paint(color);
}

void HexObject::ModifyColor(const engine::Color& targetColor, float duration, const engine::Curve& curve, bool pingPong) {
    // A non-null timer is what marks an effect as running. When interruption is allowed, the
    // stored colour is repainted before the new blend begins.
    if (_effectTimer) {
        if (!_interruptEffect) return;
        ResetEffect();
    }
    _targetColor = targetColor;
    _curve = curve;
    _duration = duration;
    _pingPong = pingPong;
    // The timer takes half the duration, so a 0.2 second flash spends 0.1 going to the target and
    // 0.1 coming back.
    if (pingPong) {
        // A timer stopped on its way back would count a cycle at its first tick: restarted whole.
        if (!_pingPongTimer || _pingPongTimer->HalfTime() != duration * 0.5f)
            _pingPongTimer = std::make_unique<BetterTimer::PingPongTimer>(duration * 0.5f);
        _pingPongTimer->Restart();
        _effectTimer = _pingPongTimer.get();
    } else {
        if (!_goalTimer || _goalTimer->Goal() != duration) _goalTimer = std::make_unique<BetterTimer::GoalTimer>(duration);
        _goalTimer->ResetTimer();
        // Update reads a count above zero as finished, so a count left from the last run would end
        // this effect on its first frame.
        _goalTimer->SetGoalCount(0);
        _effectTimer = _goalTimer.get();
    }
    // Update idles the hex when no effect runs; without this wake-up the new timer would not be
    // ticked.
    SetIdle(false);
}

void HexObject::ReadyEffect(float duration, const engine::Curve& curve, bool pingPong) {
    // Replacing a timer in use would leave _effectTimer, a plain pointer into it, dangling.
    if (_effectTimer) return;
    _curve = curve;
    if (pingPong) {
        if (!_pingPongTimer || _pingPongTimer->HalfTime() != duration * 0.5f)
            _pingPongTimer = std::make_unique<BetterTimer::PingPongTimer>(duration * 0.5f);
    } else if (!_goalTimer || _goalTimer->Goal() != duration) {
        _goalTimer = std::make_unique<BetterTimer::GoalTimer>(duration);
    }
}

void HexObject::ResetEffect() {
    _effectTimer = nullptr;
    _Paint(_initialColor);
}

void HexObject::StopEffect() { _effectTimer = nullptr; }

void HexObject::_PaintAt(float progress) {
    // The clamp keeps a curve that overshoots from pushing the colour past either end. From 0.2 to
    // 1.0, a blend of 0.5 paints 0.6.
    const float blend = std::clamp(_curve.Evaluate(progress), 0.0f, 1.0f);
    const engine::Color& from = _initialColor;
    _Paint({from.r + (_targetColor.r - from.r) * blend, from.g + (_targetColor.g - from.g) * blend,
            from.b + (_targetColor.b - from.b) * blend, from.a + (_targetColor.a - from.a) * blend});
}

void HexObject::Update() {
    // Nothing to do until the next effect: out of the frame's calls till then.
    if (!_effectTimer) {
        SetIdle(true);
        return;
    }
    // A hex whose sprite is gone has nothing to paint.
    if (!_Sprite()) {
        StopEffect();
        return;
    }
    _effectTimer->Tick();
    if (_pingPong) {
        auto* timer = _pingPongTimer.get();
        if (timer->Cycles() > 0) {
            ResetEffect();
            return;
        }
        // On the way back the curve is read in reverse: phase 0.25 evaluates it at 0.75.
        _PaintAt(timer->IsPong() ? 1.0f - timer->Phase() : timer->Phase());
    } else {
        auto* timer = _goalTimer.get();
        // Testing the duration here also keeps the division below from running with zero.
        if (timer->GoalCount() > 0 || _duration <= 0.0f) {
            ResetEffect();
            return;
        }
        _PaintAt(timer->GetTime() / _duration);
    }
}

void HexObject::SetOwner(EnemyBase* owner) { _owner = owner; }
EnemyBase* HexObject::Owner() const { return _owner.Get(); }

void HexObject::OnVisible() {
    // Set before the owner is told, because HexStack::_CheckVisibility reads this flag from its
    // hexes.
    _isVisible = true;
    _visibleEvent.Raise();
    if (EnemyBase* owner = _owner.Get()) owner->_CheckVisibility();
}

void HexObject::OnHidden() {
    _isVisible = false;
    _hiddenEvent.Raise();
    // The owner recounts instead of turning hidden, since another of its hexes may still be in
    // view.
    if (EnemyBase* owner = _owner.Get()) owner->_CheckVisibility();
}

ENGINE_TEMPLATE_FIELDS(HexObject, fields) {
    fields.Inherit<PoolObject>().Add("_interruptEffect", &HexObject::_interruptEffect);
}
