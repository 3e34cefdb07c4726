// Every skill of the content pack in the real gameplay scene: its design data names a template
// that builds a skill object with a behaviour; placed beside an enemy it fires once from the
// scene's pools, hurts the enemy by at least its blast, and every projectile goes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/board/Skills/SkillObject.h"
#include "src/board/Skills/SkillsPlacementSystem.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/Projectile.h"
#include "src/towers/Skills/SkillBase.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

// Runs the content pack's skills inside the cloned gameplay scene, once by placing each skill
// directly and once through the pointer, as a player would. In the first test a skill's data leads
// to its template, the clone is initialised beside a fresh target, and health and projectiles are
// checked before the next skill starts. The second drives the bar item through press, drag and
// release, with a frame after each input so that the scene can react. The stage is selected before
// the scene is cloned. A million health keeps a target standing, so the damage can be read
// afterwards.
constexpr float TargetHealth = 1.0e6f;

using ContentSkills = testsupport::GameplaySceneWorld;

TEST_F(ContentSkills, EachSkillFiresOnceFromTheScenesPoolsAndHurtsAnEnemyBesideIt) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    // The scene's skill bar and both sides' placement.
    auto* bar = engine::FindAnyOf<SkillBarBehaviour>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->WasSetup());
    EXPECT_EQ(LevelManager::GetSkillBar(), static_cast<MatchLinks::ISkillBar*>(bar)) << "the match's charges reach it";
    ASSERT_NE(bar->GetPlacementSystem(), nullptr);
    EXPECT_NE(bar->GetPlacementSystem()->GetSkillsPointer(), nullptr);
    int rivalSystems = 0;
    // Adds 1 for each system that belongs to the rival, so the sum is their number.
    for (SkillsPlacementSystem* system : engine::FindAllOf<SkillsPlacementSystem>(true)) rivalSystems += system->IsAiPlayer();
    EXPECT_EQ(rivalSystems, 1);

    const auto& skills = SkillData::GetFiles();
    ASSERT_EQ(skills.size(), 8u) << "every skill kind has its design data";
    // The targets stand 50 units apart, the first at x = 150 and the eighth at 500, which keeps
    // one skill's strike away from the next one's target.
    float x = 100.0f;
    for (const auto& data : skills) {
        SCOPED_TRACE(data->Id);
        x += 50.0f;
        const engine::Vector3 at{x, 0.0f, 100.0f};
        Health* target = towertest::SpawnStandingTarget(at, 20.0f, 20.0f, TargetHealth);
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(data->SkillObject);
        ASSERT_NE(tree, nullptr) << data->SkillObject;
        auto* skill = tree->Clone(bar->GetPlacementSystem()->GetSkillsParent())->GetComponent<SkillObject>();
        ASSERT_NE(skill, nullptr);
        ASSERT_NE(skill->GetSkillBase(), nullptr);
        skill->GetTransform()->SetPosition(at + engine::Vector3(0.2f, 0.0f, 0.0f));
        skill->InitSkill(data, false);
        // The skill's object is destroyed once it has fired. The Ref then tests false, where a raw
        // pointer would dangle.
        engine::Ref<engine::SceneObject> object(skill->GetSceneObject());

        Step(240);
        EXPECT_FALSE(object) << "fired once and left";
        const float blast = data->GetDamage(0);
        // Near a million, neighbouring floats are 0.0625 apart, so the remaining health is
        // rounded; the factor forgives a thousandth of the blast. More damage than the blast is
        // accepted too, as some skills keep ticking.
        EXPECT_LE(target->CurrentHealth(), TargetHealth - blast * 0.999f) << "the strike hurt its target";

        // Takes the target out of play before the long wait, so nothing is left here to strike
        // while the remaining projectiles run out.
        target->GetSceneObject()->SetActive(false);
        Step(600);
        int live = 0;
        // The search also finds the inactive projectiles resting in their pools, hence the
        // ActiveSelf test. Counting inside the loop ties a leftover to the skill named in the
        // trace.
        for (Projectile* projectile : engine::FindAllOf<Projectile>(true)) {
            if (projectile->GetSceneObject()->ActiveSelf()) ++live;
        }
        EXPECT_EQ(live, 0) << "every projectile is back in its pool";
    }
}

// The player's drag in the real scene: the bar's item of the gadget pressed through the pointer
// input, dragged onto the first stage's path over the authored skill surface and released there.
TEST_F(ContentSkills, TheGadgetDraggedFromTheBarOntoThePathIsPlacedThereAndSpendsACharge) {
    // The drag has to hit the scene's real colliders. The raycaster is shared by the whole
    // program, so the previous one is kept and put back in the last line.
    const auto previousRaycaster = WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    GameData::SetStage_Selected(0);
    GameData::SetStage_Current(2);  // the default gadget from the third stage on
    engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath)->Clone();
    Step();
    auto* bar = engine::FindAnyOf<SkillBarBehaviour>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetSkillItems().size(), 1u);
    SkillItemUI* item = bar->GetSkillItems().front().Get();
    const int charges = item->GetAmount();
    // With no charge left there would be nothing to drag or to spend.
    ASSERT_GT(charges, 0);
    Path* path = nullptr;
    for (Path* found : engine::FindAllOf<Path>(true)) {
        // The rival has paths as well, so both the side and the name are needed to find the
        // player's first one.
        if (!found->IsAiPath() && found->GetSceneObject()->Name() == "Path_0") path = found;
    }
    ASSERT_NE(path, nullptr);
    const engine::Vector3 onPath = path->GetClosestPoint({0.0f, 0.0f, 1.7f});
    // The pointer aims 0.4 beside the path in z, yet the object is expected within 0.02 of onPath:
    // the release need not hit the path exactly.
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(onPath + engine::Vector3(0.0f, 0.0f, 0.4f));
    const engine::Vector3 itemAt = item->GetTransform()->Position();

    engine::Input::PointerDown({itemAt.x, itemAt.y});
    Step();
    ASSERT_NE(bar->GetCurrentSkill(), nullptr) << "the press reached the item";
    // Moves in quarters with a frame after each, so the drag sees a moving pointer; at i = 4, t is
    // 1 and the pointer is exactly at the drop point.
    for (int i = 1; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        engine::Input::SetPointerPosition({itemAt.x + (screen.x - itemAt.x) * t, itemAt.y + (screen.y - itemAt.y) * t});
        Step();
    }
    // One more frame with the pointer at rest lets the dragged skill settle at the final point
    // before the release.
    Step();
    engine::Input::PointerUp({screen.x, screen.y});
    Step(2);

    EXPECT_EQ(item->GetAmount(), charges - 1);
    std::vector<SkillObject*> placed;
    for (SkillObject* object : engine::FindAllOf<SkillObject>(false)) placed.push_back(object);
    ASSERT_EQ(placed.size(), 1u);
    const engine::Vector3 at = placed.front()->GetTransform()->Position();
    EXPECT_NEAR(at.x, onPath.x, 0.02f);
    EXPECT_NEAR(at.z, onPath.z, 0.02f);
    // Pointer state is global and would otherwise carry over into the next test.
    engine::Input::Reset();
    WorldRaycast::SetRaycaster(previousRaycaster);
}

}  // namespace
