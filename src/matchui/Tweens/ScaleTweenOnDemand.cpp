// The scale pop on request.
#include "src/matchui/Tweens/ScaleTweenOnDemand.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/services/Sequencer/Sequences.h"

// Plays a scale pop as a series of legs, where _leg is both the place in the series and, at -1,
// the idle mark. Scale puts the element at its start scale and selects leg 0, and Update then
// works through the legs one at a time.
void ScaleTweenOnDemand::OnWake() { _curve = Sequences::GetAnimationCurve(_ease); }

void ScaleTweenOnDemand::Scale() {
    // A new request cancels the running pop.
    GetTransform()->SetLocalScale(_startScale);
    _elapsed = 0.0f;
    _leg = 0;
}

void ScaleTweenOnDemand::Update() {
    if (_leg < 0) return;
    _elapsed += BetterTimer::DeltaTime();
    const float t = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    // The ease runs forward on legs out and back alike and is not clamped, so an overshoot in the
    // curve reaches the scale.
    const float e = _curve.Evaluate(t);
    const bool back = (_leg % 2) == 1;
    const engine::Vector3 from = back ? _endScale : _startScale;
    const engine::Vector3 to = back ? _startScale : _endScale;
    GetTransform()->SetLocalScale(from + (to - from) * e);
    if (t < 1.0f) return;
    _elapsed = 0.0f;
    // A loop is one leg out and one back: _loopAmount 2 gives legs 0 to 3 and ends at the start
    // scale, and amounts below 1 count as 1. Without _loop the single leg leaves the element at
    // _endScale.
    const int legs = _loop ? 2 * std::max(_loopAmount, 1) : 1;
    if (++_leg >= legs) _leg = -1;
}

ENGINE_TEMPLATE_FIELDS(ScaleTweenOnDemand, fields) {
    fields.Add("_startScale", &ScaleTweenOnDemand::_startScale)
        .Add("_endScale", &ScaleTweenOnDemand::_endScale)
        .Add("_duration", &ScaleTweenOnDemand::_duration)
        .Add("_ease", &ScaleTweenOnDemand::_ease)
        .Add("_loop", &ScaleTweenOnDemand::_loop)
        .Add("_loopAmount", &ScaleTweenOnDemand::_loopAmount);
}
