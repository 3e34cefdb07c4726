// Tests of the random helpers over the seeded global generator: bounds, chances, weighted
// picks with their fall-back, indices, element picks and shuffles.
#include "src/core/BetterRandom.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace {

// A generator state whose next draw of engine::Random::Value is exactly 0 or exactly 1: the
// only way to reach the ends of a float range on purpose. The xorshift output with s0 = 0 is
// s3 ^ (s3 >> 19); 0x7FFFF0 gives the 23 low bits all set.
void ForceNextValue(float value) {
    // With s3 = 0x7FFFF0 the shift by 19 gives 0xF, which fills the four low bits that are clear:
    // the result is 0x7FFFFF, all 23 bits set. With s3 = 0 the result is 0.
    const std::uint32_t s3 = value == 1.0f ? 0x7FFFF0u : 0u;
    // The two middle words take no part in the next output, but they keep the state from being all
    // zero, from which a xorshift generator cannot leave.
    engine::Random::SetState({0u, 0x1234u, 0x5678u, s3});
    // The check on the next line uses up the forced draw, so the state is saved first and put back
    // afterwards. The caller's next draw is then the forced one.
    auto state = engine::Random::GetState();
    ASSERT_EQ(engine::Random::Value(), value) << "the generator's draw no longer maps as this test assumes";
    engine::Random::SetState(state);
}

TEST(BetterRandom, RangesKeepTheirEnds) {
    engine::Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        // The upper end of an integer range is excluded, so 3 is the only possible result. The
        // range from -2 to 2 below likewise gives -2 to 1.
        ASSERT_EQ(BetterRandom::Range(3, 4), 3);
        ASSERT_EQ(BetterRandom::Range(2.0f, 2.0f), 2.0f);
        const int r = BetterRandom::Range(-2, 2);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 2);
        const float f = BetterRandom::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        const float next = BetterRandom::Next();
        ASSERT_GE(next, 0.0f);
        ASSERT_LE(next, 1.0f);
    }
    ForceNextValue(1.0f);
    EXPECT_EQ(BetterRandom::Range(0.5f, 1.5f), 1.5f);  // both ends of a float range are reachable
    ForceNextValue(0.0f);
    EXPECT_EQ(BetterRandom::Range(0.5f, 1.5f), 0.5f);
}

// The generator is reseeded with 5 before each call, so each one sees the same four draws. A
// component range must use one draw per component, in the order x, y, z, w or r, g, b, a.
TEST(BetterRandom, ComponentRangesDrawInComponentOrder) {
    const engine::Vector4 lo{0, 10, 20, 30};
    const engine::Vector4 hi{1, 11, 21, 31};
    engine::Random::InitState(5);
    std::array<float, 4> draws{};
    for (float& d : draws) d = engine::Random::Value();

    engine::Random::InitState(5);
    const engine::Vector4 v = BetterRandom::Range(lo, hi);
    engine::Random::InitState(5);
    const engine::Color c = BetterRandom::Range(engine::Color(0, 0, 0, 0), engine::Color(1, 2, 3, 4));
    engine::Random::InitState(5);
    const engine::Vector2 v2 = BetterRandom::Range(engine::Vector2(lo), engine::Vector2(hi));
    for (int i = 0; i < 4; ++i) {
        // Each component's range is 1 wide, so the result is the lower end plus the draw. For the
        // colour the ranges run from 0 to 1, 2, 3 and 4, so the draw is multiplied by i + 1.
        EXPECT_FLOAT_EQ(v[i], lo[i] + draws[i]) << i;
        EXPECT_FLOAT_EQ((std::array<float, 4>{c.r, c.g, c.b, c.a})[i], (i + 1) * draws[i]) << i;
    }
    // The Vector2 ends keep x and y of the four-component ones, so y runs from 10 to 11 and takes
    // the second draw.
    EXPECT_FLOAT_EQ(v2.y, 10 + draws[1]);
    const engine::Vector3 v3 = BetterRandom::Range(engine::Vector3(1, 1, 1), engine::Vector3(1, 1, 1));
    EXPECT_EQ(v3, engine::Vector3(1, 1, 1));
}

TEST(BetterRandom, RotationRangeDrawsEachEulerAngleBetweenTheEnds) {
    engine::Random::InitState(3);
    const engine::Quaternion fixed = engine::Euler(10, 20, 30);
    EXPECT_LT(engine::Angle(BetterRandom::Range(fixed, fixed), fixed), 0.05f);

    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 angles =
            engine::EulerAngles(BetterRandom::Range(engine::Euler(0, 0, 0), engine::Euler(0, 90, 0)));
        // An angle just under zero can be read back as nearly 360: 359.98 counts as 0.02 away from
        // zero here.
        ASSERT_NEAR(std::min(angles.x, 360.0f - angles.x), 0.0f, 0.05f);
        ASSERT_NEAR(std::min(angles.z, 360.0f - angles.z), 0.0f, 0.05f);
        ASSERT_GE(angles.y, -0.05f);
        ASSERT_LE(angles.y, 90.05f);
    }
}

TEST(BetterRandom, ShapesStayOnOrInsideTheirRadius) {
    engine::Random::InitState(8);
    for (int i = 0; i < 500; ++i) {
        ASSERT_NEAR(glm::length(BetterRandom::Rotation()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(BetterRandom::InsideCircle(3.0f)), 3.0f + 1e-5f);
        ASSERT_LE(glm::length(BetterRandom::InsideSphere(2.0f)), 2.0f + 1e-5f);
        ASSERT_NEAR(glm::length(BetterRandom::OnSphere(2.0f)), 2.0f, 1e-4f);
    }
}

TEST(BetterRandom, ColoursComeFromTheirHsvAndAlphaRanges) {
    engine::Random::InitState(9);
    struct Case {
        engine::Color color;
        engine::Color expected;
    };
    // The arguments are pairs of ends for hue, saturation, value and alpha. Both ends are equal in
    // each pair, so the draws do not matter. In the grey row saturation 0 makes the hue
    // irrelevant, and in the last row hue 2/3 with value 0.5 gives half-bright blue.
    const Case cases[] = {
        {BetterRandom::Color(0, 0, 1, 1, 1, 1), engine::Color(1, 0, 0, 1)},                  // red
        {BetterRandom::Color(1.0f / 3, 1.0f / 3, 1, 1, 1, 1), engine::Color(0, 1, 0, 1)},    // green
        {BetterRandom::Color(0.5f, 0.5f, 0, 0, 0.25f, 0.25f), engine::Color(0.25f, 0.25f, 0.25f, 1)},  // grey
        {BetterRandom::Color(2.0f / 3, 2.0f / 3, 1, 1, 0.5f, 0.5f, 0.2f, 0.2f), engine::Color(0, 0, 0.5f, 0.2f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.color.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(c.color.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(c.color.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(c.color.a, c.expected.a, 1e-5f);
    }
    for (int i = 0; i < 200; ++i) {
        const engine::Color any = BetterRandom::Color();
        ASSERT_EQ(any.a, 1.0f);
        for (float channel : {any.r, any.g, any.b}) {
            ASSERT_GE(channel, 0.0f);
            ASSERT_LE(channel, 1.0f);
        }
    }
}

// A chance succeeds when the draw is at most the given value, so 1 succeeds even on a draw of
// exactly 1, and a negative value cannot succeed.
TEST(BetterRandom, ChanceAndBoolCompareAgainstOneDraw) {
    engine::Random::InitState(21);
    int heads = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(BetterRandom::Chance(1.0f));
        ASSERT_TRUE(BetterRandom::Chance(1.5f));
        ASSERT_FALSE(BetterRandom::Chance(-0.1f));
        heads += BetterRandom::Bool() ? 1 : 0;
    }
    // The standard deviation of 2000 fair tosses is about 22, so 120 leaves ample room. The fixed
    // seed makes the count the same in each run.
    EXPECT_NEAR(heads, 1000, 120);

    ForceNextValue(0.0f);
    EXPECT_TRUE(BetterRandom::Chance(0.0f));  // only an exact 0 draw
    engine::Random::InitState(21);
    int zeroHits = 0;
    for (int i = 0; i < 5000; ++i) zeroHits += BetterRandom::Chance(0.0f) ? 1 : 0;
    EXPECT_EQ(zeroHits, 0);

    ForceNextValue(1.0f);
    EXPECT_TRUE(BetterRandom::Chance(1.0f));
    ForceNextValue(0.0f);
    EXPECT_FALSE(BetterRandom::Bool());
    ForceNextValue(1.0f);
    EXPECT_TRUE(BetterRandom::Bool());
}

// The draw is scaled by the sum of the weights, and the walk takes the first index whose running
// sum exceeds it. If none does, the result is index 0, which also covers empty and all-zero
// weights.
TEST(BetterRandom, WeightsPickInProportionAndFallBackToTheFirstIndex) {
    EXPECT_EQ(BetterRandom::Weights({0.0f, 0.0f}), 0);
    EXPECT_EQ(BetterRandom::Weights(std::span<const float>{}), 0);

    engine::Random::InitState(4);
    int ones = 0;
    for (int i = 0; i < 8000; ++i) ones += BetterRandom::Weights({1.0f, 3.0f}) == 1 ? 1 : 0;
    EXPECT_NEAR(ones / 8000.0, 0.75, 0.02);

    const std::vector<float> zerosAround{0.0f, 2.0f, 0.0f};
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(BetterRandom::Weights(zerosAround), 1);
    ForceNextValue(1.0f);
    // The scaled draw is 2 and the running sums are 0, 2 and 2. None is greater than 2, so the
    // fall-back returns index 0 although its weight is 0.
    EXPECT_EQ(BetterRandom::Weights(zerosAround), 0);  // a draw equal to the total
    ForceNextValue(1.0f);
    EXPECT_EQ(BetterRandom::Weights({1.0f, 3.0f}), 0);
    ForceNextValue(0.0f);
    EXPECT_EQ(BetterRandom::Weights({0.0f, 3.0f}), 1);  // weight 0 is never chosen by the walk
}

TEST(BetterRandom, IndicesAreAllInOrderOrDistinctInRandomOrder) {
    // Without duplicates, a request for as many indices as there are, or more, gives them all in
    // ascending order and unshuffled: asking for 9 out of 5 returns 5.
    EXPECT_EQ(BetterRandom::RandomIndices(5, 5, false), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(BetterRandom::RandomIndices(5, 9, false), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(BetterRandom::RandomIndices(0, 3, false).empty());
    EXPECT_TRUE(BetterRandom::RandomIndices(5, 0, true).empty());
    EXPECT_TRUE(BetterRandom::RandomIndices(-1, 3, true).empty());

    engine::Random::InitState(17);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 1000; ++i) {
        auto picks = BetterRandom::RandomIndices(5, 3, false);
        ASSERT_EQ(picks.size(), 3u);
        ASSERT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 3u);
        for (int index : picks) ASSERT_TRUE(index >= 0 && index < 5);
        orders.insert(picks);
    }
    // There are 5 * 4 * 3 = 60 ordered choices, so 1000 rounds are enough to meet each of them.
    // Picks that came out sorted would give only 10.
    EXPECT_EQ(orders.size(), 60u);  // every ordered choice of 3 out of 5 turns up

    auto repeated = BetterRandom::RandomIndices(2, 50, true);
    ASSERT_EQ(repeated.size(), 50u);
    EXPECT_EQ(std::set<int>(repeated.begin(), repeated.end()), (std::set<int>{0, 1}));
}

// Pins the exact sequence of draws, not just that the result is a permutation, so a seed keeps
// giving the same order.
TEST(BetterRandom, ShuffleIsFisherYatesFromTheTop) {
    std::vector<int> values{0, 1, 2, 3, 4, 5};
    engine::Random::InitState(31);
    std::vector<int> expected = values;
    // Position n - 1 is swapped with one drawn from 0 to n - 1, itself included. For six values
    // that makes five draws, with n from 6 down to 2.
    for (int n = 6; n >= 2; --n) std::swap(expected[n - 1], expected[engine::Random::Range(0, n)]);

    engine::Random::InitState(31);
    BetterRandom::ShuffleList(values);
    EXPECT_EQ(values, expected);

    std::array<int, 1> single{7};
    std::vector<int> empty;
    const auto before = engine::Random::GetState();
    BetterRandom::ShuffleArray(single);
    BetterRandom::ShuffleList(empty);
    EXPECT_EQ(engine::Random::GetState(), before);  // counts 0 and 1 draw nothing
    EXPECT_EQ(single[0], 7);
}

// Containers may be given by reference or by pointer. An empty one or a null pointer yields a
// value-initialised element, such as 0 or a pair of an empty string and 0, so a caller cannot tell
// this from a real element of that value.
TEST(BetterRandom, ElementPicksGiveTheEmptyValueForEmptyOrMissingContainers) {
    EXPECT_EQ(BetterRandom::RandomElement(std::vector<int>{}), 0);
    const std::vector<engine::Ref<engine::Object>>* missing = nullptr;
    EXPECT_FALSE(BetterRandom::RandomElement(missing));
    const std::array<std::pair<std::string, int>, 0> noPairs{};
    EXPECT_EQ(BetterRandom::RandomElement(noPairs), (std::pair<std::string, int>{}));
    EXPECT_EQ(BetterRandom::RandomElement(std::vector<engine::Color>{}), engine::Color());
    EXPECT_TRUE(BetterRandom::RandomElements(missing, 3, true).empty());

    engine::Random::InitState(2);
    const std::vector<int> list{4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(BetterRandom::RandomElement(&list));
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
}

TEST(BetterRandom, SeveralElementsWithoutDuplicatesLeaveTheSourceAlone) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 100);
    const auto original = list;
    engine::Random::InitState(12);
    bool unordered = false;
    for (int i = 0; i < 50; ++i) {
        // The source values are all different, so four distinct picks mean four distinct
        // positions.
        auto picks = BetterRandom::RandomElements(list, 4, false);
        ASSERT_EQ(picks.size(), 4u);
        ASSERT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 4u);
        unordered |= !std::is_sorted(picks.begin(), picks.end());
    }
    EXPECT_TRUE(unordered);
    EXPECT_EQ(list, original);
    // Asking for all ten takes the route that returns the elements in their own order, unlike the
    // smaller picks above.
    EXPECT_EQ(BetterRandom::RandomElements(list, 10, false), original);
    EXPECT_TRUE(BetterRandom::RandomElements(list, 0, false).empty());
    EXPECT_EQ(BetterRandom::RandomElements(list, 25, true).size(), 25u);
}

// A drawn entry leaves the pool, and the next pick weighs only those that remain. Three picks from
// three positive weights therefore use up a, c and d in each round, which gives 500 * 3 = 1500.
TEST(BetterRandom, WeightedElementsWithoutDuplicatesNeverRepeatAnEntry) {
    const std::vector<std::string> names{"a", "b", "c", "d"};
    const std::vector<float> weights{1.0f, 0.0f, 2.0f, 4.0f};
    engine::Random::InitState(6);
    std::map<std::string, int> counts;
    for (int i = 0; i < 500; ++i) {
        auto picks = BetterRandom::RandomElementsWeighted(names, weights, 3, false);
        ASSERT_EQ(picks.size(), 3u);
        ASSERT_EQ(std::set<std::string>(picks.begin(), picks.end()).size(), 3u);
        for (const auto& pick : picks) ++counts[pick];
    }
    // "b" weighs 0: it only comes in as the fall-back once the others are drawn, never here
    // since the three others are drawn first.
    EXPECT_EQ(counts["b"], 0);
    EXPECT_EQ(counts["a"] + counts["c"] + counts["d"], 1500);

    // Only zero weights remain: the fall-back takes the first remaining entry.
    EXPECT_EQ(BetterRandom::RandomElementsWeighted(names, std::vector<float>{0.0f, 0.0f, 5.0f, 0.0f}, 2, false),
              (std::vector<std::string>{"c", "a"}));
    // Taking all four without duplicates returns them in list order, and "b" is included despite
    // its weight of 0.
    EXPECT_EQ(BetterRandom::RandomElementsWeighted(names, weights, 4, false), names);
    EXPECT_EQ(BetterRandom::WeightedElement(names, std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}), "d");
    auto repeated = BetterRandom::RandomElementsWeighted(names, std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}, 3, true);
    EXPECT_EQ(repeated, (std::vector<std::string>{"b", "b", "b"}));
}

TEST(BetterRandom, MismatchedWeightsAreReportedInsteadOfReadingPastTheElements) {
    const std::vector<int> three{1, 2, 3};
    // The only positive weight is at index 4, while the elements end at index 2. The second call
    // has the opposite mismatch, one weight for three elements, and must throw as well.
    const std::vector<float> longer{0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_THROW(BetterRandom::WeightedElement(three, longer), std::out_of_range);
    EXPECT_THROW(BetterRandom::RandomElementsWeighted(three, std::vector<float>{1.0f}, 2, false), std::out_of_range);
}

}  // namespace
