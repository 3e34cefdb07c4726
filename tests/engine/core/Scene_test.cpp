// Scenes: registration, additive loads over frames with held activation, awaited unloads,
// the active scene and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Counts the wakes of every Marker. It is shared by all tests of the fixture, so SetUp sets it
// back to 0 before any scene can load.
int awakeCount = 0;

struct Marker : engine::Component {
    void OnWake() override { ++awakeCount; }
};

class SceneLoading : public testsupport::HeadlessWorld {
protected:
    // The scenes are registered before the base set-up runs, because scene 0 is loaded by then:
    // the tests find Boot in place without having asked for it.
    void SetUp() override {
        engine::Runtime::Reset();
        awakeCount = 0;
        engine::Scenes::Register(0, "Boot", [](engine::Scene&) { engine::SceneObject::Create("boot"); });
        for (int i = 1; i <= 3; ++i) {
            // The index is captured by value, since the builder runs long after this loop has
            // ended.
            engine::Scenes::Register(i, "Level" + std::to_string(i), [i](engine::Scene&) {
                engine::SceneObject::Create("level" + std::to_string(i))->AddComponent<Marker>();
            });
        }
        HeadlessWorld::SetUp();
    }
};

TEST_F(SceneLoading, BootSceneLoadsAtStartAndCountsFollowBuildOrder) {
    EXPECT_EQ(engine::Scenes::RegisteredCount(), 4);
    EXPECT_EQ(engine::Scenes::SceneCount(), 1);
    EXPECT_TRUE(engine::Scenes::IsLoaded(0));
    EXPECT_EQ(engine::Scenes::ActiveScene()->Name(), "Boot");
    EXPECT_NE(engine::SceneObject::Find("boot"), nullptr);
}

TEST_F(SceneLoading, AdditiveLoadRunsOverFramesAndHoldsActivationUntilAllowed) {
    auto load = engine::Scenes::LoadAsync(1);
    ASSERT_NE(load, nullptr);
    // The hold is set before the first Step, so no frame can activate the scene ahead of the
    // checks.
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    Step();
    EXPECT_GT(load->Progress(), 0.0f);
    // Six frames have run by now. A held load stops at 0.9, and the last tenth belongs to the
    // activation.
    Step(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(engine::Scenes::IsLoaded(1));
    EXPECT_EQ(awakeCount, 0) << "nothing of the scene exists before activation";

    load->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(engine::Scenes::IsLoaded(1));
    EXPECT_EQ(awakeCount, 1);
    EXPECT_EQ(engine::Scenes::ActiveScene()->BuildIndex(), 0) << "additive loads do not switch";
    // New objects go to the active scene, so the switch has to come before "made" is created for
    // it to land in scene 1.
    EXPECT_TRUE(engine::Scenes::SetActiveScene(engine::Scenes::SceneByNumber(1)));
    EXPECT_EQ(engine::SceneObject::Create("made")->GetScene()->BuildIndex(), 1);
}

TEST_F(SceneLoading, UnloadCanBeAwaitedAndDestroysOnlyThatScene) {
    struct Driver : engine::Component {
        std::vector<std::string> log;
        engine::Routine Run() {
            co_await engine::Scenes::LoadAsync(1);
            co_await engine::Scenes::LoadAsync(3);
            log.push_back("loaded");
            co_await engine::Scenes::UnloadAsync(1);
            log.push_back(engine::Scenes::IsLoaded(1) ? "1 still loaded" : "1 unloaded");
            co_await engine::Scenes::UnloadAsync(3);
            log.push_back("3 unloaded");
        }
    };
    auto* keeper = engine::SceneObject::Create("keeper");
    engine::KeepAcrossScenes(keeper);
    // The driver sits on an object of scene 0, which stays loaded throughout, so unloading scenes
    // 1 and 3 does not take the running routine's owner away.
    auto* driver = engine::SceneObject::Find("boot")->AddComponent<Driver>();
    driver->StartRoutine(driver->Run());
    // The third entry is written after the last awaited unload, so this condition covers the whole
    // routine.
    EXPECT_TRUE(runner->RunUntil([&] { return driver->log.size() == 3; }, 50));
    EXPECT_EQ(driver->log, (std::vector<std::string>{"loaded", "1 unloaded", "3 unloaded"}));
    EXPECT_EQ(engine::SceneObject::Find("level1"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("boot"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("keeper"), nullptr) << "kept across loads";
    // Only Boot is left. The kept object adds no scene to the count.
    EXPECT_EQ(engine::Scenes::SceneCount(), 1);
}

TEST_F(SceneLoading, RefusedRequests) {
    testsupport::LogCapture capture;
    // Indices 0 to 3 are registered, so 9 gives no operation to wait on, and the error names the
    // number.
    EXPECT_EQ(engine::Scenes::LoadAsync(9), nullptr);
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "9"));
    EXPECT_EQ(engine::Scenes::UnloadAsync(2), nullptr) << "not loaded";
    EXPECT_EQ(engine::Scenes::UnloadAsync(0), nullptr) << "the last loaded scene stays";
    auto freed = engine::Scenes::ReleaseUnusedAssets();
    EXPECT_TRUE(freed->IsDone());
}

TEST_F(SceneLoading, HiddenHelperObjectsSurviveUnloads) {
    auto* helper = engine::SceneObject::CreateHidden("TimerManager");
    EXPECT_EQ(helper->GetObjectFlags(), engine::ObjectFlags::Hidden);
    // The helper was created while Boot was active, yet it outlives Boot. No Step is needed: the
    // single load has replaced the scene when the call returns.
    engine::Scenes::LoadScene(2, engine::SceneLoadMode::Single);
    EXPECT_FALSE(engine::Scenes::IsLoaded(0));
    EXPECT_NE(engine::SceneObject::Find("TimerManager"), nullptr);
}

}  // namespace
