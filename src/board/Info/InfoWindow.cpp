// The tower info window's values and its slide on game time.
#include "src/board/Info/InfoWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"

namespace {

// A value too long for the buffer is cut off at 31 characters, still terminated.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* live = label.Get()) live->SetText(std::move(text));
}

}  // namespace

// The timer, on flag and cached rectangle keep their defaults, so the copy is idle and looks up
// its own rectangle instead of moving the original's.
InfoWindow::InfoWindow(const InfoWindow& other)
    : engine::Component(other),
      _damageText(other._damageText),
      _fireRateText(other._fireRateText),
      _rangeText(other._rangeText),
      _levelText(other._levelText),
      _weaponBackground(other._weaponBackground),
      _weaponIcon(other._weaponIcon),
      _effectTime(other._effectTime),
      _effectCurve(other._effectCurve),
      _moveDistance(other._moveDistance),
      _startingPoint(other._startingPoint),
      _cooldown(other._cooldown) {}

void InfoWindow::UpdateInfo(float damage, float fireRate, float range, int level) {
    SetText(_damageText, OneDecimal(damage));
    SetText(_fireRateText, OneDecimal(fireRate));
    SetText(_rangeText, OneDecimal(range));
    SetText(_levelText, std::to_string(level));
}

void InfoWindow::SetIcon(const std::string& background, const std::string& icon) {
    if (engine::Image* image = _weaponBackground.Get()) image->SetSprite(background);
    if (engine::Image* image = _weaponIcon.Get()) image->SetSprite(icon);
}

// Looked up on first use and again whenever the cached reference is empty.
engine::RectNode* InfoWindow::_Rect() {
    if (!_rect) _rect = engine::RectOf(this);
    return _rect.Get();
}

void InfoWindow::_SetX(float x) {
    if (engine::RectNode* rect = _Rect()) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

// A cooldown of 3 swallows three calls and the fourth opens the panel; the default -1 blocks
// nothing.
void InfoWindow::Show() {
    if (_cooldown > 0) {
        if (_cooldown == 1) _timer = 0.0f;
        --_cooldown;
        return;
    }
    engine::SceneObject* panel = GetSceneObject();
    if (!panel->ActiveInHierarchy()) {
        _isOn = true;
        _timer = 0.0f;
        // Moved to the start position before it is activated, so it doesn't appear where the last
        // slide left it.
        _SetX(_startingPoint);
        panel->SetActive(true);
        return;
    }
    if (_isOn) return;
    // Sliding out: the slide in continues from where the panel is.
    _isOn = true;
    // Mirroring the time keeps the position when the curve is symmetric. With an effect time of 1
    // and 0.3 elapsed, the timer becomes 0.7; on a linear curve with the default distances both
    // stand at x 640.
    if (_timer > 0.0f) _timer = std::max(0.0f, _effectTime - _timer);
}

// Only starts the slide out; the panel stays active until Update finishes it. Any remaining
// cooldown is dropped.
void InfoWindow::Hide() {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    _isOn = false;
    _timer = 0.0f;
    _cooldown = 0;
}

void InfoWindow::Update() {
    // A negative timer means no slide is running.
    if (_timer < 0.0f) return;
    _timer += BetterTimer::DeltaTime();
    // An effect time of zero or less counts as complete, which avoids the division and ends the
    // slide in this frame.
    const float progress = _effectTime > 0.0f ? _timer / _effectTime : 1.0f;
    const float k = std::clamp(_effectCurve.Evaluate(progress), 0.0f, 1.0f);
    // With the defaults, sliding in runs x from 1200 to 400 and sliding out from 400 back to 1200.
    // The clamp keeps a curve that overshoots from pushing the panel past either end.
    _SetX(_isOn ? _startingPoint - k * _moveDistance : _startingPoint - _moveDistance + k * _moveDistance);
    if (_timer < _effectTime) return;
    _timer = -1.0f;
    // Deactivated only after the last position is set; the next Show then takes its inactive
    // branch and starts a full slide.
    if (!_isOn) GetSceneObject()->SetActive(false);
}

// _effectCurve is not listed here, unlike the other scene values.
ENGINE_TEMPLATE_FIELDS(InfoWindow, fields) {
    fields.Add("_damageText", &InfoWindow::_damageText)
        .Add("_fireRateText", &InfoWindow::_fireRateText)
        .Add("_rangeText", &InfoWindow::_rangeText)
        .Add("_levelText", &InfoWindow::_levelText)
        .Add("_weaponBackground", &InfoWindow::_weaponBackground)
        .Add("_weaponIcon", &InfoWindow::_weaponIcon)
        .Add("_effectTime", &InfoWindow::_effectTime)
        .Add("_moveDistance", &InfoWindow::_moveDistance)
        .Add("_startingPoint", &InfoWindow::_startingPoint)
        .Add("_cooldown", &InfoWindow::_cooldown);
}
