// The sample board of the README's picture, drawn by the software renderer and checked by
// probes at its landmarks and against its reference image.
#include "tests/engine/sdl/SampleBoard.h"

#include <gtest/gtest.h>

#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

namespace palette = sampleboard::palette;

// Replaces the fixture's default frame size with the board's own 540 by 960, because Build and
// Where() work in pixel positions fixed for that size.
class SampleBoardTest : public testsupport::ScreenshotTest {
protected:
    SampleBoardTest() : ScreenshotTest(sampleboard::Width, sampleboard::Height) {}
    void SetUp() override {
        ScreenshotTest::SetUp();
        engine::VectorSprite::RegisterType();
    }
};

TEST_F(SampleBoardTest, DrawsTheArtSetOnABoard) {
    sampleboard::Build(*camera);
    engine::RgbaImage image = Draw();
    // The probes index pixels by the frame's size, so a wrong size ends the test here.
    ASSERT_EQ(image.width, sampleboard::Width);
    ASSERT_EQ(image.height, sampleboard::Height);

    const sampleboard::Landmarks where = sampleboard::Where();
    // For the rim probe: a cell is 60 pixels wide, so 28 to the right of its centre is two pixels
    // inside its corner.
    ExpectPixels(image, {
        {where.emptyCell, palette::EmptyCell, "an empty cell away from the path"},
        {where.buildableCell, palette::BuildableCell, "a buildable cell beside the path"},
        {where.pathCell, palette::PathCell, "a path cell"},
        {where.highlightedCell + engine::Vector2(28, 0), palette::Highlight, "the highlighted cell's rim"},
        {where.ballTower, palette::BallTower, "a cannon tower's plate"},
        {where.freezeTower, palette::FreezeTower, "a frost tower's plate"},
        {where.greenEnemy, palette::GreenEnemy, "a basic enemy's body"},
        {where.coinIcon, palette::Coin, "the coin icon in the top bar"},
        {where.button, palette::Button, "the button"},
        {where.hudEdge, palette::Highlight, "the top bar's lower edge"},
        {where.outsideBoard, palette::Board, "the background beside the board"},
    }, 4);
    // Lets 0.5 % of the pixels, 2592 of 518400, differ by more than 8 in a channel. Without a
    // reference image the test fails and leaves the drawn one in the temporary directory.
    testsupport::CompareWithReference(image, "sample_board");
}

}  // namespace
