// The global generator: repeatable from a seed, ranges within their documented ends.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

// Checks that the shared generator replays the same draws from a seed or a saved state, and that
// its ranges respect their ends.
TEST(GlobalRandom, SeedMakesDrawsRepeatableAndStateCanBeRestored) {
    engine::Random::InitState(1234);
    float a = engine::Random::Value();
    int b = engine::Random::Range(0, 100);
    auto saved = engine::Random::GetState();
    float c = engine::Random::Value();
    engine::Random::InitState(1234);
    EXPECT_EQ(engine::Random::Value(), a);
    EXPECT_EQ(engine::Random::Range(0, 100), b);
    engine::Random::SetState(saved);
    EXPECT_EQ(engine::Random::Value(), c);
}

TEST(GlobalRandom, RangesStayWithinTheirEnds) {
    engine::Random::InitState(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        // The integer form excludes its upper end, giving -2 to 2; over 5000 draws both extremes
        // should turn up. The float form below may reach its maximum.
        int value = engine::Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        sawMin |= value == -2;
        sawMaxMinusOne |= value == 2;
        float f = engine::Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(glm::length(engine::Random::InsideUnitCircle()), 1.0001f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
}

}  // namespace
