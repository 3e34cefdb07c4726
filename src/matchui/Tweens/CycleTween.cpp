// The cycle of the looping interface tweens and the property each kind writes.
#include "src/matchui/Tweens/CycleTween.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/services/Sequencer/Sequences.h"

namespace {
// Runs a timer through a once, repeat or ping-pong cycle, turns it into a progress value, eases
// that and hands the result to the kind's _Apply. OnWake prepares the curve and the kind's origin
// before it may call Play, because Play applies a value at once. Play and Update share _Step,
// which also raises Finished and can stop the tween. The kinds blend from a start to a target by
// the eased value, and Clamp01 keeps it within 0 to 1 for those that must not overshoot.
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
}  // namespace

void CycleTween::OnWake() {
    _ease = Sequences::GetAnimationCurve(_easeType);
    _TakeOrigin();
    if (_playOnCreate) Play();
}

void CycleTween::OnEnable() {
    if (_playWhenEnabled) Play();
}

void CycleTween::Play() {
    _timer = 0.0f;
    _up = true;
    // Steps at time zero right away, so the property is at the start of the cycle before the next
    // update.
    _Step();
    _running = true;
}

void CycleTween::Update() {
    if (!_running) return;
    _timer += BetterTimer::DeltaTimeUnscaled();
    _Step();
}

void CycleTween::_Step() {
    float t = 0.0f;
    switch (_cycleType) {
        case CycleType::Once:
            // Testing the time first also avoids dividing by a zero _cycleTime. Past the end t
            // stays 1, so Finished is raised on each update until the tween stops.
            t = _timer >= _cycleTime ? 1.0f : _timer / _cycleTime;
            break;
        case CycleType::Repeat:
            t = _timer / _cycleTime;
            if (_timer >= _cycleTime) {
                // The pass restarts at 0 in the same update that completes it. As t therefore
                // stays below 1, this mode neither raises Finished nor stops through
                // _stopOnFinish.
                _timer = 0.0f;
                t = 0.0f;
            }
            break;
        case CycleType::PingPong: {
            // _cycleTime covers the way up and the way down. With 1 s, each half is 0.5 s: a timer
            // of 0.6 on the way up turns round, carries 0.1 over and gives t = 0.8.
            const float half = _cycleTime / 2.0f;
            if (_up) {
                t = _timer / half;
                if (_timer >= half) {
                    _up = false;
                    _timer -= half;
                    t = 1.0f - _timer / half;
                }
            } else {
                t = 1.0f - _timer / half;
                if (_timer >= half) {
                    _up = true;
                    _timer -= half;
                    t = _timer / half;
                }
            }
            break;
        }
    }
    // Written before Finished is raised, so a handler finds the property already updated.
    _Apply(_ease.Evaluate(t));
    if (t >= 1.0f) {
        if (Finished) Finished();
        if (_stopOnFinish) _running = false;
    }
}

// ---- Scale ----

void ScaleTween::_TakeOrigin() { _origin = GetTransform()->LocalScale(); }

void ScaleTween::_Apply(float e) {
    // The existing value takes precedence over the uniform one, and that over the vector; the
    // target below is chosen the same way.
    const engine::Vector3 start =
        _originUseExisting ? _origin : (_originIsUniform ? engine::Vector3(_originValueUniform) : _originValue);
    const engine::Vector3 target =
        _targetUseExisting ? _origin : (_targetIsUniform ? engine::Vector3(_targetValueUniform) : _targetValue);
    // e is not clamped: from 1 to 1.2, an e of 1.1 gives 1.22.
    GetTransform()->SetLocalScale(start + e * (target - start));
}

// ---- Fade ----

void FadeTween::_TakeOrigin() {
    _image = GetComponent<engine::Image>();
    if (!_image) {
        SetEnabled(false);
        return;
    }
    _origin = _image->GetColor().a;
}

void FadeTween::_Apply(float e) {
    // Still needed though _TakeOrigin disables the component without an image, since OnWake goes
    // on to Play, which calls this directly.
    if (!_image) return;
    const float start = _originUseExisting ? _origin : _originValue;
    const float target = _targetUseExisting ? _origin : _targetValue;
    // The colour is read afresh each time, so changes made to its other channels in the meantime
    // survive.
    engine::Color color = _image->GetColor();
    color.a = start + Clamp01(e) * (target - start);
    _image->SetColor(color);
}

// ---- Fill ----

void FillTween::_TakeOrigin() {
    if (!_image) _image = GetComponent<engine::Image>();
}

void FillTween::_Apply(float e) {
    // No origin is recorded for this kind; both ends are design values.
    if (_image) _image->SetFillAmount(_originValue + Clamp01(e) * (_targetValue - _originValue));
}

// ---- Move ----

void MoveTween::_TakeOrigin() {
    if (auto* rect = GetComponent<engine::RectNode>()) _origin = rect->AnchoredPosition();
}

void MoveTween::_Apply(float e) {
    auto* rect = GetComponent<engine::RectNode>();
    if (!rect) return;
    const engine::Vector2 start = _originUseExisting ? _origin : _originValue;
    // An offset counts from the chosen start: start (10, 0) with _targetValue (0, 20) ends at (10,
    // 20). _targetUseExisting overrides the offset.
    const engine::Vector2 target = _targetUseExisting ? _origin : (_useAsOffset ? start + _targetValue : _targetValue);
    rect->SetAnchoredPosition(start + Clamp01(e) * (target - start));
}

void MoveTween::ResetTween() {
    _Stop();
    // Returns to the position found at creation, even when the tween itself starts from
    // _originValue.
    if (auto* rect = GetComponent<engine::RectNode>()) rect->SetAnchoredPosition(_origin);
}

// Finished is not registered as a field; it is assigned from code.
ENGINE_TEMPLATE_FIELDS(CycleTween, fields) {
    fields.Add("_playOnCreate", &CycleTween::_playOnCreate)
        .Add("_playWhenEnabled", &CycleTween::_playWhenEnabled)
        .Add("_stopOnFinish", &CycleTween::_stopOnFinish)
        .Add("_easeType", &CycleTween::_easeType)
        .Add("_cycleTime", &CycleTween::_cycleTime)
        .Add("_cycleType", &CycleTween::_cycleType);
}

ENGINE_TEMPLATE_FIELDS(ScaleTween, fields) {
    fields.Inherit<CycleTween>()
        .Add("_originUseExisting", &ScaleTween::_originUseExisting)
        .Add("_originIsUniform", &ScaleTween::_originIsUniform)
        .Add("_originValueUniform", &ScaleTween::_originValueUniform)
        .Add("_originValue", &ScaleTween::_originValue)
        .Add("_targetUseExisting", &ScaleTween::_targetUseExisting)
        .Add("_targetIsUniform", &ScaleTween::_targetIsUniform)
        .Add("_targetValueUniform", &ScaleTween::_targetValueUniform)
        .Add("_targetValue", &ScaleTween::_targetValue);
}

ENGINE_TEMPLATE_FIELDS(FadeTween, fields) {
    fields.Inherit<CycleTween>()
        .Add("_originUseExisting", &FadeTween::_originUseExisting)
        .Add("_originValue", &FadeTween::_originValue)
        .Add("_targetUseExisting", &FadeTween::_targetUseExisting)
        .Add("_targetValue", &FadeTween::_targetValue);
}

ENGINE_TEMPLATE_FIELDS(FillTween, fields) {
    fields.Inherit<CycleTween>()
        .Add("_image", &FillTween::_image)
        .Add("_originValue", &FillTween::_originValue)
        .Add("_targetValue", &FillTween::_targetValue);
}

ENGINE_TEMPLATE_FIELDS(MoveTween, fields) {
    fields.Inherit<CycleTween>()
        .Add("_originUseExisting", &MoveTween::_originUseExisting)
        .Add("_originValue", &MoveTween::_originValue)
        .Add("_targetUseExisting", &MoveTween::_targetUseExisting)
        .Add("_targetValue", &MoveTween::_targetValue)
        .Add("_useAsOffset", &MoveTween::_useAsOffset);
}
