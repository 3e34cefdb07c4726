// GUID texts: the shape of new ones and which texts count as GUIDs.
#include "engine/text/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

// The groups have 8, 4, 4, 4 and 12 digits, so index 14 starts the third group and holds the
// version, and index 19 starts the fourth. The top two bits there are 10, which leaves 8, 9, a or
// b.
TEST(Guid, NewGuidsAreLowerCaseRandomVersionFourTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string id = Guid::NewGuid();
        // ASSERT, because the fixed indexes below need the full length.
        ASSERT_EQ(id.size(), 36u);
        EXPECT_TRUE(Guid::IsValid(id)) << id;
        // IsValid() accepts upper case as well, so lower case needs its own check.
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
        EXPECT_EQ(id[14], '4') << id;                                          // version 4: random
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;  // RFC 4122 variant
        seen.insert(id);
    }
    // The set drops duplicates, so a repeated GUID would make it smaller.
    EXPECT_EQ(seen.size(), 100u);
}

// Only the shape is judged, in either letter case. A third group starting with 1 passes, although
// NewGuid() writes a 4 there.
TEST(Guid, OnlyTheHyphenatedFormIsValid) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"123e4567-e89b-12d3-a456-426614174000", true},
        {"123E4567-E89B-12D3-A456-426614174000", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"", false},
        {"123e4567e89b12d3a456426614174000", false},
        {"{123e4567-e89b-12d3-a456-426614174000}", false},
        {"123e4567-e89b-12d3-a456-42661417400", false},
        {"123e4567-e89b-12d3-a456-4266141740000", false},
        {"123e4567-e89b-12d3-a456_426614174000", false},
        {"g23e4567-e89b-12d3-a456-426614174000", false},
        {"123e4567-e89b-12d3-a456-42661417400 ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Guid::IsValid(c.text), c.valid) << c.text;
    }
    // The empty GUID passes too, so IsValid() cannot be used to tell whether an id was assigned.
    EXPECT_TRUE(Guid::IsValid(Guid::Empty()));
}

}  // namespace
}  // namespace engine
