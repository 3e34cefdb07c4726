// Hexguard executable: reads the command line, prepares the data folder and runs the main loop.
#include <charconv>
#include <chrono>
#include <thread>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "apps/hexguard/Bots/BotMatch.h"
#include "engine/assets/Assets.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreError.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/LevelLoader.h"
#include "src/services/Localization/ContentLocalizationProvider.h"
#include "src/services/Mobile/GameManager.h"

namespace {

// A run of --frames is for tests and tools: a day at 60 frames a second is plenty, and the
// bound keeps a mistyped number from turning into a run that never ends.
constexpr long MaxFrames = 60L * 60 * 60 * 24;
// Stage numbers count without end (later ones loop the campaign); this bound only keeps the
// number inside the store's integers.
constexpr long MaxStage = 1000000;
// A soak run's matches in one process; the bound only keeps a typo from running for days.
constexpr long MaxMatches = 10000;

// Developer aids for repeatable runs (soak and balance checks): the generator's seed at the
// match start, and the PvP rival's personality. The game itself never seeds the generator.
struct MatchAids {
    std::optional<std::uint32_t> seed;
    std::string rival;
    int matches = 1;  // played in a row by one --fast run
    bool series = false;  // --matches given: --frames caps each match
    bool badRival = false;
};

MatchAids& Aids() {
    static MatchAids aids;
    return aids;
}

// The process's resident memory now (not its peak), from /proc; 0 where there is none.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Puts the named rival personality into the PvP match data; false when no personality has that id.
bool ChooseRival(const std::string& id) {
    for (const auto& personality : AIPersonality::GetFiles()) {
        if (!personality || personality->Id != id) continue;
        PVPData::MultiplayerPlayerStageData rival = PVPData::GetCurrent();
        rival.Personality = id;
        GameData::Current_MultiplayerData = rival;
        return true;
    }
    std::string known;
    for (const auto& personality : AIPersonality::GetFiles())
        if (personality) known += (known.empty() ? "" : ", ") + personality->Id;
    std::cerr << "--rival names no rival personality: '" << id << "' (there are: " << known << ")\n";
    return false;
}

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
        // Seeded here, not at launch: the boot runs a number of frames that depends on how fast
        // the design data load, and the match must not depend on it.
        if (Aids().seed) engine::Random::InitState(*Aids().seed);
        // A balance run sets the player's profile up once the design data are there, before the
        // rival is chosen: the rival is matched to the player's hero and power.
        if (const std::string error = BotOfRun().Prepare(GameData::Stage_Selected(), GameData::Multiplayer_Mode >= 0);
            !error.empty()) {
            std::cerr << error << "\n";
            engine::App::Quit();
            return;
        }
        // The menus' matchmaking names the rival before a PvP match: the top bar shows its
        // name and the rival plays that record.
        if (GameData::Multiplayer_Mode >= 0) GameData::Current_MultiplayerData = PVPData::GetCurrent();
        if (!Aids().rival.empty() && !ChooseRival(Aids().rival)) {
            Aids().badRival = true;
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
                 " [--content DIR] [--seed S] [--rival ID] [--matches K] [--bot NAME] [--power P] [--without ID] [--version] [--help]\n"
              << "  --headless       run without a window\n"
              << "  --fast           headless: step frames of 1/60 s as fast as the machine allows; with no\n"
              << "                   frame count, stop when the match ends, print \"Match ended: win|lose, wave W,\n"
              << "                   loop L\" and exit 0 on a win, 3 on a loss; a fast match has no in-match\n"
              << "                   tutorials and no locked deck slots (it stands for a match without the menus)\n"
              << "  --frames N       run N frames (0 to " << MaxFrames << "), then exit\n"
              << "  --stage N        start campaign stage N (from 1) right after start-up\n"
              << "  --pvp            start a PvP match right after start-up\n"
              << "  --demo           start the demo stage right after start-up\n"
              << "  --data-dir DIR   keep saves in DIR instead of $XDG_DATA_HOME/hexguard\n"
              << "  --content DIR    read the design data from DIR instead of the game's content folder\n"
              << "  --seed S         seed the random generator with S (0 to 4294967295) when the match starts;\n"
              << "                   with --bot also the scripted player's choices (default 1)\n"
              << "  --rival ID       with --pvp: play against the rival personality ID (for example ai.rookie)\n"
              << "  --matches K      with --fast and a match flag: play K matches in a row in one process, each\n"
              << "                   until its result or the frame count if one is given (the seed goes up by one\n"
              << "                   per match), printing each result, its frames and the resident memory after it\n"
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
        } else if (arg == "--seed") {
            auto text = value();
            const bool digits = text && !text->empty() && text->size() <= 10 &&
                                text->find_first_not_of("0123456789") == std::string::npos;
            const long long seed = digits ? std::stoll(*text) : -1;
            if (seed < 0 || seed > 4294967295LL) {
                std::cerr << "--seed needs a whole number from 0 to 4294967295\n";
                exitCode = 2;
                return std::nullopt;
            }
            Aids().seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--matches") {
            auto text = value();
            auto matches = text ? ParseFrames(*text) : std::nullopt;
            if (!matches || *matches < 1 || *matches > MaxMatches) {
                std::cerr << "--matches needs a number of matches from 1 to " << MaxMatches << "\n";
                exitCode = 2;
                return std::nullopt;
            }
            Aids().matches = static_cast<int>(*matches);
            Aids().series = true;
        } else if (arg == "--rival") {
            auto id = value();
            if (!id || id->empty()) {
                std::cerr << "--rival needs a rival personality id\n";
                exitCode = 2;
                return std::nullopt;
            }
            Aids().rival = *id;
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
    if (Aids().series && (!options.fast || options.match == DirectMatch::None)) {
        std::cerr << "--matches needs --fast and --stage, --pvp or --demo\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!Aids().rival.empty() && options.match != DirectMatch::Pvp) {
        std::cerr << "--rival needs --pvp\n";
        exitCode = 2;
        return std::nullopt;
    }
    BotOfRun().Use(Aids().seed, Aids().rival);
    if (const std::string error = BotOfRun().Check(options.headless && options.fast && options.frames < 0,
                                                   options.match == DirectMatch::Campaign || options.match == DirectMatch::Pvp,
                                                   Aids().series);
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
    // A match started for a person (a window, or headless in real time) stands for one the menus
    // start: the in-match tutorials and the deck's locked slots are there. Fast runs are tools
    // with scripted players or none, and a lesson would wait for a person for ever.
    if (directMatch && !options->fast) {
        MatchSeams::Operations operations = MatchSeams::InstalledOperations();
        operations.BootControllerExists = [] { return true; };
        MatchSeams::Install(std::move(operations));
    }
    engine::Scenes::Register(0, "Boot", [directMatch](engine::Scene&) {
        auto* boot = engine::SceneObject::Create("GameManager");
        // The authored texts answer the translation service until the publisher's arrive.
        boot->AddComponent<ContentLocalizationRegister>();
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
        return Aids().badRival ? 2 : 0;
    }
    if (options->fast) {
        // Game time follows the steps, not the wall clock, so a fast run is the same run.
        engine::HeadlessRunner runner;
        const float frameTime = runner.FrameTime();
        // The boot's frames take no game time: how many there are depends on how fast the design
        // data load on their worker thread, and a seeded match must start at the same game time
        // (the same phase of the physics steps) in every run.
        const auto bootFrames = [&runner, frameTime] {
            runner.SetFrameTime(Mobile::GameManager::IsLoaded() ? frameTime : 0.0f);
        };
        // A series of matches (--matches) ends each at its result or after --frames frames.
        const int matches = Aids().matches;
        const long limit = options->frames >= 0 ? options->frames : MaxFrames;
        const bool series = Aids().series;
        const bool untilResult = options->frames < 0 || series;
        // The boot's frames do not count against a series' cap per match.
        if (series) {
            runner.RunUntil(
                [&bootFrames] {
                    bootFrames();
                    if (!Mobile::GameManager::IsLoaded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return engine::App::QuitRequested() || Mobile::GameManager::IsLoaded();
                },
                static_cast<int>(MaxFrames));
        }
        for (int match = 1; match <= matches; ++match) {
            if (match > 1) {
                // The next match of the series, in the same process, loaded as a restart from the
                // pause menu loads it: whatever one match leaves behind shows up in the next.
                MatchSeams::ClearResult();
                if (Aids().seed) engine::Random::InitState(*Aids().seed + static_cast<std::uint32_t>(match - 1));
                LevelLoader::LoadLevel(GameplayScene::BuildIndex);
            }
            const std::uint64_t firstFrame = engine::Clock::FrameCount();
            runner.RunUntil(
                [untilResult, &bootFrames] {
                    bootFrames();
                    // The design data load on a worker thread during the boot: frames wait for it in
                    // real time rather than racing past it.
                    if (!Mobile::GameManager::IsLoaded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    BotOfRun().BeforeFrame();
                    return engine::App::QuitRequested() || (untilResult && MatchSeams::LastResult());
                },
                static_cast<int>(limit));
            const auto result = untilResult ? MatchSeams::LastResult() : std::nullopt;
            if (result) {
                const bool win = result->outcome == MatchSeams::MatchResult::Outcome::Win;
                if (BotOfRun().Active()) {
                    std::cout << BotOfRun().Report(*result) << "\n";
                } else {
                    std::cout << "Match ended: " << (win ? "win" : "lose") << ", wave " << result->wave << ", loop "
                              << result->loop << "\n";
                }
                exitCode = win ? 0 : 3;
            } else if (series && !engine::App::QuitRequested()) {
                std::cout << "Match unfinished after " << limit << " frames\n";
            }
            if (series)
                std::cout << "Match " << match << " of " << matches << ": " << engine::Clock::FrameCount() - firstFrame
                          << " frames, resident " << ResidentKilobytes() << " KB\n";
            if (engine::App::QuitRequested()) break;
        }
        if (BotOfRun().Failed()) exitCode = 2;
    } else {
        engine::HeadlessRunner::RunRealtime(options->frames);
    }
    engine::Runtime::Shutdown();
    return Aids().badRival ? 2 : exitCode;
}
