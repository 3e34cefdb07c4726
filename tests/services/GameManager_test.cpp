// Tests of the boot base in headless runs of the whole start-up: frame-rate cap, creation
// hook, the wait for analytics, user id, version check, labelled design assets, A/B set-up,
// loaded flag, the boot controller's routine and game-loaded, one frame apart.
#include "src/services/Mobile/GameManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/assets/AssetTypes.h"
#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Clock.h"
#include "engine/text/Guid.h"
#include "src/core/BetterPrefs.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/Dispatcher.h"
#include "src/services/ABManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/SettingsManager.h"
#include "tests/support/FakeABProvider.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/FakeBootController.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

using testsupport::FakeABProvider;
using testsupport::FakeAnalyticsProvider;
using testsupport::FakeBootController;

// The single value tells the two written assets apart: 7 for the labelled one and 8 for the one
// that start-up must leave unloaded.
class BootAsset : public engine::Asset {
public:
    int Value = 0;
    ENGINE_JSON_RECORD(BootAsset, Value)
};
ENGINE_REGISTER_ASSET(BootAsset)

constexpr const char* Running = "1.9.0";

// Boot runs the entire start-up from scene 0. Providers and stored values have to be in place
// before it, because part of the sequence runs inside the call that creates the boot component.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application version outlives a test, so it is remembered here and put back in
        // TearDown.
        _previousVersion = engine::App::Version();
        engine::App::SetVersion(Running);
        // Only this asset carries the AutoLoad label. The second one has the same type and no
        // label, so an item count of one proves that the load goes by label.
        content.WriteAsset("Boot/first", "BootAsset", R"({"Value":7})", {"AutoLoad"});
        content.WriteAsset("Boot/unlabelled", "BootAsset", R"({"Value":8})");
        Clean();
    }
    void TearDown() override {
        Clean();
        engine::App::SetVersion(_previousVersion);
    }

    // A fresh process: the engine, the hub and the A/B facade back at their start.
    void Clean() {
        // The engine stops first, so that no component or routine is still running when the
        // providers are dropped. Stored preferences are not touched, which lets a test start the
        // application twice on the same data.
        StopEngine();
        AnalyticsManager::ResetForTests();
        ABManager::ResetForTests();
    }
    void StopEngine() {
        // The runner goes before the runtime it drives is reset. The frame rate returns to -1, the
        // uncapped value, so that a cap seen later can only come from the next boot.
        runner.reset();
        engine::Runtime::Reset();
        DesignAssetRegistry::ResetForTests();
        Mobile::GameManager::ResetForTests();
        engine::App::SetTargetFrameRate(-1);
    }

    // Builds scene 0 with the boot controller, which starts the application. The providers the
    // test registered before stay.
    FakeBootController* Boot(FakeBootController::Options options = {}) {
        StopEngine();
        // The options are captured by value because the scene is built later, when the runner is
        // constructed. The scene therefore has to be registered after the reset and before the
        // runner.
        engine::Scenes::Register(0, "Boot", [options](engine::Scene&) {
            engine::SceneObject::Create("GameManager")->AddComponent<FakeBootController>(options);
        });
        runner = std::make_unique<engine::HeadlessRunner>(1.0f / 60.0f);
        // The controller already exists at this point and its creation sequence has run, though no
        // frame has been stepped. The scene owns it, so the pointer is valid only until the engine
        // is stopped.
        return engine::FindAnyOf<FakeBootController>();
    }

    // Has to be called before Boot, as the hub starts its registered providers during creation. In
    // Manual mode the provider stays pending until the test calls CompleteInit or FailInit.
    std::shared_ptr<FakeAnalyticsProvider> Provider(const std::string& key,
                                                    FakeAnalyticsProvider::InitMode mode = FakeAnalyticsProvider::InitMode::Immediate) {
        auto provider = std::make_shared<FakeAnalyticsProvider>(key, mode);
        AnalyticsManager::RegisterProvider(provider);
        return provider;
    }

    // The label load reads its files on a worker thread, so the frames leave it a little time.
    void StepFrame() {
        runner->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The condition is checked before every frame, so nothing is stepped if it already holds, and
    // checked once more after the last one. The limit turns a start-up that hangs into a failed
    // assertion.
    bool StepUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) StepFrame();
        return done();
    }
    bool RunUntilGameLoaded(const FakeAnalyticsProvider& provider) {
        // GameLoaded is the last event of the start-up, so finding it means that the whole routine
        // has run.
        return StepUntil([&] {
            for (const auto& name : provider.Names())
                if (name == "GameLoaded") return true;
            return false;
        });
    }

    static long Frame() { return static_cast<long>(engine::Clock::FrameCount()); }

    std::unique_ptr<engine::HeadlessRunner> runner;
    testsupport::TempStore store;
    testsupport::TempContent content;

private:
    std::string _previousVersion;
};

TEST_F(GameManagerTest, StartsInTheFixedOrderOneFrameApart) {
    // Registered by the bridges before the boot component starts the hub.
    auto analytics = Provider("fake", FakeAnalyticsProvider::InitMode::Manual);
    auto ab = std::make_shared<FakeABProvider>();
    ABManager::SetProvider(ab);
    long userIdFrame = -1, gameLoadedFrame = -1;
    // The frames are noted inside the event callback, which gives the exact frame of each event
    // instead of the first one in which a poll would see it.
    analytics->SetOnEvent([&](const std::string& name, AnalyticsParameters&) {
        if (name == "SetUserId") userIdFrame = Frame();
        if (name == "GameLoaded") gameLoadedFrame = Frame();
    });

    FakeBootController* boot = Boot({.frameRateLock = 60, .initFrames = 3, .blankLastVersion = true});
    ASSERT_NE(boot, nullptr);
    // The recorded line shows the state inside the hook: the cap of 60 is already applied and
    // analytics has not finished yet.
    EXPECT_EQ(boot->Whats(), (std::vector<std::string>{"OnCreate fps=60 analytics=waiting"}));
    EXPECT_EQ(analytics->InitCalls(), 1) << "the hub was started by the creation sequence";

    // Nothing moves while analytics is not ready, for as long as that takes.
    runner->Step(20);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(SettingsManager::UserId(), "");
    EXPECT_FALSE(DesignAssetRegistry::IsLoading());
    EXPECT_EQ(ab->InitCalls(), 0);

    analytics->CompleteInit();
    long registryStart = -1, registryEnd = -1, abInit = -1, loaded = -1;
    bool loadedEarly = false;
    // Each milestone keeps the first frame in which it was seen, with -1 for not yet. The loop
    // ends at GameLoaded or after 2000 frames, and the assertion below tells the two apart.
    for (int i = 0; i < 2000 && gameLoadedFrame < 0; ++i) {
        StepFrame();
        if (registryStart < 0 && DesignAssetRegistry::IsLoading()) registryStart = Frame();
        // The end of the load only counts once its start was seen, because IsLoading is also false
        // before the load begins.
        if (registryStart >= 0 && registryEnd < 0 && !DesignAssetRegistry::IsLoading()) registryEnd = Frame();
        if (abInit < 0 && ab->InitCalls() > 0) abInit = Frame();
        if (loaded < 0 && Mobile::GameManager::IsLoaded()) loaded = Frame();
        // Evaluated after the milestones of the same frame are updated, so it catches a loaded
        // flag that is set while the registry or A/B step is still open.
        if ((registryEnd < 0 || abInit < 0) && Mobile::GameManager::IsLoaded()) loadedEarly = true;
    }
    ASSERT_GE(gameLoadedFrame, 0);

    // _Setup: user id, version check, all in the frame the hub became ready.
    const std::string userId = SettingsManager::UserId();
    // A GUID has 32 hexadecimal digits and 4 hyphens, which makes 36 characters.
    EXPECT_EQ(userId.size(), 36u);
    EXPECT_TRUE(engine::Guid::IsValid(userId));
    EXPECT_EQ(userId.find_first_of("ABCDEF"), std::string::npos) << "lower-case digits";
    EXPECT_EQ(analytics->Lines().front(), "SetUserId(" + userId + ")");
    EXPECT_EQ(boot->FrameOf("OnVersionChange"), userIdFrame);
    // The controller blanks the stored version first, so the hook receives an empty old version
    // and still reads an empty stored one. Storing before the hook would show 1.9.0 here.
    EXPECT_EQ(boot->Whats()[1], "OnVersionChange() stored=") << "the hook runs before the version is stored";
    EXPECT_EQ(BetterPrefs::GetString(Mobile::GameManager::KEY_LAST_VERSION, ""), Running);

    // The load routine: each step at least one frame after the one before it.
    EXPECT_EQ(registryStart, userIdFrame + 1);
    EXPECT_GT(abInit, registryEnd);
    EXPECT_GT(loaded, abInit);
    EXPECT_FALSE(loadedEarly) << "still not loaded while the registry and A/B steps run";
    EXPECT_EQ(boot->FrameOf("Init begin loaded=true"), loaded);
    // The controller's routine and the event are separate steps, so the event follows one frame
    // after the routine's end.
    EXPECT_EQ(gameLoadedFrame, boot->FrameOf("Init end") + 1);
    // The flag is seen in the frame where the controller's routine begins. One frame for the base
    // and initFrames = 3 then give 1 + 3 = 4.
    EXPECT_EQ(boot->FrameOf("Init end") - loaded, 4) << "the base's frame plus the controller's three";

    ASSERT_NE(DesignAssetRegistry::GetItem<BootAsset>(), nullptr);
    EXPECT_EQ(DesignAssetRegistry::GetItem<BootAsset>()->Value, 7);
    EXPECT_EQ(DesignAssetRegistry::GetItems<BootAsset>()->size(), 1u) << "only the labelled asset";
    EXPECT_TRUE(ABManager::IsInitialized());
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"SetUserId", "GameLoaded"}));
    EXPECT_TRUE(analytics->Events().back().parameters.empty()) << "game-loaded carries no extra parameters";
}

TEST_F(GameManagerTest, WithoutProvidersSetupRunsInsideTheCreationCall) {
    // With no provider to wait for, analytics is ready at once, so the user id and version check
    // are finished before Boot returns.
    FakeBootController* boot = Boot();
    // Still frame 0: nothing has been stepped yet.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(SettingsManager::UserId().size(), 36u);
    EXPECT_EQ(boot->FrameOf("OnVersionChange"), 0);
    EXPECT_FALSE(DesignAssetRegistry::IsLoading()) << "the load routine waits for the next frame";
    // The first frame starts the asset load, which shows that the set-up and the load routine are
    // split by a frame even when nothing has to be waited for.
    runner->Step();
    EXPECT_TRUE(DesignAssetRegistry::IsLoading());
    ASSERT_TRUE(StepUntil([&] { return boot->FrameOf("Init end") >= 0; }));
}

TEST_F(GameManagerTest, FrameRateCapOnlyForOneAndAbove) {
    struct Case {
        int lock;
        int expected;
    };
    // Values of 1 and above are applied as they are. For 0 and -5 the rate stays at the -1 left by
    // the reset, so a cap from the previous case must not survive Clean.
    const Case cases[] = {{60, 60}, {30, 30}, {1, 1}, {0, -1}, {-5, -1}};
    for (const Case& c : cases) {
        Clean();
        FakeBootController* boot = Boot({.frameRateLock = c.lock});
        EXPECT_EQ(engine::App::TargetFrameRate(), c.expected) << c.lock;
        EXPECT_EQ(boot->Whats().front(), "OnCreate fps=" + std::to_string(c.expected) + " analytics=waiting")
            << "capped before the creation hook";
    }
}

TEST_F(GameManagerTest, VersionHookRunsOnAnyDifference) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool blank;
        const char* expectedHook;  // nullptr: not called
    };
    // The comparison is for difference and not for order, so older, newer and unreadable versions
    // all call the hook. A first run and a blanked entry both pass an empty old version, but the
    // stored part tells a missing key from an empty one.
    const Case cases[] = {
        {"first run", std::nullopt, false, "OnVersionChange() stored=<none>"},
        {"same version", std::string(Running), false, nullptr},
        {"older version", std::string("1.8.4"), false, "OnVersionChange(1.8.4) stored=1.8.4"},
        {"newer version", std::string("2.0"), false, "OnVersionChange(2.0) stored=2.0"},
        {"not a version", std::string("garbage"), false, "OnVersionChange(garbage) stored=garbage"},
        {"blanked by the controller", std::string(Running), true, "OnVersionChange() stored="},
    };
    for (const Case& c : cases) {
        Clean();
        // Every case ends with the running version stored and Clean keeps the preferences, so
        // without this the first-run case would depend on what was stored before.
        BetterPrefs::DeleteKey(Mobile::GameManager::KEY_LAST_VERSION);
        if (c.stored) BetterPrefs::SetString(Mobile::GameManager::KEY_LAST_VERSION, *c.stored);
        FakeBootController* boot = Boot({.blankLastVersion = c.blank});
        const long hook = boot->FrameOf("OnVersionChange");
        if (c.expectedHook) {
            // Entry 0 is the creation hook, so the version hook is entry 1. Using at() makes a
            // missing call throw instead of reading past the end.
            EXPECT_EQ(boot->Whats().at(1), c.expectedHook) << c.name;
        } else {
            EXPECT_EQ(hook, -1) << c.name;
        }
        // The running version is stored in every case, whether or not the hook was called.
        EXPECT_EQ(BetterPrefs::GetString(Mobile::GameManager::KEY_LAST_VERSION, "<none>"), Running) << c.name;
    }

    // Letter case counts.
    Clean();
    // Set after Clean and before Boot, because the version is compared during creation. Only the b
    // differs in case, and that is enough to call the hook and replace the stored text.
    engine::App::SetVersion("1.9.0-beta");
    BetterPrefs::SetString(Mobile::GameManager::KEY_LAST_VERSION, "1.9.0-Beta");
    FakeBootController* boot = Boot();
    EXPECT_EQ(boot->Whats().at(1), "OnVersionChange(1.9.0-Beta) stored=1.9.0-Beta");
    EXPECT_EQ(BetterPrefs::GetString(Mobile::GameManager::KEY_LAST_VERSION, ""), "1.9.0-beta");
    engine::App::SetVersion(Running);
}

TEST_F(GameManagerTest, StoredUserIdIsKeptAndReportedAtEveryStart) {
    SettingsManager::SetUserId("kept-id");
    auto analytics = Provider("fake");
    Boot();
    EXPECT_EQ(SettingsManager::UserId(), "kept-id");
    // Asserted because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(analytics->Lines().empty());
    EXPECT_EQ(analytics->Lines().front(), "SetUserId(kept-id)");

    // A second start of the same installation keeps the created id.
    SettingsManager::SetUserId("");
    Clean();
    Boot();
    const std::string created = SettingsManager::UserId();
    // Reopening the store makes the following start read what was saved, so the id has to have
    // been persisted and not just kept in memory.
    store.Reopen();
    Clean();
    // Clean dropped the providers with the hub, so the second start needs a new one to receive the
    // id.
    auto again = Provider("fake");
    Boot();
    EXPECT_EQ(SettingsManager::UserId(), created);
    EXPECT_EQ(again->Lines().front(), "SetUserId(" + created + ")");
}

TEST_F(GameManagerTest, FailedAnalyticsProviderDoesNotHoldUpTheStart) {
    testsupport::LogCapture log;
    auto failing = Provider("failing", FakeAnalyticsProvider::InitMode::Manual);
    auto working = Provider("working", FakeAnalyticsProvider::InitMode::Manual);
    FakeBootController* boot = Boot();
    runner->Step(3);
    working->CompleteInit();
    runner->Step(3);
    // One provider is ready and the other still pending. Even the ready one gets no event, because
    // set-up waits until every provider has finished.
    EXPECT_TRUE(working->Events().empty()) << "still waiting for the other provider";
    // A failure counts as finished too. It is logged, and the start goes on with the provider that
    // works.
    failing->FailInit("no network");
    ASSERT_TRUE(RunUntilGameLoaded(*working));
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "no network")) << "the failure is logged";
    EXPECT_GE(boot->FrameOf("Init end"), 0);
    EXPECT_EQ(working->Names().front(), "SetUserId");
}

TEST_F(GameManagerTest, WithoutABProviderTheStartGoesOn) {
    testsupport::LogCapture log;
    auto analytics = Provider("fake");
    FakeBootController* boot = Boot();
    ASSERT_TRUE(RunUntilGameLoaded(*analytics));
    // The missing provider is reported as an error, but the A/B step still ends, so the game
    // counts as loaded while the A/B facade stays uninitialised.
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "AB Provider is not set"));
    EXPECT_TRUE(Mobile::GameManager::IsLoaded());
    EXPECT_FALSE(ABManager::IsInitialized());
    EXPECT_GE(boot->FrameOf("Init begin loaded=true"), 0);
}

TEST_F(GameManagerTest, LoadedOnlyOnceTheABStepHasEndedInAnyWay) {
    struct Case {
        const char* name;
        std::function<void(FakeABProvider&)> finish;
        bool initialized;
    };
    // Each case ends the pending set-up in a different way. All three must let the start go on,
    // and only success marks the facade as initialised.
    const Case cases[] = {
        {"succeeds", [](FakeABProvider& ab) { ab.CompleteInit(); }, true},
        {"fails", [](FakeABProvider& ab) { ab.FailInit("remote config down"); }, false},
        {"cancelled", [](FakeABProvider& ab) { ab.CancelInit(); }, false},
    };
    for (const Case& c : cases) {
        Clean();
        auto analytics = Provider("fake");
        auto ab = std::make_shared<FakeABProvider>(FakeABProvider::InitMode::Manual);
        ABManager::SetProvider(ab);
        FakeBootController* boot = Boot();
        ASSERT_TRUE(StepUntil([&] { return ab->InitCalls() > 0; })) << c.name;
        // Ten more frames with the A/B step pending make sure that the loaded flag and the
        // controller's routine really wait for it, and are not just a few frames late.
        for (int i = 0; i < 10; ++i) StepFrame();
        EXPECT_FALSE(Mobile::GameManager::IsLoaded()) << c.name;
        EXPECT_EQ(boot->FrameOf("Init begin"), -1) << c.name;
        c.finish(*ab);
        ASSERT_TRUE(RunUntilGameLoaded(*analytics)) << c.name;
        EXPECT_TRUE(Mobile::GameManager::IsLoaded()) << c.name;
        EXPECT_EQ(ABManager::IsInitialized(), c.initialized) << c.name;
    }
}

TEST_F(GameManagerTest, BootComponentGoneBeforeAnalyticsIsReady) {
    auto analytics = Provider("fake", FakeAnalyticsProvider::InitMode::Manual);
    FakeBootController* boot = Boot();
    // The component goes away while its start-up is still waiting for analytics. When the provider
    // completes afterwards, the rest of the sequence must not run: no event is sent and no user id
    // is created.
    engine::Destroy(boot->GetSceneObject());
    runner->Step();
    analytics->CompleteInit();
    runner->Step(10);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(SettingsManager::UserId(), "");
}

// A provider whose set-up finishes on its own thread and hands its completion back through the
// dispatcher before the main thread has enqueued anything: start-up must still go on.
TEST_F(GameManagerTest, WorkHandedOverFromAnotherThreadDuringStartUpRuns) {
    auto analytics = Provider("fake", FakeAnalyticsProvider::InitMode::Manual);
    Boot();
    // The set-up must have been started before the other thread completes it, so the test stops
    // here if Boot did not start the provider.
    ASSERT_EQ(analytics->InitCalls(), 1);
    std::thread providerThread([&] { Dispatcher::Enqueue([analytics] { analytics->CompleteInit(); }); });
    // Joining before the first step guarantees that the work is already queued when the main
    // thread runs its next frame, so the result does not depend on thread timing.
    providerThread.join();
    EXPECT_TRUE(RunUntilGameLoaded(*analytics));
}

}  // namespace
