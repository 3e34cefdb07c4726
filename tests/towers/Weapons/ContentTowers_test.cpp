// Every tower of the content pack, ultimates included, from its own piece template in the real
// gameplay scene: it fires its kind's projectiles from the scene's pools at an enemy in range,
// hurts it, and once the enemy is gone every projectile goes back to its pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/Projectile.h"
#include "src/towers/Weapons/ProjectileWeapon.h"
#include "tests/support/GameplaySceneWorld.h"
#include "src/towers/Towers/RangedWeapon.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchPointer.h"
#include "tests/support/TempStore.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "tests/support/BoardWorld.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

// The fixture and its three tests work on the shipped design data and piece templates instead of
// hand-made rows. AllTowers supplies the towers for the first two tests: one sets each of them
// against its own target, the other checks the parts its template must bring. The third goes
// through the shop and the player's board, then lets the stage run. Tests that need the match
// select the stage, clone the scene template and step once before they look anything up; the
// template check clones pieces without a scene.
class ContentTowers : public testsupport::GameplaySceneWorld {
protected:
    // Every tower design of the pack: the pieces and their ultimate forms.
    static std::vector<std::shared_ptr<GamePieceData>> AllTowers() {
        // Each base piece is followed directly by its own ultimates, so a failing id is easy to
        // place in the design data.
        std::vector<std::shared_ptr<GamePieceData>> towers;
        for (const auto& piece : GamePieceData::GetFiles()) {
            // A null entry or a piece that is no weapon is passed over together with its
            // ultimates.
            if (!piece || !piece->IsWeapon) continue;
            towers.push_back(piece);
            for (const GamePieceData& ultimate : piece->UltimateUpgrades) {
                // Ultimates are held by value inside their base piece, so each is copied into a
                // shared pointer of its own. The list then has one element type, and a change to
                // such a copy does not reach the base piece's data.
                towers.push_back(std::make_shared<GamePieceData>(ultimate));
            }
        }
        return towers;
    }

};

TEST_F(ContentTowers, EachTowerHurtsAnEnemyInRangeAndReturnsItsProjectiles) {
    // The stage is chosen before the scene is cloned, so that everything reading the selection
    // while the scene starts finds stage 0.
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    const auto towers = AllTowers();
    // Without a lower bound, design data that failed to load would leave the loop below with
    // nothing to do and the test would pass.
    ASSERT_GE(towers.size(), 9u);
    float x = 100.0f;
    for (const auto& data : towers) {
        SCOPED_TRACE(data->Id);
        // The first tower stands at x 150, the second at 200, and so on. The step has to stay well
        // above any tower's reach, or a neighbour's target could draw its fire.
        x += 50.0f;  // each tower and its target far from the others
        const engine::Vector3 at{x, 0.0f, 100.0f};
        Health* target = towertest::SpawnStandingTarget(at);
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(data->GamePieceObject);
        ASSERT_NE(tree, nullptr) << data->GamePieceObject;
        auto* piece = tree->Clone(nullptr)->GetComponent<GamePieceObject>();
        ASSERT_NE(piece, nullptr);
        // The tower stands one unit from its target along z. The position is set before
        // InitGamePiece, so the piece is already in place when it is set up with its design.
        piece->GetTransform()->SetPosition(at + engine::Vector3(0.0f, 0.0f, 1.0f));
        piece->InitGamePiece(data, nullptr);
        // A dynamic_cast of a null pointer gives null, so the one check below covers both a piece
        // without a tower and a tower of another class.
        auto* weapon = dynamic_cast<RangedWeapon*>(piece->GetTower());
        ASSERT_NE(weapon, nullptr) << "the template carries a weapon (projectiles, flame or beam)";

        Step(240);  // four seconds in range
        // The bound has to match the health SpawnStandingTarget gives: with a lower starting
        // health this would hold without a single hit.
        EXPECT_LT(target->CurrentHealth(), 1.0e6f) << "the tower hurt its target";

        // The target leaves; every projectile lands, lingers and goes back.
        target->GetSceneObject()->SetActive(false);
        // At the rate of the wait above, 240 steps for four seconds, this is ten seconds. It must
        // outlast the longest flight plus whatever lingers after landing.
        Step(600);
        int live = 0;
        // The search covers the whole scene, not just this tower's shots, so a projectile left
        // over from an earlier tower would be counted here too. The tower itself is still
        // standing, which means it must also have stopped firing without a target.
        for (Projectile* projectile : engine::FindAllOf<Projectile>(true)) {
            if (projectile->GetSceneObject()->ActiveSelf()) ++live;
        }
        EXPECT_EQ(live, 0) << "every projectile is back in its pool";
        // Destroyed at once, not merely switched off, so this tower cannot add projectiles to the
        // next one's count.
        engine::DestroyNow(piece->GetSceneObject());
    }
}

// The parts are checked straight after Clone, with no InitGamePiece and no step in between, so
// they must come from the template itself and not from later setup.
TEST_F(ContentTowers, EveryPieceTemplateTheDesignDataNameBuildsThePieceOfItsKind) {
    // Towers and heroes come from two different data types; copying the id, the path and a hero
    // flag lets one loop check both.
    struct Named {
        std::string id;
        std::string path;
        bool hero;
    };
    std::vector<Named> named;
    for (const auto& data : AllTowers()) named.push_back({data->Id, data->GamePieceObject, false});
    for (const auto& hero : CharacterData::GetFiles()) named.push_back({hero->Id, hero->GamePieceObject, true});
    ASSERT_GE(named.size(), 10u);
    for (const Named& entry : named) {
        SCOPED_TRACE(entry.id);
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(entry.path);
        ASSERT_NE(tree, nullptr) << entry.path;
        engine::SceneObject* object = tree->Clone(nullptr);
        auto* piece = object->GetComponent<GamePieceObject>();
        ASSERT_NE(piece, nullptr);
        // This works in both directions: a hero's template must build a HeroPieceObject, and a
        // tower's template must not.
        EXPECT_EQ(dynamic_cast<HeroPieceObject*>(piece) != nullptr, entry.hero);
        // Everything the towers and the board look up on the piece.
        EXPECT_NE(piece->GetPositionBase(), nullptr);
        EXPECT_NE(piece->GetRotationBase(), nullptr);
        EXPECT_NE(piece->GetFireRateFillImage(), nullptr);
        EXPECT_NE(piece->GetDragObject(), nullptr);
        const auto [arc, boost, watch] = piece->GetIndicatorObjects();
        EXPECT_TRUE(arc && boost && watch);
        EXPECT_EQ(piece->_linkPositions.size(), static_cast<std::size_t>(GamePieceObject::LinkPositionCount));
        // Heroes are exempt, since a tower is required just of the weapon pieces.
        if (!entry.hero) {
            EXPECT_NE(piece->GetTower(), nullptr);
        }
        engine::DestroyNow(object);
    }
}

// The shop's purchase with the pointer (a press on the cannon's slot, the drop over the free
// cell nearest to the path), then the first stage plays: the tower the board placed hurts
// enemies of the stage's own waves (alone it kills none of them: the stage asks for more).
TEST_F(ContentTowers, ACannonBallBoughtOntoTheFirstStagesBoardHurtsEnemiesOfItsWaves) {
    // The drop is resolved by a raycast into the physics world, so a physics raycaster is
    // installed for the drag. The former one is kept and put back as soon as the drag is over.
    auto previousRaycaster = WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    GameData::SetStage_Selected(0);
    engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath)->Clone();
    Step();
    PlacementSystem* board = nullptr;
    // Boards of an AI player are skipped, because the purchase has to land on the player's own.
    // The path is picked by the same rule below.
    for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
        if (!found->IsAiPlayer()) board = found;
    }
    ASSERT_NE(board, nullptr);
    Path* path = nullptr;
    for (Path* found : engine::FindAllOf<Path>(true)) {
        if (!found->IsAiPath()) path = found;
    }
    ASSERT_NE(path, nullptr);
    const auto data = GamePieceData::GetPiece("weapons.ball");
    ASSERT_NE(data, nullptr);
    auto* camera = engine::FindAnyOf<engine::Camera>(true);
    auto* shop = engine::FindAnyOf<ShopBehaviour>(true);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(shop, nullptr);
    ShopItemUI* slot = nullptr;
    for (const auto& item : shop->GetShopItems()) {
        // Slots can be empty or hold no item data, so both are tested before the id is compared.
        if (item && item->GetItemData() && item->GetItemData()->Id == data->Id) slot = item.Get();
    }
    ASSERT_NE(slot, nullptr) << "the cannon is in the shop";

    // The free cell nearest to the path.
    CellBehaviour* best = nullptr;
    // A start value far beyond any distance on the map, so the first sampled point always replaces
    // it.
    float bestDistance = 1e9f;
    for (CellBehaviour* cell : board->GetCells()) {
        // A cell that holds a piece or an interactable could not simply take the drop, so it is no
        // candidate.
        if (cell->GetGamePiece() || cell->HasInteractable()) continue;
        // The path is sampled every quarter unit instead of solving for the closest point: a
        // length of 10 gives 41 samples, both ends included. The nearest cell is wanted so that
        // the cannon has passing enemies in reach.
        for (float d = 0.0f; d <= path->GetTotalDistance(); d += 0.25f) {
            const float distance = engine::Distance(cell->GetTransform()->Position(), path->GetPointByDistance(d));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = cell;
            }
        }
    }
    ASSERT_NE(best, nullptr);
    // Read before the drag, so that the charge is checked as a difference and does not depend on
    // the stage's starting cash.
    const int cash = LevelManager::Cash();
    // Both ends are turned into screen points, the slot from its interface element and the cell
    // through the camera. The callback hands the helper this fixture's Step, so it can run frames
    // during the gesture.
    testsupport::DragWithPointer(testsupport::ScreenOfElement(*slot->GetSceneObject()),
                                 testsupport::ScreenOfWorld(*camera, *best->GetSceneObject()), [this] { Step(); });
    WorldRaycast::SetRaycaster(previousRaycaster);
    // The piece is asked of the chosen cell itself, so a drop that ended on a neighbouring cell
    // fails here.
    GamePieceObject* piece = best->GetGamePiece();
    ASSERT_NE(piece, nullptr) << "the board took the piece";
    EXPECT_EQ(piece->GetGamePieceType(), data->Id);
    EXPECT_EQ(LevelManager::Cash(), cash - data->Price) << "the purchase is charged";

    const std::string damageBy = std::string(GameplayQuestsUpdater::DamageByPrefix) + data->Id;
    // Reads the quest counter for damage by this piece. A counter that is not listed yet counts as
    // 0, which is why the loop below can poll from the first frame.
    auto damage = [&damageBy] {
        for (const auto& [name, value] : engine::FindAnyOf<GameplayQuestsUpdater>(true)->Values()) {
            if (name == damageBy) return value;
        }
        return 0;
    };
    // Polls for at most 3600 frames and stops early at the first damage or when the match has a
    // result. If it ends for the cap or the result, the counter is still 0 and the check below
    // fails instead of hanging.
    for (int frame = 0; frame < 60 * 60 && damage() == 0 && !MatchSeams::LastResult(); ++frame) Step();
    EXPECT_GT(damage(), 0) << "the tower hurt enemies of the first waves";
}

}  // namespace
