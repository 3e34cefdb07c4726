// Glyph advances and line heights read from DejaVu through SDL_ttf.
#include "engine/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include "engine/core/Console.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

SdlTextMeasurer::SdlTextMeasurer() {
    // If the library fails to start, both fonts stay null, so Ok() is false and the methods below
    // answer with fixed proportions of the font size.
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    _regular = TTF_OpenFont(SdlRenderer::FontFile(false).c_str(), ReferenceSize);
    _bold = TTF_OpenFont(SdlRenderer::FontFile(true).c_str(), ReferenceSize);
    if (!Ok()) Console::Warning(std::string("Text is measured by a fixed metric: ") + TTF_GetError());
}

SdlTextMeasurer::~SdlTextMeasurer() {
    if (_regular) TTF_CloseFont(_regular);
    if (_bold) TTF_CloseFont(_bold);
}

float SdlTextMeasurer::Advance(char32_t character, float fontSize, std::string_view, bool bold) const {
    // Advances are kept at ReferenceSize, one map per weight, so a single entry serves every font
    // size.
    auto& cache = _advances[bold ? 1 : 0];
    auto it = cache.find(character);
    if (it == cache.end()) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_Font* font = bold ? _bold : _regular;
        // Also used when the font itself is null: 0.55 x 64 = 35.2, which at size 20 comes out as
        // 11.
        float measured = 0.55f * ReferenceSize;  // a glyph the font lacks keeps the fixed width
        if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY, &advance) == 0)
            measured = static_cast<float>(advance);
        it = cache.emplace(character, measured).first;
    }
    return it->second * fontSize / static_cast<float>(ReferenceSize);
}

float SdlTextMeasurer::LineHeight(float fontSize, std::string_view) const {
    // The regular font alone decides, so bold text gets the same line height; without it, size 20
    // gives 24.
    if (!_regular) return 1.2f * fontSize;
    return static_cast<float>(TTF_FontLineSkip(_regular)) * fontSize / static_cast<float>(ReferenceSize);
}

}  // namespace engine
