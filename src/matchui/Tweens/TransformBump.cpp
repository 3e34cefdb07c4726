// The out-and-back bump of an element.
#include "src/matchui/Tweens/TransformBump.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"

// Moves an element along a curve and puts it back at the position stored by Init. Both Bump
// overloads reset first and then call _Start, and Update plays the bump while _elapsed is not
// negative.
void TransformBump::Init() {
    if (auto* rect = GetComponent<engine::RectNode>()) _originAnchoredPosition = rect->AnchoredPosition();
    _originalBump = _bumpAmount;
    _isInitialized = true;
}

void TransformBump::ResetBumpState() {
    if (!_isInitialized) return;
    _elapsed = -1.0f;
    if (auto* rect = GetComponent<engine::RectNode>()) rect->SetAnchoredPosition(_originAnchoredPosition);
    // Undoes an amount passed to an earlier Bump, so such an amount lasts for one bump only.
    _bumpAmount = _originalBump;
}

void TransformBump::Bump() {
    ResetBumpState();
    _Start();
}

void TransformBump::Bump(engine::Vector2 newBumpAmount) {
    ResetBumpState();
    // Must follow the reset, which would otherwise overwrite the new amount.
    _bumpAmount = newBumpAmount;
    _Start();
}

void TransformBump::_Start() {
    const auto* rect = GetComponent<engine::RectNode>();
    if (!rect) return;
    _start = rect->AnchoredPosition();
    _elapsed = 0.0f;
}

void TransformBump::Update() {
    if (_elapsed < 0.0f) return;
    auto* rect = GetComponent<engine::RectNode>();
    if (!rect) {
        _elapsed = -1.0f;
        return;
    }
    // A zero duration skips the block and its division and goes straight to the rest position.
    // With the default curve and duration, 0.5 s gives the full offset of (0, 10).
    if (_elapsed < _bumpDuration) {
        _elapsed += BetterTimer::DeltaTimeUnscaled();
        const float t = std::clamp(_elapsed / _bumpDuration, 0.0f, 1.0f);
        rect->SetAnchoredPosition(_start + _bumpAmount * std::clamp(_bumpCurve.Evaluate(t), 0.0f, 1.0f));
        if (_elapsed < _bumpDuration) return;
    }
    // The frame that completes the duration also gets here, so the element ends exactly at rest
    // whatever the curve's last value is.
    rect->SetAnchoredPosition(_originAnchoredPosition);
    _elapsed = -1.0f;
}

ENGINE_TEMPLATE_FIELDS(TransformBump, fields) {
    fields.Add("_bumpAmount", &TransformBump::_bumpAmount).Add("_bumpDuration", &TransformBump::_bumpDuration);
}
