// The depth-texture request: made of the main camera once there is one, and on enabling.
#include "src/core/SceneTools/DepthTextureModeChanger.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;

class DepthTextureModeChangerTest : public testsupport::HeadlessWorld {};

TEST_F(DepthTextureModeChangerTest, IsAskedOfTheMainCameraOnceOneIsThere) {
    SceneObject* holder = SceneObject::Create("Depth");
    auto* changer = holder->AddComponent<DepthTextureModeChanger>();
    changer->SetMode(engine::DepthTextureMode::DepthNormals);
    Step(2);
    // A missing camera is no error: the request stays open and is tried again in later frames.
    EXPECT_FALSE(changer->WasSet()) << "no camera yet";

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    // The tag is what makes this the main camera, so the changer can find it without being given a
    // reference.
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    Step();
    EXPECT_TRUE(changer->WasSet());
    EXPECT_EQ(camera->GetDepthTextureMode(), engine::DepthTextureMode::DepthNormals);

    // Puts the camera back by hand, so that a request repeated in the next frame would show up as
    // DepthNormals.
    camera->SetDepthTextureMode(engine::DepthTextureMode::None);
    Step();
    EXPECT_EQ(camera->GetDepthTextureMode(), engine::DepthTextureMode::None) << "asked once, not every frame";
    // Enabling makes the request anew. No frame is stepped before the check, so it has to happen
    // within the SetEnabled call itself.
    changer->SetEnabled(false);
    changer->SetEnabled(true);
    EXPECT_EQ(camera->GetDepthTextureMode(), engine::DepthTextureMode::DepthNormals) << "and again when enabled";
}

}  // namespace
