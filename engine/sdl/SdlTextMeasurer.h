// Text metrics from the fonts the SDL front end draws with, so that interface layout matches
// what appears on screen.
#pragma once

#include <unordered_map>

#include "engine/ui/TextMeasurer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextMeasurer final : public ITextMeasurer {
public:
    SdlTextMeasurer();
    ~SdlTextMeasurer() override;
    SdlTextMeasurer(const SdlTextMeasurer&) = delete;
    SdlTextMeasurer& operator=(const SdlTextMeasurer&) = delete;

    // False when the font files could not be opened (the fixed metric should stay then).
    bool Ok() const { return _regular && _bold; }

    float Advance(char32_t character, float fontSize, std::string_view font, bool bold) const override;
    float LineHeight(float fontSize, std::string_view font) const override;

private:
    // Metrics are read once at one size and scaled: glyph advances grow linearly with size.
    static constexpr int ReferenceSize = 64;
    TTF_Font* _regular = nullptr;
    TTF_Font* _bold = nullptr;
    mutable std::unordered_map<char32_t, float> _advances[2];
};

}  // namespace engine
