// ScaleTweenOnDemand: a scale pop played on request (the wave counter's pop as a wave starts):
// from its start scale to its end scale, once, or there and back a number of times. Game time,
// as the tween package steps.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "src/match/Popups/WaveDisplay.h"
#include "src/services/Sequencer/EaseType.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ScaleTweenOnDemand : public engine::Component, public WaveDisplay::IScaleTween {
public:
    void Scale() override;
    bool IsPlaying() const { return _leg >= 0; }

    void OnWake() override;
    void Update() override;

    // ---- Design values ----
    engine::Vector3 _startScale{1.0f};
    engine::Vector3 _endScale{1.0f};
    float _duration = 1.0f;
    EaseType _ease = EaseType::OutBack;
    bool _loop = false;
    int _loopAmount = 2;

private:
    friend struct engine::TemplateFieldsOf<ScaleTweenOnDemand>;

    engine::Curve _curve;
    float _elapsed = 0.0f;
    int _leg = -1;  // -1 = idle; odd legs run back to the start
};
