// SdlWindowCanvas: the window's picture drawn at the canvas size into a surface of our own (so
// that the span filler fills it as it fills any software target), then handed to the window's
// renderer as one texture, which the renderer's logical size scales and letterboxes.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlWindowCanvas {
public:
    // `window` is the window's renderer, its logical size the canvas's.
    SdlWindowCanvas(SDL_Renderer* window, int width, int height);
    ~SdlWindowCanvas();
    SdlWindowCanvas(const SdlWindowCanvas&) = delete;
    SdlWindowCanvas& operator=(const SdlWindowCanvas&) = delete;

    // False when the canvas or its texture could not be made (the window is drawn into then).
    bool Ok() const { return _texture != nullptr; }
    // The software renderer that draws into the canvas, and the canvas.
    SDL_Renderer* Renderer() const { return _renderer; }
    SDL_Surface* Surface() const { return _surface; }

    // Copies the canvas onto the window, letterboxed, and shows it.
    void Present();

private:
    SDL_Renderer* _window;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
};

}  // namespace engine
