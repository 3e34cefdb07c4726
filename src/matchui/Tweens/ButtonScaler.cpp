// The press scaling of buttons.
#include "src/matchui/Tweens/ButtonScaler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Selectable.h"
#include "src/core/BetterTimer.h"

// Scales a button's transform through one or two queued legs. The pointer handlers choose the
// legs, _Run stores them, and Update plays them on unscaled time until _step is back at -1. OnWake
// has to come first, because a release returns to the _originalScale it fills in when that is
// zero.
void ButtonScaler::OnWake() {
    if (_originalScale == engine::Vector3(0.0f)) _originalScale = GetTransform()->LocalScale();
    if (_disableIfButtonNonInteractable) _button = GetComponent<engine::Selectable>();
}

void ButtonScaler::OnPress(engine::PointerEvent&) { OnPointerDownEvent(); }
void ButtonScaler::OnRelease(engine::PointerEvent&) { OnPointerUpEvent(); }

void ButtonScaler::OnPointerDownEvent() {
    if (_disableIfButtonNonInteractable && _button && !_button->IsInteractable()) return;
    _pointerDownTime = static_cast<float>(engine::Clock::UnscaledTime());
    _Run(Leg{scaleDownSize, scaleDuration});
}

void ButtonScaler::OnPointerUpEvent() {
    // With the default values, a press of 0.1 s is below the 0.2 s threshold and plays down and up
    // at 0.05 s each; one held for 0.5 s only scales back, over 0.1 s.
    if (static_cast<float>(engine::Clock::UnscaledTime()) - _pointerDownTime < clickTimeThreshold)
        _Run(Leg{scaleDownSize, quickClickScaleDuration}, Leg{_originalScale, quickClickScaleDuration});
    else
        _Run(Leg{_originalScale, scaleDuration});
}

void ButtonScaler::_Run(Leg first) {
    _Run(first, first);
    // Must follow the call above, which sets the count to 2.
    _legCount = 1;
}

void ButtonScaler::_Run(Leg first, Leg second) {
    // A new scaling replaces the running one, from wherever the scale stands.
    _legs[0] = first;
    _legs[1] = second;
    _legCount = 2;
    _step = 0;
    _BeginLeg();
}

void ButtonScaler::_BeginLeg() {
    _from = GetTransform()->LocalScale();
    _elapsed = 0.0f;
}

void ButtonScaler::Update() {
    if (_step < 0) return;
    const Leg& leg = _legs[_step];
    // A leg of zero duration skips this block, which avoids the division, and lands on its target
    // at once.
    if (_elapsed < leg.duration) {
        _elapsed += BetterTimer::DeltaTimeUnscaled();
        const float t = std::clamp(_elapsed / leg.duration, 0.0f, 1.0f);
        GetTransform()->SetLocalScale(_from + (leg.to - _from) * scaleEase.Evaluate(t));
        if (_elapsed < leg.duration) return;
    }
    // Sets the exact target, whatever the curve gives at its end.
    GetTransform()->SetLocalScale(leg.to);
    if (++_step >= _legCount) {
        _step = -1;
        return;
    }
    _BeginLeg();
}

ENGINE_TEMPLATE_FIELDS(ButtonScaler, fields) {
    fields.Add("scaleDownSize", &ButtonScaler::scaleDownSize)
        .Add("scaleDuration", &ButtonScaler::scaleDuration)
        .Add("clickTimeThreshold", &ButtonScaler::clickTimeThreshold)
        .Add("quickClickScaleDuration", &ButtonScaler::quickClickScaleDuration)
        .Add("_originalScale", &ButtonScaler::_originalScale)
        .Add("_disableIfButtonNonInteractable", &ButtonScaler::_disableIfButtonNonInteractable);
}
