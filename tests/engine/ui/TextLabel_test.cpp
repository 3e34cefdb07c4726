// Text labels measured with the fixed metric (advance 0.55 x size, line 1.2 x size):
// preferred size, wrapping and line count, alignment of the runs, auto-sizing, plain versus
// rich labels, and a replaced measurer.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMeasurer.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::RichTextLabel;
using engine::TextLabel;
using engine::Vector2;
using uitest::UiWorld;

class TextLabels : public UiWorld {
protected:
    // Each call creates a new element under the canvas, so labels made in one test do not share
    // text or size. The template argument chooses between plain and rich labels; without one the
    // label is plain and shows markup as written.
    template <class Label = TextLabel>
    Label* MakeLabel(const std::string& text, Vector2 size, float fontSize = 20.0f) {
        SceneObject* object = engine::UI::CreateElement("label", CanvasObject());
        engine::RectOf(object)->SetSizeDelta(size);
        auto* label = object->AddComponent<Label>();
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }
    using SceneObject = engine::SceneObject;
};

TEST_F(TextLabels, PreferredSizeFromTheFixedMetric) {
    struct Case {
        const char* text;
        bool rich;
        float width, height;
        // A trailing break opens another, empty line and so counts as 2, while empty text has no
        // line and no height at all.
        int lines;
    };
    // At size 20 a character advances 11 and a line is 24 tall.
    const Case cases[] = {
        {"Hello", false, 55, 24, 1},
        {"h\xC3\xA9llo", false, 55, 24, 1},  // counted by character, not byte
        {"two\nlines", false, 55, 48, 2},
        {"ends with a break\n", false, 187, 48, 2},
        {"", false, 0, 0, 0},
        {"<b>x</b>", false, 88, 24, 1},  // a plain label shows tags as written
        {"<b>x</b>", true, 11, 24, 1},
        {"<size=200%>Hi</size> you", true, 88, 48, 1},
        {"<mspace=20>12</mspace>:30", true, 73, 24, 1},
        {"<sprite name=coin> 5", true, 42, 24, 1},
        {"a<br><br>b", true, 11, 72, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The rectangle is far larger than any of the texts, so nothing wraps and the line counts
        // come from explicit breaks alone. In the rich rows, "Hi" at 200% takes 2 x 22 and " you"
        // 4 x 11, together 88; the sprite is as wide as the font size, so 20 + 2 x 11 = 42.
        TextLabel* label = c.rich ? MakeLabel<RichTextLabel>(c.text, {1000, 1000}) : MakeLabel(c.text, {1000, 1000});
        EXPECT_FLOAT_EQ(label->PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(label->PreferredHeight(), c.height);
        EXPECT_EQ(label->LineCount(), c.lines);
    }
}

TEST_F(TextLabels, WrapsAtSpacesAndBreaksLongWords) {
    TextLabel* label = MakeLabel("aaaa bbbb cccc", {100, 200});
    // "aaaa bbbb" is 99 wide and fits; "cccc" goes on.
    EXPECT_EQ(label->LineCount(), 2);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 48.0f);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 154.0f) << "the preferred width is unwrapped";
    ASSERT_EQ(label->Lines().size(), 2u);
    // The space at which the line wrapped is not counted; with it the width would be 110.
    EXPECT_FLOAT_EQ(label->Lines()[0].width, 99.0f);
    EXPECT_EQ(label->Runs()[0].text, "aaaa bbbb");
    EXPECT_EQ(label->Runs()[1].text, "cccc") << "no space at the start of a wrapped line";

    label->SetText("abcdefghijkl");
    EXPECT_EQ(label->LineCount(), 2);
    // A word wider than the rectangle is cut by character: nine take 99 of the 100 units, a tenth
    // would need 110, and the other three go to the second line.
    EXPECT_EQ(label->Runs()[0].text, "abcdefghi");

    label->SetWordWrap(false);
    EXPECT_EQ(label->LineCount(), 1);
    label->SetWordWrap(true);
    label->SetLineSpacing(1.5f);
    // Spacing multiplies the line height: 2 lines x 24 x 1.5 = 72.
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 72.0f);

    engine::RectOf(label)->SetSizeDelta({50, 200});
    // At width 50 four characters fit (44), so the twelve split into three lines. No setter of the
    // label is called; the new rectangle alone has to cause the wrapping.
    EXPECT_EQ(label->LineCount(), 3) << "a narrower rectangle wraps again";
}

TEST_F(TextLabels, RunsAreAlignedInTheRectangle) {
    struct Case {
        engine::TextAlign alignment;
        float x, y;  // the run's box corner in the 200 x 100 rectangle around its centre
    };
    // The rectangle spans -100 to 100 across and -50 to 50 up, and a box is given by its
    // lower-left corner. The text is 22 x 24, so the upper left puts y at 50 - 24 = 26 and the
    // lower right puts x at 100 - 22 = 78.
    const Case cases[] = {
        {engine::TextAlign::UpperLeft, -100, 26},
        {engine::TextAlign::MiddleCenter, -11, -12},
        {engine::TextAlign::LowerRight, 78, -50},
    };
    TextLabel* label = MakeLabel("ab", {200, 100});
    for (const Case& c : cases) {
        label->SetAlignment(c.alignment);
        ASSERT_EQ(label->Runs().size(), 1u);
        const engine::Rect& box = label->Runs()[0].box;
        EXPECT_FLOAT_EQ(box.x, c.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(box.y, c.y) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(box.width, 22.0f);
        EXPECT_FLOAT_EQ(box.height, 24.0f);
    }

    auto* rich = MakeLabel<RichTextLabel>("<color=red>9</color> <size=150%>x</size>", {200, 100});
    const auto& runs = rich->Runs();
    // The space between the tags is a run of its own, since it has neither the colour before it
    // nor the size after it.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].style.hasColor);
    EXPECT_FLOAT_EQ(runs[1].box.x, runs[0].box.x + 11.0f);
    EXPECT_FLOAT_EQ(runs[2].style.size, 30.0f);
    EXPECT_FLOAT_EQ(runs[2].box.height, 36.0f) << "a line is as tall as its largest text";
}

TEST_F(TextLabels, AutoSizeTakesTheLargestFittingSize) {
    TextLabel* label = MakeLabel("Hello", {110, 24});
    // With wrapping off the text stays on one line, so the width limits the size as well as the
    // height.
    label->SetWordWrap(false);
    label->SetAutoSize(true, 10, 72);
    // Width allows 110 / (5 x 0.55) = 40, height 24 / 1.2 = 20.
    EXPECT_NEAR(label->FontSize(), 20.0f, 0.01f);
    // The check above allows a small error either way, but a size even slightly over 20 would make
    // the line taller than the 24 units it has.
    EXPECT_LE(label->FontSize(), 20.0f);

    engine::RectOf(label)->SetSizeDelta({1000, 1000});
    EXPECT_FLOAT_EQ(label->FontSize(), 72.0f);
    engine::RectOf(label)->SetSizeDelta({1, 1});
    EXPECT_FLOAT_EQ(label->FontSize(), 10.0f) << "never below the minimum";

    label->SetAutoSize(false);
    // Auto-sizing leaves the size set through SetFontSize in place, and it applies again once
    // auto-sizing is off.
    EXPECT_FLOAT_EQ(label->FontSize(), 20.0f);
}

TEST_F(TextLabels, AReplacedMeasurerMeasuresAgain) {
    struct Wide final : engine::ITextMeasurer {
        float Advance(char32_t, float size, std::string_view, bool bold) const override {
            return size * (bold ? 2 : 1);
        }
        float LineHeight(float size, std::string_view) const override { return size * 2; }
    };
    auto* label = MakeLabel<RichTextLabel>("ab<b>c</b>", {1000, 1000}, 10);
    // Three characters x 10 x 0.55: the fixed metric gives bold text no extra width, unlike the
    // measurer below.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 16.5f);
    engine::TextMeasurer::Set(std::make_shared<Wide>());
    // The label's text and size are untouched since the last reading, so this fails if the label
    // keeps its old measurements. The new width is 10 + 10 + 20, the bold character counting
    // double.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 40.0f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 20.0f);
    // Null brings the fixed metric back, and the label has to notice this change as well.
    engine::TextMeasurer::Set(nullptr);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 16.5f);
    EXPECT_EQ(label->PlainText(), "abc");
}

}  // namespace
