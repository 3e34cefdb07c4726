// A playing match for health and status tests: the controller with its quest counters and
// run statistics, damage-number styles, bought crit cards, and a stand-in enemy carrying
// health and a status solver. Shown damage numbers and fired bombs are recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/core/BetterRandom.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/match/Status/StatusEffectsDataAsset.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace healthtest {

// An enemy or cell object as health and status effects see it.
class FakeTarget : public engine::Component, public IHealthOwner {
public:
    // Both pointers stay null until MakeTarget sets them, and the getters hand them out as they
    // are.
    Health* health = nullptr;
    StatusEffectsSolver* solver = nullptr;
    // Health keeps an AI mode of its own, so MakeTarget sets both from one argument to keep them
    // in agreement.
    bool ai = false;
    Health* GetHealth() const override { return health; }
    StatusEffectsSolver* GetStatusEffectsSolver() const override { return solver; }
    bool IsAi() const override { return ai; }
};

// A projectile or weapon that applies effects.
class FakeSource : public engine::Component {};

// A static inside an inline function is one object for the whole program, so the fixture and the
// test files that include this header see the same list. SetUp empties it, as it outlives each
// test.
inline std::vector<Health::DamageNumber>& ShownNumbers() {
    static std::vector<Health::DamageNumber> numbers;
    return numbers;
}
inline std::vector<StatusEffect_ExplodeOnDeath::BombShot>& FiredBombs() {
    static std::vector<StatusEffect_ExplodeOnDeath::BombShot> bombs;
    return bombs;
}
// The source id outlives the shot only as a copy.
inline std::vector<std::string>& FiredBombSources() {
    // Entry i belongs to entry i of FiredBombs, because the launcher appends to both; clear them
    // together.
    static std::vector<std::string> sources;
    return sources;
}

class MatchWorld : public testsupport::HeadlessWorld {
protected:
    // Runs after TearDown but before the members are destroyed, so the match globals are reset
    // while the temporary store and content still exist. Clearing the two hooks keeps the
    // recorders from staying installed after the fixture.
    ~MatchWorld() override {
        testsupport::ResetMatchGlobals();
        Health::SetDamageNumberPresenter(nullptr);
        StatusEffect_ExplodeOnDeath::SetBombLauncher(nullptr);
    }

    // The order matters: global state and cached resources are reset first, then the asset files
    // are written and the recorders installed, and only then is the controller activated, so the
    // match starts on this test's data.
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameData::ResetForTests();
        GameDataSetup::RegisterAssetTypes();
        StatusEffectsDataAsset::RegisterType();
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        ResourceHandler<StatusEffectsDataAsset>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        // Six styles told apart by their scale: 0 Poison ... 4 Electric, 5 Crit.
        content.WriteAsset("StatusEffectsDataAsset", "StatusEffectsDataAsset",
                           R"({"DamageNumbers":[{"Scale":0},{"Scale":1},{"Scale":2},{"Scale":3},{"Scale":4},{"Scale":5}]})");
        // Each name makes one solver entry, such as card.crit-rate with modifier.crit-rate.
        // BuyCrit builds its card ids with the same prefix, so the two must change together.
        const char* modifiers[] = {"crit-rate", "crit-damage", "hero-tower-crit-rate", "hero-tower-crit-damage"};
        std::string solvers;
        for (const char* m : modifiers) {
            // The comma goes in front of every entry but the first, since JSON allows none after
            // the last.
            if (!solvers.empty()) solvers += ",";
            solvers += std::string(R"({"UpgradeId":"card.)") + m + R"(","ModifierId":"modifier.)" + m + R"("})";
        }
        content.WriteAsset("UpgradeSolverData", "UpgradeSolverData", R"({"Solvers":[)" + solvers + "]}");

        ShownNumbers().clear();
        FiredBombs().clear();
        FiredBombSources().clear();
        Health::SetDamageNumberPresenter([](const Health::DamageNumber& number) { ShownNumbers().push_back(number); });
        StatusEffect_ExplodeOnDeath::SetBombLauncher([](const StatusEffect_ExplodeOnDeath::BombShot& shot) {
            FiredBombs().push_back(shot);
            // emplace_back builds a string of its own from the id while the shot is still valid.
            FiredBombSources().emplace_back(shot.sourceId);
        });

        auto* controller = engine::SceneObject::Create("LevelManager");
        // The controller stays inactive until all three components are on it, so the level does
        // not start without its quest counters and statistics.
        controller->SetActive(false);
        quests = controller->AddComponent<GameplayQuestsUpdater>();
        controller->AddComponent<StatsManager>();
        level = controller->AddComponent<LevelManager>();
        controller->SetActive(true);
        // A fatal failure here makes gtest skip the test body, so tests can rely on a match in
        // play.
        ASSERT_TRUE(LevelManager::IsPlaying());
    }

    void TearDown() override {
        // The cached assets go before the base class tears the world down, so the next fixture
        // does not inherit them.
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        ResourceHandler<StatusEffectsDataAsset>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // Every tower hit (or every hero hit) a crit of that multiplier: rate 100, damage
    // (multiplier x 100 - 200) for towers, (multiplier x 100 - 100) for heroes.
    static void BuyCrit(const std::string& rateCard, const std::string& damageCard, int damage) {
        auto buy = [](const std::string& id, int value) {
            UpgradeData card;
            card.Id = "card." + id;
            // The value is stored under Rare, so the purchase below has to name the same rarity.
            card.RarityValues = {{UpgradeRarity::Rare, value, 0.0f}};
            StatsManager::BuyUpgrade(card, UpgradeRarity::Rare, 0.0f);
        };
        buy(rateCard, 100);
        // With damage 50 a tower crit multiplies by (200 + 50) / 100 = 2.5 and a hero crit by (100
        // + 50) / 100 = 1.5.
        buy(damageCard, damage);
    }

    // Builds a target in working order: the health learns its owner and side before it gets its
    // maximum, which also fills it, and the solver is set up last because it needs that health.
    // The scene object owns the components; the caller gets a plain pointer.
    FakeTarget* MakeTarget(float maxHealth, bool ai = false, engine::Vector3 position = {}) {
        auto* object = engine::SceneObject::Create("Enemy");
        object->GetTransform()->SetPosition(position);
        auto* target = object->AddComponent<FakeTarget>();
        target->ai = ai;
        target->health = object->AddComponent<Health>();
        target->health->SetEnemyBase(target);
        target->health->SetAiMode(ai);
        target->health->SetMaxHealth(maxHealth);
        target->solver = object->AddComponent<StatusEffectsSolver>();
        target->solver->Setup(target->health);
        return target;
    }

    int Quest(const std::string& key) const {
        for (const auto& [name, value] : quests->Values())
            if (name == key) return value;
        // A missing counter reads the same as one that stands at 0; use HasQuest where the
        // difference matters.
        return 0;
    }
    bool HasQuest(const std::string& key) const {
        for (const auto& [name, value] : quests->Values())
            if (name == key) return true;
        return false;
    }

    testsupport::TempStore store;
    testsupport::TempContent content;
    // Filled by SetUp and owned by the controller object in the scene, so the fixture does not
    // delete them.
    GameplayQuestsUpdater* quests = nullptr;
    LevelManager* level = nullptr;
};

}  // namespace healthtest
