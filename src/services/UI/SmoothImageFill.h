// SmoothImageFill: an image's fill amount that eases towards a target at a fixed speed on
// game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "src/services/UI/SmoothFillStep.h"

class SmoothImageFill : public engine::Component {
public:
    static constexpr float Tolerance = SmoothFillStep::Tolerance;

    // Clamped to [0, 1].
    void SetTarget(float fill);
    float Target() const { return _fillTarget; }

    // Authoring.
    void SetImage(engine::Image* image) { _image = image; }
    float FillSpeed() const { return _fillSpeed; }
    void SetFillSpeed(float perSecond) { _fillSpeed = perSecond; }
    float StartFill() const { return _startFill; }
    void SetStartFill(float fill) { _startFill = fill; }

    // Fill and target start at the start fill.
    void OnWake() override;
    void Update() override;

private:
    engine::Ref<engine::Image> _image;
    float _fillSpeed = 1.0f;
    float _startFill = 0.0f;
    float _fillTarget = 0.0f;
};
