// Text drawn glyph by glyph: the cached glyphs put together against SDL_ttf's own rendering
// of the whole line, pen positions by advance, kerning and fixed advance, a counter that
// needs no new glyph, and the renderer's text in place, in colour and cut at its clip on both
// of its drawing paths.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/GlyphCache.h"
#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

// Owns one open font for the length of a scope and closes it on the way out. Opening can fail and
// leave the pointer null, which the destructor allows for, so every test asserts on the pointer
// before using it.
struct Font {
    TTF_Font* font = nullptr;
    Font(int size, bool bold) {
        // SDL_ttf counts its initialisations, so only the first Font of the process adds to that
        // count.
        if (!TTF_WasInit()) TTF_Init();
        font = TTF_OpenFont(engine::SdlRenderer::FontFile(bold).c_str(), size);
    }
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

// Reads one pixel's alpha as 0 to 255. The pitch is in bytes and may exceed four times the width,
// so the row is found on a byte pointer before the cast to 32-bit pixels. The surface must have 32
// bits per pixel, as the blended rendering gives, and the caller keeps x and y within it.
int Alpha(const SDL_Surface* surface, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * surface->pitch);
    return static_cast<int>((row[x] & surface->format->Amask) >> surface->format->Ashift);
}

TEST(GlyphCache, GlyphsPutTogetherMatchTheFontsRenderingOfTheWholeLine) {
    struct Case {
        const char* text;
        int size;
        bool bold;
    };
    const Case cases[] = {
        {"Wave 12/30 0%", 44, false}, {"1,250", 56, false}, {"AVATAR Ty", 28, true},
        {"jig.", 56, false},  // reaches left of its pen
        {"fjord", 13, true},  {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 32, false},  // UTF-8
    };
    for (const Case& c : cases) {
        Font font(c.size, c.bold);
        ASSERT_NE(font.font, nullptr) << TTF_GetError();
        // Set before both the reference line and the layout, so the two space their glyphs by
        // advance alone.
        TTF_SetFontKerning(font.font, 0);
        SDL_Surface* line = TTF_RenderUTF8_Blended(font.font, c.text, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(line, nullptr);
        // A fresh cache for each case lets the font key 1 stand for a different font every time
        // round.
        engine::GlyphCache cache;
        const auto& placed = cache.Layout(font.font, 1, c.text);
        // The whole line starts its pen far enough in for a first glyph that reaches left.
        const int pen = placed.empty() ? 0 : std::max(0, -placed.front().glyph->left);
        // One coverage value per pixel of the reference line, row by row, starting empty.
        std::vector<int> mine(static_cast<std::size_t>(line->w) * line->h, 0);
        int outside = 0;
        for (const auto& p : placed) {
            const engine::GlyphCache::Glyph& g = *p.glyph;
            const std::uint8_t* coverage = cache.Coverage(g);
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    // With a first glyph whose left is -2, the pen starts at 2 and the glyph's
                    // first column lands on 2 + 0 - 2 + 0 = 0, the line's own first column.
                    int px = pen + p.x + g.left + x, py = g.top + y;
                    if (px < 0 || px >= line->w || py < 0 || py >= line->h) {
                        // Empty margins of a glyph may hang over the line's edge; only covered
                        // pixels count as lost.
                        outside += coverage[y * g.width + x] > 0;
                        continue;
                    }
                    int& m = mine[static_cast<std::size_t>(py) * line->w + px];
                    // Neighbouring glyph boxes can overlap. Keeping the larger value stops the
                    // empty corner of a later glyph from wiping out a stem already laid: 200
                    // followed by 0 stays 200.
                    m = std::max(m, static_cast<int>(coverage[y * g.width + x]));
                }
            }
        }
        int differing = 0;
        for (int y = 0; y < line->h; ++y) {
            // Rounding in the blending is tolerated: a difference of 16 passes, 17 counts.
            for (int x = 0; x < line->w; ++x) differing += std::abs(Alpha(line, x, y) - mine[static_cast<std::size_t>(y) * line->w + x]) > 16;
        }
        EXPECT_EQ(differing, 0) << c.text << " at " << c.size;
        EXPECT_EQ(outside, 0) << c.text << " at " << c.size;
        SDL_FreeSurface(line);
    }
}

TEST(GlyphCache, PensMoveByAdvanceByKerningWhereTheFontKernsOrByAFixedAdvance) {
    Font font(40, false);
    ASSERT_NE(font.font, nullptr) << TTF_GetError();
    int advanceA = 0, advanceV = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Only the advances are used afterwards; the four extents are overwritten by the second call.
    TTF_GlyphMetrics32(font.font, 'A', &minX, &maxX, &minY, &maxY, &advanceA);
    TTF_GlyphMetrics32(font.font, 'V', &minX, &maxX, &minY, &maxY, &advanceV);
    engine::GlyphCache cache;

    TTF_SetFontKerning(font.font, 0);
    auto plain = cache.Layout(font.font, 1, "AVA");
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[1].x, advanceA);
    EXPECT_EQ(plain[2].x, advanceA + advanceV);

    TTF_SetFontKerning(font.font, 1);
    const int kern = TTF_GetFontKerningSizeGlyphs32(font.font, 'A', 'V');
    // Without a negative kern the next expectation would equal the unkerned one and prove nothing.
    ASSERT_LT(kern, 0) << "the font kerns A and V";
    auto kerned = cache.Layout(font.font, 1, "AVA");
    EXPECT_EQ(kerned[1].x, advanceA + kern);

    // Pens fall at 30.4 and 60.8, giving 30 and 61, where adding up rounded steps would give 60.
    // Kerning is still on, yet the expected pens hold none of it.
    auto fixed = cache.Layout(font.font, 1, "AVA", 30.4f);
    EXPECT_EQ(fixed[1].x, 30);
    EXPECT_EQ(fixed[2].x, 61) << "each pen at its place, rounded, not rounded steps added up";
    EXPECT_EQ(fixed[0].glyph, kerned[0].glyph) << "the same glyph whatever the spacing";
}

TEST(GlyphCache, ACounterOnceItsDigitsAreSeenNeedsNoNewGlyph) {
    Font font(44, false);
    ASSERT_NE(font.font, nullptr) << TTF_GetError();
    engine::GlyphCache cache;
    cache.Layout(font.font, 7, "0123456789,%");
    const std::size_t seen = cache.GlyphCount();
    // This pointer is held across later layouts that add glyphs, then compared with a fresh
    // lookup.
    const auto* zero = cache.Layout(font.font, 7, "0").front().glyph;
    cache.Layout(font.font, 7, "98,765 10%");
    EXPECT_EQ(cache.GlyphCount(), seen + 1) << "only the space is new";
    EXPECT_EQ(cache.Layout(font.font, 7, "0").front().glyph, zero) << "a glyph stays where it is";
    // The font is the same and only the key differs, so the count rises by the space and this
    // second zero.
    cache.Layout(font.font, 8, "0");
    EXPECT_EQ(cache.GlyphCount(), seen + 2) << "another font key keeps glyphs of its own";
}

// The renderer's text on both of its paths: filled straight into the target surface, and
// through the renderer's textures (as in a window).
class RenderedText : public testsupport::ScreenshotTest {
protected:
    // Draws one item on a cleared frame and returns the pixels. The textured path builds a second
    // drawer over the fixture's renderer, which lives until the pixels have been read.
    engine::RgbaImage DrawText(bool direct, const engine::UIDrawItem& item) {
        std::unique_ptr<engine::SdlRenderer> through;
        engine::SdlRenderer* drawer = this->drawer.get();
        if (!direct) {
            through = std::make_unique<engine::SdlRenderer>(renderer);
            drawer = through.get();
        }
        drawer->DrawFrame();  // the cleared background
        drawer->DrawInterface({item});
        // SDL may hold draw commands back in a batch; flushing carries them out before the read.
        SDL_RenderFlush(renderer);
        return drawer->ReadPixels();
    }
    static engine::UIDrawItem Item() {
        engine::UIDrawItem item;
        item.kind = engine::UIDrawKind::Text;
        item.text = "HHHH";
        item.fontSize = 40.0f;
        item.color = Colour;
        item.bounds = engine::Rect(20, 200, 200, 60);
        return item;
    }
    // The lit box of the frame: pixels far from the background.
    struct Box {
        // The box starts inside out, so the first lit pixel sets all four sides. A blank frame
        // leaves right at -1 and left huge, which fails the tests' bounds. Bottom is the smallest
        // y and top the largest.
        int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
        std::array<int, 4> brightest{};
    };
    static Box Lit(const engine::RgbaImage& image) {
        Box box;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                auto p = Probe(image, x, y);
                if (Near(p, Background, 20)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
                // Brightness is judged by the green channel alone, and the first of equal pixels
                // is kept.
                if (p[1] > box.brightest[1]) box.brightest = p;
            }
        }
        return box;
    }
    static constexpr engine::Color Colour{0.9f, 0.6f, 0.2f, 1.0f};
};

TEST_F(RenderedText, TextStandsAtTheLeftOfItsBoxCentredOnItsHeightInItsColourOnBothPaths) {
    engine::RgbaImage images[2];
    for (bool direct : {true, false}) {
        engine::RgbaImage image = DrawText(direct, Item());
        Box box = Lit(image);
        SCOPED_TRACE(direct ? "into the surface" : "through textures");
        EXPECT_GE(box.left, 20);
        EXPECT_LE(box.left, 26) << "a capital H starts near its pen";
        // The item's box starts at y 200 and is 60 high, so its middle is 230.
        EXPECT_NEAR((box.bottom + box.top) * 0.5, 230.0, 6.0) << "centred on the box's height";
        EXPECT_GT(box.top - box.bottom, 20) << "as tall as a capital at 40 pixels";
        EXPECT_TRUE(Near(box.brightest, Colour, 3)) << "the glyphs' stems in the text's colour";
        images[direct ? 0 : 1] = std::move(image);
    }
    EXPECT_GE(testsupport::Agreement(images[0], images[1], 3), 0.9999) << "both paths draw the same pixels";
}

TEST_F(RenderedText, ClippedTextKeepsOnlyWhatLiesInsideItsClip) {
    engine::UIDrawItem item = Item();
    item.clipped = true;
    // The clip covers x from 0 up to 60, so 59 is the last column that may be lit.
    item.clipRect = engine::Rect(0, 0, 60, 480);  // the left part of the line only
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "into the surface" : "through textures");
        Box box = Lit(DrawText(direct, item));
        EXPECT_GE(box.left, 20);
        EXPECT_LE(box.right, 59);
        EXPECT_GE(box.right, 50) << "the text runs up to the clip";
    }
}

}  // namespace
