// ScalePopTween: one pop out and back each time it is asked (when enabled); IconShootEffect: a
// squash of an icon as its tower fires, always from the icon's own scale. Game time, as the
// tween package steps; each cancels its own running tween first.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "src/services/Sequencer/EaseType.h"

namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

// The shared scale tween: from one scale to another over a time along an ease, optionally back.
class OwnScaleTween {
public:
    void Start(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
               const engine::Curve& ease, bool andBack);
    void Cancel() { _running = false; }
    bool IsRunning() const { return _running; }
    // Steps by the game frame time; true on the step that ends it.
    bool Step(engine::Transform* target);

private:
    engine::Vector3 _from{1.0f}, _to{1.0f};
    float _duration = 0.0f, _elapsed = 0.0f;
    engine::Curve _ease;
    bool _andBack = false, _back = false, _running = false;
};

class ScalePopTween : public engine::Component {
public:
    void PlayEffect();
    bool IsPlaying() const { return _tween.IsRunning(); }

    void OnWake() override;
    void Update() override;

    float _duration = 0.1f;
    float _endScale = 0.2f;
    EaseType _easing = EaseType::OutQuad;

private:
    friend struct engine::TemplateFieldsOf<ScalePopTween>;
    OwnScaleTween _tween;
    engine::Curve _curve;
    engine::Vector3 _restScale{1.0f};
};

class IconShootEffect : public engine::Component {
public:
    void PlayFireAnimation();
    bool IsPlaying() const { return _tween.IsRunning(); }

    void Update() override;

    float _animDuration = 0.3f;
    engine::Vector3 _animScaleTarget{1.1f, 0.8f, 0.8f};
    engine::Curve _animCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

private:
    friend struct engine::TemplateFieldsOf<IconShootEffect>;
    OwnScaleTween _tween;
    engine::Vector3 _start{1.0f};
    bool _hasStart = false;
};
