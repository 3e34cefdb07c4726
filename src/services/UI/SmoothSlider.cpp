// SmoothSlider: moves the value by speed x game frame time, never past the target.
#include "src/services/UI/SmoothSlider.h"

#include <algorithm>

#include "src/core/BetterTimer.h"
#include "src/services/UI/SmoothFillStep.h"

void SmoothSlider::OnWake() {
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
    if (auto next = SmoothFillStep::Next(slider->Value(), _fillTarget, _fillSpeed * BetterTimer::DeltaTime()))
        slider->SetValue(*next);
}
