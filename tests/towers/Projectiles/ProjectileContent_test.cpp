// The projectile and effect pools of the real gameplay scene: each pool the content pack's
// towers (and the bombs of its skills) use hands out its projectile class; a kunai thrown at a walking enemy of the first
// stage hurts it, a bomb and a merge flash go back to their pools once their effect is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Effects/MergeEffect.h"
#include "src/towers/Effects/ParticleCallbackProxy.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Projectiles/BoomerangProjectile.h"
#include "src/towers/Projectiles/DiscProjectile.h"
#include "src/towers/Projectiles/ExplosionOnSpawn.h"
#include "src/towers/Projectiles/RocketBarrageProjectile.h"
#include "src/towers/Projectiles/RocketProjectile.h"
#include "src/towers/Projectiles/YoyoProjectile.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

// Builds the cloned gameplay scene in a headless world and fires its pools' projectiles at enemies
// that the first stage itself sends out. SetUp registers assets, picks the stage and clones the
// scene; a test then steps frames until an enemy walks, takes a projectile from PoolsManager,
// places it, aims it and activates it, in that order. Results are read from the enemy's health and
// from IsInUse. Progress, content root, stage data and analytics are global state, so the fixture
// resets them around every test.
class ProjectileContent : public testsupport::HeadlessWorld {
protected:
    // Members are constructed before this body runs, so the temporary store already exists when
    // the progress is reset.
    ProjectileContent() { GameData::ResetForTests(); }
    // This body runs before the members are destroyed, so the resets still have the temporary
    // store under them.
    ~ProjectileContent() override {
        GameData::ResetForTests();
        Mobile::GameManager::ResetForTests();
        MatchSeams::ClearResult();
        GameplayAnalytics::Clear();
    }
    void SetUp() override {
        // The base world comes first, then the asset types, since loading the scene template below
        // relies on them. The loaded mark and the selected stage must precede Clone, so that
        // whatever wakes with the scene finds them set.
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        // Kept before the override on the next line, because TearDown has to put back the root
        // that was in force.
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        GameData::SetStage_Selected(0);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        // A fatal failure here leaves SetUp before Clone; gtest then skips the test body but still
        // runs TearDown.
        ASSERT_NE(scene, nullptr);
        scene->Clone();
    }
    void TearDown() override {
        // Undoes this fixture's own changes while the base world still stands; the base TearDown
        // goes last, mirroring SetUp.
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    // The first enemy of the stage that has walked a little way along its path.
    EnemyBase* WalkingEnemy() {
        // At most 1800 frames, so a stage that sends nobody ends the search instead of hanging the
        // run. The caller then gets null and must assert on it.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Step();
            // The registry is read afresh after every frame, so the enemy returned was registered
            // at the latest step. The distance test is strict: an enemy at exactly 1 unit is
            // passed over.
            for (EnemyBase* candidate : EnemiesManager::GetPlayerEnemies())
                if (candidate->GetCoveredDistance() > 1.0f) return candidate;
        }
        return nullptr;
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

// One row of the pool table: a name for the failure trace, the accessor, and the class check. The
// accessor is stored uncalled, so a pool is looked up when its row runs, not while the table is
// built.
struct PoolCase {
    const char* pool;
    std::function<ProjectilePool*()> get;
    std::function<bool(Projectile*)> isExpected;
};

// The cast also accepts classes derived from T, so a row naming a base class does not pin the
// exact type. A null projectile gives false.
template <class T>
bool Is(Projectile* projectile) {
    return dynamic_cast<T*>(projectile) != nullptr;
}

TEST_F(ProjectileContent, EachPoolOfTheTowersHandsOutItsProjectileClass) {
    const PoolCase cases[] = {
        {"BombProjectilePool", &PoolsManager::BombProjectilePool, &Is<BombProjectile>},
        {"BasicBombProjectilePool", &PoolsManager::BasicBombProjectilePool, &Is<BombProjectile>},
        {"FreezeBombProjectilePool", &PoolsManager::FreezeBombProjectilePool, &Is<BombProjectile>},
        {"PoisonBombProjectilePool", &PoolsManager::PoisonBombProjectilePool, &Is<PoisonBombProjectile>},
        {"GasPoisonBombProjectilePool", &PoolsManager::GasPoisonBombProjectilePool, &Is<PoisonBombProjectile>},
        {"KunaiProjectilePool", &PoolsManager::KunaiProjectilePool, &Is<BallProjectile>},
        {"BasicBallProjectilePool", &PoolsManager::BasicBallProjectilePool, &Is<BallProjectile>},
        {"FireBombProjectilePool", &PoolsManager::FireBombProjectilePool, &Is<TickDamageSkill>},
        // The out-and-back projectiles, the rockets and the drones' explosions.
        {"BoomerangProjectilePool", &PoolsManager::BoomerangProjectilePool, &Is<BoomerangProjectile>},
        {"BigBoomerangProjectilePool", &PoolsManager::BigBoomerangProjectilePool, &Is<BoomerangProjectile>},
        {"SacredBoomerangProjectilePool", &PoolsManager::SacredBoomerangProjectilePool, &Is<BoomerangProjectile>},
        {"StatusBoomerangProjectilePool", &PoolsManager::StatusBoomerangProjectilePool, &Is<BoomerangProjectile>},
        {"DiscProjectilePool", &PoolsManager::DiscProjectilePool, &Is<DiscProjectile>},
        {"DiscDroneProjectilePool", &PoolsManager::DiscDroneProjectilePool, &Is<DiscProjectile_Drone>},
        {"DiscHyperProjectilePool", &PoolsManager::DiscHyperProjectilePool, &Is<DiscProjectile>},
        {"DiscSustainedProjectilePool", &PoolsManager::DiscSustainedProjectilePool, &Is<DiscProjectile>},
        {"SawProjectilePool", &PoolsManager::SawProjectilePool, &Is<DiscProjectile>},
        {"SawBigProjectilePool", &PoolsManager::SawBigProjectilePool, &Is<DiscProjectile>},
        {"SawSwarmProjectilePool", &PoolsManager::SawSwarmProjectilePool, &Is<DiscProjectile>},
        {"SawFrenzyProjectilePool", &PoolsManager::SawFrenzyProjectilePool, &Is<DiscProjectile_Saw_Frenzy>},
        {"SawFragmentsSpawnPool", &PoolsManager::SawFragmentsSpawnPool, &Is<BallProjectile>},
        {"YoyoProjectilePool", &PoolsManager::YoyoProjectilePool, &Is<YoyoProjectile>},
        {"YoyoElephantProjectilePool", &PoolsManager::YoyoElephantProjectilePool, &Is<YoyoProjectile>},
        {"YoyoPunchProjectilePool", &PoolsManager::YoyoPunchProjectilePool, &Is<YoyoProjectile>},
        {"RocketProjectilePool", &PoolsManager::RocketProjectilePool, &Is<RocketProjectile>},
        {"NuclearRocketProjectilePool", &PoolsManager::NuclearRocketProjectilePool, &Is<RocketProjectile>},
        {"RadRocketProjectilePool", &PoolsManager::RadRocketProjectilePool, &Is<RocketProjectile_Rad>},
        {"FireworksProjectilePool", &PoolsManager::FireworksProjectilePool, &Is<FireworksProjectile>},
        {"RocketBarrageProjectilePool", &PoolsManager::RocketBarrageProjectilePool, &Is<RocketBarrageProjectile>},
        {"ExplosionOnSpawnPool", &PoolsManager::ExplosionOnSpawnPool, &Is<ExplosionOnSpawn>},
    };
    // All rows run in one scene. A null pool or projectile ends the whole test through ASSERT, as
    // the lines after it would dereference it; a wrong class only fails its row and the loop goes
    // on.
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.pool);
        ProjectilePool* pool = c.get();
        ASSERT_NE(pool, nullptr);
        Projectile* projectile = pool->Get(1.0f, 1.0f, "weapons.test", DamageType::None, false);
        ASSERT_NE(projectile, nullptr);
        EXPECT_TRUE(c.isExpected(projectile));
        // A projectile must come out inactive, so that the caller can place and aim it before
        // anything on it starts.
        EXPECT_FALSE(projectile->GetSceneObject()->ActiveSelf());
        // The lingering and blast kinds end through their effect's stop relay.
        if (auto* relay = projectile->GetSceneObject()->ComponentInChildren<ParticleCallbackProxy>(true)) {
            // Exactly one listener is required, and its target must be this very copy. A call
            // still aimed at the template's projectile would end the wrong object when the effect
            // stops.
            ASSERT_EQ(relay->OnStop().Calls().size(), 1u);
            EXPECT_EQ(relay->OnStop().Calls()[0].target.Get(), projectile);
        }
        // Gives the object back without it ever having been active, so no row leaves a projectile
        // in play for the next.
        projectile->ReturnToPool();
    }
    // Checked apart from the table because this pool hands out a MergeEffect, which the rows'
    // ProjectilePool signature cannot describe.
    EXPECT_NE(PoolsManager::MergeEffectPool(), nullptr);
}

TEST_F(ProjectileContent, AKunaiHurtsAWalkingEnemyOfTheFirstStage) {
    EnemyBase* enemy = WalkingEnemy();
    ASSERT_NE(enemy, nullptr) << "no enemy walked onto the path";
    auto* health = dynamic_cast<Health*>(enemy->GetHealth());
    ASSERT_NE(health, nullptr);
    const float before = health->CurrentHealth();
    // A copy of the position, so launch point and aim stay where the enemy stood even as it walks
    // on.
    const engine::Vector3 at = enemy->GetTransform()->Position();
    Projectile* kunai = PoolsManager::KunaiProjectilePool()->Get(0.5f, 14.0f, "weapons.kunai", DamageType::None, false);
    // The flight is 1 unit at speed 14, about 0.07 s, which leaves little time for the enemy to
    // walk out of the way.
    kunai->GetTransform()->SetPosition(at + engine::Vector3(0.0f, 0.0f, -1.0f));
    kunai->SetTarget(at);
    kunai->GetSceneObject()->SetActive(true);
    Step(20);
    // Equality, not just a loss: the kunai must land once with its full 0.5, and nothing else may
    // have hurt this enemy in the meantime.
    EXPECT_FLOAT_EQ(health->CurrentHealth(), before - 0.5f);
    EXPECT_FALSE(kunai->IsInUse());
}

TEST_F(ProjectileContent, ABombAndAMergeFlashGoBackToTheirPoolsWhenTheirEffectEnds) {
    ProjectilePool* pool = PoolsManager::BombProjectilePool();
    Projectile* bomb = pool->Get(1.0f, 8.0f, "weapons.ball", DamageType::None, false);
    bomb->GetTransform()->SetPosition({0, 0, 0});
    bomb->SetTarget({1, 0, 1});
    bomb->GetSceneObject()->SetActive(true);
    MergeEffect* flash = PoolsManager::MergeEffectPool()->Get({0, 0, 0});
    ASSERT_NE(flash, nullptr);
    Step(6);
    // Still in use after a few frames, so the later check proves a return after the effect and not
    // a bomb that ended at once.
    EXPECT_TRUE(bomb->IsInUse());
    Step(120);
    EXPECT_FALSE(bomb->IsInUse());
    EXPECT_FALSE(flash->IsInUse());
}


TEST_F(ProjectileContent, ADyingCarrierOfTheExplodeOnDeathStatusThrowsABombFromTheBombPool) {
    EnemyBase* enemy = WalkingEnemy();
    ASSERT_NE(enemy, nullptr);
    auto* health = dynamic_cast<Health*>(enemy->GetHealth());
    const float before = health->CurrentHealth();
    auto* carrier = engine::SceneObject::Create("Carrier");
    auto* status = carrier->AddComponent<StatusEffect_ExplodeOnDeath>();
    // The 0.25 given here is the loss expected of the enemy further down, so it is the damage the
    // thrown bomb deals.
    status->Setup(nullptr, 1.0f, 0.25f);
    status->Init(nullptr, "status.explode", DamageType::None, 30.0f, nullptr);
    const int idleBefore = PoolsManager::BombProjectilePool()->CountInactive();
    // Start and target are the same point, the enemy's own position, so the bomb comes down where
    // it was thrown. Calling the throw directly spares the test from killing a carrier.
    status->FireTowards(enemy->GetTransform()->Position(), enemy->GetTransform()->Position());
    Step(12);  // a short, low throw: about 0.1 s
    EXPECT_FLOAT_EQ(health->CurrentHealth(), before - 0.25f);
    Step(60);
    // With an idle bomb in the pool, one is taken and put back, so 3 idle stay 3. With none idle,
    // a new bomb is made and stays behind, so 0 becomes 1; hence the maximum.
    EXPECT_EQ(PoolsManager::BombProjectilePool()->CountInactive(), std::max(idleBefore, 1));
}

TEST_F(ProjectileContent, ARicochetBlastFansItsBallsOutAtTheSpreadsStepsNotSymmetrically) {
    auto* object = engine::SceneObject::Create("Ricochet");
    // Switched off before the component is added, so the projectile does not start until its
    // damage, spread and target are set.
    object->SetActive(false);
    auto* ricochet = object->AddComponent<RicochetExplodingBallProjectile>();
    // This object belongs to no pool, so the take that a pool would perform is called by hand.
    ricochet->TakeFromPool();
    ricochet->SetDamage(12.0f);
    ricochet->SetSourceId("weapons.ricochet");
    ricochet->SetBlastDamage(3.0f);
    ricochet->SetNumberOfRicochets(3);
    ricochet->SetSpread(30.0f);
    ricochet->GetTransform()->SetPosition({0, 0, 0});
    ricochet->SetTarget({0, 0, 4});
    object->SetActive(true);
    // The blast is triggered directly and no frame is stepped afterwards, so the balls are
    // inspected just as they were launched.
    ricochet->HitTarget();
    std::vector<float> angles;
    for (BallProjectile* ball : engine::FindAllOf<BallProjectile>()) {
        // The search covers the whole scene, including balls lying idle in pools; being in use and
        // carrying this source id marks the ones from this blast.
        if (!ball->IsInUse() || ball->GetSourceId() != std::optional<std::string_view>("weapons.ricochet")) continue;
        const engine::Vector3 f = ball->GetTransform()->Forward();
        // The aim runs along +z, so 0 degrees is straight ahead and the sign tells the side around
        // the up axis.
        angles.push_back(engine::SignedAngle(engine::Vector3Forward, f, engine::Vector3Up));
        // Ricochet balls carry the projectile's own 12, not the 3 set as blast damage.
        EXPECT_FLOAT_EQ(ball->Damage, 12.0f);
        EXPECT_FLOAT_EQ(ball->Speed, RicochetExplodingBallProjectile::RicochetSpeed);
    }
    // The order in which the scene search returns the balls is not part of the rule, so the angles
    // are sorted before comparing.
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), 3u);
    // A spread of 30 over 3 balls gives steps of 10 degrees. Counting starts one step in from the
    // -15 edge: -5, 5, 15. The far edge is used and the near one is not.
    EXPECT_NEAR(angles[0], -5.0f, 0.01f);
    EXPECT_NEAR(angles[1], 5.0f, 0.01f);
    EXPECT_NEAR(angles[2], 15.0f, 0.01f);
}

}  // namespace

namespace {

TEST_F(ProjectileContent, TheSceneBoomerangDiscRocketAndBarrageHurtAWalkingEnemyAndGoBack) {
    EnemyBase* enemy = WalkingEnemy();
    ASSERT_NE(enemy, nullptr) << "no enemy walked onto the path";
    auto* health = dynamic_cast<Health*>(enemy->GetHealth());
    ASSERT_NE(health, nullptr);
    struct Case {
        const char* pool;
        ProjectilePool* (*get)();
        int frames;  // until its hit has landed
    };
    const Case cases[] = {{"BoomerangProjectilePool", &PoolsManager::BoomerangProjectilePool, 3},
                          {"DiscProjectilePool", &PoolsManager::DiscProjectilePool, 12},
                          {"RocketProjectilePool", &PoolsManager::RocketProjectilePool, 8},
                          {"RocketBarrageProjectilePool", &PoolsManager::RocketBarrageProjectilePool, 24}};
    // The four shots hit the same enemy one after another, so its health is read anew for each row
    // and the damage is kept at 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        const float before = health->CurrentHealth();
        // The enemy walks on; each shot is aimed where it stands now, from a step to its side.
        const engine::Vector3 at = enemy->GetTransform()->Position();
        Projectile* projectile = c.get()->Get(0.25f, 12.0f, "weapons.test", DamageType::None, false);
        ASSERT_NE(projectile, nullptr);
        // A disc ticks over the enemy while it hangs at the far point.
        if (auto* disc = dynamic_cast<DiscProjectile*>(projectile)) {
            // With 0.5 s of hang and a tick every 0.1 s, several ticks fall while the disc stands
            // still, so the hit does not hinge on one exact frame.
            disc->SetHangTime(0.5f);
            disc->SetTickRate(0.1f);
        }
        // From 0.5 behind the enemy to 0.1 beyond it is 0.6 units, 0.05 s at speed 12. Aiming
        // slightly past the enemy carries the shot across it.
        projectile->GetTransform()->SetPosition(at + engine::Vector3(0.0f, 0.0f, -0.5f));
        projectile->SetTarget(at + engine::Vector3(0.0f, 0.0f, 0.1f));
        projectile->GetSceneObject()->SetActive(true);
        Step(c.frames);
        // Any loss will do, as a disc may tick more than once in its frames and the exact sum
        // would depend on timing.
        EXPECT_LT(health->CurrentHealth(), before);
        // Time enough for the way back, the hang or the blast to finish, whichever this kind needs
        // before it returns to its pool.
        Step(240);
        EXPECT_FALSE(projectile->IsInUse());
    }
}

}  // namespace
