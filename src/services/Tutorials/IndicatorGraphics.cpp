// IndicatorGraphics: the repeating or ping-pong movement in local space and the way home.
#include "src/services/Tutorials/IndicatorGraphics.h"

#include "engine/templates/TemplateTypes.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "src/core/BetterTimer.h"

namespace Tutorials {

void IndicatorGraphics::SetVisibility(bool visible) { GetSceneObject()->SetActive(visible); }

// Shown means drawn and ticking, so the parents count too.
bool IndicatorGraphics::IsOn() const { return GetSceneObject() && GetSceneObject()->ActiveInHierarchy(); }

// Each leg starts from local zero, not from where the graphics are now, so a glide home still
// under way is cut short by a jump.
void IndicatorGraphics::SetMovement(const engine::Vector3& target, bool isLocal, bool pingPong) {
    _startPosition = engine::Vector3(0.0f);
    _targetPosition = isLocal ? target : GetTransform()->InverseTransformPoint(target);
    _moveT = 0.0f;
    _pingPong = pingPong;
    _goBack = false;
    _stop = false;
}

// Only shown graphics can glide, since hidden ones do not tick. TurnOff therefore hides them
// first, which makes this call put them home at once.
void IndicatorGraphics::StopMovement() {
    _pingPong = false;
    _goBack = false;
    if (IsOn()) {
        _startPosition = GetTransform()->LocalPosition();
        _targetPosition = engine::Vector3(0.0f);
        _moveT = 0.0f;
        _stop = true;
        return;
    }
    GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
    _moveT = -1.0f;
    _stop = false;
}

void IndicatorGraphics::Update() {
    if (_moveT < 0.0f) return;
    // The way home counts time twice as fast: with a move time of 1 second it takes half a second.
    _moveT += BetterTimer::DeltaTime() * (_stop ? 2.0f : 1.0f);
    const float p = _moveTime > 0.0f ? _moveT / _moveTime : 1.0f;
    // The way back reads the curve from its end, with both end points unchanged: a quarter of the
    // way through, p is 0.25 and the curve is read at 0.75.
    const float c = std::clamp(_moveCurve.Evaluate(_goBack ? 1.0f - p : p), 0.0f, 1.0f);
    GetTransform()->SetLocalPosition(_startPosition + (_targetPosition - _startPosition) * c);
    if (_moveT < _moveTime) return;
    if (!_stop) {
        // The movement repeats for ever; ping-pong turns it round each time.
        if (_pingPong) _goBack = !_goBack;
        // Zero rather than a negative value keeps IsMoving true between legs.
        _moveT = 0.0f;
        return;
    }
    _stop = false;
    _moveT = -1.0f;
    _startPosition = _targetPosition = engine::Vector3(0.0f);
    _pingPong = _goBack = false;
}

}  // namespace Tutorials

ENGINE_TEMPLATE_FIELDS_NAMED(Tutorials::IndicatorGraphics, "IndicatorGraphics", fields) {
    fields.AddSetter("MoveTime", &Tutorials::IndicatorGraphics::SetMoveTime);
}
