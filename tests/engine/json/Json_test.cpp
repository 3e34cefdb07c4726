// Tests of the JSON record serialiser: exact compact text, round trips of every supported
// member kind, 32-bit float texts, lenient reading and errors that name the member.
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::JsonError;
namespace Json = engine::Json;

enum class Mode { Campaign = 0, Pvp = 1 };
// A one-byte underlying type with a negative value: it has to be written as the number -3, neither
// as a character nor as an unsigned 253.
enum class Signed : std::int8_t { Low = -3, High = 100 };

struct PendingStage {
    bool IsWaiting = false;
    bool FirstClear = false;
    int Stage = 0;
    int Wave = 0;
    float RewardFactor = 0.0f;
    Mode StageMode = Mode::Campaign;
    // The order of this list is the order of the text, and each name becomes the JSON key. A field
    // left out of the list is not written.
    ENGINE_JSON_RECORD(PendingStage, IsWaiting, FirstClear, Stage, Wave, RewardFactor, StageMode)
    bool operator==(const PendingStage&) const = default;
};

struct Stat {
    float Damage = 0.0f;
    std::string Tag;
    ENGINE_JSON_RECORD(Stat, Damage, Tag)
    bool operator==(const Stat&) const = default;
};

// Every member kind the serialiser supports, in an order that is not alphabetical.
struct Everything {
    std::string Name;
    // The one-byte integers are character types in C++, so the writer has to treat them as
    // numbers: -128 is expected as digits.
    std::int8_t Small = 0;
    std::uint8_t Byte = 0;
    std::int16_t Short = 0;
    std::uint16_t UShort = 0;
    std::int64_t Big = 0;
    std::uint64_t UBig = 0;
    unsigned Count = 0;
    double Precise = 0.0;
    Signed Level = Signed::Low;
    Stat Main;
    std::vector<Stat> Stats;
    std::vector<int> Numbers;
    // std::vector<bool> hands out proxy objects instead of bool references, so code that fills
    // elements by reference does not fit it.
    std::vector<bool> Flags;
    std::array<int, 3> Fixed{};
    float Grid[2][2] = {};
    // An empty optional is written as null, and null reads back as empty.
    std::optional<int> Maybe;
    std::optional<std::vector<std::string>> MaybeList;
    // Holds an arbitrary JSON value, kept with its key order: "z" before "a" stays that way.
    Json::Value Raw;
    ENGINE_JSON_RECORD(Everything, Name, Small, Byte, Short, UShort, Big, UBig, Count, Precise, Level, Main, Stats,
                       Numbers, Flags, Fixed, Grid, Maybe, MaybeList, Raw)
    bool operator==(const Everything& other) const {
        // A member added to the record must be added here too, or the round-trip tests would not
        // notice its loss. Grid is compared element by element because == on two C arrays compares
        // addresses.
        return Name == other.Name && Small == other.Small && Byte == other.Byte && Short == other.Short &&
               UShort == other.UShort && Big == other.Big && UBig == other.UBig && Count == other.Count &&
               Precise == other.Precise && Level == other.Level && Main == other.Main && Stats == other.Stats &&
               Numbers == other.Numbers && Flags == other.Flags && Fixed == other.Fixed &&
               Grid[0][0] == other.Grid[0][0] && Grid[0][1] == other.Grid[0][1] && Grid[1][0] == other.Grid[1][0] &&
               Grid[1][1] == other.Grid[1][1] && Maybe == other.Maybe && MaybeList == other.MaybeList &&
               Raw == other.Raw;
    }
};

// The stored form of dictionaries: C++ fields renamed to the JSON names "Key" and "Value".
struct IntPair {
    std::string Key_;
    int Value_ = 0;
    ENGINE_JSON_RECORD_NAMED(IntPair, (Key_, "Key"), (Value_, "Value"))
};

// Shows that the macro works inside a class template, and gives a bare list the enclosing object
// {"data":[...]}.
template <class T> struct ArrayWrapper {
    std::vector<T> data;
    ENGINE_JSON_RECORD(ArrayWrapper, data)
};

// The macro has to accept a record with no members, which is written as {}.
struct Empty {
    ENGINE_JSON_RECORD(Empty)
};

struct Base {
    int A = 0;
    ENGINE_JSON_RECORD(Base, A)
};
// Inherits the serialisation of Base and declares none, so its text is {"A":0} and Hidden's 7 does
// not appear.
struct DerivedSilent : Base {
    int Hidden = 7;
};
// A derived record that declares its own list must name the inherited members again, here A, to
// have them written.
struct DerivedDeclared : Base {
    int B = 0;
    ENGINE_JSON_RECORD(DerivedDeclared, A, B)
};

// The smallest record around a float, so the float tests can compare the entire text.
struct FloatBox {
    float F = 0.0f;
    ENGINE_JSON_RECORD(FloatBox, F)
};

}  // namespace

// Records declared outside their class, in their own namespace.
namespace outside {
struct Point {
    int x = 0;
    int y = 0;
};
ENGINE_JSON_FIELDS(Point, x, y)
struct Keyword {
    int Default_ = 0;
    bool Class_ = false;
};
// Both JSON names are C++ keywords and cannot be field names, hence the separate quoted names.
ENGINE_JSON_FIELDS_NAMED(Keyword, (Default_, "default"), (Class_, "class"))
}  // namespace outside

namespace {

TEST(JsonWrite, CompactTextInDeclarationOrder) {
    PendingStage pending{true, false, 4, 12, 1.5f, Mode::Campaign};
    EXPECT_EQ(Json::ToJson(pending),
              R"({"IsWaiting":true,"FirstClear":false,"Stage":4,"Wave":12,"RewardFactor":1.5,"StageMode":0})");
    EXPECT_EQ(Json::FromJson<PendingStage>(Json::ToJson(pending)), pending);
}

TEST(JsonWrite, RecordShapes) {
    ArrayWrapper<IntPair> dictionary{{{"currency.coins", 250}, {"currency.gems", 0}}};
    outside::Keyword keyword{3, true};
    // Each actual text is built while the array is initialised, so records of different types can
    // share one table of strings.
    struct Case {
        std::string actual;
        std::string expected;
    } cases[] = {
        {Json::ToJson(dictionary), R"({"data":[{"Key":"currency.coins","Value":250},{"Key":"currency.gems","Value":0}]})"},
        {Json::ToJson(ArrayWrapper<int>{}), R"({"data":[]})"},
        {Json::ToJson(ArrayWrapper<std::string>{{"a\"b", "\n"}}), R"({"data":["a\"b","\n"]})"},
        {Json::ToJson(Empty{}), "{}"},
        {Json::ToJson(outside::Point{1, -2}), R"({"x":1,"y":-2})"},
        {Json::ToJson(keyword), R"({"default":3,"class":true})"},
        {Json::ToJson(DerivedSilent{}), R"({"A":0})"},
        {Json::ToJson(DerivedDeclared{}), R"({"A":0,"B":0})"},
        {Json::ToJson(std::vector<int>{1, 2}), "[1,2]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(JsonWrite, EveryMemberKindRoundTrips) {
    Everything all;
    // Mixes two- and three-byte characters with a quote, a backslash and a tab, which need
    // escaping.
    all.Name = "tower \u00e9\u4e2d \"quoted\" \\ \t";
    all.Small = std::numeric_limits<std::int8_t>::min();
    all.Byte = std::numeric_limits<std::uint8_t>::max();
    all.Short = std::numeric_limits<std::int16_t>::min();
    all.UShort = std::numeric_limits<std::uint16_t>::max();
    all.Big = std::numeric_limits<std::int64_t>::min();
    all.UBig = std::numeric_limits<std::uint64_t>::max();
    // Above the largest 32-bit int, 2147483647, so a detour through a signed int would change it.
    all.Count = 4000000000u;
    // The sum is not the double nearest to 0.3: it needs 17 digits, 0.30000000000000004, to read
    // back exactly.
    all.Precise = 0.1 + 0.2;
    all.Level = Signed::Low;
    all.Main = {2.5f, "main"};
    all.Stats = {{0.1f, "a"}, {1e-30f, ""}};
    all.Numbers = {-1, 0, 1};
    all.Flags = {true, false, true};
    all.Fixed = {7, 8, 9};
    all.Grid[1][0] = 3.25f;
    all.Maybe = 5;
    all.MaybeList = std::vector<std::string>{"x"};
    all.Raw = Json::Value::parse(R"({"z":[1,{"y":null}],"a":true})");

    std::string text = Json::ToJson(all);
    EXPECT_NE(text.find(R"("Small":-128,"Byte":255,)"), std::string::npos) << text;
    // This is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold, so the number
    // has to stay unsigned the whole way.
    EXPECT_NE(text.find(R"("UBig":18446744073709551615,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Level":-3,)"), std::string::npos) << text;
    // Whole floats keep a ".0", and a two-dimensional array becomes a list of rows.
    EXPECT_NE(text.find(R"("Grid":[[0.0,0.0],[3.25,0.0]],)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Raw":{"z":[1,{"y":null}],"a":true})"), std::string::npos) << text;
    EXPECT_EQ(Json::FromJson<Everything>(text), all);

    Everything none;
    // Empty optionals are written out as null instead of being left out, and the record still
    // compares equal after reading.
    EXPECT_NE(Json::ToJson(none).find(R"("Maybe":null,"MaybeList":null,)"), std::string::npos);
    EXPECT_EQ(Json::FromJson<Everything>(Json::ToJson(none)), none);
}

TEST(JsonWrite, TextAgreesWithTheValueTree) {
    // ToJson writes text directly; it must match nlohmann's dump of ToValue byte for byte.
    Everything all;
    // Covers all 128 ASCII characters. The first is the zero character, which is appended as data
    // and must not end the string; the controls, quote and backslash exercise the escapes.
    for (int c = 0; c < 0x80; ++c) all.Name += static_cast<char>(c);
    all.Name += "\u00e9\u20ac\U0001F600";
    all.Precise = 1e15;
    all.Big = std::numeric_limits<std::int64_t>::min();
    // The record comparison below cannot see a lost sign on -0.0f, since -0.0f == 0.0f; the text
    // comparison can.
    all.Stats = {{1e-7f, "x"}, {-0.0f, ""}, {123456789.0f, "y"}};
    all.Numbers = {std::numeric_limits<int>::min()};
    all.Flags = {false};
    all.Maybe = -1;
    all.Raw = Json::Value::parse(R"({"b":[1.5,"\u0001"],"a":{}})");
    // Two separate paths produce these texts, so a change to number format, escaping or member
    // order in one has to be made in the other.
    EXPECT_EQ(Json::ToJson(all), Json::Dump(Json::ToValue(all)));
    // The default record adds the empty cases: empty string, empty lists, empty optionals and an
    // unset Raw.
    EXPECT_EQ(Json::ToJson(Everything{}), Json::Dump(Json::ToValue(Everything{})));
    EXPECT_EQ(Json::FromJson<Everything>(Json::ToJson(all)), all);
}

TEST(JsonFloat, ShortestTextThatReadsBack) {
    // The expected texts are the shortest for a float, not for a double: 0.1f widened to double
    // would print as 0.10000000149011612.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {2.0f, "2.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-7.25f, "-7.25"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        // Rounds to a tie between two floats when read through a double.
        {std::bit_cast<float>(0x15ae43fdu), "7.038531e-26"},
    };
    for (const auto& c : cases) {
        std::string text = Json::ToJson(FloatBox{c.value});
        EXPECT_EQ(text, std::string(R"({"F":)") + c.text + "}");
        // In the tie case the last bit of the float is set, so rounding a tie to even would land
        // on a neighbour. The reader has to reach the right float without that second rounding.
        float back = Json::FromJson<FloatBox>(text).F;
        // Compares bits because == would accept 0.0 where -0.0 was written.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    }
}

TEST(JsonFloat, EveryBitPatternSampledRoundTrips) {
    // A prime stride visits every exponent and a spread of mantissas, both signs.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Infinities and NaN are refused by the writer, so they have no text to read back.
        if (!std::isfinite(value)) continue;
        float back = Json::FromJson<FloatBox>(Json::ToJson(FloatBox{value})).F;
        // Stops at the first mismatch, since a broken conversion could otherwise report thousands.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), static_cast<std::uint32_t>(bits)) << value;
    }
}

// Members may come in another order than declared, unknown ones are skipped with all they contain,
// and missing ones keep their defaults: the first case leaves RewardFactor at 0 and turns
// StageMode 1 into Pvp.
TEST(JsonRead, MatchesMembersByName) {
    struct Case {
        const char* text;
        PendingStage expected;
    } cases[] = {
        {R"({"StageMode":1,"Wave":3,"Stage":2})", {false, false, 2, 3, 0.0f, Mode::Pvp}},
        {R"({"Unknown":{"deep":[1,2]},"IsWaiting":true,"Extra":"x"})", {true, false, 0, 0, 0.0f, Mode::Campaign}},
        {"{}", {}},
        // Whole numbers written with a fraction or exponent still fill integer members.
        {R"({"Stage":4.0,"Wave":1e3,"RewardFactor":2})", {false, false, 4, 1000, 2.0f, Mode::Campaign}},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::FromJson<PendingStage>(c.text), c.expected) << c.text;
}

TEST(JsonRead, OverwriteKeepsAbsentMembersAndMergesNestedRecords) {
    Everything record;
    record.Name = "kept";
    record.Main = {1.0f, "main"};
    record.Stats = {{1.0f, "old"}, {2.0f, "old"}};
    record.Maybe = 3;

    // Main is merged, so its Tag stays "main" while Damage becomes 9. Stats is replaced: two old
    // elements give way to one, whose Damage is 0 and not the old 1. The null clears Maybe.
    Json::FromJsonOverwrite(R"({"Main":{"Damage":9},"Stats":[{"Tag":"new"}],"Maybe":null})", record);
    EXPECT_EQ(record.Name, "kept");
    EXPECT_EQ(record.Main, (Stat{9.0f, "main"}));
    ASSERT_EQ(record.Stats.size(), 1u);
    EXPECT_EQ(record.Stats[0], (Stat{0.0f, "new"}));  // vector elements start from their default
    EXPECT_FALSE(record.Maybe.has_value());
}

TEST(JsonRead, OverwriteThatFailsLeavesTheRecordAsItWas) {
    Everything record;
    record.Name = "kept";
    record.Numbers = {1, 2};
    Everything before = record;
    // The first members would be applied before the bad one is reached.
    EXPECT_THROW(Json::FromJsonOverwrite(R"({"Name":"lost","Numbers":[],"Stats":[{"Damage":"x"}]})", record),
                 JsonError);
    // Name and Numbers are valid and come before the bad Damage, so this holds only if an
    // overwrite takes effect as a whole or not at all.
    EXPECT_EQ(record, before);
}

struct ErrorCase {
    const char* text;
    const char* message;
};

// Paths join members with dots and give elements a zero-based index, as in Stats[2].Damage. The
// message quotes an offending number or boolean itself, but for strings, arrays and objects it
// names just the kind.
TEST(JsonErrors, NameTheMemberAndWhatWasExpected) {
    // The limits are probed from just outside: 9223372036854775808 is one more than the int64
    // maximum, 1e19 is whole but too large, and 1e39 fits a double but not a float.
    ErrorCase cases[] = {
        {R"({"Name":4})", "member 'Name': expected string, got 4"},
        {R"({"Count":"4"})", "member 'Count': expected integer, got string"},
        {R"({"Count":4.5})", "member 'Count': expected integer, got 4.5"},
        {R"({"Count":-1})", "member 'Count': expected integer in [0, 4294967295], got -1"},
        {R"({"Small":300})", "member 'Small': expected integer in [-128, 127], got 300"},
        {R"({"Big":9223372036854775808})", "member 'Big': expected integer in [-9223372036854775808, 9223372036854775807], got 9223372036854775808"},
        {R"({"Big":1e19})", "member 'Big': expected integer in [-9223372036854775808, 9223372036854775807], got 1e+19"},
        {R"({"Level":true})", "member 'Level': expected integer, got true"},
        {R"({"Flags":[true,1]})", "member 'Flags[1]': expected boolean, got 1"},
        {R"({"Main":[]})", "member 'Main': expected object, got array"},
        {R"({"Stats":[{"Damage":1},{"Damage":2},{"Damage":"x"}]})", "member 'Stats[2].Damage': expected number, got string"},
        {R"({"Stats":{"Damage":1}})", "member 'Stats': expected array, got object"},
        {R"({"Fixed":[1,2]})", "member 'Fixed': expected array of 3 elements, got 2"},
        {R"({"Grid":[[1,2],[3]]})", "member 'Grid[1]': expected array of 2 elements, got 1"},
        {R"({"Main":{"Damage":1e39}})", "member 'Main.Damage': expected number in float range, got 1e+39"},
        {R"({"Maybe":"x"})", "member 'Maybe': expected integer, got string"},
        {R"([1,2])", "top level: expected object, got array"},
        {R"(null)", "top level: expected object, got null"},
    };
    for (const auto& c : cases) {
        try {
            Json::FromJson<Everything>(c.text);
            // ADD_FAILURE records the missing error and goes on to the next case, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(JsonErrors, ContextStartsThePath) {
    try {
        // The second argument becomes the first part of the path, joined to members by a dot.
        Json::FromValue<Everything>(Json::Parse(R"({"Stats":[{"Tag":1}]})"), "data");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "member 'data.Stats[0].Tag': expected string, got 1");
    }
    try {
        // When the value itself is wrong the context stands alone, in place of the "top level"
        // used without one.
        Json::FromValue<Everything>(Json::Parse("3"), "data");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "member 'data': expected object, got 3");
    }
}

TEST(JsonErrors, MalformedTextNamesTheOffset) {
    // Offsets count from 1: in {"Stage":4,} the closing brace is the 12th character, and empty
    // text fails at 1. The overflow message carries no offset.
    struct Case {
        std::string text;
        const char* start;
    } cases[] = {
        {R"({"Stage":4,})", "invalid JSON at offset 12: "},
        {"", "invalid JSON at offset 1: "},
        {R"({"Stage":4} x)", "invalid JSON at offset 13: "},
        {"{\"Tag\":\"\xff\"}", "invalid JSON at offset "},
        {R"({"Wave":1e400})", "invalid JSON: number overflow"},
    };
    for (const auto& c : cases) {
        try {
            Json::FromJson<PendingStage>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& error) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the rest of the wording is left open.
            EXPECT_EQ(std::string(error.what()).rfind(c.start, 0), 0u) << error.what();
        }
    }
}

// Nesting is limited before anything recurses over the value: a text 100,000 levels deep used to
// overflow the stack of the thread reading it.
TEST(JsonErrors, NestingPastTheLimitIsRefusedNamingThePath) {
    // Puts the given number of brackets on each side of the inner text, so the depth equals the
    // first argument.
    auto nested = [](std::size_t depth, const std::string& inner = "") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    // The expected messages below spell out 256 and offsets derived from it, so a change of
    // MaxDepth means recomputing them.
    const std::size_t deepest = Json::MaxDepth;
    EXPECT_NO_THROW(Json::Parse(nested(deepest)));
    // {"Raw" ...} opens one level itself.
    EXPECT_NO_THROW(Json::FromJson<Everything>(R"({"Name":"a","Raw":)" + nested(deepest - 1) + "}"));

    // The offset is that of the first bracket past the limit. For Raw, the prefix has 7 characters
    // and opens one level, so 255 brackets still fit and the 256th, at 7 + 256 = 263, fails. With
    // Stats, 40 characters open three levels, giving 40 + 254 = 294. Long paths have their middle
    // replaced by dots.
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"one level too deep", nested(deepest + 1), "invalid JSON at offset 257: nested deeper than 256 levels at '"
                                                    "[0][0][0][0][0][0][0][0]...[0][0]'"},
        {"100,000 deep in a record member", R"({"Name":"a","Stats":[{"Tag":"x"},{"Tag":)" + nested(100000) + "}]}",
         "invalid JSON at offset 294: nested deeper than 256 levels at 'Stats[1].Tag[0][0][0][0][0]...[0][0]'"},
        {"100,000 deep in a kept value", R"({"Raw":)" + nested(100000) + "}",
         "invalid JSON at offset 263: nested deeper than 256 levels at 'Raw[0][0][0][0][0][0][0]...[0][0]'"},
        {"objects count as arrays do", R"({"Raw":)" + [] {
             // Each level takes five characters, so the 256th brace inside Raw stands at 7 + 255 x
             // 5 + 1 = 1283.
             std::string text;
             for (int i = 0; i < 300; ++i) text += R"({"a":)";
             return text + "1" + std::string(300, '}');
         }() + "}",
         "invalid JSON at offset 1283: nested deeper than 256 levels at 'Raw.a.a.a.a.a.a.a...a.a'"},
        {"unclosed", std::string(100000, '['), "invalid JSON at offset 257: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        // Failures are labelled by name because the texts run to 200,000 characters.
        SCOPED_TRACE(c.name);
        try {
            Json::FromJson<Everything>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            // Compares only as much as the expected message holds, which lets the unclosed case
            // leave out the path.
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message);
        }
    }

    // Brackets inside strings, escaped quotes included, are text and do not nest.
    std::string brackets = R"({"Name":"\")" + std::string(1000, '[') + R"(\"","Stats":[{"Tag":"]]]{{{"}]})";
    // If the scan took the escaped quote for the end of the string, it would count 1000 open
    // brackets, far past 256, and refuse valid text.
    EXPECT_EQ(Json::FromJson<Everything>(brackets).Name, "\"" + std::string(1000, '[') + "\"");
}

TEST(JsonErrors, ValuesWithoutAJsonFormAreRefusedOnWrite) {
    Everything nan;
    nan.Main.Damage = std::numeric_limits<float>::quiet_NaN();
    Everything inf;
    inf.Precise = -std::numeric_limits<double>::infinity();
    Everything latin1;
    // A lone 0xE9 byte starts a multi-byte UTF-8 sequence that never continues. It follows c, a
    // and f, so its zero-based position is 3.
    latin1.Stats = {{0.0f, "caf\xe9"}};
    struct Case {
        // Points at the local records above, which outlive the loop, so none is copied.
        const Everything* record;
        const char* message;
    } cases[] = {
        {&nan, "member 'Main.Damage': cannot write the non-finite number nan"},
        {&inf, "member 'Precise': cannot write the non-finite number -inf"},
        {&latin1, "member 'Stats[0].Tag': cannot write a string that is not UTF-8 (byte 3)"},
    };
    for (const auto& c : cases) {
        try {
            Json::ToJson(*c.record);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
