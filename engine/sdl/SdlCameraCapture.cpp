// Off-screen camera renders through a target texture.
#include "engine/sdl/SdlCameraCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"

namespace engine {

// Draws a camera's view into a temporary texture and reads it back as pixels. Render borrows the
// SDL renderer it shares with the drawer: it saves the target, logical size and scale, changes
// them for the capture, and puts them back even when the target can't be set or the read fails.
// The image is meaningful only when it returns true.
bool SdlCameraCapture::Render(const Camera& camera, int width, int height, CameraImage& image) {
    if (width < 1 || height < 1) return false;
    SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return false;
    SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(_renderer, &logicalWidth, &logicalHeight);
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);

    bool drawn = SDL_SetRenderTarget(_renderer, target) == 0;
    if (drawn) {
        // The world is drawn in screen pixels; scale the screen onto the texture.
        SDL_RenderSetLogicalSize(_renderer, 0, 0);
        SDL_RenderSetViewport(_renderer, nullptr);
        // A 540 pixel wide capture of a 1080 wide screen draws at 0.5. The axes scale separately,
        // so another aspect ratio stretches the picture.
        SDL_RenderSetScale(_renderer, static_cast<float>(width) / static_cast<float>(Screen::Width()),
                           static_cast<float>(height) / static_cast<float>(Screen::Height()));
        const Color& background = camera.BackgroundColor();
        const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        SDL_SetRenderDrawColor(_renderer, channel(background.r), channel(background.g), channel(background.b),
                               channel(background.a));
        SDL_RenderClear(_renderer);
        RenderWorld::Collect(_items);
        _drawer.DrawWorld(&camera, _items);
        image = CameraImage(width, height);
        SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
        // Read while the texture is still the target; rows are packed, so a width of 540 gives a
        // pitch of 2160 bytes.
        drawn = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), width * 4) == 0;
    }
    // Output goes to the screen again, as it was set up.
    SDL_SetRenderTarget(_renderer, previousTarget);
    // The logical size comes first, because setting it recomputes the scale that the next line
    // restores.
    SDL_RenderSetLogicalSize(_renderer, logicalWidth, logicalHeight);
    SDL_RenderSetScale(_renderer, scaleX, scaleY);
    SDL_DestroyTexture(target);
    return drawn;
}

bool SdlCameraCapture::WritePng(const std::filesystem::path& file, const CameraImage& image) {
    RgbaImage rgba;
    rgba.width = image.width;
    rgba.height = image.height;
    rgba.pixels = image.pixels;
    // The engine:: prefix picks the free function, which this method's own name hides here.
    return engine::WritePng(file, rgba);
}

}  // namespace engine
