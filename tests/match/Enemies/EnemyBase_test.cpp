// Pooled enemies: set-up, speeds, movement on physics-step game time (stopped while the match
// does not play), following the enemy ahead, pushing queues with drift back, the end of the
// path, coins and death on each side, and the enemy pool's spawn order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Design/Levels/WaveData.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "tests/match/Enemies/EnemiesWorld.h"

namespace enemytests {
namespace {

// Adds enemies in a pushing queue to the base fixture. Tests place them by hand and step them one
// at a time, so an enemy that is not stepped stays where it is.
class EnemyBaseTest : public EnemiesWorld {
protected:
    // A pushing queue with spacing 1.5 whose push-back ramps from 0.1 to 0.5 per step over
    // 0.5 s along a straight line.
    static SortingQueue Queue() {
        SortingQueue queue;
        queue.PushingEnemies = true;
        // With a straight curve, a 0.125 s step is a quarter of the 0.5 s ramp and adds a quarter
        // of the 0.4 between the two speeds: 0.1 + 0.1 = 0.2 after the first step, 0.5 after the
        // fourth.
        queue.SpeedCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        queue.PushBackBasicSpeed = 0.1f;
        queue.PushBackMaxSpeed = 0.5f;
        queue.PushBackSpeedUpTime = 0.5f;
        return queue;
    }
    TestEnemy* SpawnPushing(float distance, float speed = 1.0f) {
        TestEnemy* enemy = Spawn(shortPath, distance, speed);
        enemy->SetPushing(true);
        // The spacing of 1.5 gives the distances the queue tests expect: an enemy put ahead of one
        // at 7 ends at 8.5.
        enemy->SetSortingSettings(Queue(), 1.5f);
        return enemy;
    }
};

TEST_F(EnemyBaseTest, SpeedIsOwnSpeedTimesTheGameSpeedTimesTheSlowAndMovesOnPhysicsSteps) {
    // Own speed 2 times 1.5 gives 3, and a slow of 0.5 then halves it to 1.5.
    level->_speedMultiplier = 1.5f;
    TestEnemy* enemy = Spawn(shortPath, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(enemy->GetSpeed(), 3.0f);
    StatusOf(enemy)->speedModifier = 0.5f;
    EXPECT_FLOAT_EQ(enemy->GetSpeed(), 1.5f);
    StatusOf(enemy)->speedModifier = 1.0f;
    enemy->PhysicsUpdate();
    enemy->PhysicsUpdate();
    EXPECT_FLOAT_EQ(enemy->GetCoveredDistance(), 0.75f);  // 2 steps of 0.125 s at 3 per s
    EXPECT_FLOAT_EQ(enemy->GetTransform()->Position().x, 0.75f);
    EXPECT_FLOAT_EQ(enemy->GetNormalizedCoverDistance(), 0.75f / 20.0f);
    // Nothing moves while the match does not play.
    LevelManager::Pause(true);
    enemy->PhysicsUpdate();
    EXPECT_FLOAT_EQ(enemy->GetCoveredDistance(), 0.75f);
    LevelManager::Pause(false);
    enemy->Clear();
    // Clear took the path away, so this step must cope with having none and leave the distance at
    // 0.
    enemy->PhysicsUpdate();
    EXPECT_EQ(enemy->GetPath(), nullptr);
    EXPECT_FLOAT_EQ(enemy->GetCoveredDistance(), 0.0f);
}

TEST_F(EnemyBaseTest, AtTheEndOfItsPathTheEnemyIsHandedToTheControllerWithoutBeingMoved) {
    // The hook's lambda captures nothing and reaches the result through a static. A static
    // outlives one run of the test, hence the reset below.
    static EnemyBase* won = nullptr;
    won = nullptr;
    EnemyMatchCalls::EnemyWon = [](EnemyBase& enemy) { won = &enemy; };
    TestEnemy* enemy = Spawn(shortPath, 19.8f, 1.6f);  // 19.8 + 0.2 reaches 20
    enemy->PhysicsUpdate();
    EXPECT_EQ(won, enemy);
    EXPECT_FLOAT_EQ(enemy->GetCoveredDistance(), 20.0f);
    // The covered distance has reached the end, but the transform keeps the position of the step
    // before.
    EXPECT_FLOAT_EQ(enemy->GetTransform()->Position().x, 19.8f);
}

TEST_F(EnemyBaseTest, AFollowerTakesItsLeadersSpeedUntilTheLeaderDiesOrIsMoreThanTwoPointFourAhead) {
    TestEnemy* leader = Spawn(shortPath, 5.0f, 1.0f);
    // The leader is 0.8 ahead, inside the 1.2 search, so this step uses its speed 1 and covers
    // 0.125 instead of 0.375.
    TestEnemy* follower = Spawn(shortPath, 4.2f, 3.0f);
    follower->PhysicsUpdate();
    EXPECT_FLOAT_EQ(follower->GetCoveredDistance(), 4.2f + 0.125f * 1.0f);
    EXPECT_FLOAT_EQ(follower->GetSpeed(), 1.0f);
    // Out of the 1.2 search but not more than 2.4 ahead along the path: the borrowed speed
    // stays, though this step goes at its own speed.
    leader->Place(6.0f);
    follower->PhysicsUpdate();
    EXPECT_FLOAT_EQ(follower->GetCoveredDistance(), 4.325f + 0.375f);
    EXPECT_FLOAT_EQ(follower->GetSpeed(), 1.0f);
    leader->Place(7.6f);  // 7.6 - (4.7 + 0.375) > 2.4
    follower->PhysicsUpdate();
    EXPECT_FLOAT_EQ(follower->GetSpeed(), 3.0f);

    // A dead leader is forgotten at once.
    TestEnemy* next = Spawn(shortPath, 12.0f, 1.0f);
    TestEnemy* behind = Spawn(shortPath, 11.5f, 3.0f);
    behind->PhysicsUpdate();
    EXPECT_FLOAT_EQ(behind->GetSpeed(), 1.0f);
    // Written straight to the field, so no death is reported: the follower has to notice the zero
    // health in its own step.
    HealthOf(next)->current = 0.0f;
    behind->PhysicsUpdate();
    EXPECT_FLOAT_EQ(behind->GetSpeed(), 3.0f);
    // The second step already goes at the follower's own speed, adding 0.375 to the 0.125 of the
    // first.
    EXPECT_FLOAT_EQ(behind->GetCoveredDistance(), 11.5f + 0.125f + 0.375f);
}

// The slow is applied twice: once when the leader's speed is borrowed (2 x 0.5 = 1), and again
// when GetSpeed multiplies the borrowed speed (1 x 0.5 = 0.5).
TEST_F(EnemyBaseTest, ASlowedFollowerMovesAtItsLeadersSpeedTimesTheSquareOfItsSlow) {
    Spawn(shortPath, 5.0f, 2.0f);
    TestEnemy* follower = Spawn(shortPath, 4.0f, 3.0f);
    StatusOf(follower)->speedModifier = 0.5f;
    follower->PhysicsUpdate();
    EXPECT_FLOAT_EQ(follower->BorrowedSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(follower->GetSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(follower->GetCoveredDistance(), 4.0f + 0.125f * 0.5f);
}

TEST_F(EnemyBaseTest, InAPushingQueueTheFrontDriftsBackOnTheRampedPushBackAndTheRearmostNever) {
    TestEnemy* front = SpawnPushing(10.0f);
    TestEnemy* rear = SpawnPushing(7.0f);
    // Both start out as pushed, so the difference in what follows comes from their places in the
    // queue alone. The front is 3 ahead, outside the 1.8 at which it would be pushed again.
    front->MarkPushed();
    rear->MarkPushed();
    // Per step 0.2, 0.3, 0.4, 0.5, then 0.5 kept; the fifth step comes within 1.5 of the rear
    // enemy and is put one spacing ahead of it.
    const float expected[] = {9.8f, 9.5f, 9.1f, 8.6f, 8.5f};
    for (float distance : expected) {
        front->PhysicsUpdate();
        EXPECT_NEAR(front->GetCoveredDistance(), distance, 1e-4f);
    }
    EXPECT_NEAR(front->PushBack(), 0.5f, 1e-5f);
    // With nobody behind it, the rear enemy goes forward by 0.125 despite its pushed mark, and its
    // push-back is back at 0.
    rear->PhysicsUpdate();
    EXPECT_FLOAT_EQ(rear->GetCoveredDistance(), 7.125f) << "the rearmost keeps advancing";
    EXPECT_FLOAT_EQ(rear->PushBack(), 0.0f);
}

TEST_F(EnemyBaseTest, APushedEnemyAdvancesWhilePushedAndIsSnappedAheadOfItsPusherUnlessSlowed) {
    // The gap of 1.0 is under 1.2 x 1.5 = 1.8, so the queue starts. The pusher is never stepped
    // and stays at 7, which makes the snapped place 7 + 1.5 = 8.5.
    TestEnemy* front = SpawnPushing(8.0f);
    SpawnPushing(7.0f);
    // The queue starts once an enemy comes within 1.2 spacings behind.
    front->PhysicsUpdate();
    EXPECT_TRUE(front->WasPushed());
    // The step that starts the queue still moves at normal speed; the snap comes with the next
    // one.
    EXPECT_FLOAT_EQ(front->GetCoveredDistance(), 8.125f);
    front->PhysicsUpdate();
    EXPECT_FLOAT_EQ(front->GetCoveredDistance(), 8.5f) << "one spacing ahead of the pusher";
    front->Place(8.0f);
    // The gap is 1.0 again, but a slowed enemy is not snapped: it covers only its own half-speed
    // step of 0.0625.
    StatusOf(front)->speedModifier = 0.5f;
    front->PhysicsUpdate();
    EXPECT_FLOAT_EQ(front->GetCoveredDistance(), 8.0f + 0.125f * 0.5f);
}

TEST_F(EnemyBaseTest, CoinValuesRoundHalfToEvenOnCoinBombHits) {
    struct Case {
        int coins;
        float multiplier;
        int expected;
    };
    // The products are 7.5, 4.5, 10.5, 2 and 1.5. Rounding halves up would give 5 and 11 for the
    // second and third, so those two tell the rules apart.
    for (const Case& c : {Case{5, 1.5f, 8}, Case{3, 1.5f, 4}, Case{7, 1.5f, 10}, Case{4, 0.5f, 2}, Case{3, 0.5f, 2}}) {
        TestEnemy* enemy = Spawn(shortPath, 1.0f);
        enemy->Setup(0, 10.0f, {}, c.coins, false, 1.0f);
        enemy->SetCoinsValue(c.multiplier);
        EXPECT_EQ(enemy->GetCoins(), c.expected) << c.coins << " x " << c.multiplier;
    }
}

// Records the payments and kills an enemy reports through the match hooks. The members are static
// because the hooks' lambdas capture nothing, so each test that uses them calls Install first to
// empty what an earlier one left.
struct Paid {
    static inline std::vector<int> cash;
    static inline std::vector<int> aiCash;
    static inline int kills = 0;
    static void Install() {
        cash.clear();
        aiCash.clear();
        kills = 0;
        EnemyMatchCalls::ChangeCash = [](int amount, const engine::Vector3&) { cash.push_back(amount); };
        EnemyMatchCalls::ChangeAICash = [](int amount) { aiCash.push_back(amount); };
        EnemyMatchCalls::UpdateEnemyKilled = [] { ++kills; };
    }
};

TEST_F(EnemyBaseTest, APlayerSideDeathPaysTheCoinsAfterTheModifierRoundedUpOnceAndCountsTheKill) {
    content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                       R"({"Solvers":[{"UpgradeId":"card.gain-percent","ModifierId":"modifier.gain-percent"}]})");
    // Dropped after the solver file is written and again at the end, so this test reads its own
    // solver and leaves none behind.
    ResourceHandler<UpgradeSolverData>::ResetForTests();
    UpgradeData card;
    card.Id = "card.gain-percent";
    // A Rare value of 10 means 10 percent, which makes the coins modifier 1.1 once the card is
    // bought.
    card.RarityValues = {{UpgradeRarity::Rare, 10, 0.0f}};
    StatsManager::BuyUpgrade(card, UpgradeRarity::Rare, 0.0f);
    // Checked first, so that a card that had no effect is not mistaken for a fault in the payout.
    ASSERT_NEAR(StatsManager::GetCoinsModifier(false), 1.1f, 1e-6f);
    Paid::Install();

    TestEnemy* enemy = Spawn(shortPath, 3.0f);
    // Replaces the 3 coins given by Spawn. The payout is 7 x 1.1 = 7.7, rounded up to 8.
    enemy->Setup(0, 10.0f, {}, 7, false, 1.0f);
    enemy->SetAsBoss();
    HealthOf(enemy)->Set(4.0f);  // a hit
    EXPECT_TRUE(Paid::cash.empty());
    HealthOf(enemy)->Set(0.0f);
    // Health at or below zero is reported twice, but payment, kill and quests must each come once.
    HealthOf(enemy)->Set(-1.0f);  // a second report of the same death
    EXPECT_EQ(Paid::cash, std::vector<int>{8});
    EXPECT_EQ(Paid::kills, 1);
    EXPECT_TRUE(Paid::aiCash.empty());
    const auto& quests = LevelManager::GetGameplayQuestsUpdater()->Values();
    // The vector comparison also fixes the order: a boss counts first as an enemy and then as a
    // boss.
    EXPECT_EQ(quests, (std::vector<std::pair<std::string, int>>{{"EnemyEliminated", 1}, {"BossEliminated", 1}}));
    ResourceHandler<UpgradeSolverData>::ResetForTests();
}

TEST_F(EnemyBaseTest, ARivalSideDeathCreditsTheRivalWithoutModifierQuestOrPlayerCash) {
    Paid::Install();
    // The last argument puts the enemy on the rival's side, and the enemy passes that on to its
    // health, as aiTarget shows.
    TestEnemy* enemy = Spawn(rivalPath, 3.0f, 1.0f, true);
    enemy->Setup(0, 10.0f, {}, 7, false, 1.0f);
    EXPECT_TRUE(HealthOf(enemy)->aiTarget);
    HealthOf(enemy)->Set(0.0f);
    EXPECT_EQ(Paid::aiCash, std::vector<int>{7});
    EXPECT_TRUE(Paid::cash.empty());
    EXPECT_EQ(Paid::kills, 0);
    EXPECT_TRUE(LevelManager::GetGameplayQuestsUpdater()->Values().empty());
}

// The enemy pool: the path first (none: no enemy, nothing taken), then clear, side, set-up,
// registration and the path at the wave's speed; the return unregisters and clears.
TEST_F(EnemyBaseTest, ThePoolSetsUpRegistersAndPlacesAnEnemyOnlyWhenTheSideHasAPath) {
    engine::SceneTemplate::RegisterType();
    // The pool clones a plain EnemyBase without going through Spawn, so these hooks are how the
    // clone gets its health and status parts.
    EnemyParts::FindHealth = [](engine::SceneObject& object) -> EnemyHealthPort* {
        return object.GetComponent<FakeHealth>();
    };
    EnemyParts::FindStatus = [](engine::SceneObject& object, EnemyHealthPort*) -> EnemyStatusPort* {
        return object.GetComponent<FakeStatus>();
    };
    // The pool asks for the speed instead of being given one; 2.5 differs from the speeds used
    // elsewhere, so the check below shows it came from here.
    EnemyMatchCalls::GetEnemySpeed = [] { return 2.5f; };

    auto* prototypeObject = engine::SceneObject::Create("Prototype");
    // The prototype is only there to be cloned and stays inactive. The fakes added to it give each
    // clone its own health and status.
    prototypeObject->SetActive(false);
    auto* prototype = prototypeObject->AddComponent<EnemyBase>();
    prototypeObject->AddComponent<FakeHealth>();
    prototypeObject->AddComponent<FakeStatus>();
    auto* pool = engine::SceneObject::Create("Hex_Pool")->AddComponent<EnemiesPool>();
    pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(prototype)));

    EXPECT_EQ(pool->Get(0, 10.0f, {}, {}, 4, false, 0, 1.0f, false), nullptr) << "no path manager, no paths";
    // A refused request leaves nothing behind: no enemy was created and then put back.
    EXPECT_EQ(pool->CountInactive(), 0);

    // The board has one path, for the player's side, at z = -5. That lets the position check below
    // tell a placed enemy from one left at the origin.
    const std::string board = R"({"Name":"Paths","Components":[{"Type":"PathManager"}],"Children":[
        {"Name":"P0","Components":[{"Type":"Path"}],"Children":[{"Position":{"x":0,"y":0,"z":-5}},
                                                                 {"Position":{"x":8,"y":0,"z":-5}}]}]})";
    // Cloning the template puts the path manager and its path into the scene; until then both
    // sides were refused.
    engine::SceneTemplate::Read(engine::Json::Parse(board), "Templates/Paths")->Clone();
    EXPECT_EQ(pool->Get(0, 10.0f, {}, {}, 4, false, 0, 1.0f, true), nullptr) << "the rival side has no path";

    EnemyBase* enemy = pool->Get(3, 12.0f, {}, {}, 4, false, 0, 1.0f, false);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->GetSceneObject()->ActiveSelf()) << "the caller activates it";
    EXPECT_EQ(enemy->GetWave(), 3);
    EXPECT_EQ(enemy->GetCoins(), 4);
    EXPECT_FALSE(enemy->IsAiTarget());
    EXPECT_EQ(enemy->GetPath(), PathManager::GetPath(0));
    EXPECT_FLOAT_EQ(enemy->GetTransform()->Position().z, -5.0f);
    auto* health = enemy->GetSceneObject()->GetComponent<FakeHealth>();
    EXPECT_EQ(enemy->GetHealth(), health);
    EXPECT_FLOAT_EQ(health->max, 12.0f);
    // Exactly one clear: a reused enemy must not keep old effects, and the set-up does not clear
    // twice.
    EXPECT_EQ(enemy->GetSceneObject()->GetComponent<FakeStatus>()->clears, 1);
    EXPECT_EQ(EnemiesManager::GetPlayerEnemies(), std::vector<EnemyBase*>{enemy});
    EXPECT_FLOAT_EQ(enemy->GetBaseSpeed(), 2.5f);

    // Activated as a caller would do, so the return is made from an enemy in play.
    enemy->GetSceneObject()->SetActive(true);
    enemy->ReturnToPool();
    EXPECT_EQ(EnemiesManager::Count(), 0);
    EXPECT_EQ(enemy->GetPath(), nullptr);
    // The enemy is kept for reuse, where the two refused requests had left the count at 0.
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(health->subscriber, nullptr) << "the returned enemy no longer listens to its health";
}

TEST_F(EnemyBaseTest, TemplatesSetTheSlowDownCurveAndTheSounds) {
    engine::SceneTemplate::RegisterType();
    const auto tree = engine::SceneTemplate::Read(engine::Json::Parse(R"({"Name":"Enemy","Components":[
        {"Type":"EnemyBase","Fields":{"_hitAudioClip":"hit","_deathAudioClip":"pop",
          "slowDownCurve":{"Keys":[{"time":0,"value":0.25},{"time":1,"value":1}]}}}]})"),
                                                  "Templates/Enemy");
    auto* enemy = tree->Clone()->GetComponent<EnemyBase>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->_hitAudioClip, "hit");
    EXPECT_EQ(enemy->_deathAudioClip, "pop");
    // At time 0 the curve gives the value of its first key, so 0.25 shows that the template's keys
    // reached the component.
    EXPECT_FLOAT_EQ(enemy->slowDownCurve.Evaluate(0.0f), 0.25f);
}

}  // namespace
}  // namespace enemytests
