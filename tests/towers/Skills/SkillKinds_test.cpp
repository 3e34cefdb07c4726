// The skill kinds in a playing match: each placed next to an enemy of its side waits for its
// first late step, fires once from its own pools, hurts the enemy and leaves; the shrapnel fan's
// angles; the target rule and the sides.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderers.h"
#include "src/board/Skills/SkillObject.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Projectiles/ScatterProjectile.h"
#include "src/towers/Projectiles/SkillProjectile.h"
#include "src/board/Skills/SkillsPlacementSystem.h"
#include "src/towers/Skills/SkillKinds.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

// Builds a match with only the pools the skill kinds draw from, fills them with bare prototypes
// and checks when, at whom and from where a skill fires. SetUp must create the pools before it
// fills them, as the accessors look them up. A test then designs the data, places a skill and
// steps frame by frame: the first frame finds a target and arms, the second fires and removes the
// skill's object. Further tests cover the choice of target, the level behind the damage and a mine
// dropped by a projectile. Object counts look at active objects only, so pooled projectiles and
// prototypes do not disturb them.
class SkillKindsTest : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch(true);
        MakePools({"CoinBombProjectilePool", "BombProjectilePool", "FireBombProjectilePool", "FreezeProjectilePool",
                   "NukeProjectilePool", "PoisonSkillBombProjectilePool", "PoisonSkillProjectilePool",
                   "ScatterProjectilePool", "SharpnelSkillProjectilePool", "SlowProjectilePool",
                   "MineSpecialProjectilePool"});
        // The type given here must be the one the skill expects from that pool: bombs for the
        // plain, nuke, poison and shrapnel carriers, separate types for what lingers or scatters.
        Fill<CoinsBombProjectile>(PoolsManager::CoinBombProjectilePool());
        Fill<BombProjectile>(PoolsManager::BombProjectilePool());
        Fill<TickDamageSkill>(PoolsManager::FireBombProjectilePool());
        Fill<SlowProjectile>(PoolsManager::FreezeProjectilePool());
        Fill<BombProjectile>(PoolsManager::NukeProjectilePool());
        Fill<BombProjectile>(PoolsManager::PoisonSkillBombProjectilePool());
        Fill<PoisonBombProjectile>(PoolsManager::PoisonSkillProjectilePool());
        Fill<ScatterProjectile>(PoolsManager::ScatterProjectilePool());
        Fill<BombProjectile>(PoolsManager::SharpnelSkillProjectilePool());
        Fill<SlowProjectile>(PoolsManager::SlowProjectilePool());
        Fill<SkillProjectile>(PoolsManager::MineSpecialProjectilePool());
    }

    // A failed ASSERT in here leaves only this function, not the test that called it.
    template <class TProjectile>
    static void Fill(ProjectilePool* pool) {
        ASSERT_NE(pool, nullptr);
        auto* proto = engine::SceneObject::Create("Prototype");
        // Deactivated before the projectile is added, so the prototype never takes part in the
        // match and searches for active projectiles pass it by.
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        proto->AddComponent<engine::SpriteRenderer>();
        proto->AddComponent<engine::Collider>()->SetSphere({}, 0.1f);
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
    }

    // Damage 40 in a blast of 1.5, and every other field a kind reads.
    static std::shared_ptr<SkillData> Design(const std::string& id) {
        auto data = std::make_shared<SkillData>();
        data->Id = id;
        data->DamageType = DamageType::None;
        auto& s = data->Stats;
        s.Damage = 40.0f;
        s.BaseAmount = 2;
        // Skills are placed 0.3 from their enemy or right on it, well within this range.
        s.DetectionRange = 1.0f;
        s.BlastRadius = 1.5f;
        s.ArcSize = 1.0f;
        s.TickDamage = 2.0f;
        s.TickRadius = 1.0f;
        s.TickRate = 0.5f;
        s.TickTime = 1.0f;
        s.HangTime = 1.0f;
        s.StunTime = 1.0f;
        s.StunModifier = 0.5f;
        // 360 degrees over 8 shots is one every 45 degrees; the 8 is also the number of scatter
        // shots expected of the shrapnel.
        s.Spread = 360.0f;
        s.ShotsPerSpread = 8;
        s.CashMultiplier = 2.0f;
        return data;
    }

    // A skill object of the kind at the point, set up as the bar sets it up.
    template <class TKind>
    static TKind* Place(const std::shared_ptr<SkillData>& data, engine::Vector3 at, bool ai = false) {
        auto* object = engine::SceneObject::Create("Skill");
        object->GetTransform()->SetPosition(at);
        auto* kind = object->AddComponent<TKind>();
        auto* skill = object->AddComponent<SkillObject>();
        // Initialising comes last, when the position is set and both components are on the object.
        skill->InitSkill(data, ai);
        return kind;
    }

    static int LiveIn(ProjectilePool* pool) {
        int live = 0;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) {
            // Counted by the pool a projectile belongs to and not by its type, because several
            // pools hand out BombProjectile.
            if (projectile->GetPool() == pool) ++live;
        }
        return live;
    }
};

struct KindCase {
    const char* name;
    // Wraps the templated Place, so one loop can run kinds of different types.
    std::function<SkillBase*(const std::shared_ptr<SkillData>&, engine::Vector3, bool)> place;
    // Holds the accessors, which are called anew at each check, and not the pools themselves.
    std::vector<ProjectilePool* (*)()> pools;  // each launches one projectile from these
    int scatterShots;                          // shots from the scatter pool
};

TEST_F(SkillKindsTest, EachKindFiresOnceFromItsPoolsAtTheFirstEnemyInRangeAndHurtsIt) {
    const std::vector<KindCase> cases = {
        {"coin bag", [](auto d, auto at, bool ai) { return Place<SkillCoinBag>(d, at, ai); },
         {&PoolsManager::CoinBombProjectilePool}, 0},
        {"fire bomb", [](auto d, auto at, bool ai) { return Place<SkillFireBomb>(d, at, ai); },
         {&PoolsManager::BombProjectilePool, &PoolsManager::FireBombProjectilePool}, 0},
        {"freeze", [](auto d, auto at, bool ai) { return Place<SkillFreeze>(d, at, ai); },
         {&PoolsManager::FreezeProjectilePool}, 0},
        {"mine", [](auto d, auto at, bool ai) { return Place<SkillMine>(d, at, ai); },
         {&PoolsManager::BombProjectilePool}, 0},
        {"nuke", [](auto d, auto at, bool ai) { return Place<SkillNuke>(d, at, ai); },
         {&PoolsManager::NukeProjectilePool}, 0},
        {"poison", [](auto d, auto at, bool ai) { return Place<SkillPoison>(d, at, ai); },
         {&PoolsManager::PoisonSkillBombProjectilePool, &PoolsManager::PoisonSkillProjectilePool}, 0},
        {"shrapnel", [](auto d, auto at, bool ai) { return Place<SkillSharpnel>(d, at, ai); },
         {&PoolsManager::SharpnelSkillProjectilePool}, 8},
        {"trap", [](auto d, auto at, bool ai) { return Place<SkillTrap>(d, at, ai); },
         {&PoolsManager::SlowProjectilePool}, 0},
    };
    float distance = 2.0f;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives every kind fresh ground: the first enemy stands at 6, the last at 34, and the gap
        // of 4 is more than the blast radius of 1.5.
        distance += 4.0f;
        TestEnemy enemy = Spawn(distance, 1000.0f);
        TestEnemy rivalEnemy = Spawn(distance, 1000.0f, true);
        const auto data = Design(std::string("items.") + c.name);
        SkillBase* skill = c.place(data, {distance + 0.3f, 0.0f, 0.0f}, false);
        // Turns false when the skill's object is destroyed, so the skill pointer must not be used
        // after the shot.
        engine::Ref<engine::SceneObject> object(skill->GetSceneObject());

        // The first frame arms it; nothing leaves before its first late step.
        Step(1, StepTime);
        ASSERT_TRUE(object) << "no shot before the first late step";
        for (auto pool : c.pools) EXPECT_EQ(LiveIn(pool()), 0);
        Step(1, StepTime);
        EXPECT_FALSE(object) << "fired once and left";
        for (auto pool : c.pools) EXPECT_EQ(LiveIn(pool()), 1) << "one projectile from each of its pools";
        // Kept apart from the pool list because that list expects one projectile per pool, while
        // the shrapnel sends out eight.
        EXPECT_EQ(LiveIn(PoolsManager::ScatterProjectilePool()), c.scatterShots);
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) {
            EXPECT_EQ(projectile->GetSourceId().value_or(""), data->Id);
            EXPECT_FALSE(projectile->IsAiProjectile());
        }

        Steps(150);
        // At most 960 and not exactly 960, since kinds that burn or poison go on taking health
        // after the strike.
        EXPECT_LE(enemy.Hp(), 1000.0f - 40.0f) << "the strike hit the player's enemy";
        EXPECT_EQ(rivalEnemy.Hp(), 1000.0f) << "the rival's enemy is never touched";
        enemy.health->GetSceneObject()->SetActive(false);
        rivalEnemy.health->GetSceneObject()->SetActive(false);
        // The pools must be empty again before the next kind: fire bomb and mine share
        // BombProjectilePool, and a leftover bomb would break the next count of 0.
        Steps(300);  // everything lands, lingers and goes back
    }
}

TEST_F(SkillKindsTest, ASkillWaitsForAnEnemyOfItsOwnSideAndDoesNotFireWhilePaused) {
    Spawn(10.0f, 1000.0f, true);  // the rival's enemy right beside it
    auto* skill = Place<SkillMine>(Design("items.mine"), {10.0f, 0.0f, 0.0f});
    engine::Ref<engine::SceneObject> object(skill->GetSceneObject());
    Steps(30);
    EXPECT_TRUE(object) << "a player's skill looks only at the player's enemies";
    skill->SetPause(true);
    // Spawned while the skill is paused, so an enemy of the right side is now in reach and only
    // the pause can hold the shot back.
    Spawn(10.0f, 1000.0f);
    Steps(30);
    EXPECT_TRUE(object) << "a paused skill does not fire";
    skill->SetPause(false);
    // Two frames are enough after the pause, one to arm and one to fire.
    Steps(2);
    EXPECT_FALSE(object);

    // The rival's skill waits beside the player's enemy and fires at the rival's, as the rival.
    TestEnemy playerEnemy = Spawn(20.0f);
    auto* rivalSkill = Place<SkillMine>(Design("items.mine"), {20.0f, 0.0f, 0.0f}, true);
    engine::Ref<engine::SceneObject> rivalObject(rivalSkill->GetSceneObject());
    Steps(30);
    EXPECT_TRUE(rivalObject);
    TestEnemy rivalEnemy = Spawn(20.0f, 1000.0f, true);
    Steps(2);
    EXPECT_FALSE(rivalObject);
    bool aiShot = false;
    // One rival shot is enough. The player's mine fired earlier in this test, and its projectile
    // may still be in play.
    for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) aiShot = aiShot || projectile->IsAiProjectile();
    EXPECT_TRUE(aiShot);
    Steps(150);
    EXPECT_LT(rivalEnemy.Hp(), 1000.0f);
    EXPECT_EQ(playerEnemy.Hp(), 1000.0f) << "the rival's blast never touches the player's enemy";
}

TEST_F(SkillKindsTest, TheTargetStaysWhileInRangeThenTheMostAdvancedEnemyInRangeIsTaken) {
    // Without game time the skill never arms, so its search can be watched frame by frame.
    BetterTimer::Timescale = 0.0f;
    auto data = Design("items.mine");
    // From x = 11 a range of 3 covers 8 to 14, so all three enemies are in reach.
    data->Stats.DetectionRange = 3.0f;
    auto* skill = Place<SkillMine>(data, {11.0f, 0.0f, 0.0f});
    TestEnemy first = Spawn(10.0f);
    Step(1, StepTime);
    EXPECT_EQ(skill->CurrentTarget(), first.health);
    TestEnemy ahead = Spawn(12.5f);
    TestEnemy furtherAhead = Spawn(13.5f);
    Step(1, StepTime);
    EXPECT_EQ(skill->CurrentTarget(), first.health) << "the target stays while it is in range";
    first.health->GetSceneObject()->SetActive(false);
    Step(1, StepTime);
    // The enemy at 12.5 is nearer to the skill, 1.5 against 2.5, so picking 13.5 shows that
    // progress along the path decides and not distance.
    EXPECT_EQ(skill->CurrentTarget(), furtherAhead.health) << "then the most advanced enemy in range";
    (void)ahead;
}

TEST_F(SkillKindsTest, BothSidesReadTheirStatsAtThePlayersGadgetLevel) {
    GameData::SetCharacter_Current("characters.test");
    GameData::SetCharacterLevel("characters.test", 3);
    auto data = Design("items.mine");
    data->DamageFormula.Formula = MathHelpers::FormulaParameters::FormulaType::LinearGrowth;
    data->DamageFormula.LinearGrowthParameters = {1, 10.0f, 1.0f};
    // Level 3 is step 2 of the growth: 40 + 2 x 10.
    EXPECT_FLOAT_EQ(Place<SkillMine>(data, {30.0f, 0.0f, 0.0f})->GetDamage(), 60.0f);
    // The rival's skill reaches the same 60, which shows that it reads the player's character
    // level too.
    EXPECT_FLOAT_EQ(Place<SkillMine>(data, {30.0f, 0.0f, 0.0f}, true)->GetDamage(), 60.0f);
}

TEST_F(SkillKindsTest, TheMineHerosLandingDropsASkillObjectWithItsOwnDamageAndBlast) {
    // Lists the SkillObject before its behaviour, the reverse of Place, so the two must find each
    // other in either order.
    content.WriteAsset("Templates/TestSkills/Mine", "SceneTemplate",
                       R"({"Name":"Mine","Components":[{"Type":"SkillObject"},{"Type":"SkillMine"}]})");
    InstallSkillDropper();  // other tests replace it with their own
    auto* skills = engine::SceneObject::Create("Skills")->AddComponent<SkillsPlacementSystem>();
    auto data = Design("items.mine");
    data->SkillObject = "Templates/TestSkills/Mine";
    // 77 damage, and the blast of 2.5 set below, differ from the design's 40 and 1.5, so the
    // checks at the end can tell which source the dropped skill used.
    auto* mine = dynamic_cast<SkillProjectile*>(
        PoolsManager::MineSpecialProjectilePool()->Get(77.0f, 3.0f, "heroes.mine", DamageType::None, false));
    ASSERT_NE(mine, nullptr);
    mine->SetSkill(data);
    mine->SetBlastRadius(2.5f);
    mine->GetTransform()->SetPosition({26.0f, 0.0f, 0.0f});
    // 4 units at speed 3 take about 1.3 s; the dropped object is then expected at this target, not
    // where the flight began.
    mine->SetTarget({30.0f, 0.0f, 0.0f});
    mine->GetSceneObject()->SetActive(true);
    Steps(200);

    std::vector<SkillObject*> dropped;
    for (SkillObject* object : engine::FindAllOf<SkillObject>(false)) dropped.push_back(object);
    // Rules out a second drop and also guards the front() calls below.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NEAR(engine::Distance(dropped.front()->GetTransform()->Position(), {30.0f, 0.0f, 0.0f}), 0.0f, 1e-3f);
    EXPECT_EQ(dropped.front()->GetTransform()->Parent(), skills->GetSkillsParent()) << "under the side's skills";
    auto* behaviour = dynamic_cast<SkillBase*>(dropped.front()->GetSkillBase());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FLOAT_EQ(behaviour->GetDamage(), 77.0f);
    EXPECT_FLOAT_EQ(behaviour->GetSkillBlastRadius(), 2.5f);
}

// Shot i, counted from 1, points at -spread / 2 + i x spread / shots. For 90 degrees and 4 shots
// the step is 22.5, so the first is -45 + 22.5 = -22.5 and the last 45. Leaving out the lower edge
// matters for a full circle, where -180 and 180 are the same direction and would get two shots.
TEST(SkillSharpnelAngles, TheFanRunsFromMinusHalfTheSpreadPlusOneStepToPlusHalf) {
    struct Case {
        float spread;
        int shots;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {360.0f, 8, {-135.0f, -90.0f, -45.0f, 0.0f, 45.0f, 90.0f, 135.0f, 180.0f}},
        {90.0f, 4, {-22.5f, 0.0f, 22.5f, 45.0f}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= c.shots; ++i) {
            EXPECT_FLOAT_EQ(SkillSharpnel::ShotAngle(i, c.spread, c.shots), c.angles[static_cast<std::size_t>(i - 1)]);
        }
    }
}

}  // namespace
