// Camera captures with the SDL renderer: the camera's view drawn into a texture of the asked
// size (the screen's picture scaled to it), read back, and PNG files through libpng.
#pragma once

#include <SDL_render.h>

#include <vector>

#include "engine/render/CameraCapture.h"
#include "engine/render/Renderers.h"

namespace engine {

class SdlRenderer;

class SdlCameraCapture final : public ICameraCapture {
public:
    SdlCameraCapture(SDL_Renderer* renderer, SdlRenderer& drawer) : _renderer(renderer), _drawer(drawer) {}

    bool Render(const Camera& camera, int width, int height, CameraImage& image) override;
    bool WritePng(const std::filesystem::path& file, const CameraImage& image) override;

private:
    SDL_Renderer* _renderer;
    SdlRenderer& _drawer;
    std::vector<WorldDrawItem> _items;
};

}  // namespace engine
