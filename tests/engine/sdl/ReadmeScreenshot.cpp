// Draws the sample board through the software renderer and writes it as a PNG, for the README:
//     readme_screenshot [file]   (default: docs/screenshot.png in the source tree)
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "tests/engine/sdl/SampleBoard.h"

// Draws one frame of the sample board into a surface in memory, without opening a window, and
// saves it. The screen size is set before the board is built, because its layout is in pixels of
// that size. The exit code is 0 only if the PNG was written, and its path is then printed.
int main(int argc, char** argv) {
    std::filesystem::path target = argc > 1 ? std::filesystem::path(argv[1])
                                            : std::filesystem::path(HEXGUARD_SOURCE_DIR) / "docs" / "screenshot.png";
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::VectorSprite::RegisterType();
    engine::Screen::SetSize(sampleboard::Width, sampleboard::Height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, sampleboard::Width, sampleboard::Height, 32, SDL_PIXELFORMAT_ABGR8888);
    // A failed surface leaves the renderer null as well, so one check covers both.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    // Set inside the block but read after it: the block ends the drawer's life before the SDL
    // renderer it draws with is destroyed.
    bool written = false;
    {
        engine::SdlRenderer drawer(renderer);
        auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->GetSceneObject()->SetTag("MainCamera");
        sampleboard::Build(*camera);
        drawer.DrawFrame();
        written = engine::WritePng(target, drawer.ReadPixels());
    }
    engine::Runtime::Reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    if (written) std::printf("%s\n", target.string().c_str());
    return written ? 0 : 1;
}
