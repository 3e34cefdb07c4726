// The window's canvas: a software surface, its renderer, and the window's streaming texture.
#include "engine/sdl/SdlWindowCanvas.h"

#include <SDL.h>

#include <string>

#include "engine/core/Console.h"

namespace engine {

SdlWindowCanvas::SdlWindowCanvas(SDL_Renderer* window, int width, int height) : _window(window) {
    if (!window || width < 1 || height < 1) return;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer) _texture = SDL_CreateTexture(window, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!_texture) Console::Warning(std::string("The window is drawn without a canvas of its own: ") + SDL_GetError());
}

SdlWindowCanvas::~SdlWindowCanvas() {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void SdlWindowCanvas::Present() {
    if (!Ok()) {
        SDL_RenderPresent(_window);
        return;
    }
    SDL_RenderFlush(_renderer);
    SDL_UpdateTexture(_texture, nullptr, _surface->pixels, _surface->pitch);
    // The bars beside a canvas of another shape than the window's stay black.
    SDL_SetRenderDrawColor(_window, 0, 0, 0, 255);
    SDL_RenderClear(_window);
    SDL_RenderCopy(_window, _texture, nullptr, nullptr);
    SDL_RenderPresent(_window);
}

}  // namespace engine
