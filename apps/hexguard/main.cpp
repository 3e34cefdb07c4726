// Hexguard executable: reads the command line, prepares the data folder and runs the main loop.
#include <charconv>
#include <chrono>
#include <thread>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "apps/hexguard/Bots/BotMatch.h"
#include "engine/assets/Assets.h"
#include "engine/core/App.h"
#include "engine/core/Console.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreError.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/LevelLoader.h"
#include "src/services/Mobile/GameManager.h"

namespace {

// A run of --frames is for tests and tools: a day at 60 frames a second is plenty, and the
// bound keeps a mistyped number from turning into a run that never ends.
constexpr long MaxFrames = 60L * 60 * 60 * 24;
// Stage numbers count without end (later ones loop the campaign); this bound only keeps the
// number inside the store's integers.
constexpr long MaxStage = 1000000;

// The scripted player of --bot, set up by the command line and before the match.
Bots::BotRun& BotOfRun() {
    static Bots::BotRun run;
    return run;
}

// Loads the gameplay scene once the boot has loaded the game: the menus' part until they exist.
class DirectMatchStart : public engine::Component {
public:
    void Update() override {
        if (_started || !Mobile::GameManager::IsLoaded()) return;
        _started = true;
        // A balance run sets the player's profile up once the design data are there.
        if (const std::string error = BotOfRun().Prepare(GameData::Stage_Selected(), GameData::Multiplayer_Mode >= 0);
            !error.empty()) {
            std::cerr << error << "\n";
            engine::App::Quit();
            return;
        }
        LevelLoader::LoadLevel(GameplayScene::BuildIndex);
    }

private:
    bool _started = false;
};


// Development builds run the whole content check at start-up; every build refuses design data
// that does not load.
#ifdef HEXGUARD_CONTENT_CHECK_AT_START
constexpr bool RunContentCheck = true;
#else
constexpr bool RunContentCheck = false;
#endif

// The match a run starts straight after the boot, until the menus exist.
enum class DirectMatch { None, Campaign, Pvp, Demo };

struct Options {
    bool headless = false;
    bool fast = false;
    long frames = -1;
    DirectMatch match = DirectMatch::None;
    int stage = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
};

void PrintUsage() {
    std::cout << "Usage: hexguard [--headless] [--fast] [--frames N] [--stage N] [--pvp] [--demo] [--data-dir DIR]"
                 " [--content DIR] [--bot NAME] [--seed S] [--power P] [--rival ID] [--version] [--help]\n"
              << "  --headless       run without a window\n"
              << "  --fast           headless: step frames of 1/60 s as fast as the machine allows; with no\n"
              << "                   frame count, stop when the match ends, print \"Match ended: win|lose, wave W,\n"
              << "                   loop L\" and exit 0 on a win, 3 on a loss\n"
              << "  --frames N       run N frames (0 to " << MaxFrames << "), then exit\n"
              << "  --stage N        start campaign stage N (from 1) right after start-up\n"
              << "  --pvp            start a PvP match right after start-up\n"
              << "  --demo           start the demo stage right after start-up\n"
              << "  --data-dir DIR   keep saves in DIR instead of $XDG_DATA_HOME/hexguard\n"
              << "  --content DIR    read the design data from DIR instead of the game's content folder\n"
              << "  --version        print the version\n"
              << Bots::BotRun::Usage()
              << "  --help           print this help\n";
}

// Digits only: no sign, no spaces, nothing after; none when out of range.
std::optional<long> ParseFrames(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    long frames = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc{} || end != text.data() + text.size() || frames > MaxFrames) return std::nullopt;
    return frames;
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
            auto frames = text ? ParseFrames(*text) : std::nullopt;
            if (!frames) {
                std::cerr << "--frames needs a whole number of frames from 0 to " << MaxFrames << "\n";
                exitCode = 2;
                return std::nullopt;
            }
            options.frames = *frames;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--stage") {
            auto text = value();
            auto stage = text ? ParseFrames(*text) : std::nullopt;
            if (!stage || *stage < 1 || *stage > MaxStage) {
                std::cerr << "--stage needs a stage number from 1 to " << MaxStage << "\n";
                exitCode = 2;
                return std::nullopt;
            }
            options.match = DirectMatch::Campaign;
            options.stage = static_cast<int>(*stage);
        } else if (arg == "--pvp") {
            options.match = DirectMatch::Pvp;
        } else if (arg == "--demo") {
            options.match = DirectMatch::Demo;
        } else if (arg == "--data-dir") {
            options.dataDir = value();
            if (!options.dataDir || options.dataDir->empty()) {
                std::cerr << "--data-dir needs a folder\n";
                exitCode = 2;
                return std::nullopt;
            }
        } else if (arg == "--content") {
            options.contentDir = value();
            if (!options.contentDir || options.contentDir->empty()) {
                std::cerr << "--content needs a folder\n";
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
            std::string error;
            const auto flag = BotOfRun().TakeFlag(arg, value, error);
            if (flag == Bots::BotRun::Flag::Taken) continue;
            if (flag == Bots::BotRun::Flag::Bad) {
                std::cerr << error << "\n";
                exitCode = 2;
                return std::nullopt;
            }
            std::cerr << "Unknown argument: " << arg << "\n";
            PrintUsage();
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (const std::string error = BotOfRun().Check(options.headless && options.fast && options.frames < 0,
                                                   options.match == DirectMatch::Campaign || options.match == DirectMatch::Pvp,
                                                   options.match == DirectMatch::Pvp);
        !error.empty()) {
        std::cerr << error << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    return options;
}

// Selects the match through the progress store's selected-stage values, as the menu does.
void SelectMatch(const Options& options) {
    GameData::StageMode_Selected = options.match == DirectMatch::Demo ? StageMode::Preview : StageMode::Normal;
    GameData::Multiplayer_Mode = options.match == DirectMatch::Pvp ? 0 : -1;
    if (options.match == DirectMatch::Campaign) GameData::SetStage_Selected(options.stage - 1);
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
    // Match results carry the running match's analytics snapshot.
    GameplayAnalytics::InstallSnapshotSource();

    // Design data that does not load would leave towers or settings silently missing: stop
    // here and name every file at fault.
    if (options->contentDir) engine::Assets::SetContentRoot(std::filesystem::absolute(*options->contentDir));
    auto problems = ContentCheck::AtStartUp(RunContentCheck);
    if (!problems.empty()) {
        std::cerr << "The design data in " << engine::Assets::ContentRoot().generic_string() << " is not sound:\n"
                  << ContentCheck::Describe(problems);
        return 1;
    }

    // Scene 0, the boot scene, stays loaded for the whole run: the boot component starts the
    // application, the level loader switches the level scenes.
    const bool directMatch = options->match != DirectMatch::None;
    if (directMatch) SelectMatch(*options);
    engine::Scenes::Register(0, "Boot", [directMatch](engine::Scene&) {
        auto* boot = engine::SceneObject::Create("GameManager");
        boot->AddComponent<LevelLoader>();
        boot->AddComponent<Mobile::GameManager>();
        if (directMatch) boot->AddComponent<DirectMatchStart>();
    });
    GameplayScene::Register();
    // The pointer readers' rays (board cells, tapped enemies) ask the physics world.
    WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    engine::Runtime::Start();
    // A window when there is a display to open it on; otherwise the same game runs headless.
    if (!options->headless && engine::SdlPlatform::Start()) {
        engine::SdlPlatform::Run(options->frames);
        engine::Runtime::Shutdown();
        engine::SdlPlatform::Stop();
        return 0;
    }
    if (options->fast) {
        // Game time follows the steps, not the wall clock, so a fast run is the same run.
        engine::HeadlessRunner runner;
        const long limit = options->frames >= 0 ? options->frames : MaxFrames;
        const bool untilResult = options->frames < 0;
        runner.RunUntil(
            [untilResult] {
                // The design data load on a worker thread during the boot: frames wait for it in
                // real time rather than racing past it.
                if (!Mobile::GameManager::IsLoaded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                BotOfRun().BeforeFrame();
                return engine::App::QuitRequested() || (untilResult && MatchSeams::LastResult());
            },
            static_cast<int>(limit));
        if (const auto result = untilResult ? MatchSeams::LastResult() : std::nullopt) {
            const bool win = result->outcome == MatchSeams::MatchResult::Outcome::Win;
            if (BotOfRun().Active()) {
                std::cout << BotOfRun().Report(*result) << "\n";
            } else {
                std::cout << "Match ended: " << (win ? "win" : "lose") << ", wave " << result->wave << ", loop "
                          << result->loop << "\n";
            }
            exitCode = win ? 0 : 3;
        }
        if (BotOfRun().Failed()) exitCode = 2;
    } else {
        engine::HeadlessRunner::RunRealtime(options->frames);
    }
    engine::Runtime::Shutdown();
    return exitCode;
}
