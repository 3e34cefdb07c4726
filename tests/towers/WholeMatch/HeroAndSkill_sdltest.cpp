// A match with the player's hero: the sniper stands where the board put it and shoots the
// first wave, and its gadget, dragged from the skill bar onto the far end of the path through
// the pointer, waits there. Drawn by the SDL front end; with HEXGUARD_SCREENSHOT_OUT set the
// picture is written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Random.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/board/Skills/SkillObject.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/match/Paths/Path.h"
#include "src/towers/Projectiles/Projectile.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/MatchPointer.h"

namespace {

constexpr const char* HeroId = "characters.sniper";

class HeroAndSkillScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:
    HeroAndSkillScreenshot() : GameplaySceneWorldOf(450, 800) {}

    static std::vector<Projectile*> HeroShots() {
        std::vector<Projectile*> shots;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) {
            if (projectile->GetSourceId() == std::optional<std::string_view>(HeroId)) shots.push_back(projectile);
        }
        return shots;
    }
};

TEST_F(HeroAndSkillScreenshot, TheHeroShootsAndTheDraggedSkillWaitsOnThePath) {
    // A player past the heroes' gate with the sniper chosen, at hero level 1: its first gadget.
    GameData::SetStage_Current(5);
    GameData::SetCharacter_Current(HeroId);
    GameData::SetCharacterLevel(HeroId, 1);
    engine::Random::InitState(20261229);
    ASSERT_NE(LoadStage(0), nullptr);
    Step();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    HeroPieceObject* hero = nullptr;
    for (HeroPieceObject* found : engine::FindAllOf<HeroPieceObject>(false)) {
        if (!found->IsAiGamePiece()) hero = found;
    }
    ASSERT_NE(hero, nullptr) << "the board placed the player's hero";
    ASSERT_NE(hero->GetCenterCell(), nullptr);

    auto* bar = engine::FindAnyOf<SkillBarBehaviour>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSkillId(), "items.freeze") << "the sniper's first gadget";
    ASSERT_EQ(bar->GetSkillItems().size(), 1u);
    SkillItemUI* item = bar->GetSkillItems().front().Get();
    const int charges = item->GetAmount();
    ASSERT_GT(charges, 0);
    Path* path = nullptr;
    for (Path* found : engine::FindAllOf<Path>(true)) {
        if (!found->IsAiPath() && found->GetSceneObject()->Name() == "Path_0") path = found;
    }
    ASSERT_NE(path, nullptr);
    // Three quarters down the path, on its last stretch across the board: the first enemies
    // come into the hero's range before they reach it.
    const engine::Vector3 onPath = path->GetPointByNormalizedDistance(0.75f);
    const engine::RgbaImage empty = Draw();

    // The press on the bar's item, the drag onto the path and the release there.
    const engine::Vector3 dropAt = camera->WorldToScreenPoint(onPath + engine::Vector3(0.0f, 0.0f, 0.4f));
    testsupport::DragWithPointer(testsupport::ScreenOfElement(*item->GetSceneObject()), {dropAt.x, dropAt.y},
                                 [this] { Step(); });
    engine::Input::Reset();
    EXPECT_EQ(item->GetAmount(), charges - 1) << "the drop spent a charge";
    std::vector<SkillObject*> placed;
    for (SkillObject* object : engine::FindAllOf<SkillObject>(false)) placed.push_back(object);
    ASSERT_EQ(placed.size(), 1u) << "the skill stands on the path";
    engine::Ref<engine::SceneObject> skill(placed.front()->GetSceneObject());
    const engine::Vector3 skillAt = skill->GetTransform()->Position();
    EXPECT_NEAR(skillAt.x, onPath.x, 0.02f);
    EXPECT_NEAR(skillAt.z, onPath.z, 0.02f);

    // The first wave walks in; play until the hero's shots fly while the skill still waits.
    std::vector<Projectile*> shots;
    for (int frame = 0; frame < 60 * 60 && skill && shots.empty(); ++frame) {
        Step();
        shots = HeroShots();
    }
    ASSERT_FALSE(shots.empty()) << "the hero fires";
    ASSERT_TRUE(skill) << "the skill still waits for an enemy";
    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "hero_and_skill.png", image);

    EXPECT_TRUE(DrawnOver(image, empty, testsupport::ScreenOfWorld(*camera, *skill))) << "the skill is drawn";
    int shotsDrawn = 0;
    for (Projectile* shot : shots) shotsDrawn += DrawnOver(image, empty, testsupport::ScreenOfWorld(*camera, *shot->GetSceneObject()));
    EXPECT_GT(shotsDrawn, 0) << "the hero's shots are drawn in flight";
    // The hero stood on its cell from the first frame: the frame without it shows the bare cell.
    const engine::Vector2 heroAt = testsupport::ScreenOfWorld(*camera, *hero->GetSceneObject());
    hero->GetSceneObject()->SetActive(false);
    const engine::RgbaImage withoutHero = Draw();
    hero->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(DrawnOver(image, withoutHero, heroAt)) << "the hero is drawn on its cell";
}

}  // namespace
