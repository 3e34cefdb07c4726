// The untyped half of the JSON record serialiser: number forms, UTF-8 checks, the scalar
// readers with their range checks, and the error messages that name the member path.
#include "engine/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace engine::Json {
namespace {

// nlohmann prefixes its messages with "[json.exception.<kind>.<id>] "; ours carry our own context.
std::string_view WithoutPrefix(std::string_view message) {
    if (!message.empty() && message.front() == '[') {
        if (auto end = message.find("] "); end != std::string_view::npos) return message.substr(end + 2);
    }
    return message;
}

std::string Describe(const Value& value) {
    if (value.is_number() || value.is_boolean()) return value.dump();
    return value.type_name();
}

// Doubles at or past this magnitude round to infinity as floats (FLT_MAX plus half an ulp).
const double FloatOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
const double TwoTo63 = std::ldexp(1.0, 63);
const double TwoTo64 = std::ldexp(1.0, 64);

[[noreturn]] void FailRange(const detail::Path& at, std::string_view range, const Value& got) {
    detail::Fail(at, "expected integer in " + std::string(range) + ", got " + Describe(got));
}

template <class T> std::string RangeText(T min, T max) {
    return "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
}

// A whole double, or the integer error; the range is checked by the caller.
double WholeNumber(const Value& value, const detail::Path& at) {
    double number = value.get<double>();
    if (!std::isfinite(number) || number != std::trunc(number)) detail::FailExpected(at, "integer", value);
    return number;
}

// The double nearest to the float's shortest text: nlohmann then prints that text
// (0.1f as 0.1, not 0.100000001490116), and it reads back to the same float.
double ShortestDouble(float value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = 0.0;
    std::from_chars(buffer, written.ptr, nearest);
    return nearest;
}

// Rounding the text to a double and then to a float can land exactly on the midpoint
// between two floats and round to the wrong one (7.038531e-26 does). On such a tie take
// the float whose shortest text gives this double, which is the float that was written.
float NearestFloat(double number) {
    float rounded = static_cast<float>(number);
    if (static_cast<double>(rounded) == number) return rounded;
    float neighbour = std::nextafter(rounded, number > rounded ? std::numeric_limits<float>::infinity()
                                                                : -std::numeric_limits<float>::infinity());
    if (!std::isfinite(neighbour)) return rounded;
    double midpoint = (static_cast<double>(rounded) + static_cast<double>(neighbour)) / 2.0;
    if (number == midpoint && ShortestDouble(rounded) != number && ShortestDouble(neighbour) == number)
        return neighbour;
    return rounded;
}

// Where the text first opens an array or object past MaxDepth, or npos. Brackets inside
// strings do not count; the text need not be valid JSON.
std::size_t FindTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The path of the value that opens at offset: a second walk up to it, done only for the error.
// Long paths keep their first and last steps ("data.Stats[0][0]...[0][0]").
std::string PathTo(std::string_view text, std::size_t offset) {
    struct Level {
        bool array = false;
        std::size_t index = 0;
        std::string_view key;
        bool expectKey = false;
    };
    std::vector<Level> levels;
    for (std::size_t i = 0; i < offset; ++i) {
        char c = text[i];
        if (c == '"') {
            std::size_t start = i + 1;
            for (++i; i < offset && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (!levels.empty() && !levels.back().array && levels.back().expectKey) {
                levels.back().key = text.substr(start, std::min(i, offset) - start);
                levels.back().expectKey = false;
            }
        } else if (c == '[' || c == '{') {
            levels.push_back({c == '[', 0, {}, c == '{'});
        } else if ((c == ']' || c == '}') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            if (levels.back().array)
                ++levels.back().index;
            else
                levels.back().expectKey = true;
        }
    }
    constexpr std::size_t Head = 8, Tail = 2;
    std::string path;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels.size() > Head + Tail + 1 && i == Head) {
            path += "...";
            i = levels.size() - Tail - 1;
            continue;
        }
        const Level& level = levels[i];
        if (level.array) {
            path += '[' + std::to_string(level.index) + ']';
        } else {
            if (!path.empty() && !path.ends_with("...")) path += '.';
            path += level.key;
        }
    }
    return path;
}

}  // namespace

Value Parse(std::string_view text) {
    if (std::size_t tooDeep = FindTooDeep(text); tooDeep != std::string_view::npos) {
        std::string path = PathTo(text, tooDeep);
        throw JsonError("invalid JSON at offset " + std::to_string(tooDeep + 1) + ": nested deeper than " +
                        std::to_string(MaxDepth) + " levels at " + (path.empty() ? "top level" : "'" + path + "'"));
    }
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonError("invalid JSON at offset " + std::to_string(error.byte) + ": " +
                        std::string(WithoutPrefix(error.what())));
    } catch (const nlohmann::json::exception& error) {
        // Number overflow ("1e400") arrives as out_of_range rather than parse_error.
        throw JsonError("invalid JSON: " + std::string(WithoutPrefix(error.what())));
    }
}

std::string Dump(const Value& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::exception& error) {
        throw JsonError("cannot write JSON: " + std::string(WithoutPrefix(error.what())));
    }
}

namespace detail {

std::string FormatPath(const Path& at) {
    std::vector<const Path*> nodes;
    for (const Path* node = &at; node; node = node->parent) nodes.push_back(node);
    std::string text;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Path& node = **it;
        if (node.index != Path::NoIndex) {
            text += '[';
            text += std::to_string(node.index);
            text += ']';
        } else if (!node.member.empty()) {
            if (!text.empty()) text += '.';
            text += node.member;
        }
    }
    return text;
}

void Fail(const Path& at, std::string_view message) {
    std::string path = FormatPath(at);
    if (path.empty()) throw JsonError("top level: " + std::string(message));
    throw JsonError("member '" + path + "': " + std::string(message));
}

void FailExpected(const Path& at, std::string_view expected, const Value& got) {
    Fail(at, "expected " + std::string(expected) + ", got " + Describe(got));
}

Value FloatValue(float value, const Path& at) {
    if (!std::isfinite(value)) Fail(at, "cannot write the non-finite number " + std::to_string(value));
    return Value(ShortestDouble(value));
}

Value DoubleValue(double value, const Path& at) {
    if (!std::isfinite(value)) Fail(at, "cannot write the non-finite number " + std::to_string(value));
    return Value(value);
}

void CheckUtf8(std::string_view text, const Path& at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;       // no overlong forms
            if (lead == 0xED) high = 0x9F;      // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;      // nothing past U+10FFFF
        }
        bool valid = length != 0 && i + length <= size && bytes[i + 1] >= low && bytes[i + 1] <= high;
        for (std::size_t k = 2; valid && k < length; ++k) valid = (bytes[i + k] & 0xC0) == 0x80;
        if (!valid) Fail(at, "cannot write a string that is not UTF-8 (byte " + std::to_string(i) + ")");
        i += length;
    }
}

void AppendFloat(std::string& out, float value, const Path& at) {
    if (!std::isfinite(value)) Fail(at, "cannot write the non-finite number " + std::to_string(value));
    AppendDouble(out, ShortestDouble(value), at);
}

void AppendDouble(std::string& out, double value, const Path& at) {
    if (!std::isfinite(value)) Fail(at, "cannot write the non-finite number " + std::to_string(value));
    // nlohmann's own number printer, so that ToJson and Dump(ToValue(...)) agree to the byte.
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void AppendSigned(std::string& out, std::int64_t value) {
    char buffer[24];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
    char buffer[24];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void AppendString(std::string& out, std::string_view text, const Path& at) {
    CheckUtf8(text, at);
    // The escapes nlohmann writes: the short forms, \u00xx for other control characters;
    // everything else, UTF-8 included, as it is.
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += Hex[(c >> 4) & 0xF];
                out += Hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const Value& value) { out += Dump(value); }

float ReadFloat(const Value& value, const Path& at) {
    if (!value.is_number()) FailExpected(at, "number", value);
    double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) >= FloatOverflow)
        Fail(at, "expected number in float range, got " + Describe(value));
    return NearestFloat(number);
}

double ReadDouble(const Value& value, const Path& at) {
    if (!value.is_number()) FailExpected(at, "number", value);
    double number = value.get<double>();
    if (!std::isfinite(number)) Fail(at, "expected finite number, got " + Describe(value));
    return number;
}

std::int64_t ReadSigned(const Value& value, const Path& at, std::int64_t min, std::int64_t max) {
    std::int64_t result = 0;
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) FailRange(at, RangeText(min, max), value);
        result = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        result = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        double number = WholeNumber(value, at);
        if (number < -TwoTo63 || number >= TwoTo63) FailRange(at, RangeText(min, max), value);
        result = static_cast<std::int64_t>(number);
    } else {
        FailExpected(at, "integer", value);
    }
    if (result < min || result > max) FailRange(at, RangeText(min, max), value);
    return result;
}

std::uint64_t ReadUnsigned(const Value& value, const Path& at, std::uint64_t max) {
    std::uint64_t result = 0;
    if (value.is_number_unsigned()) {
        result = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < 0) FailRange(at, RangeText<std::uint64_t>(0, max), value);
        result = static_cast<std::uint64_t>(number);
    } else if (value.is_number_float()) {
        double number = WholeNumber(value, at);
        if (number < 0.0 || number >= TwoTo64) FailRange(at, RangeText<std::uint64_t>(0, max), value);
        result = static_cast<std::uint64_t>(number);
    } else {
        FailExpected(at, "integer", value);
    }
    if (result > max) FailRange(at, RangeText<std::uint64_t>(0, max), value);
    return result;
}

bool ReadBool(const Value& value, const Path& at) {
    if (!value.is_boolean()) FailExpected(at, "boolean", value);
    return value.get<bool>();
}

void ReadString(const Value& value, const Path& at, std::string& out) {
    if (!value.is_string()) FailExpected(at, "string", value);
    out = value.get_ref<const std::string&>();
}

void ExpectArray(const Value& value, const Path& at, std::size_t requiredSize) {
    if (!value.is_array()) FailExpected(at, "array", value);
    if (requiredSize != Path::NoIndex && value.size() != requiredSize)
        Fail(at, "expected array of " + std::to_string(requiredSize) + " elements, got " +
                     std::to_string(value.size()));
}

const Value* FindMember(const Value::object_t& object, std::string_view name, std::size_t& cursor) {
    std::size_t size = object.size();
    for (std::size_t step = 0; step < size; ++step) {
        std::size_t index = (cursor + step) % size;
        // ordered_map's operator[] looks up keys, so elements are reached by iterator.
        auto member = object.begin() + static_cast<std::ptrdiff_t>(index);
        if (member->first == name) {
            cursor = index + 1;
            return &member->second;
        }
    }
    return nullptr;
}

}  // namespace detail
}  // namespace engine::Json
