// Tests of the toggle's label: every "ON" and "OFF", also inside other words, rewritten to the
// state each frame, exactly and case-sensitively.
#include "src/services/UI/ColorToggle_Text.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

// Sets a toggle's state, gives its label a text and checks what one frame makes of it. The table
// covers single rewrites of authored texts, and the second test shows that a rewritten label can
// be rewritten again after a click.
class ColorToggleTextTest : public testsupport::UIWorld {};

TEST_F(ColorToggleTextTest, RewritesEveryOnAndOffToTheState) {
    struct Case {
        const char* text;
        bool on;
        const char* expected;
    };
    // Matching goes by letters, not by words: BONUS is B + ON + US and becomes BOFFUS, and OFFSET
    // is OFF + SET and becomes ONSET.
    const Case cases[] = {
        {"SOUND ON", false, "SOUND OFF"},
        {"SOUND OFF", true, "SOUND ON"},
        {"SOUND ON", true, "SOUND ON"},
        {"BONUS", false, "BOFFUS"},              // inside another word too
        {"OFFSET ON", true, "ONSET ON"},
        {"on / off stay", false, "on / off stay"},  // case-sensitive
        {"ON *** OFF", true, "ON ON ON"},           // the placeholder itself is taken as a word
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* object = MakeElement("toggle");
        auto* toggle = object->AddComponent<ColorToggle>();
        toggle->SetIsOn(c.on);
        auto* label = MakeElement("label", object->GetTransform())->AddComponent<engine::RichTextLabel>();
        label->SetText(c.text);
        // Inactive until the label is assigned, so that the text component starts with its source
        // in place.
        object->SetActive(false);
        auto* text = object->AddComponent<ColorToggle_Text>();
        text->SetSource(label);
        object->SetActive(true);
        Step();
        EXPECT_EQ(label->Text(), c.expected);
    }
}

TEST_F(ColorToggleTextTest, FollowsTheToggleEveryFrame) {
    auto* object = MakeElement("toggle");
    auto* toggle = object->AddComponent<ColorToggle>();
    auto* label = object->AddComponent<engine::RichTextLabel>();
    label->SetText("MUSIC: ON");
    auto* text = object->AddComponent<ColorToggle_Text>();
    text->SetSource(label);
    Step();
    // The toggle starts off, so the authored ON is replaced in the first frame.
    EXPECT_EQ(label->Text(), "MUSIC: OFF");
    engine::PointerEvent click;
    // The click only flips the state; the label follows in the next frame, from the OFF written
    // before.
    toggle->Click(click);
    Step();
    EXPECT_EQ(label->Text(), "MUSIC: ON");
}

}  // namespace
