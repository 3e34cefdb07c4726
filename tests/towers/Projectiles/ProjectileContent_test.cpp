// The projectile and effect pools of the real gameplay scene: each pool the content pack's
// towers use hands out its projectile class; a kunai thrown at a walking enemy of the first
// stage hurts it, a bomb and a merge flash go back to their pools once their effect is over.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

class ProjectileContent : public testsupport::HeadlessWorld {
protected:
    ProjectileContent() { GameData::ResetForTests(); }
    ~ProjectileContent() override {
        GameData::ResetForTests();
        Mobile::GameManager::ResetForTests();
        MatchSeams::ClearResult();
        GameplayAnalytics::Clear();
    }
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        GameData::SetStage_Selected(0);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        ASSERT_NE(scene, nullptr);
        scene->Clone();
    }
    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

struct PoolCase {
    const char* pool;
    std::function<ProjectilePool*()> get;
    std::function<bool(Projectile*)> isExpected;
};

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
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.pool);
        ProjectilePool* pool = c.get();
        ASSERT_NE(pool, nullptr);
        Projectile* projectile = pool->Get(1.0f, 1.0f, "weapons.test", DamageType::None, false);
        ASSERT_NE(projectile, nullptr);
        EXPECT_TRUE(c.isExpected(projectile));
        EXPECT_FALSE(projectile->GetSceneObject()->ActiveSelf());
        // The lingering and blast kinds end through their effect's stop relay.
        if (auto* relay = projectile->GetSceneObject()->ComponentInChildren<ParticleCallbackProxy>(true)) {
            ASSERT_EQ(relay->OnStop().Calls().size(), 1u);
            EXPECT_EQ(relay->OnStop().Calls()[0].target.Get(), projectile);
        }
        projectile->ReturnToPool();
    }
    EXPECT_NE(PoolsManager::MergeEffectPool(), nullptr);
}

TEST_F(ProjectileContent, AKunaiHurtsAWalkingEnemyOfTheFirstStage) {
    EnemyBase* enemy = nullptr;
    for (int frame = 0; frame < 60 * 30 && !enemy; ++frame) {
        Step();
        for (EnemyBase* candidate : EnemiesManager::GetPlayerEnemies())
            if (candidate->GetCoveredDistance() > 1.0f) enemy = candidate;
    }
    ASSERT_NE(enemy, nullptr) << "no enemy walked onto the path";
    auto* health = dynamic_cast<Health*>(enemy->GetHealth());
    ASSERT_NE(health, nullptr);
    const float before = health->CurrentHealth();
    const engine::Vector3 at = enemy->GetTransform()->Position();
    Projectile* kunai = PoolsManager::KunaiProjectilePool()->Get(0.5f, 14.0f, "weapons.kunai", DamageType::None, false);
    kunai->GetTransform()->SetPosition(at + engine::Vector3(0.0f, 0.0f, -1.0f));
    kunai->SetTarget(at);
    kunai->GetSceneObject()->SetActive(true);
    Step(20);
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
    EXPECT_TRUE(bomb->IsInUse());
    Step(120);
    EXPECT_FALSE(bomb->IsInUse());
    EXPECT_FALSE(flash->IsInUse());
}

}  // namespace
