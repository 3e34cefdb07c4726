// Rich-text markup: the tags the interface uses, nesting, literal text for what is not a tag,
// colours by name and code, and the text without its tags.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::RichTextKind;
using engine::RichTextSpan;
using engine::RichTextStyle;

// One expected span: kind, text, size, colour (none = the label's), monospace.
struct Expected {
    RichTextKind kind;
    std::string text;
    // The default matches the base size that Parse sets, so an expectation that leaves the size
    // out says the span keeps the label's own size.
    float size = 20.0f;
    // While this is false the colour below is not compared at all, so a row may leave both out for
    // uncoloured text.
    bool hasColor = false;
    Color color{};
    float monospace = 0.0f;
};

std::vector<RichTextSpan> Parse(const std::string& source) {
    RichTextStyle base;
    // Relative sizes in the tests resolve against this value: 130% gives 26, 2em gives 40 and an
    // advance of 0.6em gives 12. Changing it means changing the default in Expected and those
    // numbers too.
    base.size = 20.0f;
    std::vector<RichTextSpan> spans;
    RichText::Parse(source, base, spans);
    return spans;
}

// Compares kind, text, size, colour and monospace advance only. Bold, italic, underline,
// strikethrough and the sprite index are not looked at, so tests of those read the parsed spans
// directly.
void ExpectSpans(const std::string& source, const std::vector<Expected>& expected) {
    SCOPED_TRACE(source);
    auto spans = Parse(source);
    // The loop indexes both vectors with one counter, so a count mismatch has to end the helper
    // here. The assertion returns from this function only; the calling test goes on with its next
    // line.
    ASSERT_EQ(spans.size(), expected.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spans[i].kind, expected[i].kind);
        EXPECT_EQ(spans[i].text, expected[i].text);
        EXPECT_FLOAT_EQ(spans[i].style.size, expected[i].size);
        EXPECT_EQ(spans[i].style.hasColor, expected[i].hasColor);
        if (expected[i].hasColor) {
            // The tolerance is finer than one step of an 8-bit channel (1 / 255 is about 0.0039),
            // so a colour code that is off by one still fails.
            EXPECT_NEAR(spans[i].style.color.r, expected[i].color.r, 1e-3f);
            EXPECT_NEAR(spans[i].style.color.g, expected[i].color.g, 1e-3f);
            EXPECT_NEAR(spans[i].style.color.b, expected[i].color.b, 1e-3f);
            EXPECT_NEAR(spans[i].style.color.a, expected[i].color.a, 1e-3f);
        }
        EXPECT_FLOAT_EQ(spans[i].style.monospace, expected[i].monospace);
    }
}

constexpr auto Text = RichTextKind::Text;
constexpr auto Sprite = RichTextKind::Sprite;
constexpr auto Break = RichTextKind::LineBreak;

TEST(RichText, TagsOfTheInterface) {
    const Color green{0, 1, 0, 1};
    ExpectSpans("<color=green>(+5)</color> gold", {{Text, "(+5)", 20, true, green}, {Text, " gold"}});
    ExpectSpans("<color=#FF000080>half</color>", {{Text, "half", 20, true, {1, 0, 0, 128.0f / 255}}});
    // In the short form each digit is doubled, so the alpha digit 8 becomes 0x88 = 136. The tag is
    // never closed and simply holds to the end of the text.
    ExpectSpans("<color=#0f08>x", {{Text, "x", 20, true, {0, 1, 0, 136.0f / 255}}});
    ExpectSpans("<color=\"#336699\">q", {{Text, "q", 20, true, {0.2f, 0.4f, 0.6f, 1}}});
    ExpectSpans("Level <size=130%>12</size>", {{Text, "Level "}, {Text, "12", 26}});
    // Signed and em sizes count from the label's size, not from the enclosing tag: -4 inside the
    // size of 24 gives 20 - 4 = 16, and 2em inside 30 gives 40.
    ExpectSpans("<size=+4>a<size=-4>b<size=30>c<size=2em>d",
                {{Text, "a", 24}, {Text, "b", 16}, {Text, "c", 30}, {Text, "d", 40}});
    ExpectSpans("<mspace=0.6em>05:09</mspace>", {{Text, "05:09", 20, false, {}, 12}});
    ExpectSpans("<mspace=15>1</mspace>2", {{Text, "1", 20, false, {}, 15}, {Text, "2"}});
    ExpectSpans("<sprite name=\"coin\"> 50", {{Sprite, "coin"}, {Text, " 50"}});
    // A carriage return followed by a newline makes one break, and neither character is left in
    // the text around it.
    ExpectSpans("a<br>b\nc\r\nd",
                {{Text, "a"}, {Break, ""}, {Text, "b"}, {Break, ""}, {Text, "c"}, {Break, ""}, {Text, "d"}});
    auto indexed = Parse("<sprite=3>");
    ASSERT_EQ(indexed.size(), 1u);
    EXPECT_EQ(indexed[0].kind, Sprite);
    EXPECT_EQ(indexed[0].spriteIndex, 3);
}

TEST(RichText, NestingAndStyleFlags) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Closing the inner colour brings back the red that was open around it, not the label's
    // colour; only the second closing tag does that.
    ExpectSpans("<color=red>r<color=blue>b</color>r</color>n",
                {{Text, "r", 20, true, red}, {Text, "b", 20, true, blue}, {Text, "r", 20, true, red}, {Text, "n"}});
    // Each property has its own stack: closing the colour keeps the size.
    ExpectSpans("<color=red><size=50%>x</color>y</size>z",
                {{Text, "x", 10, true, red}, {Text, "y", 10}, {Text, "z"}});
    // The five spans are "bold ", "both", the single space, "u" and "s". The space has a span of
    // its own because its style differs from both neighbours, and it shows that bold has ended.
    auto flags = Parse("<b>bold <i>both</i></b> <u>u</u><s>s</s>");
    ASSERT_EQ(flags.size(), 5u);
    EXPECT_TRUE(flags[0].style.bold && !flags[0].style.italic);
    EXPECT_TRUE(flags[1].style.bold && flags[1].style.italic);
    EXPECT_FALSE(flags[2].style.bold);
    EXPECT_TRUE(flags[3].style.underline);
    EXPECT_TRUE(flags[4].style.strikethrough);
}

TEST(RichText, WhatIsNotATagStaysText) {
    ExpectSpans("<foo>x", {{Text, "<foo>x"}});
    ExpectSpans("<color=nope>x", {{Text, "<color=nope>x"}});
    ExpectSpans("<size=abc>x", {{Text, "<size=abc>x"}});
    ExpectSpans("a < b > c", {{Text, "a < b > c"}});
    // The first "<" must not pair with the ">" that ends the bold tag. If it did, "<2 <b>" would
    // be taken as one unknown tag and stay in the text.
    ExpectSpans("1 <2 <b>3</b>", {{Text, "1 <2 "}, {Text, "3"}});
    ExpectSpans("unclosed <color=red", {{Text, "unclosed <color=red"}});
    ExpectSpans("<>", {{Text, "<>"}});
    // The text after the closing tag has the same style as the literal part, so both come out as
    // one span.
    ExpectSpans("<noparse><b>as is</b></noparse>!", {{Text, "<b>as is</b>!"}});
    ExpectSpans("</color>x", {{Text, "x"}});  // a stray closing tag is dropped
    // Tag names and colour names ignore case, and a closing tag need not be written in the same
    // case as its opening one.
    ExpectSpans("<COLOR=RED>x</Color>", {{Text, "x", 20, true, {1, 0, 0, 1}}});
    // Sizes and advances that are not finite numbers, or overflow to none, are no sizes: a
    // NaN or infinite font size would reach the layout and the renderer.
    for (const char* tag : {"<size=inf>", "<size=nan>", "<size=1e39>", "<size=1e38em>", "<size=+1e39>",
                            "<size=1e38%>", "<mspace=inf>", "<mspace=-nan>", "<mspace=1e38em>"})
        ExpectSpans(std::string(tag) + "x", {{Text, std::string(tag) + "x"}});
}

TEST(RichText, ColoursByNameAndCode) {
    struct Case {
        const char* value;
        bool valid;
        Color color;
    };
    const Case cases[] = {
        {"white", true, {1, 1, 1, 1}},       {"Black", true, {0, 0, 0, 1}},
        {"orange", true, {1, 128.0f / 255, 0, 1}}, {"grey", true, {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
        {"#abc", true, {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
        {"#00000000", true, {0, 0, 0, 0}},  {"#12345", false, {}}, {"#ggg", false, {}}, {"", false, {}},
        {"chartreuse", false, {}},
    };
    for (const Case& c : cases) {
        Color color;
        EXPECT_EQ(RichText::ParseColor(c.value, color), c.valid) << c.value;
        // For a rejected value only the return value is checked; what the output colour then holds
        // is left open.
        if (!c.valid) continue;
        EXPECT_NEAR(color.r, c.color.r, 1e-4f) << c.value;
        EXPECT_NEAR(color.g, c.color.g, 1e-4f) << c.value;
        EXPECT_NEAR(color.b, c.color.b, 1e-4f) << c.value;
        EXPECT_NEAR(color.a, c.color.a, 1e-4f) << c.value;
    }
}

TEST(RichText, StripTagsLeavesWhatAReaderSees) {
    EXPECT_EQ(RichText::StripTags("<color=green>(+5)</color> gold<br><sprite name=coin>next"), "(+5) gold\nnext");
    EXPECT_EQ(RichText::StripTags("<mspace=0.6em>01:02</mspace> <bogus>"), "01:02 <bogus>");
}

TEST(RichText, Utf8IsReadByCodePoint) {
    std::string text = "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF";
    std::vector<char32_t> points;
    // The loop has no increment because NextCodePoint moves the index itself. It has to move on
    // even for the invalid last byte, which reads as U+FFFD, or the loop would not end. The 11
    // bytes make sequences of 1, 2, 3 and 4 bytes plus that single one.
    for (std::size_t i = 0; i < text.size();) points.push_back(engine::NextCodePoint(text, i));
    EXPECT_EQ(points, (std::vector<char32_t>{U'h', U'\u00E9', U'\u20AC', U'\U0001F600', U'\uFFFD'}));
}

}  // namespace
