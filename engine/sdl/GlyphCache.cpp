// The glyph cache: SDL_ttf rasterises a glyph once, in white; its alpha is kept as coverage.
#include "engine/sdl/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"

namespace engine {

// Turns text into placed glyphs, and glyphs into textures, asking SDL_ttf for a font's character
// once until the cache is cleared. Layout walks the text and takes its glyphs from _Find, which
// rasterises on a miss and appends the cropped alpha to one shared byte store. Glyphs record an
// offset into that store, since growing it can move the bytes. Texture builds from the same bytes
// on demand. The pointers Layout hands out stay good until it is called again or Clear runs.
GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear() {
    for (auto& [key, glyph] : _glyphs) {
        if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    }
    _glyphs.clear();
    _coverage.clear();
    _placed.clear();
}

const GlyphCache::Glyph& GlyphCache::_Find(TTF_Font* font, std::uint32_t fontKey, char32_t character) {
    // Font key in the upper 32 bits, code point in the lower: key 2 with 'A' (65) gives
    // 0x0000000200000041, so equal characters of two fonts stay apart.
    const std::uint64_t key = static_cast<std::uint64_t>(fontKey) << 32 | static_cast<std::uint32_t>(character);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = advance;
    }
    // Rendered alone the glyph sits on the line as in a whole text: its pen starts at the
    // surface's left edge, or further in when the glyph reaches left of its pen.
    const int penInSurface = std::max(0, -minX);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character), SDL_Color{255, 255, 255, 255});
    if (surface && surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
        const Uint32 aMask = surface->format->Amask, aShift = surface->format->Ashift;
        auto alpha = [&](int x, int y) -> std::uint8_t {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
            return aMask ? static_cast<std::uint8_t>((row[x] & aMask) >> aShift) : 255;
        };
        // Cropped to the pixels it covers.
        int x0 = surface->w, x1 = 0, y0 = surface->h, y1 = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (alpha(x, y) == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
        }
        // With no covered pixel x0 keeps the surface width and x1 stays 0, so the test fails and
        // the glyph keeps zero size but still has its advance.
        if (x0 < x1 && y0 < y1) {
            // If the glyph reaches 2 pixels left of its pen, minX is -2 and the pen is at column
            // 2, so coverage starting in column 0 gets left = -2.
            glyph.left = x0 - penInSurface;
            glyph.top = y0;
            glyph.width = x1 - x0;
            glyph.height = y1 - y0;
            glyph.offset = _coverage.size();
            _coverage.resize(_coverage.size() + static_cast<std::size_t>(glyph.width) * glyph.height);
            std::uint8_t* out = _coverage.data() + glyph.offset;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) *out++ = alpha(x, y);
            }
        }
        SDL_UnlockSurface(surface);
    }
    if (surface) SDL_FreeSurface(surface);
    // A glyph that could not be rendered is stored too, so it isn't tried again for every text.
    // Map entries keep their address as more are added, which the pointers in _placed rely on.
    return _glyphs.emplace(key, glyph).first->second;
}

const std::vector<GlyphCache::Placed>& GlyphCache::Layout(TTF_Font* font, std::uint32_t fontKey, std::string_view text,
                                                          float monospace) {
    // Checked only before the first glyph is placed: clearing midway would leave earlier entries
    // of _placed pointing at freed glyphs.
    if (_coverage.size() > MaxCoverageBytes) Clear();
    _placed.clear();
    if (!font) return _placed;
    const bool kerning = monospace <= 0.0f && TTF_GetFontKerning(font) != 0;
    int pen = 0, count = 0;
    char32_t previous = 0;
    for (std::size_t index = 0; index < text.size();) {
        const char32_t character = NextCodePoint(text, index);
        const Glyph& glyph = _Find(font, fontKey, character);
        if (monospace > 0.0f) {
            // Rounded from the start of the text so that errors don't add up: at 10.4 pixels the
            // pens are 0, 10, 21 and 31.
            pen = static_cast<int>(std::lround(monospace * static_cast<float>(count)));
        } else if (kerning && previous != 0) {
            pen += TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous), static_cast<Uint32>(character));
        }
        _placed.push_back(Placed{&glyph, pen});
        if (monospace <= 0.0f) pen += glyph.advance;
        previous = character;
        ++count;
    }
    return _placed;
}

SDL_Texture* GlyphCache::Texture(SDL_Renderer* renderer, const Glyph& glyph) {
    if (glyph.texture || glyph.width == 0) return glyph.texture;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, glyph.width, glyph.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const std::uint8_t* coverage = Coverage(glyph);
    for (int y = 0; y < glyph.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // Coverage 0x80 becomes 0x80FFFFFF, half-transparent white.
        for (int x = 0; x < glyph.width; ++x) row[x] = static_cast<Uint32>(*coverage++) << 24 | 0x00FFFFFFu;
    }
    glyph.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    return glyph.texture;
}

}  // namespace engine
