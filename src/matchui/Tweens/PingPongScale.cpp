// The endless pulse, the back-and-forth and the spin.
#include "src/matchui/Tweens/PingPongScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"

// Animates elements in three independent ways, each from its own Update. PingPongScale derives its
// scale from the engine clock and so needs no timer, AutoRectMove runs a timer up and down, and
// SpriteRotator adds a small turn to the current rotation each frame. The first two keep a rest
// value and return to it on enabling, so an interrupted movement does not become the new base.
float PingPongScale::Phase(double t, float cycleTime) {
    const double cycle = static_cast<double>(cycleTime);
    // Shifts the sine from -1..1 to 0..1. With a cycle of 2, t = 0 gives 0.5, t = 0.5 gives 1 and
    // t = 1.5 gives 0. The fmod keeps the angle within one turn however long the engine has run.
    const double p = (std::sin(2.0 * 3.14159265358979 * std::fmod(t, cycle) / cycle) + 1.0) / 2.0;
    return std::clamp(static_cast<float>(p), 0.0f, 1.0f);
}

void PingPongScale::OnWake() { _startScale = GetTransform()->LocalScale(); }
void PingPongScale::OnEnable() { GetTransform()->SetLocalScale(_startScale); }
void PingPongScale::OnDisable() { GetTransform()->SetLocalScale(_startScale); }

void PingPongScale::Update() {
    const float p = Phase(engine::Clock::UnscaledTime(), _cycleTime);
    GetTransform()->SetLocalScale(_startScale + p * (_targetScale - _startScale));
}

void AutoRectMove::OnEnable() {
    auto* rect = GetComponent<engine::RectNode>();
    if (!rect) return;
    // Only the first enabling reads the position; later ones put it back, since the element may
    // have been disabled part-way.
    if (!_initialized) {
        _start = rect->AnchoredPosition();
        _initialized = true;
    } else {
        rect->SetAnchoredPosition(_start);
    }
    _timer = 0.0f;
    _forward = true;
}

void AutoRectMove::Update() {
    auto* rect = GetComponent<engine::RectNode>();
    // A _moveTime of zero or less leaves the element where it is and keeps the division below
    // valid.
    if (!rect || _moveTime <= 0.0f) return;
    const float dt = BetterTimer::DeltaTime();
    if (_forward) {
        _timer += dt;
        if (_timer >= _moveTime) {
            _timer = _moveTime;
            _forward = false;
        }
    } else {
        _timer -= dt;
        if (_timer <= 0.0f) {
            _timer = 0.0f;
            _forward = true;
        }
    }
    // The falling timer retraces the same curve on the way back: with _moveTime 2 and _timer 0.5
    // it is read at 0.25 in either direction.
    rect->SetAnchoredPosition(_start + _moveDistance * std::clamp(_moveCurve.Evaluate(_timer / _moveTime), 0.0f, 1.0f));
}

void SpriteRotator::Update() {
    const engine::Vector3 degrees = _direction * (_rotationSpeed * BetterTimer::DeltaTime());
    const engine::Quaternion turn(glm::radians(degrees));
    // Multiplying on the right turns about the element's own axes. At 100 degrees per second, a
    // frame of 0.02 s turns the default _direction by 2 degrees about z.
    GetTransform()->SetLocalRotation(GetTransform()->LocalRotation() * turn);
}

ENGINE_TEMPLATE_FIELDS(PingPongScale, fields) {
    fields.Add("_targetScale", &PingPongScale::_targetScale).Add("_cycleTime", &PingPongScale::_cycleTime);
}

ENGINE_TEMPLATE_FIELDS(AutoRectMove, fields) {
    fields.Add("_moveTime", &AutoRectMove::_moveTime).Add("_moveDistance", &AutoRectMove::_moveDistance);
}

ENGINE_TEMPLATE_FIELDS(SpriteRotator, fields) {
    fields.Add("_rotationSpeed", &SpriteRotator::_rotationSpeed).Add("_direction", &SpriteRotator::_direction);
}
