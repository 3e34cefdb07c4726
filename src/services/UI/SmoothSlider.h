// SmoothSlider: a slider's value that eases towards a target at a fixed speed on game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "src/services/UI/SmoothFillStep.h"

class SmoothSlider : public engine::Component {
public:
    static constexpr float Tolerance = SmoothFillStep::Tolerance;

    // Clamped to the slider's range.
    void SetTarget(float fill);
    float Target() const { return _fillTarget; }

    // Authoring.
    void SetSlider(engine::Slider* slider) { _slider = slider; }
    float FillSpeed() const { return _fillSpeed; }
    void SetFillSpeed(float perSecond) { _fillSpeed = perSecond; }
    float StartFill() const { return _startFill; }
    void SetStartFill(float fill) { _startFill = fill; }

    // Value and target start at the start fill.
    void OnWake() override;
    void Update() override;

private:
    engine::Ref<engine::Slider> _slider;
    float _fillSpeed = 1.0f;
    float _startFill = 0.0f;
    float _fillTarget = 0.0f;
};
