// Composite formats with placeholders, widths and forms, and invariant upper-casing.
#include "engine/text/FormatError.h"
#include "engine/text/Text.h"
#include "tests/engine/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Arguments can be used in any order and more than once. The part after the colon goes to the
// formatter of the argument's type, so numbers and dates take the same forms as in their own
// tests.
TEST(TextFormat, FillsPlaceholdersWithFormsWidthsAndEscapedBraces) {
    const CultureInfo& inv = CultureInfo::Invariant();
    const CultureInfo de = CultureInfo::Get("de-DE");
    // Too large for a signed 64-bit integer, so it has to stay a BigInteger up to the output.
    const BigInteger big = BigInteger::Parse("12345678901234567890");
    const std::string owned = "owned";
    EXPECT_EQ(Text::Format(inv, "{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Text::Format(inv, "{1}-{0}-{1}", "a", "b"), "b-a-b");
    // Doubled braces are read first from the left: "{{" is a literal brace, "{0}" the placeholder
    // and "}}" the closing literal.
    EXPECT_EQ(Text::Format(inv, "{{{0}}} {{literal}}", 5), "{5} {literal}");
    EXPECT_EQ(Text::Format(inv, "{0:N0}", 1234567), "1,234,567");
    // The culture reaches every placeholder: 2.25 rounds to 2.3 and is written with the German
    // comma.
    EXPECT_EQ(Text::Format(de, "{0:N0} / {1:0.#}", 1234567, 2.25), "1.234.567 / 2,3");
    EXPECT_EQ(Text::Format(inv, "{0:00}:{1:00}:{2:00}", 1, 5, 42), "01:05:42");
    EXPECT_EQ(Text::Format(inv, "({0:F2}, {1:F5})", 0.125f, 1.0f), "(0.13, 1.00000)");
    // A positive width pads on the left and a negative one on the right. "ab" in 5 gets three
    // spaces before it, 7 in -4 three after it.
    EXPECT_EQ(Text::Format(inv, "[{0,5}|{1,-4}]", "ab", 7), "[   ab|7   ]");
    EXPECT_EQ(Text::Format(inv, "{0} {1} {2} {3}", true, false, 'x', owned), "True False x owned");
    EXPECT_EQ(Text::Format(inv, "{0:N0}", big), "12,345,678,901,234,567,890");
    EXPECT_EQ(Text::Format(inv, "{0:yyyy-MM-dd HH:mm}", DateTime(2024, 3, 5, 14, 7, 9)), "2024-03-05 14:07");
    EXPECT_EQ(Text::Format(inv, "{0}", TimeSpan(1, 2, 3, 4)), "1.02:03:04");
    EXPECT_EQ(Text::Format(inv, "no placeholders"), "no placeholders");
}

TEST(TextFormat, UsesTheCurrentCultureWhenNoneIsGiven) {
    {
        // The block ends the German scope before the next one starts, so its reset cannot undo the
        // en-US setting.
        testing::CurrentCultureScope culture("de-DE");
        EXPECT_EQ(Text::Format("{0:N0}", 9999), "9.999");
    }
    testing::CurrentCultureScope culture("en-US");
    EXPECT_EQ(Text::Format("{0:N0}", 9999), "9,999");
}

// One argument is passed, so "{1}" is already out of range. A lone brace on either side, an index
// that is not a number, a width that is not a number and braces inside a form are refused as well,
// and none is copied out as plain text.
TEST(TextFormat, MalformedFormatsAndMissingArgumentsThrowNamingTheFormat) {
    for (const char* format : {"{1}", "{0", "}", "x } y", "{a}", "{}", "{0,x}", "{0:{}}", "{-1}"}) {
        try {
            Text::Format(CultureInfo::Invariant(), format, 1);
            ADD_FAILURE() << "\"" << format << "\" was accepted";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(format), std::string::npos) << error.what();
        }
    }
}

TEST(TextToUpper, UpperCasesLatinGreekAndCyrillicAndKeepsEverythingElse) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Some literals are split, as in "\x9F" "e", because a hex escape would take the following e,
    // b or c as another digit. The text ending in the lead byte \xC3 needs care: no second byte
    // follows, so the decoder has to stop at the end and keep the byte.
    const Case cases[] = {
        {"hello, World 42!", "HELLO, WORLD 42!"},
        {"\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC\xC3\xBF", "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C\xC5\xB8"},  // àéîõüÿ
        {"stra\xC3\x9F" "e \xC3\xB7", "STRA\xC3\x9F" "E \xC3\xB7"},  // ß has no single upper letter, ÷ is no letter
        {"\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC5\x9B\xC5\xBA\xC5\xBC",
         "\xC4\x84\xC4\x86\xC4\x98\xC5\x81\xC5\x83\xC5\x9A\xC5\xB9\xC5\xBB"},                        // ąćęłńśźż
        {"\xC4\x9F\xC4\xB1\xC5\x9F\xC4\xB0", "\xC4\x9EI\xC5\x9E\xC4\xB0"},                           // ğışİ
        {"\xC3\xA6\xC3\xB8\xC3\xA5\xC3\xBE", "\xC3\x86\xC3\x98\xC3\x85\xC3\x9E"},                   // æøåþ
        {"\xC7\x86 \xC7\x8E \xE1\xBB\xB3", "\xC7\x84 \xC7\x8D \xE1\xBB\xB2"},                       // ǆ ǎ ỳ
        {"\xCE\xB1\xCE\xB2\xCE\xB3 \xCF\x82 \xCE\xAC\xCF\x8E", "\xCE\x91\xCE\x92\xCE\x93 \xCE\xA3 \xCE\x86\xCE\x8F"},  // αβγ ς άώ
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91\xD1\x97",
         "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x81\xD0\x87"},                       // привет ёї
        {"\xD2\x91 \xD3\x99", "\xD2\x90 \xD3\x98"},                                                  // ґ ә
        {"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},  // 日本 and an emoji
        {"a\xFF" "b\xC3", "A\xFF" "B\xC3"},  // bytes that are not UTF-8 stay
        {"\xC0\xAF" "c", "\xC0\xAF" "C"},    // nor is an overlong form decoded
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::ToUpper(c.input), c.expected) << c.input;
    }
}

// The search goes on behind the inserted text. With "a" replaced by "aa", looking at the new text
// again would never end; this way three letters become six. Matches are plain substrings, so the
// "ON" in "ONLY" is replaced too.
TEST(TextReplaceAll, ReplacesEveryOccurrenceWithoutSearchingWhatItPutIn) {
    struct Case {
        std::string text, from, to, expected;
    };
    for (const Case& c : {Case{"ON and ONLY", "ON", "***", "*** and ***LY"},
                          Case{"aaa", "a", "aa", "aaaaaa"},  // a replacement holding the search text
                          Case{"x [Value] y [Value]", "[Value]", "25", "x 25 y 25"},
                          Case{"nothing here", "ON", "OFF", "nothing here"},
                          Case{"kept", "", "z", "kept"}}) {
        // ReplaceAll() changes its argument in place, so it works on a copy of the constant row.
        std::string text = c.text;
        Text::ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace engine
