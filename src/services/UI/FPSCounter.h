// FPSCounter: a read-out of the smoothed real frame time and frame rate, coloured by rate.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/TextLabel.h"

class FPSCounter : public engine::Component {
public:
    static constexpr std::string_view Format = "{0:0.0} ms ({1:0.} fps)";
    // Each frame moves the smoothed time this share of the way to the new frame time.
    static constexpr float Smoothing = 0.1f;

    static constexpr engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};      // 60 fps and up
    static constexpr engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};     // 45 and up
    static constexpr engine::Color Yellow{1.0f, 0.922f, 0.016f, 1.0f};  // above 30
    static constexpr engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};       // 30 and below

    // The colour of a frame rate.
    static engine::Color ColorFor(float fps);

    // The smoothed frame time in seconds.
    float SmoothedTime() const { return _time; }

    // Authoring.
    void SetText(engine::RichTextLabel* text) { _text = text; }

    void Update() override;

private:
    engine::Ref<engine::RichTextLabel> _text;
    float _time = 0.0f;
};
