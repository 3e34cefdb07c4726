// The pop and the squash.
#include "src/matchui/Tweens/ScalePopTween.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/services/Sequencer/Sequences.h"

// Steps a scale between two values for two components that share OwnScaleTween but end
// differently. Start stores the run and writes the first scale, and the component's Update then
// calls Step each frame. ScalePopTween lets the tween travel back to the rest scale, while
// IconShootEffect runs one way and restores its scale when Step returns true.
void OwnScaleTween::Start(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
                          const engine::Curve& ease, bool andBack) {
    _from = from;
    _to = to;
    _duration = duration;
    _elapsed = 0.0f;
    _ease = ease;
    _andBack = andBack;
    _back = false;
    _running = true;
    target->SetLocalScale(from);
}

bool OwnScaleTween::Step(engine::Transform* target) {
    if (!_running) return false;
    _elapsed += BetterTimer::DeltaTime();
    // A zero duration counts as finished at once, so each leg then takes a single step.
    const float t = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    // The way back reads the curve from 1 down to 0, retracing the way out: a quarter into it, the
    // ease is taken at 0.75.
    const float e = _ease.Evaluate(_back ? 1.0f - t : t);
    target->SetLocalScale(_from + (_to - _from) * e);
    if (t < 1.0f) return false;
    // The end of the way out only turns the tween round; Step returns true at the end of the
    // return leg.
    if (_andBack && !_back) {
        _back = true;
        _elapsed = 0.0f;
        return false;
    }
    _running = false;
    return true;
}

void ScalePopTween::OnWake() {
    _curve = Sequences::GetAnimationCurve(_easing);
    _restScale = GetTransform()->LocalScale();
}

void ScalePopTween::PlayEffect() {
    if (!IsActiveAndEnabled()) return;
    _tween.Cancel();
    _tween.Start(GetTransform(), _restScale, engine::Vector3(_endScale), _duration, _curve, true);
}

void ScalePopTween::Update() { _tween.Step(GetTransform()); }

void IconShootEffect::PlayFireAnimation() {
    // The scale is read once, on the first shot, because a later shot can interrupt a squash and
    // would take the distorted scale as the icon's own.
    if (!_hasStart) {
        _start = GetTransform()->LocalScale();
        _hasStart = true;
    }
    _tween.Cancel();
    _tween.Start(GetTransform(), _start, _animScaleTarget, _animDuration, _animCurve, false);
}

void IconShootEffect::Update() {
    if (_tween.Step(GetTransform())) GetTransform()->SetLocalScale(_start);
}

ENGINE_TEMPLATE_FIELDS(ScalePopTween, fields) {
    fields.Add("_duration", &ScalePopTween::_duration)
        .Add("_endScale", &ScalePopTween::_endScale)
        .Add("_easing", &ScalePopTween::_easing);
}

ENGINE_TEMPLATE_FIELDS(IconShootEffect, fields) {
    fields.Add("_animDuration", &IconShootEffect::_animDuration)
        .Add("_animScaleTarget", &IconShootEffect::_animScaleTarget);
}
