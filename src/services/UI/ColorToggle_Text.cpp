// ColorToggle_Text: exact, case-sensitive replacements over the whole label.
#include "src/services/UI/ColorToggle_Text.h"

#include <string_view>

#include "engine/core/GameObject.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void ColorToggle_Text::Awake() {
    if (!_colorToggle) _colorToggle = GetComponent<ColorToggle>();
}

void ColorToggle_Text::Update() {
    ColorToggle* toggle = _colorToggle.Get();
    engine::RichTextLabel* source = _source.Get();
    if (!toggle || !source) return;
    _scratch = source->Text();
    ReplaceAll(_scratch, OnText, Placeholder);
    ReplaceAll(_scratch, OffText, Placeholder);
    ReplaceAll(_scratch, Placeholder, toggle->IsOn() ? OnText : OffText);
    // An unchanged text is not set again, so the label keeps its layout.
    if (_scratch != source->Text()) source->SetText(_scratch);
}
