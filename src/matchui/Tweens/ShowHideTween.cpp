// Growing in and shrinking out.
#include "src/matchui/Tweens/ShowHideTween.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/services/Sequencer/Sequences.h"

// Drives the scale between zero and the size found on wake, with _timer at _effectTime meaning
// idle. Show and Hide only set the direction and the timer through _Set, and Update does the
// scaling. The size is read before a hidden element is set to zero, or there would be no size to
// grow to.
void ShowHideTween::OnWake() {
    _ease = Sequences::GetAnimationCurve(_easeType);
    _origin = GetTransform()->LocalScale();
    _timer = _effectTime;  // idle
    if (!_show) GetTransform()->SetLocalScale(engine::Vector3(0.0f));
}

void ShowHideTween::Show() { _Set(true); }
void ShowHideTween::Hide() { _Set(false); }

void ShowHideTween::_Set(bool show) {
    // A request for the present state, or one made while the object is inactive in the hierarchy,
    // is dropped and leaves _show as it was.
    if (_show == show || !GetSceneObject()->ActiveInHierarchy()) return;
    _show = show;
    // A running animation keeps its timer: the other side picks up from the mirrored point.
    if (_timer >= _effectTime) _timer = 0.0f;
}

void ShowHideTween::Update() {
    if (_timer >= _effectTime) return;
    _timer += BetterTimer::DeltaTimeUnscaled();
    const float progress = std::min(_timer / _effectTime, 1.0f);
    // Hiding reads the ease backwards: with _effectTime 2 and _timer 0.5, showing takes it at 0.25
    // and hiding at 0.75.
    const float t = _show ? progress : 1.0f - progress;
    GetTransform()->SetLocalScale(_origin * std::clamp(_ease.Evaluate(t), 0.0f, 1.0f));
}

ENGINE_TEMPLATE_FIELDS(ShowHideTween, fields) {
    fields.Add("_show", &ShowHideTween::_show)
        .Add("_easeType", &ShowHideTween::_easeType)
        .Add("_effectTime", &ShowHideTween::_effectTime);
}
