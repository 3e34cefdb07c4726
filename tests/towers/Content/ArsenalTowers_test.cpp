// Every weapon kind in a tower of the content pack: each tower from its own piece template in the
// real gameplay scene, with a standing enemy in range, hurts it, and once the enemy is gone every
// projectile it fired is back in its pool. Only a kind whose class is not in the tree yet is
// skipped, with a note (the arsenal's script writes no tower for it).
// A second table places each tower on a cell of the first stage's board, by the board itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Level/MatchLinks.h"
#include "src/match/Paths/Path.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/Projectile.h"
#include "src/towers/Towers/RangedWeapon.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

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

class ArsenalTowers : public testsupport::GameplaySceneWorld {
protected:
    // The first tower (or ultimate form) of the pack carrying each kind.
    static std::map<std::string, std::shared_ptr<GamePieceData>> TowersByKind() {
        std::map<std::string, std::shared_ptr<GamePieceData>> byKind;
        for (const auto& piece : GamePieceData::GetFiles()) {
            if (!piece || !piece->IsWeapon) continue;
            std::vector<std::shared_ptr<GamePieceData>> forms{piece};
            for (const GamePieceData& form : piece->UltimateUpgrades) forms.push_back(std::make_shared<GamePieceData>(form));
            for (const auto& form : forms) {
                const auto tree = engine::Assets::Load<engine::SceneTemplate>(form->GamePieceObject);
                EXPECT_NE(tree, nullptr) << form->GamePieceObject;
                if (!tree) continue;
                engine::SceneObject* object = tree->Clone(nullptr);
                auto* piece = object->GetComponent<GamePieceObject>();
                EXPECT_TRUE(piece && piece->GetTower()) << form->Id;
                if (piece && piece->GetTower())
                    byKind.emplace(engine::detail::ShortTypeName(typeid(*piece->GetTower())), form);
                engine::DestroyNow(object);
            }
        }
        return byKind;
    }

    static int LiveProjectiles() {
        int live = 0;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(true)) {
            if (projectile->GetSceneObject()->ActiveSelf()) ++live;
        }
        return live;
    }
};

TEST_F(ArsenalTowers, EveryKindsTowerHurtsAnEnemyInRangeAndReturnsItsProjectiles) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();

    const auto byKind = TowersByKind();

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
        Health* target = towertest::SpawnStandingTarget(at);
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

// On the stage's own board: each tower placed on a free cell by the board, a standing enemy at the
// nearest point of the stage's path. The stage's waves are held off the path: their enemies would
// draw the towers' fire and, leaking through over the many placements, end the match, after which
// weapons, projectiles and their life timers all stand still.
TEST_F(ArsenalTowers, EveryKindsTowerOnABoardCellHurtsAnEnemyOnTheStagePathAndReturnsItsProjectiles) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    PlacementSystem* board = nullptr;
    for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
        if (!found->IsAiPlayer()) board = found;
    }
    ASSERT_NE(board, nullptr);
    const std::vector<Path*> paths = engine::FindAllOf<Path>(true);
    ASSERT_FALSE(paths.empty());
    Path* stagePath = paths.front();
    const auto byKind = TowersByKind();

    // The distance along the stage's path nearest (on the ground) to a point.
    auto nearestOnPath = [stagePath](const engine::Vector3& at) {
        float nearest = 0.0f, best = 1.0e9f;
        for (float d = 0.0f; d < stagePath->GetTotalDistance(); d += 0.05f) {
            const engine::Vector3 p = stagePath->GetPointByDistance(d);
            const float ground = engine::Distance(engine::Vector3(p.x, 0.0f, p.z), engine::Vector3(at.x, 0.0f, at.z));
            if (ground < best) {
                best = ground;
                nearest = d;
            }
        }
        return std::pair{nearest, best};
    };
    // Off the board as the board itself removes a piece: out of the match's tower list first.
    auto removePiece = [](GamePieceObject* piece) {
        if (auto* tower = dynamic_cast<MatchLinks::ITower*>(piece->GetTower())) LevelManager::RemoveTower(tower);
        piece->ClearCells();
        engine::DestroyNow(piece->GetSceneObject());
    };
    Health* target = nullptr;
    auto holdWavesOff = [&target] {
        for (EnemyBase* enemy : EnemiesManager::GetAllEnemies()) {
            if (!target || enemy->GetSceneObject() != target->GetSceneObject()) enemy->GetSceneObject()->SetActive(false);
        }
    };
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            holdWavesOff();
            Step();
        }
    };

    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        if (!engine::TemplateTypes::Find(kind)) continue;
        const auto found = byKind.find(kind);
        ASSERT_NE(found, byKind.end()) << "no tower of the pack carries this kind";
        // A cell the board picks, again until the path passes well inside the tower's range.
        GamePieceObject* piece = nullptr;
        float distance = 0.0f;
        for (int attempt = 0; attempt < 20 && !piece; ++attempt) {
            piece = board->PlaceGamePieceAtRandomCell(found->second, 0, 0);
            ASSERT_NE(piece, nullptr) << "the board has a free cell";
            const auto [along, ground] = nearestOnPath(piece->GetCenterCell()->GetTransform()->Position());
            distance = along;
            if (ground > piece->GetTower()->GetRange() * 0.75f) {
                removePiece(piece);
                piece = nullptr;
            }
        }
        ASSERT_NE(piece, nullptr) << "a cell of the board lies near the path";
        target = towertest::SpawnStandingTargetOn(stagePath, distance);

        play(240);  // four seconds in range
        EXPECT_LT(target->CurrentHealth(), 1.0e6f) << "the tower on " << piece->GetCenterCell()->GetSceneObject()->Name()
                                                   << " hurt its target";
        target->GetSceneObject()->SetActive(false);
        play(600);
        ASSERT_TRUE(LevelManager::IsPlaying()) << "the match goes on";
        EXPECT_EQ(LiveProjectiles(), 0) << "every projectile is back in its pool";
        removePiece(piece);
        engine::DestroyNow(target->GetSceneObject());
        target = nullptr;
        Step();
    }
}

}  // namespace
