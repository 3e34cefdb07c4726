// Camera captures: the size asked for (or the screen's), the file under the data folder with
// its folder made, and the errors: nothing to draw with, a file that cannot be written, and
// folders or names that would leave the data folder.
#include "src/core/SceneTools/ScreenShots.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/ui/Screen.h"
#include "tests/core/SceneTools/FakeCameraCapture.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDir.h"

namespace {

// Runs camera captures against a temporary data folder and a fake capturer, and checks image
// sizes, written files and refused paths. The set-up redirects the global data folder and makes a
// camera with an opaque green background. Tests that render install a FakeCaptureScope, whose
// capturer keeps the written images by path and can be told to fail. The teardown puts the data
// folder and screen back, because both are global and would carry over into later tests.
class ScreenShotsTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        previousData = engine::App::DataFolder();
        engine::App::SetDataFolder(data.Path());
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 1, 0, 1});
    }
    void TearDown() override {
        engine::App::SetDataFolder(previousData);
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }

    testsupport::TempDir data;
    std::filesystem::path previousData;
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenShotsTest, CapturesAtTheAskedOrTheScreensSize) {
    scenetoolstest::FakeCaptureScope fake;
    const engine::CameraImage image = ScreenShots::Capture(*camera, 8, 4);
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    // Pixel (7, 3) is the last of the 8x4 image, and channel 1 is green, which the background
    // fills with 255.
    EXPECT_EQ(image.At(7, 3)[1], 255);
    engine::Screen::SetSize(12, 20);
    EXPECT_EQ(ScreenShots::Capture(*camera).height, 20);
    // A bad size is the caller's mistake and gives invalid_argument, while a capturer that cannot
    // render gives runtime_error.
    EXPECT_THROW(ScreenShots::Capture(*camera, 0, 4), std::invalid_argument);
    fake.capture->canRender = false;
    EXPECT_THROW(ScreenShots::Capture(*camera, 8, 4), std::runtime_error);
}

TEST_F(ScreenShotsTest, WithoutACapturerACaptureIsAnError) {
    // Set returns the capturer installed before, which must go back at the end because it is
    // global.
    auto previous = engine::CameraCapture::Set(nullptr);
    EXPECT_THROW(ScreenShots::Capture(*camera, 8, 4), std::runtime_error);
    engine::CameraCapture::Set(previous);
}

TEST_F(ScreenShotsTest, TakeScreenShotWritesUnderTheDataFolderMakingTheFolder) {
    scenetoolstest::FakeCaptureScope fake;
    const engine::CameraImage image = ScreenShots::TakeScreenShot(*camera, 6, 3, "Shots/Today", "board.png");
    const std::filesystem::path file = data.Path() / "Shots" / "Today" / "board.png";
    EXPECT_TRUE(std::filesystem::exists(file));
    // Asserted rather than expected, since indexing written with a missing key on the next line
    // would add an empty image.
    ASSERT_EQ(fake.capture->written.count(file), 1u);
    EXPECT_EQ(fake.capture->written[file].pixels, image.pixels);

    fake.capture->canWrite = false;
    EXPECT_THROW(ScreenShots::TakeScreenShot(*camera, 6, 3, "Shots", "again.png"), std::runtime_error);
}

TEST_F(ScreenShotsTest, FoldersAndNamesThatLeaveTheDataFolderAreRefused) {
    scenetoolstest::FakeCaptureScope fake;
    // The third folder begins inside but climbs out: Shots/../../outside comes down to ../outside.
    for (const char* folder : {"../outside", "/tmp/elsewhere", "Shots/../../outside"}) {
        EXPECT_THROW(ScreenShots::TakeScreenShot(*camera, 2, 2, folder, "x.png"), std::invalid_argument) << folder;
    }
    for (const char* name : {"", "sub/x.png", "../x.png", "..", "/x.png"}) {
        EXPECT_THROW(ScreenShots::TakeScreenShot(*camera, 2, 2, "Shots", name), std::invalid_argument) << name;
    }
    EXPECT_TRUE(fake.capture->written.empty());
    // Climbing is accepted while the result stays inside: Shots/./A/../B comes down to Shots/B.
    EXPECT_EQ(ScreenShots::ScreenShotFile("Shots/./A/../B", "x.png"), data.Path() / "Shots" / "B" / "x.png");
    EXPECT_EQ(ScreenShots::ScreenShotFile("", "x.png"), data.Path() / "x.png");
}

}  // namespace
