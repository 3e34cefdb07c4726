// The snake boss: untargetable, neither arming nor dying while its wave has no other enemy,
// armed by its first body enemy, dying in the first frame after the last one is gone (paying
// its coins and counting the boss), unmoved by hits; and the gold-rush enemy, which pays when
// killed but costs no life at the end of the path.
#include <gtest/gtest.h>

#include <vector>

#include "src/match/Bodies/DiamondEnemy.h"
#include "src/match/Bodies/SnakeBoss.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

constexpr const char* SnakeTemplate = R"({"Name":"Snake","Layer":6,"Components":[{"Type":"SnakeBoss"},{"Type":"Health"}]})";
constexpr const char* DiamondTemplate = R"({"Name":"Diamond","Layer":6,"Components":[{"Type":"DiamondEnemy"},{"Type":"Health"}]})";

class SnakeBossTest : public BodiesWorld {
protected:
    void SetUp() override {
        BodiesWorld::SetUp();
        paid.clear();
        EnemyMatchCalls::ChangeCash = [](int cash, const engine::Vector3&) { paid.push_back(cash); };
    }
    static int Quest(const char* key) {
        int total = 0;
        for (const auto& [name, value] : LevelManager::GetGameplayQuestsUpdater()->Values())
            if (name == key) total += value;
        return total;
    }
    static inline std::vector<int> paid;
};

TEST_F(SnakeBossTest, TheSnakeArmsWithItsBodyAndDiesOnceTheBodyIsGone) {
    auto* snake = SpawnKind<SnakeBoss>(SnakeTemplate, 100.0f, {1, 1, 1, 1}, 5.0f, 9, 1);
    ASSERT_NE(snake, nullptr);
    EXPECT_TRUE(snake->IsBoss());
    EXPECT_TRUE(snake->IgnoreTarget());
    Spawn(shortPath, 6.0f);  // wave 0: not its body
    Step(5);
    EXPECT_FALSE(snake->IsArmed());
    EXPECT_FALSE(snake->IsDead());
    EXPECT_TRUE(snake->IsInUse());

    enemytests::TestEnemy* body = Spawn(shortPath, 4.0f);
    body->Setup(1, 10.0f, engine::Color{}, 3, false, 2.0f);
    Step(1);
    EXPECT_TRUE(snake->IsArmed());
    const auto& inRange = EnemiesManager::GetEnemiesInRange(snake->GetTransform()->Position(), 3.0f, false, false);
    EXPECT_EQ(std::find(inRange.begin(), inRange.end(), snake), inRange.end()) << "range queries never return it";

    snake->GetSceneObject()->GetComponent<Health>()->Damage(500.0f, "weapons.ball", DamageType::None);
    Step(1);
    EXPECT_FALSE(snake->IsDead()) << "its own health does nothing";
    EXPECT_TRUE(paid.empty());

    EnemiesManager::UnregisterEnemy(body);  // the last body enemy leaves the board
    Step(1);
    EXPECT_TRUE(snake->IsDead());
    EXPECT_FALSE(snake->IsInUse());
    EXPECT_EQ(paid, std::vector<int>{9});
    EXPECT_EQ(Quest("BossEliminated"), 1);
}

TEST_F(SnakeBossTest, TheBodyFollowsItsSegmentsAheadAndKeepsItsOrderBehindTheHead) {
    auto* snake = SpawnKind<SnakeBoss>(SnakeTemplate, 100.0f, {1, 1, 1, 1}, 0.0f, 9, 1);
    snake->SetPath(shortPath, {}, 1.0f);
    for (int step = 0; step < 48; ++step) snake->PhysicsUpdate();  // 6 units ahead, alone on the path
    enemytests::TestEnemy* segments[3] = {Spawn(shortPath, 4.0f), Spawn(shortPath, 3.0f), Spawn(shortPath, 2.0f)};
    for (auto* segment : segments) segment->Setup(1, 10.0f, engine::Color{}, 3, false, 2.0f);
    for (auto* segment : segments) segment->SetPath(shortPath, {}, 1.0f);
    segments[0]->Place(4.0f);
    segments[1]->Place(3.0f);
    segments[2]->Place(2.0f);
    StatusOf(segments[1])->speedModifier = 0.5f;  // the middle segment is slowed
    for (int step = 0; step < 8; ++step) {
        snake->PhysicsUpdate();
        for (auto* segment : segments) segment->PhysicsUpdate();
    }
    // The slowed segment walks at its leader's speed times the square of its multiplier, and
    // the last one at that.
    EXPECT_FLOAT_EQ(segments[1]->GetSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(segments[2]->BorrowedSpeed(), 0.25f) << "the last segment keeps behind the slowed one";
    EXPECT_LT(segments[2]->GetCoveredDistance(), segments[1]->GetCoveredDistance());
    EXPECT_LT(segments[1]->GetCoveredDistance(), segments[0]->GetCoveredDistance());
    EXPECT_LT(segments[0]->GetCoveredDistance(), snake->GetCoveredDistance()) << "nobody passes the head";
    EXPECT_FLOAT_EQ(segments[0]->BorrowedSpeed(), -1.0f) << "the untargetable head leads nobody";
}

TEST_F(SnakeBossTest, AGoldRushEnemyPaysWhenKilledButCostsNoLifeAtTheEnd) {
    const int lives = LevelManager::Health();
    auto* escaping = SpawnKind<DiamondEnemy>(DiamondTemplate, 10.0f, {1, 1, 1, 1}, 2.0f, 7);
    LevelManager::EnemyWon(*escaping);
    EXPECT_EQ(LevelManager::Health(), lives);
    EXPECT_TRUE(LevelManager::DidHealthChanged()) << "it still counts as having got through";
    EXPECT_FALSE(escaping->IsInUse());

    auto* killed = SpawnKind<DiamondEnemy>(DiamondTemplate, 10.0f, {1, 1, 1, 1}, 2.0f, 7);
    killed->GetSceneObject()->GetComponent<Health>()->Damage(10.0f, "weapons.ball", DamageType::None);
    EXPECT_EQ(paid, std::vector<int>{7});
}

}  // namespace
