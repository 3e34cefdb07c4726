// A match for enemy tests: a controller that plays (ten lives, no board), the enemy registry,
// straight paths along x built from waypoints (the player's of lengths 20 and 40, the rival's
// of 20), and enemies with a stand-in health and status solver, created directly or through a
// real enemy pool.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/core/BetterTimer.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace enemytests {

// Health as the enemy sees it: a value the test sets, reported to the subscribed enemy.
class FakeHealth : public engine::Component, public EnemyHealthPort {
public:
    // Writing this field directly changes what the enemy reads without telling it; Set also
    // reports the change.
    float current = 0.0f;
    float max = 0.0f;
    bool aiTarget = false;
    EnemyBase* subscriber = nullptr;
    int subscriptions = 0;

    float GetCurrentHealth() const override { return current; }
    // Fills current and max together and reports nothing, so the enemy hears of the new value only
    // on subscribing or through Set.
    void SetMaxHealth(float health) override { current = max = health; }
    void SetAiTarget(bool ai) override { aiTarget = ai; }
    // Subscribing reports at once whatever is held, which is 0 of 0 if SetMaxHealth has not run
    // yet. One subscriber is kept, and a later one replaces it.
    void SubscribeChanged(EnemyBase* enemy) override {
        subscriber = enemy;
        ++subscriptions;
        enemy->OnHealthChanged(current, max);
    }
    void UnsubscribeChanged(EnemyBase* enemy) override {
        // An enemy that is not the current subscriber leaves the subscription as it is.
        if (subscriber == enemy) subscriber = nullptr;
    }
    // Stores first and reports second, so an enemy that reads GetCurrentHealth during the callback
    // sees the new value. The value is not clamped: tests pass negative health too.
    void Set(float value) {
        current = value;
        if (subscriber) subscriber->OnHealthChanged(current, max);
    }
};

class FakeStatus : public engine::Component, public EnemyStatusPort {
public:
    // Multiplies the speed: 1 is no slow, 0.5 halves it.
    float speedModifier = 1.0f;
    int clears = 0;
    float GetSpeedModifier() const override { return speedModifier; }
    void ClearStatusEffects() override { ++clears; }
};

// Reaches the movement state the tests place enemies in.
class TestEnemy : public EnemyBase {
public:
    // Sets the distance and the position together so they agree. The enemy must already have a
    // path, which is used without a null check; borrowed speed and queue state stay as they were.
    void Place(float distance) {
        _coveredDistance = distance;
        GetTransform()->SetPosition(GetPath()->GetPointByDistance(distance));
    }
    // Puts the enemy in the pushed state without needing another enemy close behind it.
    void MarkPushed() { _wasPushed = true; }
    // One movement step of its own, as its physics step takes it.
    void Advance() { _Move(); }
    bool WasPushed() const { return _wasPushed; }
    float PushBack() const { return _pushBackMod; }
    float BorrowedSpeed() const { return _tmpSpeed; }
};

// Base fixture for the enemy tests. SetUp writes the content, then builds the controller, the
// registry and the paths in that order; tests then call PhysicsUpdate themselves, so an enemy
// moves exactly as many steps as the test asks for.
class EnemiesWorld : public testsupport::HeadlessWorld {
protected:
    // A power of two, so a step is exact in binary: two steps at speed 3 cover exactly 0.75.
    static constexpr float StepTime = 0.125f;

    // Match globals are reset before SetUp and again after TearDown, so state does not leak in
    // from an earlier test or out to a later one.
    EnemiesWorld() { testsupport::ResetMatchGlobals(); }
    ~EnemiesWorld() override { testsupport::ResetMatchGlobals(); }

    void SetUp() override {
        HeadlessWorld::SetUp();
        // Types and hooks are registered before the level and stage files are written and read.
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        content.WriteAsset("Levels/L0", "LevelData",
                           R"({"PlayerHealth":10,"PlayerStartCoins":5,"MovementSpeed":1.5,"Waves":[{"Enemies":[]}]})");
        content.WriteAsset("Stages", "Stages", R"({"StagesInformation":[{"LevelData":"Levels/L0"}]})");
        // Reset again now that the files exist, so the next read of the stages takes this content
        // and not something loaded during the steps above.
        ResourceHandler<Stages>::ResetForTests();
        engine::Clock::SetFixedDeltaTime(StepTime);

        auto* object = engine::SceneObject::Create("LevelManager");
        // Kept inactive while the three components are added, so that on activation the level
        // manager has the quests updater and the stats manager beside it.
        object->SetActive(false);
        object->AddComponent<GameplayQuestsUpdater>();
        object->AddComponent<StatsManager>();
        level = object->AddComponent<LevelManager>();
        object->SetActive(true);
        engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
        // Each path has its own z (0, 10 and 30), which keeps enemies on different paths at least
        // 10 apart.
        shortPath = MakePath("Short", 0.0f, 20.0f, false);
        longPath = MakePath("Long", 10.0f, 40.0f, false);
        rivalPath = MakePath("Rival", 30.0f, 20.0f, true);
    }

    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // Two waypoints at x = 0 and x = length make the distance along the path equal to x: distance
    // 5 on the short path is the point (5, 0, 0). The waypoints are parented and placed before the
    // Path component is added, so they are there from its start.
    static Path* MakePath(const std::string& name, float z, float length, bool ai) {
        auto* object = engine::SceneObject::Create(name);
        for (float x : {0.0f, length}) {
            auto* node = engine::SceneObject::Create(name + "Node");
            node->GetTransform()->SetParent(object->GetTransform());
            node->GetTransform()->SetPosition({x, 0.0f, z});
        }
        auto* path = object->AddComponent<Path>();
        path->SetPathMode(ai);
        return path;
    }

    // A registered enemy at the given distance along the path, with full health.
    TestEnemy* Spawn(Path* path, float distance, float speed = 1.0f, bool ai = false, float health = 10.0f) {
        auto* object = engine::SceneObject::Create("Enemy");
        auto* enemy = object->AddComponent<TestEnemy>();
        auto* fakeHealth = object->AddComponent<FakeHealth>();
        auto* status = object->AddComponent<FakeStatus>();
        // Both parts are attached before the enemy is taken and set up, because Setup passes the
        // health on to them.
        enemy->SetHealth(fakeHealth);
        enemy->SetStatusEffectsSolver(status);
        enemy->TakeFromPool();
        enemy->SetAiMode(ai);
        // Wave 0 and 3 coins; tests that check coins call Setup again with their own amount.
        enemy->Setup(0, health, engine::Color{}, 3, false, 2.0f);
        EnemiesManager::RegisterEnemy(enemy);
        enemy->SetPath(path, {}, speed);
        // Comes after SetPath because Place looks its point up on the path.
        enemy->Place(distance);
        return enemy;
    }

    // Null if the enemy was not built with the fake part.
    static FakeHealth* HealthOf(EnemyBase* enemy) { return enemy->GetSceneObject()->GetComponent<FakeHealth>(); }
    static FakeStatus* StatusOf(EnemyBase* enemy) { return enemy->GetSceneObject()->GetComponent<FakeStatus>(); }

    testsupport::TempStore store;
    testsupport::TempContent content;
    LevelManager* level = nullptr;
    Path* shortPath = nullptr;
    Path* longPath = nullptr;
    Path* rivalPath = nullptr;
};

}  // namespace enemytests
