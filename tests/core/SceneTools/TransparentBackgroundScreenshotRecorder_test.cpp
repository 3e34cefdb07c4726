// The transparent-background capture tool: one file per child with alpha and colour from the
// white and black captures, a fresh prefix when earlier shots exist, and the end of the run.
#include "src/core/SceneTools/TransparentBackgroundScreenshotRecorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/App.h"
#include "engine/ui/Screen.h"
#include "tests/core/SceneTools/FakeCameraCapture.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDir.h"

namespace {

using scenetoolstest::FakePicture;

// Runs the recorder on a small scene and checks the images it hands to a fake capturer. The stage
// starts inactive with two coloured children; Start adds the recorder and switches the stage on,
// and Step then advances frames until the recorder reports Done. The data folder and the screen
// size are global, so the set-up replaces them and the teardown puts them back. Compose, which
// merges the black and white captures, is also tested alone on hand-made pixels.
class RecorderTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        previousData = engine::App::DataFolder();
        engine::App::SetDataFolder(data.Path());
        engine::Screen::SetSize(4, 2);
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        // The first test checks that Camera::Main still returns this tagged camera after the tool
        // has added two of its own.
        eye->SetTag(engine::Camera::MainCameraTag);
        eye->GetTransform()->SetPosition({0, 10, 0});
        main = eye->AddComponent<engine::Camera>();
        main->LookDown();
        main->SetOrthographicSize(3.0f);
        stage = engine::SceneObject::Create("Stage");
        stage->SetActive(false);  // the tool starts when the stage is switched on
        // The order of the children decides the file numbers: Half red becomes 0000 and Blue
        // becomes 0001.
        AddChild("Half red", {1, 0, 0, 0.5f});
        AddChild("Blue", {0, 0, 1, 1});
    }
    void TearDown() override {
        engine::App::SetDataFolder(previousData);
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }

    void AddChild(const char* name, engine::Color color) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->AddComponent<FakePicture>()->color = color;
        child->GetTransform()->SetParent(stage->GetTransform());
    }

    TransparentBackgroundScreenshotRecorder* Start() {
        auto* recorder = stage->AddComponent<TransparentBackgroundScreenshotRecorder>();
        // Switching on starts the tool at once, and the prefix is already chosen when this
        // returns, so the capturer and any earlier files must be in place before Start is called.
        stage->SetActive(true);
        return recorder;
    }

    testsupport::TempDir data;
    std::filesystem::path previousData;
    engine::Camera* main = nullptr;
    engine::SceneObject* stage = nullptr;
};

TEST_F(RecorderTest, WritesEachChildAloneWithItsAlphaFromTheTwoBackgrounds) {
    scenetoolstest::FakeCaptureScope fake;
    testsupport::LogCapture logs;
    auto* recorder = Start();
    engine::Transform* cameraTransform = main->GetTransform();
    ASSERT_EQ(cameraTransform->ChildCount(), 2u);
    EXPECT_NE(cameraTransform->Find(TransparentBackgroundScreenshotRecorder::WhiteCameraName), nullptr);
    EXPECT_NE(cameraTransform->Find(TransparentBackgroundScreenshotRecorder::BlackCameraName), nullptr);
    EXPECT_EQ(engine::Camera::Main(), main);

    Step(20);
    ASSERT_TRUE(recorder->Done());
    const std::filesystem::path folder = data.Path() / "Screenshots";
    ASSERT_EQ(fake.capture->written.size(), 2u);
    // Half-transparent red: over white (255, 128, 128), over black (128, 0, 0).
    const engine::CameraImage& first = fake.capture->written.at(folder / "0000 shot.png");
    ASSERT_EQ(first.width, 4);
    const std::uint8_t* p = first.At(2, 1);
    // Alpha is what white and black have in common: 255 - (255 - 128) = 128. The colour is the
    // black capture divided by that alpha, so red is 128 / 128, or 255. The tolerance of 1 covers
    // the rounding of 127.5.
    EXPECT_NEAR(p[0], 255, 1);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    EXPECT_NEAR(p[3], 128, 1);
    // Opaque blue looks the same over both backgrounds, so the difference is 0 and alpha is 255.
    const std::uint8_t* q = fake.capture->written.at(folder / "0001 shot.png").At(0, 0);
    EXPECT_EQ(q[0], 0);
    EXPECT_EQ(q[2], 255);
    EXPECT_EQ(q[3], 255);
    EXPECT_TRUE(logs.Contains(engine::ConsoleLevel::Log, "Rendered frame 1"));
    EXPECT_TRUE(logs.Contains(engine::ConsoleLevel::Log, (folder / "0001 shot.png").string()));
    // Extra frames after the end show that the closing message is logged once and not on every
    // frame.
    Step(5);
    int completed = 0;
    for (const auto& entry : logs.Entries()) completed += entry.condition == "Completed!" ? 1 : 0;
    EXPECT_EQ(completed, 1);
}

TEST_F(RecorderTest, EarlierShotsGetANewPrefixInsteadOfBeingOverwritten) {
    scenetoolstest::FakeCaptureScope fake;
    const std::filesystem::path folder = data.Path() / "Screenshots";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "0000 shot.png") << "old";
    // With the plain name and 1_ both taken, the next free prefix is 2_.
    std::ofstream(folder / "1_0000 shot.png") << "old";
    auto* recorder = Start();
    EXPECT_EQ(recorder->Prefix(), "2_");
    Step(20);
    EXPECT_EQ(fake.capture->written.count(folder / "2_0001 shot.png"), 1u);
}

TEST_F(RecorderTest, ComposeGivesZeroWhereNothingCoversAndBlackOverAlphaElsewhere) {
    engine::CameraImage black(2, 1), white(2, 1), out;
    // Pixel 0: nothing there (white 255, black 0). Pixel 1: opaque grey.
    white.At(0, 0)[0] = 255;
    for (int c = 0; c < 3; ++c) black.At(1, 0)[c] = white.At(1, 0)[c] = 100;
    TransparentBackgroundScreenshotRecorder::Compose(black, white, out);
    ASSERT_EQ(out.width, 2);
    // Red is 255 over white and 0 over black, so alpha is 255 - 255 = 0, and the colour must
    // become 0 without a division by that alpha.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(out.At(0, 0)[c], 0) << c;
    // Both captures hold 100, so alpha is 255 and the division leaves the colour at 100.
    EXPECT_EQ(out.At(1, 0)[0], 100);
    EXPECT_EQ(out.At(1, 0)[3], 255);
}

TEST_F(RecorderTest, WithoutACapturerItReportsAndFinishes) {
    auto previous = engine::CameraCapture::Set(nullptr);
    testsupport::LogCapture logs;
    auto* recorder = Start();
    Step(10);
    // The failure must still end the run, so that code waiting for Done does not wait forever.
    EXPECT_TRUE(recorder->Done());
    EXPECT_TRUE(logs.Contains(engine::ConsoleLevel::Error, "nothing can render"));
    engine::CameraCapture::Set(previous);
}

}  // namespace
