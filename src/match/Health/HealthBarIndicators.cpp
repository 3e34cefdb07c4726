// The health indicators.
#include "src/match/Health/HealthBarIndicators.h"

#include <cmath>

#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/core/TextHelpers.h"
#include "src/match/Fill/SpriteFillController.h"

namespace {
// Keeps two kinds of health bar and a health number in step with a Health component. While
// enabled, each indicator holds one subscription; OnDisable gives it back. For a bar, a change
// sets only the target and wakes the component, then Update moves the shown fill toward it frame
// by frame and goes idle once the two meet. The subclasses decide the starting fill and where the
// fill is drawn. The text has no damping and redraws inside the handler.
constexpr float SettledGap = 0.0001f;
}  // namespace

// A copy subscribes on its own when enabled.
HealthBarIndicatorBase::HealthBarIndicatorBase(const HealthBarIndicatorBase& other)
    : engine::Component(other),
      _health(other._health),
      _dampSpeed(other._dampSpeed),
      _targetFillAmount(other._targetFillAmount),
      _fill(other._fill) {}

// A settled bar idles in the frame lists (most bars, between hits); a new target wakes it.
void HealthBarIndicatorBase::OnEnable() {
    SetIdle(false);
    if (!_health) _health = GetComponent<Health>();
    Health* health = _health.Get();
    if (!health) return;
    // The starting fill is set before subscribing because the subscription calls the handler at
    // once when the maximum is above 0, and the sprite bar's _OnTarget compares against _fill.
    // With a maximum of 0 that call does not come, so this value stays: 0 for the image bar, 1 for
    // the sprite bar.
    _targetFillAmount = _StartFill(health->CurrentHealth(), health->MaxHealth());
    _SetFill(_targetFillAmount);
    _subscription = health->SubscribeHealthChanged([this](float current, float maximum) {
        _targetFillAmount = _Share(current, maximum);
        SetIdle(false);
        _OnTarget();
    });
}

void HealthBarIndicatorBase::OnDisable() {
    if (Health* health = _health.Get()) health->UnsubscribeHealthChanged(_subscription);
    _subscription = 0;
}

void HealthBarIndicatorBase::Update() {
    const float gap = std::fabs(_targetFillAmount - _fill);
    if (gap < SettledGap) {
        SetIdle(true);
        return;
    }
    // The step is a share of the remaining gap, so the bar slows as it nears the target: a gap of
    // 0.5 at speed 1 and a 0.02 s frame moves it 0.01. Once speed times frame time reaches 1, the
    // fill lands on the target instead of overshooting.
    const float step = gap * _dampSpeed * BetterTimer::DeltaTime();
    _SetFill(step >= gap ? _targetFillAmount : _fill + (_targetFillAmount > _fill ? step : -step));
}

void HealthBarIndicatorBase::_SetFill(float fill) {
    _fill = fill;
    SetIdle(false);
    _Show(fill);
}

void HealthBarImageIndicator::_Show(float fill) {
    if (engine::Image* image = _image.Get()) image->SetFillAmount(fill);
}

void HealthBarSpriteIndicator::_OnTarget() {
    if (_targetFillAmount > 0.0f && _fill <= 0.0f) _SetFill(_targetFillAmount);
}

void HealthBarSpriteIndicator::_Show(float fill) {
    if (SpriteFillController* controller = _spriteFillController.Get()) controller->SetFillAmount(fill);
}

void HealthTextIndicator::OnEnable() {
    if (!_health) _health = GetComponent<Health>();
    Health* health = _health.Get();
    if (!health) return;
    _subscription = health->SubscribeHealthChanged([this](float current, float) { _Show(current); });
}

void HealthTextIndicator::OnDisable() {
    if (Health* health = _health.Get()) health->UnsubscribeHealthChanged(_subscription);
    _subscription = 0;
}

void HealthTextIndicator::_Show(float current) {
    engine::TextLabel* text = _text.Get();
    if (!text) return;
    // Rounding up keeps a living target from showing 0: 0.2 health reads as 1. Infinite or NaN
    // health becomes 0, since converting it to an integer is undefined.
    const double rounded = std::isfinite(current) ? std::ceil(static_cast<double>(current)) : 0.0;
    const long whole = rounded > 9.0e18 ? static_cast<long>(9.0e18) : static_cast<long>(rounded);
    text->SetText(TextHelpers::CustomNumberToText(engine::BigInteger(whole), StartThreshold, Decimals));
}

// Base members are named through the derived class because C++ grants access to protected members
// only that way. _fill is left out, as OnEnable works it out.
ENGINE_TEMPLATE_FIELDS(HealthBarImageIndicator, fields) {
    fields.Add("_health", &HealthBarImageIndicator::_health)
        .Add("_image", &HealthBarImageIndicator::_image)
        .Add("_dampSpeed", &HealthBarImageIndicator::_dampSpeed)
        .Add("_targetFillAmount", &HealthBarImageIndicator::_targetFillAmount);
}

ENGINE_TEMPLATE_FIELDS(HealthBarSpriteIndicator, fields) {
    fields.Add("_health", &HealthBarSpriteIndicator::_health)
        .Add("_spriteFillController", &HealthBarSpriteIndicator::_spriteFillController)
        .Add("_dampSpeed", &HealthBarSpriteIndicator::_dampSpeed)
        .Add("_targetFillAmount", &HealthBarSpriteIndicator::_targetFillAmount);
}

ENGINE_TEMPLATE_FIELDS(HealthTextIndicator, fields) {
    fields.Add("_health", &HealthTextIndicator::_health).Add("_text", &HealthTextIndicator::_text);
}
