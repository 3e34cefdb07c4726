// Rich-text markup of interface labels: <color=name|#rgb|#rgba|#rrggbb|#rrggbbaa>, <size=N%|+N|-N|Nem|N>,
// <mspace=N|Nem>, <sprite name="x"> and <sprite=N>, <br>, <b>, <i>, <u>, <s>, <noparse>, each
// closed by its </tag>; line breaks. Tags are case-insensitive; a tag that is not one of these,
// or is malformed, stays in the text as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextStyle {
    Color color = Color::White;
    bool hasColor = false;   // false: the label's own colour
    float size = 36.0f;      // font size
    float monospace = 0.0f;  // fixed advance per character; 0 = the font's own
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const RichTextStyle&) const = default;
};

enum class RichTextKind { Text, Sprite, LineBreak };

struct RichTextSpan {
    RichTextKind kind = RichTextKind::Text;
    std::string text;      // the characters, or the sprite's name
    int spriteIndex = -1;  // <sprite=N>
    RichTextStyle style;
};

class RichText {
public:
    // Appends the spans of the source to out (cleared first). The base style is the label's.
    static void Parse(std::string_view source, const RichTextStyle& base, std::vector<RichTextSpan>& out);
    // The text a reader sees: tags removed, sprites dropped, <br> as a line break.
    static std::string StripTags(std::string_view source);
    // A colour name (red, green, blue, white, black, yellow, orange, purple, grey or gray,
    // lightblue, cyan, magenta) or #rgb, #rgba, #rrggbb, #rrggbbaa.
    static bool ParseColor(std::string_view value, Color& color);
};

// The next code point of UTF-8 text at index, which moves past it; a malformed byte reads
// as U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& index);

}  // namespace engine
