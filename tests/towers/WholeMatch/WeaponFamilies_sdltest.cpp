// One tower of each weapon family on cells of the first stage's board beside the path, firing at
// enemies on the path while the first wave walks in, drawn by the SDL front end: each tower is
// drawn, and so are its shots in flight, its beam or its flames. With HEXGUARD_SCREENSHOT_OUT set
// the picture is written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Level/MatchLinks.h"
#include "src/match/Paths/Path.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/towers/Beams/WeaponLaser.h"
#include "src/towers/Beams/WeaponRailGun.h"
#include "src/towers/Beams/WeaponRailLaser.h"
#include "src/towers/Projectiles/Projectile.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/StagePlayer.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

// How a family shows that it fires: projectiles of its own in flight, a drawn line, or flames.
enum class Shows { Shots, Beam, Flames };

struct Family {
    const char* name;
    const char* kind;  // the weapon class of its tower
    Shows shows;
};

const Family Families[] = {
    {"straight projectiles", "WeaponBall", Shows::Shots},
    {"ballistic bombs", "WeaponBomb", Shows::Shots},
    {"out-and-back", "WeaponBoomerang", Shows::Shots},
    {"rockets", "WeaponRocket", Shows::Shots},
    {"flame throwers", "WeaponFlameThrower", Shows::Flames},
    {"lasers", "WeaponLaser", Shows::Beam},
    {"rail lasers", "WeaponRailLaser", Shows::Beam},
    {"rail gun", "WeaponRailGun", Shows::Beam},
};

class WeaponFamiliesScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:
    WeaponFamiliesScreenshot() : GameplaySceneWorldOf(450, 800) { testsupport::ResetMatchGlobals(); }

    // The tower design (or ultimate form) of the pack whose weapon is of a class.
    static std::shared_ptr<GamePieceData> TowerOfKind(const std::string& kind) {
        for (const auto& piece : GamePieceData::GetFiles()) {
            if (!piece || !piece->IsWeapon) continue;
            std::vector<std::shared_ptr<GamePieceData>> forms{piece};
            for (const GamePieceData& form : piece->UltimateUpgrades) forms.push_back(std::make_shared<GamePieceData>(form));
            for (const auto& form : forms) {
                const auto tree = engine::Assets::Load<engine::SceneTemplate>(form->GamePieceObject);
                if (!tree) continue;
                engine::SceneObject* object = tree->Clone(nullptr);
                const auto* made = object->GetComponent<GamePieceObject>();
                const bool match =
                    made && made->GetTower() && engine::detail::ShortTypeName(typeid(*made->GetTower())) == kind;
                engine::DestroyNow(object);
                if (match) return form;
            }
        }
        return nullptr;
    }

    // A standing enemy with much health at a distance along a path.
    static EnemyBase* StandOnPath(Path* path, float distance) {
        auto* object = engine::SceneObject::Create("StandingEnemy");
        object->SetLayer(towertest::EnemyLayer);
        auto* enemy = object->AddComponent<towertest::StandingEnemy>();
        auto* health = object->AddComponent<Health>();
        auto* solver = object->AddComponent<StatusEffectsSolver>();
        object->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
        object->AddComponent<engine::PhysicsBody>();
        auto* look = object->AddComponent<engine::ShapeRenderer>();
        look->shape.kind = engine::ShapeKind::Circle;
        look->SetSortingOrder(15);
        look->shape.size = {0.6f, 0.6f};
        look->shape.color = engine::Color{0.9f, 0.2f, 0.6f, 1.0f};
        solver->Setup(health);
        enemy->SetHealth(health);
        enemy->SetStatusEffectsSolver(solver);
        enemy->TakeFromPool();
        enemy->Setup(0, 1.0e6f, engine::Color{}, 3, false, 0.0f);
        EnemiesManager::RegisterEnemy(enemy);
        enemy->SetPath(path, {}, 0.0f);
        enemy->Place(distance);
        enemy->OnVisible();
        engine::PhysicsWorld::SyncTransforms();
        return enemy;
    }

    // The world points where a tower's fire is drawn now: its projectiles in flight, the middle
    // of its beam's first segment, its flames' particles.
    static std::vector<engine::Vector3> FirePoints(const Family& family, GamePieceObject& piece) {
        std::vector<engine::Vector3> points;
        switch (family.shows) {
            case Shows::Shots:
                for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) {
                    if (projectile->IsInUse() && projectile->GetSourceId() == piece.GetGamePieceType())
                        points.push_back(projectile->GetTransform()->Position());
                }
                break;
            case Shows::Beam: {
                std::vector<engine::LineRenderer*> lines;
                PieceTower* tower = piece.GetTower();
                if (auto* laser = dynamic_cast<WeaponLaser*>(tower)) {
                    for (int i = 0; i < laser->Beams().Count(); ++i) lines.push_back(laser->Beams().Line(i));
                } else if (auto* rail = dynamic_cast<WeaponRailLaser*>(tower)) {
                    for (int i = 0; i < rail->Beams().Count(); ++i) lines.push_back(rail->Beams().Line(i));
                } else if (auto* gun = dynamic_cast<WeaponRailGun*>(tower)) {
                    lines.push_back(gun->GetLine());
                }
                for (const engine::LineRenderer* line : lines) {
                    if (line && line->IsActiveAndEnabled() && line->PositionCount() >= 2 && line->useWorldSpace)
                        points.push_back((line->GetPosition(0) + line->GetPosition(1)) * 0.5f);
                }
                break;
            }
            case Shows::Flames:
                for (auto* effect : piece.GetSceneObject()->ComponentsInChildren<engine::ParticleSystem>()) {
                    for (const auto& particle : effect->Particles()) points.push_back(particle.position);
                }
                break;
        }
        return points;
    }
};

TEST_F(WeaponFamiliesScreenshot, EachFamilysTowerAndItsFireAreDrawnBesideThePath) {
    testsupport::StagePlayer player([this] { Step(); });
    ASSERT_TRUE(player.Start(0, 20261229));
    const engine::RgbaImage empty = Draw();
    const std::vector<Path*> paths = engine::FindAllOf<Path>(true);
    ASSERT_FALSE(paths.empty());
    Path* path = paths.front();
    // The distance along the path nearest (on the ground) to a point, and how far that is.
    auto nearestOnPath = [path](const engine::Vector3& at) {
        float along = 0.0f, best = 1.0e9f;
        for (float d = 0.0f; d < path->GetTotalDistance(); d += 0.05f) {
            const engine::Vector3 p = path->GetPointByDistance(d);
            const float ground = engine::Distance(engine::Vector3(p.x, 0.0f, p.z), engine::Vector3(at.x, 0.0f, at.z));
            if (ground < best) {
                best = ground;
                along = d;
            }
        }
        return std::pair{along, best};
    };

    // One tower of each family on a cell the board picks, again until it stands near the path.
    std::vector<GamePieceObject*> pieces;
    for (const Family& family : Families) {
        SCOPED_TRACE(family.name);
        const auto data = TowerOfKind(family.kind);
        ASSERT_NE(data, nullptr) << "the pack has a tower of this family";
        GamePieceObject* piece = nullptr;
        for (int attempt = 0; attempt < 30 && !piece; ++attempt) {
            piece = player.board->PlaceGamePieceAtRandomCell(data, 0, 0);
            ASSERT_NE(piece, nullptr) << "the board has a free cell";
            if (nearestOnPath(piece->GetCenterCell()->GetTransform()->Position()).second > 1.0f) {
                if (auto* tower = dynamic_cast<MatchLinks::ITower*>(piece->GetTower())) LevelManager::RemoveTower(tower);
                piece->ClearCells();
                engine::DestroyNow(piece->GetSceneObject());
                piece = nullptr;
            }
        }
        ASSERT_NE(piece, nullptr) << "a free cell lies beside the path";
        pieces.push_back(piece);
    }

    std::vector<EnemyBase*> standing;
    auto walking = [&standing] {
        std::vector<EnemyBase*> found;
        for (EnemyBase* enemy : EnemiesManager::GetAllEnemies()) {
            if (std::find(standing.begin(), standing.end(), enemy) == standing.end()) found.push_back(enemy);
        }
        return found;
    };
    for (int frame = 0; frame < 60 * 60 && walking().empty(); ++frame) Step();
    ASSERT_FALSE(walking().empty()) << "the first wave comes";
    // Once the first wave walks in, a tough enemy stands on the path beside each tower, so every
    // tower keeps a target (stood there earlier they would hold the wave back at the start).
    for (GamePieceObject* piece : pieces) {
        const float along = nearestOnPath(piece->GetCenterCell()->GetTransform()->Position()).first;
        standing.push_back(StandOnPath(path, along));
    }
    // Play until every family fires in the same frame with the wave still on the path.
    auto allFiring = [&] {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (FirePoints(Families[i], *pieces[i]).empty()) return false;
        }
        return true;
    };
    for (int frame = 0; frame < 60 * 60 && (walking().empty() || !allFiring()); ++frame) Step();
    const std::vector<EnemyBase*> walkers = walking();
    ASSERT_FALSE(walkers.empty()) << "the wave's enemies walk the path";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FALSE(FirePoints(Families[i], *pieces[i]).empty()) << Families[i].name << " fires";
    }

    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "weapon_families.png", image);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(Families[i].name);
        EXPECT_TRUE(DrawnOver(image, empty, player.ScreenOf(pieces[i]->GetCenterCell()))) << "the tower is drawn";
        int drawn = 0;
        for (const engine::Vector3& point : FirePoints(Families[i], *pieces[i])) {
            const engine::Vector3 screen = player.camera->WorldToScreenPoint(point);
            drawn += DrawnOver(image, empty, {screen.x, screen.y});
        }
        EXPECT_GT(drawn, 0) << "its fire is drawn";
    }
    int walkersDrawn = 0;
    for (EnemyBase* enemy : walkers) {
        walkersDrawn += DrawnOver(image, empty, testsupport::ScreenOfWorld(*player.camera, *enemy->GetSceneObject()));
    }
    EXPECT_GT(walkersDrawn, 0) << "the wave's enemies are drawn";
}

}  // namespace
