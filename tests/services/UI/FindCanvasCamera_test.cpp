// Tests of the canvas camera lookup: the main camera at creation, retries each frame while
// there is none, the component switching itself off once the canvas has one, and an
// authored camera kept while there is no main camera.
#include "src/services/UI/FindCanvasCamera.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

class FindCanvasCameraTest : public testsupport::UIWorld {
protected:
    FindCanvasCamera* MakeCanvas() {
        auto* object = MakeElement("canvas");
        canvas = object->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::CanvasMode::ScreenSpaceCamera);
        return object->AddComponent<FindCanvasCamera>();
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(FindCanvasCameraTest, TakesTheMainCameraAtCreationAndThenSwitchesOff) {
    engine::Camera* camera = MakeMainCamera();
    auto* finder = MakeCanvas();
    EXPECT_EQ(canvas->WorldCamera(), camera);
    Step();
    EXPECT_FALSE(finder->Enabled());
}

TEST_F(FindCanvasCameraTest, RetriesEachFrameUntilACameraExists) {
    auto* finder = MakeCanvas();
    Step(3);
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    EXPECT_TRUE(finder->Enabled());
    engine::Camera* camera = MakeMainCamera();
    Step();
    EXPECT_EQ(canvas->WorldCamera(), camera);
    EXPECT_FALSE(finder->Enabled());
}

TEST_F(FindCanvasCameraTest, WithoutMainCameraAnAuthoredCameraIsKept) {
    auto* object = MakeElement("canvas");
    object->SetActive(false);
    canvas = object->AddComponent<engine::Canvas>();
    auto* authored = engine::SceneObject::Create("authored")->AddComponent<engine::Camera>();
    authored->SetEnabled(false);  // not a main camera candidate
    canvas->SetWorldCamera(authored);
    auto* finder = object->AddComponent<FindCanvasCamera>();
    object->SetActive(true);
    Step();
    EXPECT_EQ(canvas->WorldCamera(), authored);
    EXPECT_FALSE(finder->Enabled());
}

}  // namespace
