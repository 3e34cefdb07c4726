// GlyphCache: every glyph of a font at a size rasterised once by SDL_ttf and kept as its
// coverage (one byte a pixel, cropped to what it covers), with its advance and its place on
// the line; a text is laid out from these glyphs and the font's kerning, so that drawing a
// changed counter rasterises and allocates nothing once its digits have been seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphCache {
public:
    struct Glyph {
        int left = 0, top = 0;  // of the covered box, from the pen on the line's top edge
        int width = 0, height = 0;  // 0 for a glyph that covers nothing (a space)
        int advance = 0;
        std::size_t offset = 0;  // of its rows in the coverage store
        mutable SDL_Texture* texture = nullptr;  // white, made on first use by a renderer that needs one
    };
    // One glyph of a laid-out text.
    struct Placed {
        const Glyph* glyph = nullptr;
        int x = 0;  // pen position from the start of the text
    };

    // A budget for the kept coverage: past it the cache starts over (font sizes that keep
    // changing would otherwise grow it without end).
    static constexpr std::size_t MaxCoverageBytes = std::size_t{16} << 20;

    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyphs of UTF-8 text in a font (told apart from other fonts by `fontKey`), placed
    // by advance and kerning, or by `monospace` pixels each when above 0; the line's height
    // is TTF_FontHeight's. The returned list is reused by the next call.
    const std::vector<Placed>& Layout(TTF_Font* font, std::uint32_t fontKey, std::string_view text, float monospace = 0.0f);
    const std::uint8_t* Coverage(const Glyph& glyph) const { return _coverage.data() + glyph.offset; }
    // A white texture of the glyph with its coverage as alpha, for a renderer that draws
    // through textures (always the same renderer for one cache); null when it cannot be made.
    SDL_Texture* Texture(SDL_Renderer* renderer, const Glyph& glyph);

    // Forgets every glyph (and its texture).
    void Clear();
    std::size_t GlyphCount() const { return _glyphs.size(); }

private:
    const Glyph& _Find(TTF_Font* font, std::uint32_t fontKey, char32_t character);

    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<std::uint8_t> _coverage;
    std::vector<Placed> _placed;
};

}  // namespace engine
