// A placed skill on the first stage's board, drawn by the SDL front end from the real art: the
// mine's plate and icon stand on the path point it was dropped on, and the path beside it
// still shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Skills/SkillObject.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Paths/Path.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/TempStore.h"

namespace {

constexpr float PixelsPerUnit = 480.0f / 16.0f;

class SkillScreenshot : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameData::ResetForTests();
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        GameData::ResetForTests();
        ScreenshotTest::TearDown();
    }

    engine::Vector2 ScreenOf(const engine::Vector3& at) const {
        return {static_cast<float>(Width) / 2.0f + at.x * PixelsPerUnit,
                static_cast<float>(Height) / 2.0f + at.z * PixelsPerUnit};
    }
    static std::array<int, 4> At(const engine::RgbaImage& image, engine::Vector2 point) {
        return Probe(image, static_cast<int>(point.x), static_cast<int>(point.y));
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

TEST_F(SkillScreenshot, AMineDroppedOnThePathStandsOnItsPathPoint) {
    const auto tree = engine::Assets::Load<engine::SceneTemplate>("Boards/Campaign/stage_01");
    ASSERT_NE(tree, nullptr);
    engine::SceneObject* root = tree->Clone();
    auto* board = root->ComponentInChildren<PlacementSystem>();
    ASSERT_NE(board, nullptr);
    board->SetupNow();
    Path* path = root->ComponentInChildren<Path>();
    ASSERT_NE(path, nullptr);
    // The middle of the path's second stretch, a straight run across the board.
    const engine::Vector3 point = path->GetClosestPoint({0.0f, 0.0f, 1.7f});
    Step();
    const engine::RgbaImage before = Draw();

    const auto skill = SkillData::GetSkill("items.mine");
    ASSERT_NE(skill, nullptr);
    auto* object = engine::Assets::Load<engine::SceneTemplate>(skill->SkillObject)->Clone()->GetComponent<SkillObject>();
    ASSERT_NE(object, nullptr);
    object->GetTransform()->SetPosition(point);
    object->InitSkill(skill, false);
    Step();
    const engine::RgbaImage image = Draw();

    const engine::Vector2 centre = ScreenOf(point);
    // Between the icon's star (out to 0.16) and its outline (from 0.21).
    const engine::Vector2 plate = ScreenOf(point + engine::Vector3(0.185f, 0.0f, 0.0f));
    const engine::Vector2 beside = ScreenOf(point + engine::Vector3(0.6f, 0.0f, 0.0f));
    EXPECT_NE(At(image, centre), At(before, centre)) << "the mine's icon on the path point";
    EXPECT_NE(At(image, plate), At(before, plate)) << "its plate around the icon";
    EXPECT_TRUE(Near(At(image, plate), engine::Color{0.482f, 0.31f, 0.69f, 1.0f}, 40)) << "the skills' purple plate";
    EXPECT_EQ(At(image, beside), At(before, beside)) << "the path beside it as it was";
}

}  // namespace
