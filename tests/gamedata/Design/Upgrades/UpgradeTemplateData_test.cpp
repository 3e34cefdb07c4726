// Tests of the card-template choice: the filters, the tier lowering, the condition passes, the
// weighted draw, the short ids, and the faults that are answered instead of searched for ever.
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "src/core/BetterRandom.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using C = TemplateConditions;
using R = UpgradeRarity;

TemplateData Template(std::string a, std::string b, std::string c, C conditions, int tier = 1, float weight = 1.0f) {
    TemplateData t;
    t.weight = weight;
    t.TemplateTier = tier;
    t.TemplateConditions = conditions;
    t.CardSlots = {{std::move(a), R::Common}, {std::move(b), R::Rare}, {std::move(c), R::Epic}};
    return t;
}

// The epic-card set is asked with ping false, the claim-all set with ping true.
UpgradeTemplateData Sets(std::vector<TemplateData> epic, std::vector<TemplateData> claimAll = {}) {
    UpgradeTemplateData data;
    data._epicCardsTemplateDatas = std::move(epic);
    data._claimAllTemplateDatas = std::move(claimAll);
    return data;
}

TemplateParameters Wanted(C conditions, int stage = 0, int wave = 0) {
    TemplateParameters p;
    p.CardParameters = conditions;
    p.Stage = stage;
    p.Wave = wave;
    return p;
}

// How often each template's first upgrade id comes back over many draws.
std::map<std::string, int> Draw(const UpgradeTemplateData& data, const TemplateParameters& p, int tier = -1,
                                bool ping = false, bool excludeTemplate = false, int draws = 400) {
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
        auto picked = data.GetTemplate(p, ping, tier, false, excludeTemplate);
        counts[picked ? picked->CardSlots[0].UpgradeId : "none"]++;
    }
    return counts;
}

class UpgradeTemplateDataTest : public ::testing::Test {
protected:
    UpgradeTemplateDataTest() { BetterRandom::SetSeed(20240611); }
};

TEST_F(UpgradeTemplateDataTest, ConditionPassesDropDiscountCoinsSkillAndHealButNeverNormal) {
    const auto ab = Sets({Template("a", "x", "y", C::Normal), Template("b", "x", "y", C::Normal | C::Skill)});
    // Wanted Normal + Skill: only B has both.
    EXPECT_EQ(Draw(ab, Wanted(C::Normal | C::Skill)), (std::map<std::string, int>{{"b", 400}}));
    // Wanted Heal + Skill: Skill is dropped, then Heal, and the pass with nothing wanted takes both.
    const auto both = Draw(ab, Wanted(C::Heal | C::Skill));
    EXPECT_GT(both.at("a"), 100);
    EXPECT_GT(both.at("b"), 100);

    const auto coins = Sets({Template("a", "x", "y", C::Normal), Template("b", "x", "y", C::Normal | C::Coins)});
    EXPECT_EQ(Draw(coins, Wanted(C::Normal | C::Coins)), (std::map<std::string, int>{{"b", 400}}));
    // Discount goes first, so Normal + Coins + Discount still finds B.
    EXPECT_EQ(Draw(coins, Wanted(C::Normal | C::Coins | C::Discount)), (std::map<std::string, int>{{"b", 400}}));
    EXPECT_EQ(Draw(coins, Wanted(C::Normal | C::Heal)).count("none"), 0u);
}

TEST_F(UpgradeTemplateDataTest, ATemplateWithoutConditionsIsTakenOnlyWhenNothingIsWanted) {
    const auto data = Sets({Template("none", "x", "y", C::None), Template("normal", "x", "y", C::Normal)});
    EXPECT_EQ(Draw(data, Wanted(C::Normal)), (std::map<std::string, int>{{"normal", 400}}));
    EXPECT_EQ(Draw(data, Wanted(C::Normal | C::Discount)), (std::map<std::string, int>{{"normal", 400}}));
    const auto anything = Draw(data, Wanted(C::None));
    EXPECT_GT(anything.at("none"), 100);
    EXPECT_GT(anything.at("normal"), 100);
}

TEST_F(UpgradeTemplateDataTest, WeightsAreScaledByTheTierFactor) {
    struct Case {
        int tier;
        int factor;
    };
    for (const Case c : {Case{1, 15}, Case{2, 45}, Case{3, 35}, Case{4, 5}, Case{0, 1}, Case{5, 1}, Case{-3, 1}}) {
        EXPECT_EQ(UpgradeTemplateData::GetWeightTierFactor(Template("a", "b", "c", C::Normal, c.tier)), c.factor)
            << c.tier;
    }
    // Equal weights at tiers 2 and 4: factors 45 and 5, so the tier-2 template wins 9 times in 10.
    const auto data = Sets({Template("two", "x", "y", C::Normal, 2), Template("four", "x", "y", C::Normal, 4)});
    const int draws = 20000;
    const auto counts = Draw(data, Wanted(C::Normal), -1, false, false, draws);
    EXPECT_NEAR(counts.at("two") / double(draws), 0.9, 0.01);
    // A weight of 0 is never drawn while another template has weight.
    const auto zero = Sets({Template("never", "x", "y", C::Normal, 1, 0.0f), Template("always", "x", "y", C::Normal)});
    EXPECT_EQ(Draw(zero, Wanted(C::Normal)).count("never"), 0u);
}

TEST_F(UpgradeTemplateDataTest, StageAndWaveBoundsFilterTheCandidates) {
    TemplateData late = Template("late", "x", "y", C::Normal);
    late.UnlockStage = 4;
    TemplateData fromThird = Template("third", "x", "y", C::Normal);
    fromThird.WaveMin = 3;
    TemplateData upToFifth = Template("fifth", "x", "y", C::Normal);
    upToFifth.WaveMax = 5;
    TemplateData open = Template("open", "x", "y", C::Normal);
    open.WaveMax = 0;  // no upper bound
    const auto data = Sets({late, fromThird, upToFifth, open});

    struct Case {
        int stage, wave;  // wave from 0, as the match counts
        std::set<std::string> offered;
    };
    const Case cases[] = {
        {0, 0, {"fifth", "open"}},          {0, 2, {"third", "fifth", "open"}},  // the third wave
        {0, 4, {"third", "fifth", "open"}}, {0, 5, {"third", "open"}},
        {3, 99, {"third", "open"}},         {4, 99, {"late", "third", "open"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> offered;
        for (const auto& [id, count] : Draw(data, Wanted(C::Normal, c.stage, c.wave), -1, false, false, 600)) {
            offered.insert(id);
        }
        EXPECT_EQ(offered, c.offered) << "stage " << c.stage << " wave " << c.wave;
    }
}

TEST_F(UpgradeTemplateDataTest, TierListsLowerUntilSomeTemplateLiesAbove) {
    const auto data = Sets({Template("t1", "x", "y", C::Normal, 1), Template("t2", "x", "y", C::Normal, 2),
                            Template("t3", "x", "y", C::Normal, 3)});
    // A reroll from tier 2 looks above 2 first.
    EXPECT_EQ(Draw(data, Wanted(C::Normal), 2), (std::map<std::string, int>{{"t3", 400}}));
    // From tier 3 nothing lies above, so tier 3 and up: t3 again.
    EXPECT_EQ(Draw(data, Wanted(C::Normal), 3), (std::map<std::string, int>{{"t3", 400}}));
    // From far above, the search ends at the highest tier present.
    EXPECT_EQ(Draw(data, Wanted(C::Normal), std::numeric_limits<int>::max()),
              (std::map<std::string, int>{{"t3", 400}}));
    EXPECT_EQ(Draw(data, Wanted(C::Normal), 0).size(), 3u);

    const std::vector<TemplateData> all = data._epicCardsTemplateDatas;
    EXPECT_EQ(UpgradeTemplateData::_GetTemplateListByTier(all, 1).size(), 2u);
    EXPECT_EQ(UpgradeTemplateData::_GetTemplateListByTier(all, -1).size(), 3u);
    EXPECT_TRUE(UpgradeTemplateData::_GetTemplateListByTier(all, 3).empty());
}

TEST_F(UpgradeTemplateDataTest, ExclusionsDuplicatesAndTheTemplateOnScreenAreLeftOut) {
    const TemplateData shown = Template("shown", "x", "y", C::Normal, 2);
    TemplateData twin = shown;  // same slots and tier, other weight and conditions: the same offer
    twin.weight = 5.0f;
    twin.TemplateConditions = C::Normal | C::Heal;
    TemplateData otherTier = shown;
    otherTier.TemplateTier = 1;
    const TemplateData repeats = Template("dup", "dup", "y", C::Normal, 2);
    const TemplateData withBomb = Template("bomb", "x", "y", C::Normal, 2);
    const auto data = Sets({shown, twin, otherTier, repeats, withBomb});

    EXPECT_TRUE(UpgradeTemplateData::_CompareTemplates(shown, twin));
    EXPECT_FALSE(UpgradeTemplateData::_CompareTemplates(shown, otherTier));
    EXPECT_FALSE(UpgradeTemplateData::_HasNoDuplicateUpgrades(repeats));
    EXPECT_TRUE(UpgradeTemplateData::_HasNoDuplicateUpgrades(shown));
    EXPECT_FALSE(UpgradeTemplateData::_MatchLayout(withBomb, {"bomb"}));
    EXPECT_TRUE(UpgradeTemplateData::_MatchLayout(withBomb, {}));

    TemplateParameters p = Wanted(C::Normal);
    p.Exclude = {"bomb"};
    p.ExcludeTemplate = shown;
    // A reroll from tier 2 excluding the shown offer: the twin is the same offer, the repeating
    // and the excluded templates are out; only the tier-1 copy is left, and the tier search
    // comes down to it.
    EXPECT_EQ(Draw(data, p, 2, false, true), (std::map<std::string, int>{{"shown", 400}}));
    for (int i = 0; i < 50; ++i) {
        auto picked = data.GetTemplate(p, false, 2, false, true);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->TemplateTier, 1);
    }
    // Repeated upgrades count when the caller allows them.
    auto allowed = data.GetTemplate(p, false, 1, true, true);
    ASSERT_TRUE(allowed.has_value());
    EXPECT_EQ(allowed->CardSlots[0].UpgradeId, "dup");
}

TEST_F(UpgradeTemplateDataTest, PingChoosesTheClaimAllSet) {
    const auto data = Sets({Template("epic", "x", "y", C::Normal)}, {Template("claim", "x", "y", C::Normal)});
    EXPECT_EQ(Draw(data, Wanted(C::Normal), -1, true), (std::map<std::string, int>{{"claim", 400}}));
    EXPECT_EQ(Draw(data, Wanted(C::Normal), -1, false), (std::map<std::string, int>{{"epic", 400}}));
}

class UpgradeTemplateFaultsTest : public UpgradeTemplateDataTest {
protected:
    testsupport::LogCapture log;
};

TEST_F(UpgradeTemplateFaultsTest, NoFittingTemplateGivesNoneInsteadOfLoweringTheTierForEver) {
    const auto data = Sets({Template("a", "x", "y", C::Normal)});
    TemplateParameters p = Wanted(C::Normal, 2, 6);
    p.Exclude = {"x"};
    EXPECT_FALSE(data.GetTemplate(p, false, -1, false, false).has_value());
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Warning, "no card template fits stage 2, wave 7"));
    EXPECT_FALSE(Sets({}).GetTemplate(Wanted(C::Normal), false, -1, false, false).has_value());
}

TEST_F(UpgradeTemplateFaultsTest, NoNormalTemplateInTheTierListOffersTheTierListInsteadOfSearchingForEver) {
    const auto data = Sets({Template("heal", "x", "y", C::Heal, 1), Template("skill", "x", "y", C::Skill, 1)});
    const auto counts = Draw(data, Wanted(C::Normal | C::Coins));
    EXPECT_GT(counts.at("heal"), 100);
    EXPECT_GT(counts.at("skill"), 100);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Warning, "has the condition Normal"));
}

TEST(UpgradeTemplateIdsTest, CardAndTemplateIdsJoinTheShortcutsThatExist) {
    UpgradeTemplateData data;
    data._cardRarityShortcuts = {{R::Common, "C"}, {R::Epic, "E"}, {R::Epic, "E2"}};
    data._cardTypeShortcuts = {{"upgrades.damage", "DMG"}, {"upgrades.range", "RNG"}, {"upgrades.damage", "D2"}};
    data._rarityBackgroundSprites = {"Cards/common", "Cards/uncommon"};

    struct Case {
        const char* type;
        R rarity;
        const char* id;
    };
    const Case cases[] = {
        {"upgrades.damage", R::Epic, "E_DMG"},  // the first entry of each wins
        {"upgrades.range", R::Common, "C_RNG"},
        {"upgrades.range", R::Rare, "RNG"},     // no rarity entry: no prefix and no "_"
        {"upgrades.unknown", R::Common, "C_"},  // no type entry: the rarity part alone
        {"upgrades.unknown", R::Unique, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(data.GetCardId(c.type, c.rarity), c.id) << c.type;

    TemplateData t;
    t.CardSlots = {{"upgrades.damage", R::Common}, {"upgrades.range", R::Epic}, {"upgrades.range", R::Rare}};
    EXPECT_EQ(data.GetTemplateId(t), "C_DMG_E_RNG_RNG");

    EXPECT_EQ(data.GetRaritySprite(R::Common), "Cards/common");
    EXPECT_EQ(data.GetRaritySprite(R::Uncommon), "Cards/uncommon");
    EXPECT_EQ(data.GetRaritySprite(R::Rare), "");
    EXPECT_EQ(data.GetRaritySprite(static_cast<R>(-1)), "");
}

}  // namespace
