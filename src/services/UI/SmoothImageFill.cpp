// SmoothImageFill: moves the fill by speed x game frame time, never past the target.
#include "src/services/UI/SmoothImageFill.h"

#include <algorithm>
#include <cmath>

#include "src/core/BetterTimer.h"

void SmoothImageFill::Awake() {
    _fillTarget = _startFill;
    if (engine::Image* image = _image.Get()) image->SetFillAmount(_startFill);
}

void SmoothImageFill::SetTarget(float fill) { _fillTarget = std::clamp(fill, 0.0f, 1.0f); }

void SmoothImageFill::Update() {
    engine::Image* image = _image.Get();
    if (!image) return;
    const float fill = image->FillAmount();
    const float gap = _fillTarget - fill;
    if (std::abs(gap) <= Tolerance) return;
    const float step = _fillSpeed * BetterTimer::DeltaTime();
    image->SetFillAmount(std::abs(gap) <= step ? _fillTarget : fill + std::copysign(step, gap));
}
