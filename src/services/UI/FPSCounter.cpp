// FPSCounter: smoothing of the unscaled frame time and the label's text and colour.
#include "src/services/UI/FPSCounter.h"

#include "engine/core/Clock.h"
#include "engine/text/Text.h"

engine::Color FPSCounter::ColorFor(float fps) {
    if (fps >= 60.0f) return Blue;
    if (fps >= 45.0f) return Green;
    if (fps > 30.0f) return Yellow;
    return Red;
}

void FPSCounter::Update() {
    _time += (engine::Clock::UnscaledDeltaTime() - _time) * Smoothing;
    engine::RichTextLabel* text = _text.Get();
    if (!text) return;
    const float fps = 1.0f / _time;
    text->SetText(engine::Text::Format(Format, _time * 1000.0f, fps));
    text->SetColor(ColorFor(fps));
}
