// SmoothSlider: moves the value by speed x game frame time, never past the target.
#include "src/services/UI/SmoothSlider.h"

#include <algorithm>
#include <cmath>

#include "src/core/BetterTimer.h"

void SmoothSlider::Awake() {
    _fillTarget = _startFill;
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(_startFill);
}

void SmoothSlider::SetTarget(float fill) {
    engine::Slider* slider = _slider.Get();
    if (!slider) {
        _fillTarget = fill;
        return;
    }
    // A range authored the wrong way round still clamps instead of being undefined.
    const float low = std::min(slider->MinValue(), slider->MaxValue());
    const float high = std::max(slider->MinValue(), slider->MaxValue());
    _fillTarget = std::clamp(fill, low, high);
}

void SmoothSlider::Update() {
    engine::Slider* slider = _slider.Get();
    if (!slider) return;
    const float value = slider->Value();
    const float gap = _fillTarget - value;
    if (std::abs(gap) <= Tolerance) return;
    const float step = _fillSpeed * BetterTimer::DeltaTime();
    slider->SetValue(std::abs(gap) <= step ? _fillTarget : value + std::copysign(step, gap));
}
