// Version texts: which texts parse and how version texts compare.
#include "engine/text/Version.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Runs two tables against Version. The first feeds texts to TryParse and reads what parsed back
// through ToString; a null expected text stands for one that must be refused. The second feeds
// pairs of texts to Compare. In both, components count as numbers and not as characters, so
// "01.002" reads back as "1.2" and 1.10 is newer than 1.2.
TEST(Version, ParsesTwoToFourNonNegativeComponents) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: does not parse
    };
    // 2147483647 is the largest signed 32-bit value; one more must be refused instead of wrapping
    // round.
    const Case cases[] = {
        {"1.2", "1.2"},
        {"1.2.3", "1.2.3"},
        {"1.2.3.4", "1.2.3.4"},
        {"01.002", "1.2"},
        {"0.0", "0.0"},
        {"2147483647.0", "2147483647.0"},
        {"1", nullptr},
        {"1.2.3.4.5", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"1.", nullptr},
        {".1", nullptr},
        {"1..2", nullptr},
        {"1.-2", nullptr},
        {"1.+2", nullptr},
        {"a.b", nullptr},
        {"1.2b", nullptr},
        {" 1.2", nullptr},
        {"1.2 ", nullptr},
        {"2147483648.0", nullptr},
    };
    for (const Case& c : cases) {
        const auto version = Version::TryParse(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(version) << "\"" << c.text << "\"";
        } else {
            // An ASSERT, because the next line reads through the result.
            ASSERT_TRUE(version) << c.text;
            EXPECT_EQ(version->ToString(), c.expected);
        }
    }
    const Version full = *Version::TryParse("1.2.3.4");
    EXPECT_EQ(full.Major(), 1);
    EXPECT_EQ(full.Minor(), 2);
    EXPECT_EQ(full.Build(), 3);
    EXPECT_EQ(full.Revision(), 4);
    // An absent component reads as -1, below any written one, which fits 1.2 sorting before 1.2.0.
    EXPECT_EQ(Version::TryParse("1.2")->Build(), -1);
}

TEST(Version, ComparesTextsWithUnparsableOnesOldest) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.2", "1.2", 0},
        {"1.2", "1.10", -1},     // numeric, not textual
        {"1.10", "1.9", 1},
        {"1.2.0", "1.2", 1},     // an absent component is older than 0
        {"1.2.3.4", "1.2.3.5", -1},
        {"2.0", "1.9.9.9", 1},
        {"0.9", "1.0", -1},
        {"garbage", "0.0", -1},
        {"0.0", "garbage", 1},
        {"", "1.0", -1},
        {"x", "y", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        // The match is exact, so Compare has to return -1, 0 or 1 and not just a value of the
        // right sign.
        EXPECT_EQ(Version::Compare(c.a, c.b), c.expected) << "\"" << c.a << "\" vs \"" << c.b << "\"";
    }
}

}  // namespace
}  // namespace engine
