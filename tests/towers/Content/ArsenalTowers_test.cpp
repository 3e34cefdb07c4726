// Every weapon kind in a tower of the content pack: each tower from its own piece template in the
// real gameplay scene, with a standing enemy in range, hurts it, and once the enemy is gone every
// projectile it fired is back in its pool. Only a kind whose class is not in the tree yet is
// skipped, with a note (the arsenal's script writes no tower for it).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Paths/Path.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/Projectile.h"
#include "src/towers/Towers/RangedWeapon.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

using towertest::StandingEnemy;

// The weapon kinds a tower can be: the projectile kinds, the flame throwers and the beams.
const char* const Kinds[] = {
    "WeaponBall", "WeaponBallPeirce", "WeaponBallPeirce_Homing", "WeaponBall_Cannon", "WeaponBall_Pierce",
    "WeaponBall_Spike", "WeaponColt", "WeaponColt_Explosive", "WeaponColt_Homing", "WeaponUzi",
    "WeaponUzi_Incendiary", "WeaponUzi_OverDrive", "WeaponUzi_Pierce", "WeaponKunai", "WeaponKunai_Explosive",
    "WeaponKunai_Venom", "WeaponExplosiveBall", "WeaponExplosiveBall_Ricochet", "WeaponLine_Zebra",
    "WeaponScatterGun", "WeaponScatterGun_Big", "WeaponScatterGun_Explosive", "WeaponBomb", "WeaponBomb_Barrage",
    "WeaponBomb_Fireworks", "WeaponBomb_Freeze", "WeaponPoisonClouds", "WeaponPoisonClouds_Gas",
    "WeaponPoisonClouds_Sludge", "WeaponBomb_ToxicBarrage", "WeaponShuriken", "WeaponShuriken_Barrage",
    "WeaponShurikenBarrageRandom", "WeaponSuriken_Fuma", "WeaponBoomerang", "WeaponBoomerang_Big",
    "WeaponBoomerang_Sacred", "WeaponBoomerang_Status", "WeaponDisc", "WeaponDisc_Drone", "WeaponDisc_Hyper",
    "WeaponDisc_Sustained", "WeaponSaw", "WeaponSaw_Big", "WeaponSaw_Cluster", "WeaponSaw_Frenzy", "WeaponYoyo",
    "WeaponYoyo_Elephant", "WeaponYoyo_Punch", "WeaponYoyo_RandomTarget", "WeaponMortar", "WeaponRocket",
    "WeaponRocket_AirStrike", "WeaponRocket_Nuclear", "WeaponRocket_Rad", "WeaponRocket_Fireworks",
    "WeaponRocket_Fireworks_NewYear", "WeaponRocketBarrage", "WeaponFlameThrower", "WeaponFlameThrower_Spread",
    "WeaponFlameThrower_ExplodeOnDeath", "WeaponFlameThrower_Status", "WeaponLaser", "WeaponLaser_Status",
    "WeaponRailLaser", "WeaponRailLaser_Status", "WeaponRailGun",
};

class ArsenalTowers : public testsupport::HeadlessWorld {
protected:
    ArsenalTowers() { GameData::ResetForTests(); }
    ~ArsenalTowers() override {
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
        MatchSeams::ClearResult();
    }
    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    // A standing enemy with real health far off the stage's board, on a path of its own.
    static Health* SpawnTarget(const engine::Vector3& at) {
        auto* pathObject = engine::SceneObject::Create("TargetPath");
        for (float dx : {-20.0f, 20.0f}) {
            auto* node = engine::SceneObject::Create("Node");
            node->GetTransform()->SetParent(pathObject->GetTransform());
            node->GetTransform()->SetPosition(at + engine::Vector3(dx, 0.0f, 0.0f));
        }
        auto* path = pathObject->AddComponent<Path>();
        auto* object = engine::SceneObject::Create("Target");
        object->SetLayer(towertest::EnemyLayer);
        auto* enemy = object->AddComponent<StandingEnemy>();
        auto* health = object->AddComponent<Health>();
        auto* solver = object->AddComponent<StatusEffectsSolver>();
        object->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
        object->AddComponent<engine::PhysicsBody>();
        solver->Setup(health);
        enemy->SetHealth(health);
        enemy->SetStatusEffectsSolver(solver);
        enemy->TakeFromPool();
        enemy->Setup(0, 1.0e6f, engine::Color{}, 3, false, 0.0f);
        EnemiesManager::RegisterEnemy(enemy);
        enemy->SetPath(path, {}, 0.0f);
        enemy->Place(20.0f);
        enemy->OnVisible();
        engine::PhysicsWorld::SyncTransforms();
        return health;
    }

    static int LiveProjectiles() {
        int live = 0;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(true)) {
            if (projectile->GetSceneObject()->ActiveSelf()) ++live;
        }
        return live;
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

TEST_F(ArsenalTowers, EveryKindsTowerHurtsAnEnemyInRangeAndReturnsItsProjectiles) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();

    // The first tower (or ultimate form) of the pack carrying each kind.
    std::map<std::string, std::shared_ptr<GamePieceData>> byKind;
    for (const auto& piece : GamePieceData::GetFiles()) {
        if (!piece || !piece->IsWeapon) continue;
        std::vector<std::shared_ptr<GamePieceData>> forms{piece};
        for (const GamePieceData& form : piece->UltimateUpgrades) forms.push_back(std::make_shared<GamePieceData>(form));
        for (const auto& form : forms) {
            const auto tree = engine::Assets::Load<engine::SceneTemplate>(form->GamePieceObject);
            ASSERT_NE(tree, nullptr) << form->GamePieceObject;
            engine::SceneObject* object = tree->Clone(nullptr);
            auto* piece = object->GetComponent<GamePieceObject>();
            ASSERT_NE(piece, nullptr) << form->Id;
            ASSERT_NE(piece->GetTower(), nullptr) << form->Id;
            byKind.emplace(engine::detail::ShortTypeName(typeid(*piece->GetTower())), form);
            engine::DestroyNow(object);
        }
    }

    float x = 100.0f;
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        const auto found = byKind.find(kind);
        if (!engine::TemplateTypes::Find(kind)) {
            std::printf("note: %s skipped, its class is not in the tree yet\n", kind);
            continue;
        }
        ASSERT_NE(found, byKind.end()) << "no tower of the pack carries this kind";
        const auto& data = found->second;
        SCOPED_TRACE(data->Id);
        x += 50.0f;  // each tower and its target far from the others
        const engine::Vector3 at{x, 0.0f, 100.0f};
        Health* target = SpawnTarget(at);
        auto* piece =
            engine::Assets::Load<engine::SceneTemplate>(data->GamePieceObject)->Clone(nullptr)->GetComponent<GamePieceObject>();
        piece->GetTransform()->SetPosition(at + engine::Vector3(0.0f, 0.0f, 1.0f));
        piece->InitGamePiece(data, nullptr);
        ASSERT_NE(dynamic_cast<RangedWeapon*>(piece->GetTower()), nullptr) << "the template carries a weapon";

        Step(240);  // four seconds in range
        EXPECT_LT(target->CurrentHealth(), 1.0e6f) << "the tower hurt its target";

        // The target leaves; every projectile lands, lingers and goes back.
        target->GetSceneObject()->SetActive(false);
        Step(600);
        EXPECT_EQ(LiveProjectiles(), 0) << "every projectile is back in its pool";
        engine::DestroyNow(piece->GetSceneObject());
    }
}

}  // namespace
