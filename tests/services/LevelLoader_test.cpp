// Tests of the level loader in a headless run: the cover, the unloading of the level scenes,
// the additive load and activation, the callbacks, the load delay on game time, and dropped
// and forced requests.
#include "src/services/LevelLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/services/Audio/AudioClipMap.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Audio/AudioManagerTemplate.h"
#include "src/services/FadeUI.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempAudioClips.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

std::vector<std::string>* events = nullptr;

// Marks a level scene and reports when it goes.
struct SceneMarker : engine::Component {
    int scene = 0;
    explicit SceneMarker(int number) : scene(number) {}
    void OnDestroy() override {
        if (events) events->push_back("unload " + std::to_string(scene));
    }
};

class LevelLoaderTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        events = &log;
        engine::AudioBackend::Set(nullptr);
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<AudioClipMap>::ResetForTests();
        Audio::AudioManagerTemplate::Reset();
        BetterTimer::Timescale = 1.0f;
        clips.Write("whoosh_in", 0.2f);
        clips.Write("whoosh_out", 0.2f);
        content.WriteAsset("AudioClipMap", "AudioClipMap",
                           R"({"Clips":[{"Name":"fade_in","Clips":["whoosh_in"]},{"Name":"fade_out","Clips":["whoosh_out"]}]})");

        engine::Scenes::Register(0, "Boot", [this](engine::Scene&) {
            auto* boot = engine::SceneObject::Create("boot");
            loader = boot->AddComponent<LevelLoader>(1, 0.0f, "fade_in", "fade_out");
            auto* image = engine::SceneObject::CreateWithTransform<engine::RectNode>("cover image")->AddComponent<engine::Image>();
            image->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
            image->SetEnabled(false);
            cover = boot->AddComponent<FadeUI>(FadeUI::FadeType::Alpha, 0.25f);
            cover->SetImage(image);
            Audio::AudioManager::ValidateInstance();
        });
        for (int scene : {1, 2, 3}) {
            engine::Scenes::Register(scene, "Level " + std::to_string(scene), [scene](engine::Scene&) {
                if (events) events->push_back("load " + std::to_string(scene));
                engine::SceneObject::Create("level")->AddComponent<SceneMarker>(scene);
            });
        }
        // The runner starts the runtime, which builds scene 0 from what is registered now.
        HeadlessWorld::SetUp();
    }
    void TearDown() override {
        ResourceHandler<AudioClipMap>::ResetForTests();
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
        events = nullptr;
    }

    void Boot(std::initializer_list<int> levels) {
        engine::Runtime::Start();
        for (int level : levels) {
            auto load = engine::Scenes::LoadAsync(level);
            ASSERT_TRUE(runner->RunUntil([&] { return load->IsDone(); }, 20));
        }
        log.clear();
    }
    bool RunLoad(int limit = 400) { return runner->RunUntil([] { return !LevelLoader::IsLoading(); }, limit); }
    static std::size_t Sounds(const char* clip) { return engine::AudioBackend::Headless()->StartCount(clip); }
    static int ActiveScene() {
        auto* scene = engine::Scenes::ActiveScene();
        return scene ? scene->BuildIndex() : -1;
    }
    LevelLoader::Callback Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    std::vector<std::string> log;
    LevelLoader* loader = nullptr;
    FadeUI* cover = nullptr;
    testsupport::TempStore store;
    testsupport::TempContent content;
    testsupport::TempAudioClips clips;
};

TEST_F(LevelLoaderTest, CoversUnloadsLoadsActivatesAndUncovers) {
    Boot({1, 3});
    bool coveredBefore = false, coveredAfter = false, loadingAfter = false;
    int activeAfter = -1;
    LevelLoader::LoadLevel(
        2,
        [&] {
            log.push_back("before");
            coveredBefore = FadeUI::IsOn() && !FadeUI::IsFading();
        },
        [&] {
            log.push_back("after");
            coveredAfter = FadeUI::IsOn();
            loadingAfter = LevelLoader::IsLoading();
            activeAfter = ActiveScene();
        });
    EXPECT_TRUE(LevelLoader::IsLoading());
    EXPECT_EQ(Sounds("whoosh_in"), 1u);
    EXPECT_TRUE(FadeUI::IsFading());

    // Nothing is unloaded while the cover comes on.
    while (FadeUI::IsFading()) {
        EXPECT_TRUE(engine::Scenes::IsLoaded(1));
        Step();
    }
    EXPECT_EQ(cover->Image()->GetColor().a, 1.0f);

    ASSERT_TRUE(RunLoad());
    EXPECT_EQ(log, (std::vector<std::string>{"unload 1", "unload 3", "before", "load 2", "after"}));
    EXPECT_TRUE(coveredBefore);
    EXPECT_TRUE(coveredAfter);
    EXPECT_TRUE(loadingAfter);
    EXPECT_EQ(activeAfter, 2);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_TRUE(engine::Scenes::IsLoaded(0)) << "the boot scene is never touched";
    EXPECT_FALSE(FadeUI::IsOn());
    EXPECT_FALSE(FadeUI::IsFading());
    EXPECT_EQ(Sounds("whoosh_out"), 1u);
}

TEST_F(LevelLoaderTest, CoverAlreadyOnSkipsTheFadeInAndItsSound) {
    Boot({1});
    FadeUI::FadeIn(true);
    LevelLoader::LoadLevel(2, false, nullptr, Note("after"));
    Step();
    EXPECT_FALSE(engine::Scenes::IsLoaded(1)) << "unloading starts at once";
    ASSERT_TRUE(RunLoad());
    EXPECT_EQ(Sounds("whoosh_in"), 0u);
    EXPECT_EQ(log.back(), "after");

    // fadeOut false: the loader is idle right after the callback and the cover stays on.
    Step(60);
    EXPECT_TRUE(FadeUI::IsOn());
    EXPECT_EQ(Sounds("whoosh_out"), 0u);
}

TEST_F(LevelLoaderTest, RequestWhileLoadingIsDropped) {
    Boot({1});
    LevelLoader::LoadLevel(2, Note("before 2"), Note("after 2"));
    Step(3);
    LevelLoader::LoadLevel(3, Note("before 3"), Note("after 3"));
    LevelLoader::LoadLevel(3, true, Note("before 3"), Note("after 3"));
    ASSERT_TRUE(RunLoad());
    Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"unload 1", "before 2", "load 2", "after 2"}));
    EXPECT_FALSE(engine::Scenes::IsLoaded(3));
}

TEST_F(LevelLoaderTest, ForcedRequestSnapsTheCoverOnAndRestarts) {
    Boot({1});
    LevelLoader::LoadLevel(2, Note("before 2"), Note("after 2"));
    Step(3);  // half-way through the fade-in
    ASSERT_TRUE(FadeUI::IsFading());
    LevelLoader::OverrideLoadLevel(3, true, Note("before 3"), Note("after 3"));
    EXPECT_FALSE(FadeUI::IsFading());
    EXPECT_EQ(cover->Image()->GetColor().a, 1.0f) << "snapped fully on";
    ASSERT_TRUE(RunLoad());
    EXPECT_EQ(Sounds("whoosh_in"), 1u) << "the new routine found the cover on";
    EXPECT_EQ(log, (std::vector<std::string>{"unload 1", "before 3", "load 3", "after 3"}));
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_FALSE(FadeUI::IsOn());
}

TEST_F(LevelLoaderTest, ForcedRequestAbandonsTheRestOfTheRunningLoad) {
    Boot({1});
    FadeUI::FadeIn(true);
    LevelLoader::LoadLevel(2, Note("before 2"), Note("after 2"));
    ASSERT_TRUE(runner->RunUntil([&] { return !log.empty() && log.back() == "before 2"; }, 100));
    LevelLoader::OverrideLoadLevel(3, false, Note("before 3"), Note("after 3"));
    ASSERT_TRUE(RunLoad());
    Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"unload 1", "before 2", "before 3", "load 3", "after 3"}));
    EXPECT_FALSE(engine::Scenes::IsLoaded(1)) << "what was unloaded stays unloaded";
    EXPECT_FALSE(engine::Scenes::IsLoaded(2));
}

TEST_F(LevelLoaderTest, ForcedRequestFromInsideACallbackStopsTheOldLoadAtOnce) {
    Boot({1});
    FadeUI::FadeIn(true);
    bool coverStayedOn = true;
    LevelLoader::LoadLevel(2, nullptr, [&] {
        log.push_back("after 2");
        LevelLoader::OverrideLoadLevel(3, true, nullptr, [&] {
            log.push_back("after 3");
            coverStayedOn = FadeUI::IsOn() && !FadeUI::IsFading();
        });
    });
    ASSERT_TRUE(RunLoad());
    EXPECT_EQ(log, (std::vector<std::string>{"unload 1", "load 2", "after 2", "unload 2", "load 3", "after 3"}));
    EXPECT_TRUE(coverStayedOn) << "the abandoned load did not lift the cover";
    EXPECT_EQ(Sounds("whoosh_out"), 1u);
    EXPECT_EQ(ActiveScene(), 3);
}

TEST_F(LevelLoaderTest, LoadDelayRunsOnGameTime) {
    Boot({});
    loader->SetLoadDelay(0.5f);
    auto framesFromAfterToFadeOut = [&](int level) {
        std::uint64_t afterFrame = 0;
        const std::size_t soundsBefore = Sounds("whoosh_out");
        FadeUI::FadeIn(true);
        LevelLoader::LoadLevel(level, nullptr, [&] { afterFrame = engine::Clock::FrameCount(); });
        EXPECT_TRUE(runner->RunUntil([&] { return Sounds("whoosh_out") > soundsBefore; }, 400));
        const auto frames = static_cast<int>(engine::Clock::FrameCount() - afterFrame);
        EXPECT_TRUE(RunLoad());
        return frames;
    };
    const int normal = framesFromAfterToFadeOut(1);
    BetterTimer::Timescale = 2.0f;
    const int fast = framesFromAfterToFadeOut(2);
    EXPECT_NEAR(normal, 30, 1);
    EXPECT_NEAR(fast, 15, 1) << "half as long in real time at speed factor 2";
}

TEST_F(LevelLoaderTest, NegativeStartSceneUnloadsNothing) {
    Boot({1, 3});
    loader->SetStartScene(-1);
    LevelLoader::LoadLevel(2);
    ASSERT_TRUE(RunLoad());
    EXPECT_TRUE(engine::Scenes::IsLoaded(1));
    EXPECT_TRUE(engine::Scenes::IsLoaded(3));
    EXPECT_EQ(ActiveScene(), 2);
}

TEST_F(LevelLoaderTest, FailingCallbackDoesNotLeaveTheLoaderBusy) {
    testsupport::LogCapture capture;
    Boot({1});
    LevelLoader::LoadLevel(2, [] { throw std::runtime_error("before failed"); }, Note("after"));
    ASSERT_TRUE(RunLoad());
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Exception, "before failed"));
    EXPECT_EQ(log.back(), "after");
    LevelLoader::LoadLevel(3);
    EXPECT_TRUE(LevelLoader::IsLoading());
}

// A level the build has no scene for is refused before anything happens: the current level
// stays loaded and active, the cover never comes on, no callback runs, and a load that was
// running when an override named the unknown level goes on undisturbed.
TEST_F(LevelLoaderTest, UnknownLevelKeepsTheCurrentScene) {
    testsupport::LogCapture capture;
    Boot({1});
    LevelLoader::LoadLevel(2);
    ASSERT_TRUE(RunLoad());
    ASSERT_EQ(ActiveScene(), 2);
    log.clear();

    for (int level : {7, -1}) {
        LevelLoader::LoadLevel(level, Note("before"), Note("after"));
        EXPECT_FALSE(LevelLoader::IsLoading());
        Step(30);
        EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error,
                                     std::string(LevelLoader::UnknownLevelMessage) + std::to_string(level)));
    }
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine::Scenes::IsLoaded(2));
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_FALSE(FadeUI::IsOn());
    EXPECT_EQ(Sounds("whoosh_in"), 1u) << "only the first, real load covered the screen";

    LevelLoader::LoadLevel(3, {}, Note("after 3"));
    LevelLoader::OverrideLoadLevel(9, true, Note("before"), Note("after"));
    ASSERT_TRUE(RunLoad());
    EXPECT_EQ(log, (std::vector<std::string>{"unload 2", "load 3", "after 3"}));
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_FALSE(FadeUI::IsOn());
}

TEST_F(LevelLoaderTest, WithoutLoaderRequestsDoNothing) {
    Boot({1});
    engine::DestroyNow(loader);
    LevelLoader::LoadLevel(2, Note("before"), Note("after"));
    LevelLoader::OverrideLoadLevel(2, true, Note("before"), Note("after"));
    EXPECT_FALSE(LevelLoader::IsLoading());
    Step(60);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine::Scenes::IsLoaded(1));
}

}  // namespace
