// The content pack's cell objects and bomb enemies: every cell type of the template map makes
// its own class, every bomb enemy of the enemy map has a pool handing out its class, and the
// barrels of the third campaign stage stand on their cells and blast through the scene's pools.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/CellObjects/CellObjectFactory.h"
#include "src/board/CellObjects/CellObjectKinds.h"
#include "src/board/CellObjects/RVInteractable.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/Design/Levels/InteractableTemplateMap.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/DeathEffects/BombInteractables.h"
#include "src/towers/DeathEffects/InteractableEnemy.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

// Runs against the real content instead of hand-built prototypes. The first test needs only the
// template map and clones each entry by itself; the other two start a stage, because the pools
// they ask for belong to the running scene. The last one follows a barrel from its cell through
// its death to the bomb's return to the pool.
class DeathEffectContent : public testsupport::GameplaySceneWorld {
protected:
    void SetUp() override {
        testsupport::GameplaySceneWorld::SetUp();
        CellObjectFactory::Install();
    }
    // Stages count from 0, so 2 is the third. The stage is selected before the scene is cloned,
    // because the clone is built for the selected stage. The method returns void because ASSERT_NE
    // can only be used in such functions.
    void StartStage(int stage) {
        GameData::SetStage_Selected(stage);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        ASSERT_NE(scene, nullptr);
        scene->Clone();
        Step();
    }

};

// A null object gives false, so a failed clone shows up as a failed expectation and not as a
// crash.
template <class T>
bool Has(engine::SceneObject* object) {
    return object && object->GetComponent<T>() != nullptr;
}

TEST_F(DeathEffectContent, EveryCellTypeOfTheMapMakesItsOwnClass) {
    const auto map = InteractableTemplateMap::GetFile();
    ASSERT_NE(map, nullptr);
    // The std::function lets rows that test for different classes share one table.
    struct Case {
        const char* type;
        std::function<bool(engine::SceneObject*)> is;
    };
    // The type string need not resemble the class: "Rock" stands for DestructibleInteractable.
    const Case cases[] = {{"Cash", &Has<CashInteractable>},
                          {"Rock", &Has<DestructibleInteractable>},
                          {"NonDestructible", &Has<NonDestructibleInteractable>},
                          {"ExplosiveBomb", &Has<ExplosiveInteractable>},
                          {"FireBomb", &Has<FireInteractable>},
                          {"FreezeBomb", &Has<FreezeInteractable>},
                          {"RV", &Has<RVInteractable>}};
    for (const Case& c : cases) {
        const auto tree = map->GetInteractable(c.type);
        // Has to stop the test, since the next line clones through this pointer.
        ASSERT_NE(tree, nullptr) << c.type;
        engine::SceneObject* object = tree->Clone();
        EXPECT_TRUE(c.is(object)) << c.type;
        EXPECT_EQ(object->Layer(), 6) << c.type << ": blasts and towers find cell objects on the enemy layer";
        // Looked up by the shared base class, so one check serves all the kinds; even the
        // NonDestructible one must carry a Health.
        EXPECT_NE(object->GetComponent<InteractableBase>()->GetHealth(), nullptr) << c.type;
    }
    // A cell type may have no object: "Blocked" yields null from the lookup.
    EXPECT_EQ(map->GetInteractable("Blocked"), nullptr);
}

TEST_F(DeathEffectContent, EveryBombEnemyOfTheEnemyMapHasAPoolOfItsClass) {
    StartStage(0);
    struct Case {
        const char* type;
        const char* variation;
        std::function<bool(engine::SceneObject*)> is;
    };
    const Case cases[] = {{"Explosive", "Red", &Has<ExplosiveEnemy>},
                          {"FireBomb", "Orange", &Has<FireBombEnemy>},
                          {"FreezeBomb", "Blue", &Has<FreezeBombEnemy>}};
    for (const Case& c : cases) {
        // The key is type and variation together, so each row names both.
        EnemiesPool* pool = PoolsManager::GetEnemyPool(EnemyType{c.type, c.variation});
        ASSERT_NE(pool, nullptr) << c.type;
        // The qualified name calls the base pool's own Get, whatever Get the derived pool declares
        // or overrides.
        PoolObject* enemy = pool->ObjectPool::Get();
        ASSERT_NE(enemy, nullptr) << c.type;
        EXPECT_TRUE(c.is(enemy->GetSceneObject())) << c.type;
        // The enemy was only borrowed to look at its class, so it goes back before the next row.
        enemy->ReturnToPool();
    }
}

TEST_F(DeathEffectContent, TheThirdStagesExplosiveBarrelBlastsThroughTheScenesBombPool) {
    StartStage(2);
    ExplosiveInteractable* barrel = engine::FindAnyOf<ExplosiveInteractable>(false);
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(barrel->GetCell(), nullptr);
    EXPECT_EQ(barrel->GetCell()->GetInteractableType(), ExplosiveInteractable::CellType);
    EXPECT_GT(barrel->GetHealth()->MaxHealth(), 0.0f);
    CashInteractable* crate = engine::FindAnyOf<CashInteractable>(false);
    ASSERT_NE(crate, nullptr);
    // The reward comes from the stage's content, so changing the crate there means changing this
    // 20.
    EXPECT_EQ(crate->GetCashReward(), 20);
    EXPECT_NE(PoolsManager::FreezeProjectilePool(), nullptr);
    EXPECT_NE(PoolsManager::FireBombProjectilePool(), nullptr);

    Health* health = barrel->GetHealth();
    // The barrel's health is authored, so the blow is sized from what it has left rather than from
    // a fixed number.
    health->Damage(health->CurrentHealth(), "weapons.test", DamageType::None);
    EXPECT_TRUE(barrel->IsRemoved());
    // The removed barrel still knows its cell, but the cell no longer holds it.
    EXPECT_FALSE(barrel->GetCell()->HasInteractable());
    int bombs = 0;
    // The scan can also meet idle bombs of the pool; being in use and landed picks out the one
    // that this death set off.
    for (BombProjectile* bomb : engine::FindAllOf<BombProjectile>(false)) bombs += bomb->IsInUse() && bomb->HasLanded() ? 1 : 0;
    EXPECT_EQ(bombs, 1);
    // The scene's bomb stays in use while its explosion plays, unlike the DeathEffectWorld
    // prototypes, which return at once, so time must pass before the second count.
    Step(120);
    bombs = 0;
    for (BombProjectile* bomb : engine::FindAllOf<BombProjectile>(false)) bombs += bomb->IsInUse() ? 1 : 0;
    EXPECT_EQ(bombs, 0) << "the bomb goes back once its explosion is over";
}

}  // namespace
