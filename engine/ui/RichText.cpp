// Rich-text tag parser: one pass with a stack per styled property.
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Turns label markup into a flat list of spans: runs of text, sprites and line breaks, each with
// its full style. Parse clears the output and runs a Parser over the source once. Plain characters
// gather in a buffer, and an accepted tag closes that buffer into a span before it changes the
// style. Colour, size and fixed advance nest on stacks, while bold, italic, underline and
// strikethrough are counters. A tag that is refused falls through as ordinary text, so _Tag must
// change nothing before it returns false.
struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// The rich-text package's names; green is the full green (0, 1, 0).
const NamedColor kNamedColors[] = {
    {"red", Color::Red},          {"green", Color::Green},           {"blue", Color::Blue},
    {"white", Color::White},      {"black", Color::Black},           {"yellow", Color::Yellow},
    {"orange", Rgb(255, 128, 0)}, {"purple", Rgb(160, 32, 240)},     {"grey", Rgb(128, 128, 128)},
    {"gray", Rgb(128, 128, 128)}, {"lightblue", Rgb(173, 216, 230)}, {"cyan", Color::Cyan},
    {"magenta", Color::Magenta},
};

// The size test comes first because std::equal reads as many characters from b as a holds. The
// casts keep negative char values out of std::tolower, which is undefined for them.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Strips one matching pair of quotes. A lone quote or a mismatched pair is left in the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseNumber(std::string_view text, float& value) {
    if (text.empty()) return false;
    std::string copy(text);  // strtof needs a terminated string; tags are short
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    // The whole text must be consumed, so "12abc" fails, and infinities, NaN and overflowing
    // numbers are refused. value may have been written even when this returns false.
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// Splits "name=value other=value" into attributes; the first may be "tag=value".
struct Attribute {
    std::string_view key;
    std::string_view value;
};

// Cuts sprite="icons" name="x" into {sprite, icons} and {name, x}. The results are views into tag,
// so they last only as long as the source text. A key with no '=' keeps a default value whose data
// pointer is null, which _Tag relies on.
std::vector<Attribute> SplitAttributes(std::string_view tag) {
    std::vector<Attribute> attributes;
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size()) break;
        std::size_t keyStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != ' ') ++i;
        Attribute attribute{tag.substr(keyStart, i - keyStart), {}};
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            std::size_t valueStart = i;
            // A quoted value runs to its matching quote and may hold spaces; an unquoted one ends
            // at the first space. A missing closing quote makes the value run to the end of the
            // tag.
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                char quote = tag[i++];
                while (i < tag.size() && tag[i] != quote) ++i;
                if (i < tag.size()) ++i;
            } else {
                while (i < tag.size() && tag[i] != ' ') ++i;
            }
            attribute.value = Unquote(tag.substr(valueStart, i - valueStart));
        }
        attributes.push_back(attribute);
    }
    return attributes;
}

class Parser {
public:
    Parser(const RichTextStyle& base, std::vector<RichTextSpan>& out) : _base(base), _out(out) {}

    // Walks the source byte by byte. Multi-byte UTF-8 passes through untouched, since the bytes
    // tested here are all ASCII and never occur inside a longer sequence.
    void Run(std::string_view source) {
        std::size_t i = 0;
        while (i < source.size()) {
            char c = source[i];
            if (_noparse) {
                // While noparse is on, only its closing tag is recognised and other markup is
                // copied as text. Line breaks below still produce their own spans.
                if (c == '<' && StartsWithIgnoreCase(source.substr(i), "</noparse>")) {
                    _noparse = false;
                    // Ten is the length of "</noparse>".
                    i += 10;
                    continue;
                }
            } else if (c == '<') {
                std::size_t close = source.find('>', i + 1);
                std::size_t reopen = source.find('<', i + 1);
                // Another '<' before the '>' means this one opens no tag. In "<<b>" the first
                // bracket becomes text and the second starts the bold tag.
                if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
                    _Tag(source.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (c == '\r') {
                ++i;
                // "\r\n" counts as one break, and a lone '\r' also counts as one.
                if (i < source.size() && source[i] == '\n') ++i;
                _Break();
                continue;
            }
            if (c == '\n') {
                ++i;
                _Break();
                continue;
            }
            _text.push_back(c);
            ++i;
        }
        _Flush();
    }

private:
    // Computes the style in force now from the base and the innermost open tags. Spans store this
    // result, so they don't depend on the parser's stacks later.
    RichTextStyle _Current() const {
        RichTextStyle style = _base;
        if (!_colors.empty()) {
            style.color = _colors.back();
            style.hasColor = true;
        }
        if (!_sizes.empty()) style.size = _sizes.back();
        if (!_monospaces.empty()) style.monospace = _monospaces.back();
        style.bold = _bold > 0;
        style.italic = _italic > 0;
        style.underline = _underline > 0;
        style.strikethrough = _strike > 0;
        return style;
    }

    // Takes the style at the moment of the call, so it must run before a tag alters a stack or
    // counter. Otherwise the text gathered before the tag would get the new style. Empty text
    // yields no span, so adjacent tags leave no blank entries.
    void _Flush() {
        if (_text.empty()) return;
        RichTextSpan span;
        span.kind = RichTextKind::Text;
        span.text = std::move(_text);
        span.style = _Current();
        _out.push_back(std::move(span));
        // A moved-from string has an unspecified value, so it is cleared before it is used again.
        _text.clear();
    }

    void _Break() {
        _Flush();
        RichTextSpan span;
        span.kind = RichTextKind::LineBreak;
        span.style = _Current();
        _out.push_back(std::move(span));
    }

    // Lets an em advance follow the innermost size tag, where size tags themselves measure from
    // the base.
    float CurrentSize() const { return _sizes.empty() ? _base.size : _sizes.back(); }

    static bool Counter(int& counter, bool closing) {
        // The floor at zero keeps a stray closing tag from cancelling the next opening one. Nested
        // tags add up: after <b><b></b> the count is 1 and the text is still bold.
        counter = closing ? std::max(counter - 1, 0) : counter + 1;
        return true;
    }

    // Returns true when the tag was consumed, false when the caller should keep its '<' as text.
    // tag is what stands between the brackets.
    bool _Tag(std::string_view tag) {
        // "a < b" is text: a tag starts and ends right at its brackets.
        if (tag.empty() || tag.front() == ' ' || tag.back() == ' ') return false;
        bool closing = tag.front() == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        auto attributes = SplitAttributes(body);
        if (attributes.empty()) return false;
        std::string_view name = attributes.front().key;
        std::string_view value = attributes.front().value;
        // Tells <color=> from <color>: both have an empty value, but only the first has a non-null
        // data pointer. In <sprite name="x"> the '=' belongs to a later attribute, so this is
        // false.
        bool hasValue = body.find('=') != std::string_view::npos && attributes.front().value.data() != nullptr;

        if (closing) {
            // A closing tag takes no value or extra attributes, so "</color=red>" stays as text.
            if (attributes.size() != 1 || hasValue) return false;
            if (EqualsIgnoreCase(name, "color")) return _Pop(_colors);
            if (EqualsIgnoreCase(name, "size")) return _Pop(_sizes);
            if (EqualsIgnoreCase(name, "mspace")) return _Pop(_monospaces);
            if (EqualsIgnoreCase(name, "b")) return _Style(_bold, true);
            if (EqualsIgnoreCase(name, "i")) return _Style(_italic, true);
            if (EqualsIgnoreCase(name, "u")) return _Style(_underline, true);
            if (EqualsIgnoreCase(name, "s")) return _Style(_strike, true);
            return false;
        }
        if (EqualsIgnoreCase(name, "br") && !hasValue && attributes.size() == 1) {
            _Break();
            return true;
        }
        // No flush is needed, because the style doesn't change and the literal text simply
        // continues the current run.
        if (EqualsIgnoreCase(name, "noparse") && !hasValue) {
            _noparse = true;
            return true;
        }
        if (!hasValue && attributes.size() == 1) {
            if (EqualsIgnoreCase(name, "b")) return _Style(_bold, false);
            if (EqualsIgnoreCase(name, "i")) return _Style(_italic, false);
            if (EqualsIgnoreCase(name, "u")) return _Style(_underline, false);
            if (EqualsIgnoreCase(name, "s")) return _Style(_strike, false);
        }
        // Handled before the test below, since a sprite may have several attributes and need not
        // have a value of its own.
        if (EqualsIgnoreCase(name, "sprite")) return _Sprite(attributes, hasValue);
        if (!hasValue || attributes.size() != 1) return false;
        if (EqualsIgnoreCase(name, "color")) {
            Color color;
            // The value is checked before the flush, so a bad colour leaves both the text run and
            // the stack as they were.
            if (!RichText::ParseColor(value, color)) return false;
            _Flush();
            _colors.push_back(color);
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) {
            float size;
            if (!_ParseSize(value, size)) return false;
            _Flush();
            _sizes.push_back(size);
            return true;
        }
        if (EqualsIgnoreCase(name, "mspace")) {
            float advance;
            if (!_ParseLength(value, CurrentSize(), advance)) return false;
            _Flush();
            _monospaces.push_back(advance);
            return true;
        }
        return false;
    }

    template <class T>
    bool _Pop(std::vector<T>& stack) {
        // Flushes even when the stack is empty. An unmatched closing tag is therefore swallowed,
        // and may split a run into two spans of equal style.
        _Flush();
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    bool _Style(int& counter, bool closing) {
        _Flush();
        return Counter(counter, closing);
    }

    // "N%" of the label's size, "+N"/"-N" added to it, "Nem" times it, or "N" / "Npx" absolute.
    bool _ParseSize(std::string_view value, float& size) const {
        if (value.empty()) return false;
        float number;
        // With a base of 36, "50%" gives 18. Percentages are taken of the base, not of an
        // enclosing size tag.
        if (value.back() == '%') {
            if (!ParseNumber(value.substr(0, value.size() - 1), number)) return false;
            size = _base.size * number / 100.0f;
            return std::isfinite(size);
        }
        if (value.front() == '+' || value.front() == '-') {
            if (!ParseNumber(value.substr(1), number)) return false;
            // Also relative to the base: with a base of 36, "+4" inside <size=50> gives 40, not
            // 54. The sign is cut off before parsing and applied here.
            size = _base.size + (value.front() == '+' ? number : -number);
            return std::isfinite(size);
        }
        return _ParseLength(value, _base.size, size);
    }

    // emSize is what 1em stands for: the base size for size tags, the current size for mspace.
    // "0.5em" inside <size=40> gives an advance of 20.
    static bool _ParseLength(std::string_view value, float emSize, float& length) {
        float number;
        if (value.size() > 2 && EqualsIgnoreCase(value.substr(value.size() - 2), "em")) {
            if (!ParseNumber(value.substr(0, value.size() - 2), number)) return false;
            length = number * emSize;
            return std::isfinite(length);
        }
        // The length test leaves a bare "px" whole, so it fails as a number instead of becoming an
        // empty one.
        if (value.size() > 2 && EqualsIgnoreCase(value.substr(value.size() - 2), "px")) value.remove_suffix(2);
        if (!ParseNumber(value, number)) return false;
        length = number;
        return true;
    }

    // Builds the span aside and emits it only once a name or index has been found. The pending
    // text is flushed first to keep the source order.
    bool _Sprite(const std::vector<Attribute>& attributes, bool hasValue) {
        RichTextSpan span;
        span.kind = RichTextKind::Sprite;
        bool named = false;
        if (hasValue && !attributes.front().value.empty()) {
            // <sprite=N> picks by index; <sprite="asset" name="x"> names an asset first.
            int index = 0;
            std::string_view value = attributes.front().value;
            auto result = std::from_chars(value.data(), value.data() + value.size(), index);
            // Only a value that is an integer throughout counts as an index. An asset name doesn't
            // identify a sprite, so <sprite="icons"> without a name or index is refused.
            if (result.ec == std::errc() && result.ptr == value.data() + value.size()) {
                span.spriteIndex = index;
                named = true;
            }
        }
        for (std::size_t i = 1; i < attributes.size(); ++i) {
            if (EqualsIgnoreCase(attributes[i].key, "name") && !attributes[i].value.empty()) {
                span.text = std::string(attributes[i].value);
                named = true;
            } else if (EqualsIgnoreCase(attributes[i].key, "index")) {
                int index = 0;
                std::string_view value = attributes[i].value;
                auto result = std::from_chars(value.data(), value.data() + value.size(), index);
                if (result.ec != std::errc()) return false;
                span.spriteIndex = index;
                named = true;
            }
        }
        if (!named) return false;
        _Flush();
        span.style = _Current();
        _out.push_back(std::move(span));
        return true;
    }

    // Both references must outlive the parser, which Parse ensures by using it as a temporary.
    const RichTextStyle& _base;
    std::vector<RichTextSpan>& _out;
    std::string _text;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    std::vector<float> _monospaces;
    int _bold = 0;
    int _italic = 0;
    int _underline = 0;
    int _strike = 0;
    bool _noparse = false;
};

}  // namespace

// Writes color only on success, so a caller's previous value survives a bad string. Names match in
// any case, and the value may be quoted.
bool RichText::ParseColor(std::string_view value, Color& color) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() != '#') {
        for (const auto& named : kNamedColors) {
            if (EqualsIgnoreCase(named.name, value)) {
                color = named.color;
                return true;
            }
        }
        return false;
    }
    std::string_view hex = value.substr(1);
    int digits[8];
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 1, so the forms without an alpha digit are opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (hex.size() <= 4) {
        // Multiplying by 17 doubles a digit: 'f' gives 15 * 17 = 255 and '8' gives 136, the same
        // as "88".
        for (std::size_t i = 0; i < hex.size(); ++i) channels[i] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else {
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    }
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

void RichText::Parse(std::string_view source, const RichTextStyle& base, std::vector<RichTextSpan>& out) {
    // base must not refer to a style held inside out, because this destroys the elements before
    // the parser reads it.
    out.clear();
    Parser(base, out).Run(source);
}

std::string RichText::StripTags(std::string_view source) {
    std::vector<RichTextSpan> spans;
    // The spans' styles are thrown away, so a default base stands in for the label's.
    Parse(source, RichTextStyle{}, spans);
    std::string plain;
    for (const auto& span : spans) {
        if (span.kind == RichTextKind::Text) plain += span.text;
        if (span.kind == RichTextKind::LineBreak) plain += '\n';
    }
    return plain;
}

// index must be below text.size(), as the lead byte is read unchecked. The lead byte's high bits
// give the sequence length, and 0 marks a byte that can't start one.
char32_t NextCodePoint(std::string_view text, std::size_t& index) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(index);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return length == 1 ? lead : U'\uFFFD';
    }
    // Drops the length bits of the lead. For C3 A9 this leaves 3, and the loop makes (3 << 6) |
    // 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(index + static_cast<std::size_t>(k));
        // Moves one byte only, so the byte that broke the sequence is read afresh: E2 41 gives
        // U+FFFD, then 'A'.
        if ((next & 0xC0) != 0x80) {
            ++index;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    index += static_cast<std::size_t>(length);
    return code;
}

}  // namespace engine
