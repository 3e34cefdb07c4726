// Scenes: registration, additive loads over frames with held activation, awaited unloads,
// the active scene and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

int awakeCount = 0;

struct Marker : engine::Component {
    void Awake() override { ++awakeCount; }
};

class Scenes : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        awakeCount = 0;
        engine::SceneManager::Register(0, "Boot", [](engine::Scene&) { engine::GameObject::Create("boot"); });
        for (int i = 1; i <= 3; ++i) {
            engine::SceneManager::Register(i, "Level" + std::to_string(i), [i](engine::Scene&) {
                engine::GameObject::Create("level" + std::to_string(i))->AddComponent<Marker>();
            });
        }
        HeadlessWorld::SetUp();
    }
};

TEST_F(Scenes, BootSceneLoadsAtStartAndCountsFollowBuildOrder) {
    EXPECT_EQ(engine::SceneManager::SceneCountInBuildSettings(), 4);
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(0));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Boot");
    EXPECT_NE(engine::GameObject::Find("boot"), nullptr);
}

TEST_F(Scenes, AdditiveLoadRunsOverFramesAndHoldsActivationUntilAllowed) {
    auto load = engine::SceneManager::LoadSceneAsync(1);
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    Step();
    EXPECT_GT(load->Progress(), 0.0f);
    Step(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(engine::SceneManager::IsLoaded(1));
    EXPECT_EQ(awakeCount, 0) << "nothing of the scene exists before activation";

    load->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(1));
    EXPECT_EQ(awakeCount, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->BuildIndex(), 0) << "additive loads do not switch";
    EXPECT_TRUE(engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(1)));
    EXPECT_EQ(engine::GameObject::Create("made")->GetScene()->BuildIndex(), 1);
}

TEST_F(Scenes, UnloadCanBeAwaitedAndDestroysOnlyThatScene) {
    struct Driver : engine::Component {
        std::vector<std::string> log;
        engine::Routine Run() {
            co_await engine::SceneManager::LoadSceneAsync(1);
            co_await engine::SceneManager::LoadSceneAsync(3);
            log.push_back("loaded");
            co_await engine::SceneManager::UnloadSceneAsync(1);
            log.push_back(engine::SceneManager::IsLoaded(1) ? "1 still loaded" : "1 unloaded");
            co_await engine::SceneManager::UnloadSceneAsync(3);
            log.push_back("3 unloaded");
        }
    };
    auto* keeper = engine::GameObject::Create("keeper");
    engine::DontDestroyOnLoad(keeper);
    auto* driver = engine::GameObject::Find("boot")->AddComponent<Driver>();
    driver->StartRoutine(driver->Run());
    EXPECT_TRUE(runner->RunUntil([&] { return driver->log.size() == 3; }, 50));
    EXPECT_EQ(driver->log, (std::vector<std::string>{"loaded", "1 unloaded", "3 unloaded"}));
    EXPECT_EQ(engine::GameObject::Find("level1"), nullptr);
    EXPECT_NE(engine::GameObject::Find("boot"), nullptr);
    EXPECT_NE(engine::GameObject::Find("keeper"), nullptr) << "kept across loads";
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
}

TEST_F(Scenes, RefusedRequests) {
    testsupport::LogCapture capture;
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync(9), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "9"));
    EXPECT_EQ(engine::SceneManager::UnloadSceneAsync(2), nullptr) << "not loaded";
    EXPECT_EQ(engine::SceneManager::UnloadSceneAsync(0), nullptr) << "the last loaded scene stays";
    auto freed = engine::SceneManager::UnloadUnusedAssets();
    EXPECT_TRUE(freed->IsDone());
}

TEST_F(Scenes, HiddenHelperObjectsSurviveUnloads) {
    auto* helper = engine::GameObject::CreateHidden("TimerManager");
    EXPECT_EQ(helper->GetHideFlags(), engine::HideFlags::HideAndDontSave);
    engine::SceneManager::LoadScene(2, engine::LoadSceneMode::Single);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(0));
    EXPECT_NE(engine::GameObject::Find("TimerManager"), nullptr);
}

}  // namespace
