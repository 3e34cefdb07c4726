// ColorToggle_Text: exact, case-sensitive replacements over the whole label.
#include "src/services/UI/ColorToggle_Text.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Text.h"

void ColorToggle_Text::OnWake() {
    if (!_colorToggle) _colorToggle = GetComponent<ColorToggle>();
}

void ColorToggle_Text::Update() {
    ColorToggle* toggle = _colorToggle.Get();
    engine::RichTextLabel* source = _source.Get();
    if (!toggle || !source) return;
    _scratch = source->Text();
    engine::Text::ReplaceAll(_scratch, OnText, Placeholder);
    engine::Text::ReplaceAll(_scratch, OffText, Placeholder);
    engine::Text::ReplaceAll(_scratch, Placeholder, toggle->IsOn() ? OnText : OffText);
    // An unchanged text is not set again, so the label keeps its layout.
    if (_scratch != source->Text()) source->SetText(_scratch);
}
