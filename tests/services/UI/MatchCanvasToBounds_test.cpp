// Tests of the panel fitted over world points: the covered screen area scaled into the parent
// rectangle, the minimum size, the offset, and the cases with nothing to fit.
#include "src/services/UI/MatchCanvasToBounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MatchCanvasToBoundsTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        // The parent is 800 x 1600, so viewport fractions scale to x 800 and y 1600.
        auto* parent = MakeElement("area");
        RectOf(parent)->SetSizeDelta({800.0f, 1600.0f});
        auto* panelObject = MakeElement("panel", parent->GetTransform());
        panel = RectOf(panelObject);
        panel->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        panel->SetAnchoredPosition({1.0f, 2.0f});
        panel->SetSizeDelta({3.0f, 4.0f});
        fitter = MakeElement("fitter")->AddComponent<MatchCanvasToBounds>();
        fitter->SetParentTransform(panel);
    }

    void ExpectPanel(Vector2 position, Vector2 size) {
        EXPECT_NEAR(panel->AnchoredPosition().x, position.x, 1e-3f);
        EXPECT_NEAR(panel->AnchoredPosition().y, position.y, 1e-3f);
        EXPECT_NEAR(panel->SizeDelta().x, size.x, 1e-3f);
        EXPECT_NEAR(panel->SizeDelta().y, size.y, 1e-3f);
    }

    engine::RectNode* panel = nullptr;
    MatchCanvasToBounds* fitter = nullptr;
};

TEST_F(MatchCanvasToBoundsTest, CoversTheScreenAreaOfThePointsRaisedToTheMinimumSize) {
    // The main camera at the origin sees x -2.5..2.5 and y -5..5 (half height 5, aspect 0.5).
    MakeMainCamera();
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector2 offset;
        Vector2 position, size;
    };
    const Case cases[] = {
        {"all on one spot: the minimum, centred on it", {{0, 0, 10}, {0, 0, 10}, {0, 0, 10}}, {0, 0},
         {400, 800}, {250, 250}},
        {"a quarter to three quarters of the view", {{-1.25f, -2.5f, 10}, {1.25f, 2.5f, 10}, {0, 0, 10}}, {0, 0},
         {400, 800}, {400, 800}},
        {"narrow: only the width is raised", {{0, -2.5f, 10}, {0.25f, 2.5f, 10}}, {0, 0}, {420, 800},
         {250, 800}},
        {"with an offset", {{-1.25f, -2.5f, 10}, {1.25f, 2.5f, 10}}, {10, -20}, {410, 780}, {400, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fitter->SetOffset(c.offset);
        fitter->FocusByBounds(c.points);
        ExpectPanel(c.position, c.size);
    }
}

TEST_F(MatchCanvasToBoundsTest, WithoutCameraOrPointsThePanelStays) {
    const std::vector<Vector3> point{{0, 0, 10}};
    fitter->FocusByBounds(point);
    ExpectPanel({1, 2}, {3, 4});

    MakeMainCamera();
    fitter->FocusByBounds({});
    ExpectPanel({1, 2}, {3, 4});
    fitter->FocusByBounds(point);
    ExpectPanel({400, 800}, {250, 250});
}

TEST_F(MatchCanvasToBoundsTest, AnAuthoredCameraIsUsedBeforeTheMainOne) {
    MakeMainCamera();
    // A second camera moved 2.5 to the right: the same point lies at a quarter of its view.
    auto* other = engine::SceneObject::Create("side camera");
    other->GetTransform()->SetPosition({2.5f, 0.0f, 0.0f});
    fitter->SetCamera(other->AddComponent<engine::Camera>());
    const std::vector<Vector3> point{{1.25f, 0, 10}};
    fitter->FocusByBounds(point);
    ExpectPanel({200, 800}, {250, 250});
}

}  // namespace
