// Draws a frame with an SDL renderer: the world's shapes and lines seen through the main
// camera, then the interface's draw list on top, text through SDL_ttf with DejaVu fonts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderers.h"
#include "engine/sdl/Png.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;

class SdlRenderer {
public:
    // Draws into the given renderer, whose logical size is the screen's.
    explicit SdlRenderer(SDL_Renderer* renderer);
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
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void _FillPolygon(const std::vector<float>& xy, const Color& color);
    void _FillStrip(const std::vector<float>& outer, const std::vector<float>& inner, const Color& color);
    void _ShapeOutline(const WorldShape& shape, float grow, std::vector<float>& xy);
    void _DrawShape(const WorldShape& shape);
    void _DrawLine(const WorldDrawItem& item);
    void _DrawImage(const UIDrawItem& item);
    void _DrawText(const UIDrawItem& item);
    void _DrawSpriteInRect(const std::string& sprite, const UIDrawItem& item);
    TTF_Font* _Font(int pixelSize, bool bold);
    float _ScreenY(float y) const;

    SDL_Renderer* _renderer;
    const Camera* _camera = nullptr;
    float _height = 0.0f;
    std::unordered_map<std::uint64_t, TTF_Font*> _fonts;
    std::unordered_map<std::string, CachedText> _texts;
    std::uint64_t _frame = 0;
    std::vector<WorldDrawItem> _world;  // reused each frame
    std::vector<UIDrawItem> _interface;
    std::vector<float> _scratchA, _scratchB;
};

}  // namespace engine
