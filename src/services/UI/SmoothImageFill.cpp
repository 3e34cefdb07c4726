// SmoothImageFill: moves the fill by speed x game frame time, never past the target.
#include "src/services/UI/SmoothImageFill.h"

#include <algorithm>

#include "src/core/BetterTimer.h"
#include "src/services/UI/SmoothFillStep.h"

void SmoothImageFill::OnWake() {
    _fillTarget = _startFill;
    if (engine::Image* image = _image.Get()) image->SetFillAmount(_startFill);
}

void SmoothImageFill::SetTarget(float fill) { _fillTarget = std::clamp(fill, 0.0f, 1.0f); }

void SmoothImageFill::Update() {
    engine::Image* image = _image.Get();
    if (!image) return;
    if (auto next = SmoothFillStep::Next(image->FillAmount(), _fillTarget, _fillSpeed * BetterTimer::DeltaTime()))
        image->SetFillAmount(*next);
}
