// Tests of the scene singletons: the search on first use, the cache that dies with its
// scene, and which of several candidates is found.
#include "src/core/PrivateSingleton.h"
#include "src/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class TestManager : public PrivateSingleton<TestManager> {
public:
    // Tells the managers apart in the checks. Ids in the tests are positive, since CurrentId
    // returns -1 when there is no instance.
    int id = 0;
    // Managers reach their instance from their own static operations.
    static int CurrentId() { return Instance() ? Instance()->id : -1; }
};

class TestPanel : public Singleton<TestPanel> {
public:
    int id = 0;
};

// The object is switched off only after the component has been added and given its id, so an
// inactive manager is a complete one that merely sleeps.
TestManager* AddManager(const char* name, int id, bool active = true) {
    auto* object = engine::SceneObject::Create(name);
    auto* manager = object->AddComponent<TestManager>();
    manager->id = id;
    object->SetActive(active);
    return manager;
}

class SingletonTest : public testsupport::HeadlessWorld {
protected:
    // The reset comes first, and the scenes are registered before the base class sets up its
    // world. Loading scene 2 runs its callback, which creates a manager with a fresh id.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Scenes::Register(0, "Boot", [](engine::Scene&) {});
        engine::Scenes::Register(2, "Gameplay", [](engine::Scene&) { AddManager("level manager", nextId++); });
        HeadlessWorld::SetUp();
    }

    void LoadGameplay() {
        auto load = engine::Scenes::LoadAsync(2);
        ASSERT_TRUE(runner->RunUntil([&] { return load->IsDone(); }, 100));
    }
    void UnloadGameplay() {
        auto unload = engine::Scenes::UnloadAsync(2);
        ASSERT_NE(unload, nullptr);
        ASSERT_TRUE(runner->RunUntil([&] { return unload->IsDone(); }, 100));
        Step();
    }

    // Static, so that the scene callback can use it without a capture. It is not set back between
    // tests, so a test should compare ids with one another and not with fixed numbers.
    static inline int nextId = 1;
};

TEST_F(SingletonTest, CacheLivesAsLongAsTheManagersScene) {
    LoadGameplay();
    // Must stand before the first CurrentId call, because that call searches and fills the cache.
    EXPECT_FALSE(TestManager::HasInstance()) << "HasInstance never searches";
    const int firstId = TestManager::CurrentId();
    EXPECT_GT(firstId, 0);
    EXPECT_TRUE(TestManager::HasInstance());

    UnloadGameplay();
    EXPECT_FALSE(TestManager::HasInstance());
    EXPECT_EQ(TestManager::CurrentId(), -1) << "no manager without the scene";

    LoadGameplay();
    // The second load runs the scene callback once more, so the id is one higher, for example 2
    // after 1. The old id would mean that a stale manager was returned.
    EXPECT_EQ(TestManager::CurrentId(), firstId + 1) << "the next match finds the new scene's manager";
}

TEST_F(SingletonTest, KeepsTheCachedManagerWhileItLives) {
    AddManager("first", 10);
    // This call fills the cache; the manager added afterwards is never considered.
    EXPECT_EQ(TestManager::CurrentId(), 10);
    AddManager("second", 20);
    EXPECT_EQ(TestManager::CurrentId(), 10);
}

TEST_F(SingletonTest, PrefersAnActiveManager) {
    // The inactive manager is created first, so taking simply the oldest candidate would give 1
    // and fail.
    AddManager("sleeping", 1, false);
    AddManager("awake", 2, true);
    EXPECT_EQ(TestManager::CurrentId(), 2);
}

TEST_F(SingletonTest, FallsBackToAnInactiveOrDisabledManager) {
    TestManager* sleeping = AddManager("sleeping", 3, false);
    EXPECT_EQ(TestManager::CurrentId(), 3);
    Step();

    // Nothing tells the singleton about the destruction; the cached reference itself has to read
    // as empty, so that the next call searches again.
    DestroyNow(sleeping);
    TestManager* disabled = AddManager("disabled", 4, true);
    // Here the object stays active and only the component is disabled, the second kind of
    // candidate that the fallback accepts.
    disabled->SetEnabled(false);
    EXPECT_FALSE(TestManager::HasInstance()) << "the destroyed cache reads as none";
    EXPECT_EQ(TestManager::CurrentId(), 4);
}

TEST_F(SingletonTest, PlainSingletonFindsActiveInstancesOnly) {
    auto* object = engine::SceneObject::Create("panel");
    auto* panel = object->AddComponent<TestPanel>();
    panel->id = 7;
    object->SetActive(false);
    // Unlike the manager above, a plain singleton does not fall back to an inactive object. The
    // null result is not stored, so the same call succeeds once the object is active.
    EXPECT_EQ(TestPanel::Instance(), nullptr);

    object->SetActive(true);
    ASSERT_EQ(TestPanel::Instance(), panel) << "a miss is not kept";
    object->SetActive(false);
    EXPECT_EQ(TestPanel::Instance(), panel) << "the cached instance stays while it lives";
}

}  // namespace
