// Draws a frame with an SDL renderer: the world's shapes, lines, trails and particles seen
// through the main camera (fill displays cut at their fill), then the interface's draw list
// on top (cut at the masks it carries), text glyph by glyph from DejaVu fonts rasterised once. Given the
// surface a software renderer draws into, flat shapes are filled straight into it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/render/Renderers.h"
#include "engine/sdl/GlyphCache.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SpanFiller.h"
#include "engine/ui/DrawList.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;

// The whole output of an SDL renderer, top row first.
RgbaImage ReadRendererPixels(SDL_Renderer* renderer);

class SdlRenderer {
public:
    // Draws into the given renderer, whose logical size is the screen's. With `target`, the
    // surface of a software renderer made for it at the screen's size, polygons skip the
    // renderer's triangles and are filled into the surface directly.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Collects and draws everything of this frame.
    void DrawFrame();
    void DrawWorld(const Camera* camera, const std::vector<WorldDrawItem>& items);
    void DrawInterface(const std::vector<UIDrawItem>& items);

    // The pixels drawn so far, rows top to bottom.
    RgbaImage ReadPixels() const;

    // The font file used for text (DejaVu Sans from fonts-dejavu-core by default).
    static std::filesystem::path FontFile(bool bold);

private:
    // Fills a convex polygon of screen points (x, y pairs, y down), cut by the clip regions in force.
    void _FillPolygon(const std::vector<float>& xy, const Color& color);
    void _FillStrip(const std::vector<float>& outer, const std::vector<float>& inner, const Color& color);
    // A fill inside `inner` and an outline band between the two, each pixel drawn once.
    void _FillOutlined(const std::vector<float>& outer, const std::vector<float>& inner, const Color& fill,
                       const Color& outline);
    // Polygons gather in one batch of triangles, drawn by _Flush before anything textured.
    void _Submit(const std::vector<float>& xy, const Color& color);
    void _Flush();
    void _ShapeOutline(const WorldShape& shape, float grow, std::vector<float>& xy);
    // The camera's screen point of a world point (z kept from the camera when not flat).
    Vector3 _WorldToScreen(const Vector3& world) const;
    void _DrawShape(const WorldShape& shape);
    void _DrawLine(const WorldDrawItem& item);
    void _BeginWorld(const Camera* camera);
    void _DrawItems(const std::vector<WorldDrawItem>& items, std::size_t from, std::size_t to);
    // The frame's world into the target surface, the unchanged run at its start from the kept layer.
    void _DrawWorldLayered(const Camera* camera, std::uint32_t background);
    static int _FillType(const Renderer* renderer);
    // The screen rectangle a fill display runs across (origin, right and up as for the
    // interface's filled images); false for a renderer that has none.
    bool _FilledBox(const Renderer& renderer, Vector2& origin, Vector2& right, Vector2& up) const;
    void _DrawImage(const UIDrawItem& item);
    void _DrawText(const UIDrawItem& item);
    // Draws what draw() draws once per region of a filled image's filled part (the whole
    // picture when it is not filled); origin, right and up span the picture on screen.
    template <class Draw>
    void _InFilledPart(const UIDrawItem& item, const Vector2& origin, const Vector2& right, const Vector2& up, Draw&& draw);
    void _DrawSpriteLayers(const VectorSprite& sprite, const Vector2& origin, const Vector2& right, const Vector2& up,
                           const Color& tint);
    // Clip regions: convex polygons in screen points; a drawn polygon keeps what lies in all.
    void _PushClip(const std::array<Vector2, 4>& corners);
    void _PushClipPolygon(const std::vector<float>& xy);
    TTF_Font* _Font(int pixelSize, bool bold);
    static std::uint32_t _FontKey(int pixelSize, bool bold);
    // Whether polygons go straight into the target surface this pass (not while the renderer
    // draws into a texture of its own).
    void _BeginPass();
    // Lets the renderer draw what it has queued before pixels are written beside it.
    void _SyncRenderer();
    std::array<std::uint8_t, 4> _Rgba(const Color& color) const;
    float _ScreenY(float y) const;

    SDL_Renderer* _renderer;
    const Camera* _camera = nullptr;
    float _height = 0.0f;
    std::unordered_map<std::uint32_t, TTF_Font*> _fonts;
    GlyphCache _glyphs;
    std::vector<WorldDrawItem> _world;  // reused each frame
    std::vector<WorldDrawItem> _previous;  // last frame's; its renderers may be gone, never read
    // The static layer: the target's pixels after the first _layerCount world items, valid
    // while the view and the target are as in _layerKey.
    struct LayerKey {
        int width = 0, height = 0, pitch = 0;
        std::uint32_t background = 0;
        Vector3 origin{0.0f}, x{0.0f}, y{0.0f}, z{0.0f};
        bool operator==(const LayerKey& other) const;
    };
    LayerKey _layerKey;
    std::vector<std::uint8_t> _layer;
    std::size_t _layerCount = 0;
    std::vector<UIDrawItem> _interface;
    // Buffers reused by every polygon, so that a steady frame allocates nothing.
    std::vector<float> _outer, _inner, _quad, _cut, _cutSpare, _fan;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::array<std::vector<float>, 3> _clips;
    std::size_t _clipCount = 0;
    bool _grayscale = false;  // the image being drawn wears the grayscale material
    SpanFiller _filler;
    SDL_Surface* _target = nullptr;
    bool _direct = false;   // this pass fills into _target
    bool _queued = false;   // the renderer holds commands not yet drawn
    // The orthographic camera's map: screen = origin + x * viewX + y * viewY + z * viewZ.
    bool _flatView = false;
    Vector3 _viewOrigin{0.0f}, _viewX{0.0f}, _viewY{0.0f}, _viewZ{0.0f};
    const std::vector<float>* _roundUnit = nullptr;  // the round outline of the shape being drawn
};

}  // namespace engine
