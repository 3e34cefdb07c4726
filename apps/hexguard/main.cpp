// Hexguard executable: reads the command line, prepares the data folder and runs the main loop.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Console.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreError.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/services/LevelLoader.h"
#include "src/services/Mobile/GameManager.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::optional<std::string> dataDir;
};

void PrintUsage() {
    std::cout << "Usage: hexguard [--headless] [--frames N] [--data-dir DIR]\n"
                 "  --headless      run without a window\n"
                 "  --frames N      run N frames, then exit\n"
                 "  --data-dir DIR  keep saves in DIR instead of $XDG_DATA_HOME/hexguard\n"
                 "  --version       print the version\n";
}

std::optional<Options> Parse(int argc, char** argv, int& exitCode) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            auto text = value();
            char* end = nullptr;
            long frames = text ? std::strtol(text->c_str(), &end, 10) : -1;
            if (!text || *end != '\0' || frames < 0) {
                std::cerr << "--frames needs a whole number of frames\n";
                exitCode = 2;
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--data-dir") {
            options.dataDir = value();
            if (!options.dataDir || options.dataDir->empty()) {
                std::cerr << "--data-dir needs a folder\n";
                exitCode = 2;
                return std::nullopt;
            }
        } else if (arg == "--version") {
            std::cout << "hexguard " << engine::App::Version() << "\n";
            exitCode = 0;
            return std::nullopt;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            exitCode = 0;
            return std::nullopt;
        } else {
            std::cerr << "Unknown argument: " << arg << "\n";
            PrintUsage();
            exitCode = 2;
            return std::nullopt;
        }
    }
    return options;
}

extern "C" void OnSignal(int) { engine::App::Quit(); }

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (options->dataDir) engine::App::SetDataFolder(*options->dataDir);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    try {
        engine::ProfileStore::OpenProfile();
    } catch (const std::exception& error) {
        // Without a usable data folder there is nowhere to keep progress.
        std::cerr << "Cannot open the player profile: " << error.what() << "\n";
        return 1;
    }

    GameDataSetup::RegisterAssetTypes();
    GameDataSetup::InstallHooks();

    // Scene 0, the boot scene, stays loaded for the whole run: the boot component starts the
    // application, the level loader switches the level scenes.
    engine::Scenes::Register(0, "Boot", [](engine::Scene&) {
        auto* boot = engine::SceneObject::Create("GameManager");
        boot->AddComponent<LevelLoader>();
        boot->AddComponent<Mobile::GameManager>();
    });
    engine::Runtime::Start();
    // A window when there is a display to open it on; otherwise the same game runs headless.
    if (!options->headless && engine::SdlPlatform::Start()) {
        engine::SdlPlatform::Run(options->frames);
        engine::Runtime::Shutdown();
        engine::SdlPlatform::Stop();
        return 0;
    }
    engine::HeadlessRunner::RunRealtime(options->frames);
    engine::Runtime::Shutdown();
    return 0;
}
