// Camera captures with the SDL renderer: the camera's view at another size than the screen,
// its background and world, with the screen's own output left as it was.
#include "engine/sdl/SdlCameraCapture.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDir.h"

namespace {

// A software SDL front end and a small scene, a white square on red under a downward camera, are
// set up for the test. It takes a screen frame, renders the same camera into an image a third of
// the screen's size, then takes another screen frame and requires it to equal the first. The
// captured image also goes through a PNG file, and a capture of zero width has to be refused.
constexpr int Width = 270;
constexpr int Height = 480;

class SdlCapture : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::SdlOptions options;
        options.logicalWidth = options.windowWidth = Width;
        options.logicalHeight = options.windowHeight = Height;
        options.software = true;
        ASSERT_TRUE(engine::SdlPlatform::Start(options));
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->SetTag(engine::Camera::MainCameraTag);
        eye->GetTransform()->SetPosition({0, 10, 0});
        camera = eye->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);  // 16 units over the height
        camera->SetBackgroundColor({1, 0, 0, 1});
        auto* square = engine::SceneObject::Create("Square")->AddComponent<engine::ShapeRenderer>();
        square->shape.size = {4, 4};
        square->shape.color = engine::Color::White;
        Step();
    }
    // The platform and the screen are reached through static functions, so their state would
    // outlast the fixture; they are put back before the base class takes the world down.
    void TearDown() override {
        engine::SdlPlatform::Stop();
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(SdlCapture, RendersTheCamerasViewAtTheAskedSizeAndLeavesTheScreenAlone) {
    ASSERT_NE(engine::CameraCapture::Current(), nullptr) << "the front end installs its capturer";
    engine::SdlPlatform::RenderFrame();
    const engine::RgbaImage screenBefore = engine::SdlPlatform::Renderer()->ReadPixels();

    engine::CameraImage image;
    // 90 by 160 keeps the screen's shape at a third of its size, so the scale falls from 30 pixels
    // a unit to 10.
    ASSERT_TRUE(engine::CameraCapture::Current()->Render(*camera, 90, 160, image));
    ASSERT_EQ(image.width, 90);
    ASSERT_EQ(image.height, 160);
    // 16 world units over 160 pixels: the 4-unit square covers 40 pixels at the centre.
    const std::uint8_t* centre = image.At(45, 80);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 255);
    const std::uint8_t* corner = image.At(3, 3);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 0);
    EXPECT_EQ(corner[2], 0);
    // Red is 255 in both the square and the background, so the green channel tells them apart. The
    // square spans rows 60 to 100: row 105 is background and row 95 is square.
    EXPECT_EQ(image.At(45, 80 + 25)[1], 0) << "outside the square (20 pixels from the centre)";
    EXPECT_EQ(image.At(45, 80 + 15)[1], 255) << "inside it";

    engine::SdlPlatform::RenderFrame();
    const engine::RgbaImage screenAfter = engine::SdlPlatform::Renderer()->ReadPixels();
    EXPECT_EQ(screenAfter.width, screenBefore.width);
    EXPECT_EQ(screenAfter.pixels, screenBefore.pixels) << "the screen draws as before";

    testsupport::TempDir dir;
    EXPECT_TRUE(engine::CameraCapture::Current()->WritePng(dir.Path() / "shot.png", image));
    const auto back = engine::ReadPng(dir.Path() / "shot.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pixels, image.pixels);
    EXPECT_FALSE(engine::CameraCapture::Current()->Render(*camera, 0, 10, image));
}

}  // namespace
