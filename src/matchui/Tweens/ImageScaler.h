// ImageScaler: an image that grows from a start to a final scale while its colour runs along a
// gradient, pauses, and starts over (a ripple behind an offer). Engine time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ImageScaler : public engine::Component {
public:
    void OnWake() override;
    void Update() override;

    engine::Vector3 startScale{1.0f};
    engine::Vector3 finalScale{2.0f};
    float scalingSpeed = 1.0f;
    engine::Gradient colorOverLifetime;
    float delayBetweenCycles = 1.0f;

private:
    friend struct engine::TemplateFieldsOf<ImageScaler>;
    float _t = 0.0f;
    float _pause = -1.0f;  // >= 0 while pausing between cycles
};
