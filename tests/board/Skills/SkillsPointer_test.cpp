// The skill pointer over a board match: the press, hold and release through the pointer input,
// the snap to the player's nearest path point or board cell, the limit of 1.0 on the horizontal
// distance, the last valid point kept when the pointer leaves the skill surface, and the height.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Input.h"
#include "src/board/Grid/GridPointer.h"
#include "src/board/Skills/SkillsPointer.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/PathManager.h"
#include "tests/support/BoardWorld.h"

namespace {

constexpr int SkillSurfaceLayer = 9;
constexpr float PathZ = 5.0f;
constexpr float PathHeight = 0.02f;  // the path manager's offset
// The surface is the top of a large sphere: a vertical ray at horizontal distance d from its
// centre hits at height SurfaceY + sqrt(R^2 - d^2).
constexpr float SurfaceRadius = 10.5f;
constexpr float SurfaceY = -10.0f;

class SkillsPointerTest : public testsupport::BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        auto* paths = engine::SceneObject::Create("Paths");
        paths->SetActive(false);
        paths->GetTransform()->SetPosition({0.0f, PathHeight, 0.0f});
        auto* pathObject = engine::SceneObject::Create("Path");
        pathObject->GetTransform()->SetParent(paths->GetTransform());
        for (float x : {-3.0f, 6.0f}) {
            auto* node = engine::SceneObject::Create("Node");
            node->GetTransform()->SetParent(pathObject->GetTransform());
            node->GetTransform()->SetPosition({x, 0.0f, PathZ});
        }
        pathObject->AddComponent<Path>();
        paths->AddComponent<PathManager>();
        paths->SetActive(true);
        Surface({2.0f, SurfaceY, PathZ});
        Surface({1.0f, SurfaceY, 21.0f});  // over the rival's board
        skillsPointer = engine::SceneObject::Create("SkillsPointer")->AddComponent<SkillsPointer>();
        StartMatch(BoardTemplate(3, 3, false) + "," + BoardTemplate(3, 3, true));
        ASSERT_NE(board, nullptr);
        ASSERT_NE(rivalBoard, nullptr);
    }
    void TearDown() override {
        engine::Input::Reset();
        BoardWorld::TearDown();
    }

    static void Surface(const engine::Vector3& centre) {
        auto* surface = engine::SceneObject::Create("SkillSurface");
        surface->SetLayer(SkillSurfaceLayer);
        surface->GetTransform()->SetPosition(centre);
        surface->AddComponent<testsupport::FakeSphereCollider>()->radius = SurfaceRadius;
    }
    static float SurfaceHeight(float dx, float dz) {
        return SurfaceY + std::sqrt(SurfaceRadius * SurfaceRadius - dx * dx - dz * dz);
    }

    engine::Vector2 ScreenOf(const engine::Vector3& point) const {
        const engine::Vector3 screen = camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    // The finger goes down over the point (the drag pointer follows it).
    void PressAt(const engine::Vector3& point) {
        drag->pointer = ScreenOf(point);
        engine::Input::PointerDown(drag->pointer);
        Step();
    }
    void HoldAt(const engine::Vector3& point) {
        drag->pointer = ScreenOf(point);
        engine::Input::SetPointerPosition(drag->pointer);
        Step();
    }
    void Lift() {
        engine::Input::PointerUp(drag->pointer);
        Step();
    }

    SkillsPointer* skillsPointer = nullptr;
};

TEST_F(SkillsPointerTest, APathSkillIsOnPointBelowAHorizontalDistanceOfOneFromThePath) {
    skillsPointer->SetActive(true, SkillData::SkillType::Path);
    struct Case {
        float dz;
        bool onPoint;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.5f, true}, Case{0.99f, true}, Case{1.0f, false}, Case{-1.5f, false}}) {
        SCOPED_TRACE(c.dz);
        PressAt({3.0f, 0.0f, PathZ + c.dz});
        EXPECT_EQ(skillsPointer->IsOnPoint(), c.onPoint);
        const engine::Vector3 point = skillsPointer->GetCurrentPoint();
        // The snapped x and z, the height of the hit raised by the path offset.
        EXPECT_NEAR(point.x, 3.0f, 1e-3f);
        EXPECT_NEAR(point.z, PathZ, 1e-3f);
        EXPECT_NEAR(point.y, SurfaceHeight(1.0f, c.dz) + PathHeight, 1e-3f);
        Lift();
    }
}

TEST_F(SkillsPointerTest, LeavingTheSurfaceKeepsTheLastValidPointAndRaisesTheClearEvent) {
    std::vector<std::string> events;
    skillsPointer->OnPointerClear().Add([&] { events.push_back("clear"); });
    skillsPointer->OnPointerDown().Add([&] { events.push_back("down"); });
    skillsPointer->OnPointerUp().Add([&] { events.push_back("up"); });
    skillsPointer->SetActive(true, SkillData::SkillType::Path);
    EXPECT_FALSE(pointer->IsActive()) << "the board pointer is off while a skill is aimed";

    PressAt({-1.0f, 0.0f, PathZ + 0.3f});
    HoldAt({1.5f, 0.0f, PathZ - 0.4f});
    HoldAt({1.5f, 0.0f, -12.0f});  // off every surface
    EXPECT_TRUE(skillsPointer->IsOnPoint());
    EXPECT_NEAR(skillsPointer->GetCurrentPoint().x, 1.5f, 1e-3f);
    EXPECT_NEAR(skillsPointer->GetCurrentPoint().z, PathZ, 1e-3f);
    Lift();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "clear", "up"})) << "an on-point release clears nothing";

    skillsPointer->SetActive(false, SkillData::SkillType::Path);
    EXPECT_TRUE(pointer->IsActive());
}

TEST_F(SkillsPointerTest, AGridSkillSnapsToTheNearestCellOfThePlayersBoardOnly) {
    skillsPointer->SetActive(true, SkillData::SkillType::Grid);
    PressAt({1.3f, 0.0f, 1.2f});
    EXPECT_TRUE(skillsPointer->IsOnPoint());
    EXPECT_NEAR(skillsPointer->GetCurrentPoint().x, 1.0f, 1e-3f);
    EXPECT_NEAR(skillsPointer->GetCurrentPoint().z, 1.0f, 1e-3f);
    Lift();

    // Over the rival's board the nearest player cell is far: off the point, never a rival cell.
    PressAt({1.0f, 0.0f, 21.0f});
    EXPECT_FALSE(skillsPointer->IsOnPoint());
    EXPECT_LT(skillsPointer->GetCurrentPoint().z, 3.0f);
    Lift();
}

}  // namespace
