// Tests of the canvas that turns away from its camera: the rotation for a few placements,
// the ignored axes, and a camera sitting on the canvas.
#include "src/services/UI/CanvasCameraLookAt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Vector3;

// Places a world-space canvas around a camera, lets a frame pass and compares the resulting
// rotation with angles worked out by hand. The component reads the camera from the canvas, so a
// test has to assign it with SetWorldCamera before anything turns. One test walks a table of
// placements and ignored axes with the camera at the origin, and another moves the camera too and
// checks the forward axis itself.
void ExpectAnglesNear(const Vector3& actual, const Vector3& expected) {
    // Angles compare modulo 360 so that 359.99 and 0 agree.
    for (int axis = 0; axis < 3; ++axis) {
        // The remainder is taken to the nearest multiple of 360, so -45 against 315 gives -360 and
        // then 0.
        const float difference = std::remainder(actual[axis] - expected[axis], 360.0f);
        EXPECT_NEAR(difference, 0.0f, 1e-2f) << "axis " << axis << ": " << actual[axis];
    }
}

class CanvasCameraLookAtTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        camera = MakeMainCamera();
        auto* object = MakeElement("world canvas");
        // Put together while inactive and switched on last, so that the component starts on a
        // canvas already in world space.
        object->SetActive(false);
        canvas = object->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::CanvasMode::WorldSpace);
        lookAt = object->AddComponent<CanvasCameraLookAt>();
        object->SetActive(true);
    }

    engine::Transform* CanvasTransform() const { return canvas->GetTransform(); }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    CanvasCameraLookAt* lookAt = nullptr;
};

TEST_F(CanvasCameraLookAtTest, WithoutWorldCameraNothingTurns) {
    // With a camera assigned, this position would give a yaw of 90 and a roll of 0. The main
    // camera exists here but is not assigned, and the roll of 30 has to survive.
    CanvasTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    CanvasTransform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
    Step(3);
    ExpectAnglesNear(CanvasTransform()->EulerAngles(), {0.0f, 0.0f, 30.0f});
}

TEST_F(CanvasCameraLookAtTest, FacesAwayFromTheCameraWithTheIgnoredAxesAtZero) {
    canvas->SetWorldCamera(camera);
    // atan(1 / sqrt 2): the pitch of the diagonal (1, 1, 1), upwards, as a positive angle.
    const float diagonalPitch = 360.0f - 35.26439f;
    struct Case {
        const char* name;
        Vector3 position;
        bool ignoreX, ignoreY;
        Vector3 euler;
    };
    // With the camera at the origin, the position is also the direction. Looking up is a negative
    // pitch, so (0, 10, 10) rises by 45 degrees and reads 360 - 45 = 315. An ignored axis is a
    // rotation axis: its angle becomes zero while the other keeps the value of the full direction.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, false, false, {0, 0, 0}},
        {"to the right", {10, 0, 0}, false, false, {0, 90, 0}},
        {"to the left", {-10, 0, 0}, false, false, {0, 270, 0}},
        {"above", {0, 10, 10}, false, false, {315, 0, 0}},
        {"diagonal", {10, 10, 10}, false, false, {diagonalPitch, 45, 0}},
        {"diagonal, x ignored", {10, 10, 10}, true, false, {0, 45, 0}},
        {"diagonal, y ignored", {10, 10, 10}, false, true, {diagonalPitch, 0, 0}},
        {"diagonal, both ignored", {10, 10, 10}, true, true, {0, 0, 0}},
        {"on the camera: no direction", {0, 0, 0}, false, false, {0, 0, 0}},
    };
    // The rows share one canvas, so both flags are written for each row, and the last row starts
    // from the zero rotation left by the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasTransform()->SetPosition(c.position);
        lookAt->SetIgnoreX(c.ignoreX);
        lookAt->SetIgnoreY(c.ignoreY);
        Step();
        const Vector3 euler = CanvasTransform()->EulerAngles();
        ExpectAnglesNear(euler, c.euler);
        // The comparison above would accept -45 for 315, so the sign is checked separately.
        for (int axis = 0; axis < 3; ++axis) EXPECT_GE(euler[axis], 0.0f);
    }
}

TEST_F(CanvasCameraLookAtTest, TheForwardAxisPointsAlongTheLineFromTheCamera) {
    canvas->SetWorldCamera(camera);
    camera->GetTransform()->SetPosition({1.0f, -2.0f, 3.0f});
    CanvasTransform()->SetPosition({4.0f, 2.0f, 9.0f});
    Step();
    // (4, 2, 9) - (1, -2, 3) = (3, 4, 6), of length about 7.81, so forward is about (0.384, 0.512,
    // 0.768). Turning towards the camera would flip all three signs.
    const Vector3 expected = engine::Normalized(Vector3(3.0f, 4.0f, 6.0f));
    const Vector3 forward = CanvasTransform()->Forward();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
}

}  // namespace
