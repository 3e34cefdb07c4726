// ColorToggle_Text: writes the state of the toggle beside it into a label, as "ON" or "OFF".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "src/services/UI/ColorToggle.h"

class ColorToggle_Text : public engine::Component {
public:
    static constexpr const char* OnText = "ON";
    static constexpr const char* OffText = "OFF";
    // Stands for either word while the label is rewritten.
    static constexpr const char* Placeholder = "***";

    // Authoring: the toggle on the same object when none is set.
    void SetColorToggle(ColorToggle* toggle) { _colorToggle = toggle; }
    void SetSource(engine::RichTextLabel* source) { _source = source; }

    void OnWake() override;
    // Every "ON" and "OFF" in the text, also inside other words, becomes the current state.
    void Update() override;

private:
    engine::Ref<ColorToggle> _colorToggle;
    engine::Ref<engine::RichTextLabel> _source;
    std::string _scratch;
};
