// An enemy with the match's own health and status components: hits lower its health, the
// killing hit pays its coins and counts the kill once, and a spawned enemy is a target until then.
#include <gtest/gtest.h>

#include <vector>

#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "tests/match/Enemies/EnemiesWorld.h"

namespace {

using enemytests::EnemiesWorld;
using enemytests::TestEnemy;

class EnemyHealthTest : public EnemiesWorld {
protected:
    static inline std::vector<int> cash;
    void SetUp() override {
        EnemiesWorld::SetUp();
        cash.clear();
        EnemyMatchCalls::ChangeCash = [](int amount, const engine::Vector3&) { cash.push_back(amount); };
    }

    // An enemy as its template makes it: the enemy and its health; the solver comes with set-up.
    TestEnemy* SpawnWithHealth(float health) {
        auto* object = engine::SceneObject::Create("Enemy");
        auto* enemy = object->AddComponent<TestEnemy>();
        object->AddComponent<Health>();
        enemy->TakeFromPool();
        enemy->Setup(0, health, engine::Color{}, 3, false, 2.0f);
        EnemiesManager::RegisterEnemy(enemy);
        enemy->SetPath(shortPath, {}, 1.0f);
        enemy->Place(2.0f);
        return enemy;
    }
};

TEST_F(EnemyHealthTest, HitsLowerTheHealthAndTheKillingHitPaysOnceAndCountsTheKill) {
    TestEnemy* enemy = SpawnWithHealth(10.0f);
    auto* health = enemy->GetSceneObject()->GetComponent<Health>();
    ASSERT_EQ(enemy->GetHealth(), health) << "set-up finds the enemy's own health";
    ASSERT_NE(enemy->GetSceneObject()->GetComponent<StatusEffectsSolver>(), nullptr) << "and adds its solver";
    EXPECT_FLOAT_EQ(health->MaxHealth(), 10.0f);
    EXPECT_TRUE(enemy->IsAlive());

    health->Damage(4.0f, "weapons.ball", DamageType::None);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 6.0f);
    EXPECT_TRUE(cash.empty());

    health->Damage(6.0f, "weapons.ball", DamageType::None);
    health->Damage(6.0f, "weapons.ball", DamageType::None);  // a hit after death changes nothing
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(cash, std::vector<int>{3});
    const auto& quests = LevelManager::GetGameplayQuestsUpdater()->Values();
    int eliminated = 0;
    for (const auto& [key, value] : quests)
        if (key == "EnemyEliminated") eliminated += value;
    EXPECT_EQ(eliminated, 1);
}

}  // namespace
