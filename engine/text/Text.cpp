// Composite formatting and the upper-case table of Text.
#include "engine/text/Text.h"

#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <tuple>

namespace engine {

// Fills the placeholders of composite format texts and upper-cases or replaces within UTF-8 text.
// FormatList parses each {index,width:spec} item, asks that FormatArg for its text and pads it;
// FormatArg chooses the conversion by the type it holds and leaves numbers to NumberFormat.
// Copying an argument must re-point a one-character view, which would otherwise refer to the
// source's character and dangle after it. Upper-casing decodes one character, maps it by code
// point and encodes it again, while invalid bytes pass through unchanged.
FormatArg::FormatArg(const FormatArg& other) : _character(other._character), _value(other._value) {
    // A char argument points at its own copy of the character.
    if (const auto* text = std::get_if<std::string_view>(&other._value); text && text->data() == &other._character) {
        _value = std::string_view(&_character, 1);
    }
}

// Bool, text and TimeSpan arguments ignore spec, so a malformed one goes unnoticed for them.
std::string FormatArg::ToString(std::string_view spec, const CultureInfo& culture) const {
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<T, const BigInteger*>) {
                // The argument holds just a pointer, so the BigInteger must outlive it.
                return NumberFormat::Format(*value, spec, culture);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return value.ToString(spec, culture);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                return value.ToString();
            } else {
                return NumberFormat::Format(value, spec, culture);
            }
        },
        _value);
}

namespace {

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character, so the others are counted: a two-byte
        // letter counts once, and columns with accented text still line up.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

std::string Text::FormatList(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args) {
    const auto fail = [&](const std::string& why) -> void {
        throw FormatError("Format \"" + std::string(format) + "\": " + why);
    };
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // The '}' that closes a placeholder does not get here, because i has already jumped to it;
        // this one must be doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            fail("a lone '}' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the placeholder, so a spec cannot contain one, not even quoted or
        // doubled.
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            fail("a '{' without its '}'");
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;
        std::string_view spec;
        // The spec is split off at the first ':' before a comma is looked for, so its own commas
        // and colons stay in it: "{0,8:#,0.0}" has width 8 and spec "#,0.0".
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        if (spec.find('{') != std::string_view::npos) {
            fail("a '{' inside a placeholder");
        }
        int width = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            const std::string_view widthText = item.substr(comma + 1);
            // from_chars skips no spaces, so "{0, 5}" throws.
            const auto parsed = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
            if (widthText.empty() || parsed.ec != std::errc() || parsed.ptr != widthText.data() + widthText.size()) {
                fail("the width \"" + std::string(widthText) + "\" is not a number");
            }
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        // Parsed as unsigned, so a minus sign is refused as well.
        const auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || parsed.ec != std::errc() || parsed.ptr != item.data() + item.size()) {
            fail("the placeholder index \"" + std::string(item) + "\" is not a number");
        }
        if (index >= args.size()) {
            fail("placeholder {" + std::to_string(index) + "} but only " + std::to_string(args.size()) +
                 " argument(s)");
        }
        std::string text = args[index].ToString(spec, culture);
        const std::size_t length = CodePointCount(text);
        const std::size_t padding = static_cast<std::size_t>(width < 0 ? -width : width);
        // The width is a minimum, and longer text goes in uncut. For 42, "{0,5}" puts three spaces
        // in front and "{0,-5}" puts them behind.
        if (length < padding) {
            text.insert(width < 0 ? text.size() : 0, padding - length, ' ');
        }
        out += text;
    }
    return out;
}

// Maps one character to one character. Letters this table gives no single capital, such as 0xDF,
// come back unchanged.
char32_t Text::ToUpper(char32_t c) {
    // Pairs of (upper, lower) letters that sit next to each other; even gives "upper is even".
    const auto pair = [c](char32_t first, char32_t last, bool upperEven) -> char32_t {
        // 0 means outside the range, so a caller's test falls through to its next rule.
        if (c < first || c > last) {
            return 0;
        }
        // Parity tells the cases apart: with upperEven, 0x101 is lower and gives 0x100; without
        // it, 0x13A is lower and gives 0x139.
        const bool isLower = ((c % 2) == 1) == upperEven;
        return isLower ? c - 1 : c;
    };
    if (c < 0x80) {
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    }
    if (c < 0x100) {
        // 0xF7 is the division sign, which stands among the letters but has no capital.
        if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
        if (c == 0xFF) return 0x178;
        if (c == 0xB5) return 0x39C;  // micro sign
        return c;
    }
    if (c <= 0x24F) {
        if (c == 0x131) return 'I';       // dotless i
        if (c == 0x17F) return 'S';       // long s
        if (c == 0x180) return 0x243;
        // These digraphs come in threes of capital, title-case and small letter; the latter two
        // both give the first.
        if (c == 0x1C5 || c == 0x1C6) return 0x1C4;
        if (c == 0x1C8 || c == 0x1C9) return 0x1C7;
        if (c == 0x1CB || c == 0x1CC) return 0x1CA;
        if (c == 0x1F2 || c == 0x1F3) return 0x1F1;
        if (c == 0x1DD) return 0x18E;
        // This letter and 0x242 are even, so the parity rule of the last range below would take
        // them for capitals. They must be answered before the loop, as must the exceptions two
        // lines further on.
        if (c == 0x23C) return 0x23B;
        if (c == 0x242) return 0x241;
        if (c == 0x220 || c == 0x221 || (c >= 0x234 && c <= 0x245)) return c;  // no simple pairs there
        for (const auto& [first, last, upperEven] : {std::tuple{char32_t{0x100}, char32_t{0x12F}, true},
                                                      std::tuple{char32_t{0x132}, char32_t{0x137}, true},
                                                      std::tuple{char32_t{0x139}, char32_t{0x148}, false},
                                                      std::tuple{char32_t{0x14A}, char32_t{0x177}, true},
                                                      std::tuple{char32_t{0x179}, char32_t{0x17E}, false},
                                                      std::tuple{char32_t{0x1CD}, char32_t{0x1DC}, false},
                                                      std::tuple{char32_t{0x1DE}, char32_t{0x1EF}, true},
                                                      std::tuple{char32_t{0x1F4}, char32_t{0x1F5}, true},
                                                      std::tuple{char32_t{0x1F8}, char32_t{0x24F}, true}}) {
            if (const char32_t upper = pair(first, last, upperEven)) {
                return upper;
            }
        }
        return c;
    }
    if (c >= 0x370 && c <= 0x3FF) {
        // Final sigma is left out because subtracting 0x20 would give 0x3A2, which is no letter;
        // it shares the capital 0x3A3 with the ordinary sigma.
        if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
        if (c == 0x3C2) return 0x3A3;  // final sigma
        if (c == 0x3AC) return 0x386;
        if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
        if (c == 0x3CC) return 0x38C;
        if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
        if (const char32_t upper = pair(0x3D8, 0x3EF, true)) return upper;
        return c;
    }
    if (c >= 0x400 && c <= 0x52F) {
        if (c >= 0x430 && c <= 0x44F) return c - 0x20;
        if (c >= 0x450 && c <= 0x45F) return c - 0x50;
        // Its capital stands just before the run 0x4C1 to 0x4CE, in which capitals are odd.
        if (c == 0x4CF) return 0x4C0;
        if (const char32_t upper = pair(0x460, 0x481, true)) return upper;
        if (const char32_t upper = pair(0x48A, 0x4BF, true)) return upper;
        if (const char32_t upper = pair(0x4C1, 0x4CE, false)) return upper;
        if (const char32_t upper = pair(0x4D0, 0x52F, true)) return upper;
        return c;
    }
    if (c >= 0x1E00 && c <= 0x1EFF) {
        // Capitals and small letters do not alternate in this stretch, so it must be kept from the
        // pair rule below.
        if (c >= 0x1E96 && c <= 0x1E9F) return c == 0x1E9B ? 0x1E60 : c;
        if (const char32_t upper = pair(0x1E00, 0x1EFF, true)) return upper;
    }
    return c;
}

namespace {

// Decodes one UTF-8 character at text[i]; length 0 when the bytes there are not valid UTF-8.
char32_t Decode(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Stays 0 until every check has passed. Callers must test length and not the result, since a
    // zero byte validly decodes to 0 with length 1.
    length = 0;
    std::size_t count = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        count = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + count > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses characters written with more bytes than needed, such as C0 80 for 0, as well as
    // surrogates and values beyond Unicode's range.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    length = count;
    return value;
}

// Chooses the shortest form by size but does not check c, so it relies on being given a valid code
// point.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void Text::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop below would not end.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement containing from is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa". Neither view may point into text,
    // which changes during the loop.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Text::ToUpper(std::string_view text) {
    std::string out;
    // An estimate only, since a capital can differ in length: the two-byte dotless i becomes a
    // one-byte 'I'.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t c = Decode(text, i, length);
        if (length == 0) {
            // Copies one invalid byte and tries again at the next, so a valid character after it
            // is still converted.
            out += text[i++];
            continue;
        }
        Encode(ToUpper(c), out);
        i += length;
    }
    return out;
}

}  // namespace engine
