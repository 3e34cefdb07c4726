// Element sizes that follow their text: at once every frame, or a game frame after a request.
#include <gtest/gtest.h>

#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/matchui/Tweens/AutoSizeTextBox.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class TextSizeTest : public testsupport::HeadlessWorld {};

TEST_F(TextSizeTest, TheBoxTakesThePreferredSizeAndTheHelperOneHeightPerLine) {
    auto* box = engine::UI::CreateElementAt("Box", nullptr, {0, 0}, {10, 10});
    auto* boxText = box->AddComponent<engine::TextLabel>();
    boxText->SetText("Boss incoming!");
    box->AddComponent<AutoSizeTextBox>();
    // The preferred height follows the width the text wraps in: settled on the second frame.
    Step(2);
    EXPECT_EQ(engine::RectOf(box)->SizeDelta(), boxText->PreferredSize());

    auto* panel = engine::UI::CreateElementAt("Panel", nullptr, {0, 0}, {200, 30});
    panel->SetActive(false);
    auto* text = panel->AddComponent<engine::TextLabel>();
    auto* helper = panel->AddComponent<RichText_ResizeHelper>();
    helper->_richText = text;
    panel->SetActive(true);
    text->SetText("one\ntwo\nthree");
    helper->ResizeRect();
    EXPECT_FLOAT_EQ(engine::RectOf(panel)->SizeDelta().y, 30.0f) << "not before a frame has passed";
    Step(2);
    EXPECT_EQ(text->LineCount(), 3);
    EXPECT_FLOAT_EQ(engine::RectOf(panel)->SizeDelta().y, 90.0f);
    EXPECT_FLOAT_EQ(engine::RectOf(panel)->SizeDelta().x, 200.0f);
}

}  // namespace
