// Tests of the modifier solver: the fold by addition and by percentage of the input value,
// first-entry-wins, what stays a modifier, the missing asset, and the dictionary it works on.
#include "src/gamedata/Balance/SolverData.h"

#include <gtest/gtest.h>

#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "tests/support/TempContent.h"

namespace {

using Action = SolverActionData::ActionType;
using Values = PlayerParametersDictionary;

// The inner braces fill the nested record that pairs the attribute with the action; the outer ones
// tie it to the modifier id.
SolverActionData Entry(std::string modifier, std::string attribute, Action action) {
    return SolverActionData{std::move(modifier), {std::move(attribute), action}};
}

// Builds the solver in memory, so the tests of Apply need neither an asset file nor registered
// types.
SolverData Solver(std::vector<SolverActionData> solvers) {
    SolverData solver;
    solver.Solvers = std::move(solvers);
    return solver;
}

// Two percentages on one attribute, next to a flat addition, make compounding visible: applied one
// after another to a running value they would not end at 21.
TEST(SolverDataTest, AdditionsAddAndPercentagesScaleTheInputValueWithoutCompounding) {
    const SolverData solver = Solver({
        Entry("modifier.damage-flat", "attribute.damage", Action::Addition),
        Entry("modifier.damage-percent", "attribute.damage", Action::PercentageAddition),
        Entry("modifier.damage-percent-2", "attribute.damage", Action::PercentageAddition),
        Entry("modifier.range-percent", "attribute.range", Action::PercentageAddition),
    });
    // attribute.speed has no solver entry and must come through unchanged, and attribute.range
    // starts at 0 to test a percentage of nothing.
    const Values attributes{{"attribute.damage", 10.0f}, {"attribute.range", 0.0f}, {"attribute.speed", 2.0f}};
    const Values modifiers{{"modifier.damage-flat", 5.0f},
                           {"modifier.damage-percent", 50.0f},
                           {"modifier.damage-percent-2", 10.0f},
                           {"modifier.range-percent", 30.0f},
                           {"modifier.crit-rate", 7.0f}};

    const auto [folded, remaining] = solver.Apply(attributes, modifiers);
    // 10 + 5 + 50% of 10 + 10% of 10: the percentages take the input 10, not the running 15.
    EXPECT_FLOAT_EQ(folded.Get("attribute.damage"), 21.0f);
    // A percentage of an input of 0 adds nothing.
    EXPECT_FLOAT_EQ(folded.Get("attribute.range"), 0.0f);
    EXPECT_FLOAT_EQ(folded.Get("attribute.speed"), 2.0f);
    EXPECT_EQ(folded.Size(), 3u);
    // modifier.range-percent is used up too, although it added 0. What counts is that it had a
    // valid target, not that it changed something.
    EXPECT_EQ(remaining, (Values{{"modifier.crit-rate", 7.0f}}));
    // The inputs are left as they were.
    EXPECT_FLOAT_EQ(attributes.Get("attribute.damage"), 10.0f);
    EXPECT_EQ(modifiers.Size(), 5u);
}

TEST(SolverDataTest, OnlyTheFirstEntryOfAModifierCounts) {
    const SolverData solver = Solver({
        Entry("modifier.x", "attribute.a", Action::PercentageAddition),
        Entry("modifier.x", "attribute.a", Action::Addition),
        Entry("modifier.x", "attribute.b", Action::Addition),
    });
    const auto [folded, remaining] =
        solver.Apply({{"attribute.a", 4.0f}, {"attribute.b", 1.0f}}, {{"modifier.x", 25.0f}});
    EXPECT_FLOAT_EQ(folded.Get("attribute.a"), 5.0f);  // 4 + 25% of 4
    EXPECT_FLOAT_EQ(folded.Get("attribute.b"), 1.0f);
    // The modifier is consumed by its first entry, so the later entries do not keep it alive.
    EXPECT_TRUE(remaining.Empty());
}

TEST(SolverDataTest, ModifiersThatCannotFoldStayInInputOrder) {
    struct Case {
        const char* name;
        SolverActionData entry;
        // Whether modifier.x is expected to disappear from the remaining modifiers.
        bool folds;
    };
    const Case cases[] = {
        {"no entry", Entry("modifier.other", "attribute.a", Action::Addition), false},
        {"an empty attribute id", Entry("modifier.x", "", Action::Addition), false},
        {"an attribute the input lacks", Entry("modifier.x", "attribute.missing", Action::Addition), false},
        {"ids are exact texts", Entry("modifier.x", "Attribute.A", Action::Addition), false},
        // Folded away even with a value of 0.
        {"an attribute the input has", Entry("modifier.x", "attribute.a", Action::Addition), true},
    };
    for (const Case& c : cases) {
        // modifier.x is 0, so the attribute stays at 1 in each case and the list of remaining
        // modifiers alone shows whether it folded. It sits between two others, so putting it back
        // at the end would fail the order check.
        const auto [folded, remaining] = Solver({c.entry}).Apply(
            {{"attribute.a", 1.0f}}, {{"modifier.z", 1.0f}, {"modifier.x", 0.0f}, {"modifier.y", 2.0f}});
        EXPECT_FLOAT_EQ(folded.Get("attribute.a"), 1.0f) << c.name;
        // The ids are collected into a vector because comparing two dictionaries ignores order.
        std::vector<std::string> ids;
        for (const auto& [id, value] : remaining) ids.push_back(id);
        if (c.folds) {
            EXPECT_EQ(ids, (std::vector<std::string>{"modifier.z", "modifier.y"})) << c.name;
        } else {
            EXPECT_EQ(ids, (std::vector<std::string>{"modifier.z", "modifier.x", "modifier.y"})) << c.name;
        }
    }
}

// A solver entry must not create its attribute when the input has none.
TEST(SolverDataTest, EmptyInputsGiveAnEmptyPair) {
    const auto [folded, remaining] = Solver({Entry("modifier.x", "attribute.a", Action::Addition)}).Apply({}, {});
    EXPECT_TRUE(folded.Empty());
    EXPECT_TRUE(remaining.Empty());
}

// Here the clean-up sits in the constructor and destructor. The content member is built before the
// constructor body and destroyed after the destructor body, so both calls of Forget run while it
// exists.
class SolverDataAssetTest : public ::testing::Test {
protected:
    SolverDataAssetTest() {
        RegisterUpgradeAndParameterTypes();
        Forget();
    }
    ~SolverDataAssetTest() override { Forget(); }
    // Drops the loaded solver and the asset registry, which are static and would carry over into
    // other tests.
    static void Forget() {
        ResourceHandler<SolverData>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }

    testsupport::TempContent content;
};

TEST_F(SolverDataAssetTest, SolveUsesTheAuthoredAssetAndPassesEverythingThroughWithoutIt) {
    const Values attributes{{"attribute.damage", 2.0f}};
    const Values modifiers{{"modifier.damage-flat", 3.0f}, {"modifier.crit-rate", 1.0f}};

    // Without an asset there is nothing to fold with, so both dictionaries come back equal to the
    // inputs instead of empty.
    const auto [unchanged, all] = SolverData::Solve(attributes, modifiers);
    EXPECT_EQ(SolverData::GetFile(), nullptr);
    EXPECT_EQ(unchanged, attributes);
    EXPECT_EQ(all, modifiers);

    // Written after a lookup that found nothing and without a reset in between, so the next Solve
    // has to look for the asset again. Action 0 is the addition: 2 + 3 = 5.
    content.WriteAsset("SolverData", "SolverData",
                       R"({"Solvers":[{"ModifierId":"modifier.damage-flat",
                           "SolverData":{"PrimaryAttribute":"attribute.damage","Action":0}}]})");
    const auto [folded, remaining] = SolverData::Solve(attributes, modifiers);
    EXPECT_FLOAT_EQ(folded.Get("attribute.damage"), 5.0f);
    EXPECT_EQ(remaining, (Values{{"modifier.crit-rate", 1.0f}}));
}

// The second "b" in the list replaces the value but keeps the first position. Add starts a missing
// id at 0, so "c" becomes 0.5, and raises "a" from 2 to 3.
TEST(PlayerParametersDictionaryTest, KeepsInsertionOrderAndAddsFromZero) {
    Values values{{"b", 1.0f}, {"a", 2.0f}, {"b", 3.0f}};
    values.Add("c", 0.5f);
    values.Add("a", 1.0f);
    values.Set("d", -1.0f);
    // Copied to a vector of pairs, whose comparison does depend on order, unlike that of the
    // dictionary.
    std::vector<std::pair<std::string, float>> entries(values.begin(), values.end());
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, float>>{{"b", 3.0f}, {"a", 3.0f}, {"c", 0.5f}, {"d", -1.0f}}));
    // A missing id gives a null pointer from Find and the caller's fallback from Get, so Find is
    // the one that can tell absence from a stored value.
    EXPECT_EQ(values.Find("missing"), nullptr);
    EXPECT_FLOAT_EQ(values.Get("missing", 9.0f), 9.0f);
    // Equality ignores order, not values.
    EXPECT_EQ(values, (Values{{"d", -1.0f}, {"c", 0.5f}, {"a", 3.0f}, {"b", 3.0f}}));
    EXPECT_NE(values, (Values{{"d", -1.0f}, {"c", 0.5f}, {"a", 3.0f}, {"b", 3.5f}}));
    // A missing entry makes two dictionaries unequal even when the entries they share agree.
    EXPECT_NE(values, (Values{{"d", -1.0f}, {"c", 0.5f}, {"a", 3.0f}}));
}

}  // namespace
