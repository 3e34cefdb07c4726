// Tests of the stage economy: the worked reward, milestone, attempt and rating values, the
// stepped-growth rule, the A/B switches and the APSData tables, the player's power rating and
// the rival data's readers connected to it.
#include "src/gamedata/Balance/StageDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "src/core/CurrenciesData.h"
#include "src/core/CurrencyManager.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Balance/DesignRounding.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Setup/RegisterPieceTypes.h"
#include "src/gamedata/Seams/RivalDataSources.h"
#include "src/gamedata/Balance/APSData.h"
#include "src/gamedata/Seams/StageEconomyReaders.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/support/TempContent.h"

namespace {

using S = StageDataManager;

// Pins the stage economy to worked figures: the coins, experience and milestones of a stage, the
// attempts expected for it, and the power ratings that add these up stage by stage. Settings reach
// the code through static A/B sources, which the tests fill with records built here, and through
// JSON assets written to temporary content; the base fixture clears both between tests. A second
// fixture adds pieces and heroes with simple upgrade costs, from which the player's own rating is
// summed, and the last test reads such figures through the rival data's readers.
ABParameters Record(bool enabled, ABParameterMap parameters) { return ABParameters{enabled, std::move(parameters)}; }

// The classes under test keep their state in statics, so the fixture clears it on both sides of a
// test. The content member is built before the constructor body and destroyed after the destructor
// body, so the temporary files exist during both.
class StageDataManagerTest : public testsupport::GameDataTest {
protected:
    // The asset types are registered before a test body can load an asset. Forget then drops
    // whatever an earlier test left in the lookups.
    StageDataManagerTest() {
        RegisterLevelRewardAndRivalTypes();
        RegisterPieceSkillAndHeroTypes();
        RegisterStageEconomyTypes();
        Forget();
    }
    ~StageDataManagerTest() override {
        Forget();
        // The sources are static and may hold lambdas that refer to a test's local cases, so empty
        // ones replace them before the next test starts. With empty sources the fixed table
        // applies.
        S::SetABSources({});
        RivalDataSources::Install({});
    }

    // Resets the lookups of the asset types used here. A type left out could hand a later test the
    // asset an earlier one loaded, so a new asset type in these tests needs its reset here too.
    static void Forget() {
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<CurrenciesData>::ResetForTests();
        ResourcesHandler<APSData>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        CurrencyManager::ResetForTests();
    }

    // Gives the coin and hero currencies their ids and icons. Without this call the coin reward
    // has an empty id, while milestones keep their fixed ids and lose the icons.
    void WriteCurrencies() {
        content.WriteAsset("CurrenciesData", "CurrenciesData",
                           R"({"Currencies":[{"Id":"currency.coins","Icon":"Icons/coins"},)"
                           R"({"Id":"currency.hero","Icon":"Icons/hero"}]})");
    }
    // The PvE difficulty test on with the given mode; the fixed table's ReBalance stays.
    static void UsePVEMode(int mode) {
        // The first slot, the ReBalance source, is left empty. The mode is captured by value
        // because the stored source is called after this function has returned.
        S::SetABSources({{}, [mode] { return Record(true, {{"Mode", mode}}); }});
    }

    testsupport::TempContent content;
};

// ---- Worked values with the fixed table (mode 0, factor 1.0, range 0.3) ----

TEST_F(StageDataManagerTest, StageFiguresMatchTheWorkedTable) {
    struct Case {
        int stage, coins, exp, m1, m2, m3, hero;
        float aps;
        int power, min, max;  // -1: not given
    };
    // In mode 0 the rating of a stage sums what the stages before it pay. Stage 9 takes the 3370
    // of stage 8 and adds stage 8's own figures: 500 coins, 200 more for its second expected
    // attempt (0.4 x 500), 280 milestone coins and 75 hero tokens at 3 each, which makes 4575.
    const Case cases[] = {
        {0, 100, 0, 20, 30, 50, 0, 0, 0, 0, 0},
        {1, 150, 5, 30, 40, 60, 0, 0, 0, 0, 0},
        {3, 250, 8, 50, 80, 100, 0, 1, 0, 0, 0},
        {4, 300, 9, 60, 100, 120, 0, 1, 480, 336, 624},
        {5, 350, 10, 70, 120, 140, 0, 1, 1060, 742, 1378},
        {7, 450, 12, 90, 160, 0, 50, 1, 2520, -1, -1},
        {8, 500, 12, 100, 180, 0, 75, 2, 3370, -1, -1},
        {9, 550, 13, 110, 200, 0, 100, 2, 4575, 3202, 5948},
        // 0.7 and 1.3 in single precision: 7741, not 7742.
        {10, 600, 13, 120, 220, 0, 125, 1, 5955, 4168, 7741},
        {20, 1150, 17, 230, 420, 0, 375, 1, 28480, 19936, 37024},
        {50, 6650, 23, 1330, 2520, 0, 1750, 2, -1, -1, -1},
        {100, 81200, 30, 16240, 30920, 0, 14150, 2, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        EXPECT_EQ(S::_GetRewardForStage(c.stage), c.coins);
        EXPECT_EQ(S::_GetStageExpReward(c.stage), c.exp);
        EXPECT_EQ(S::_GetMilestone1ForStage(c.stage), c.m1);
        EXPECT_EQ(S::_GetMilestone2ForStage(c.stage), c.m2);
        EXPECT_EQ(S::_GetMilestone3ForStage(c.stage), c.m3);
        EXPECT_EQ(S::_GetMilestone3HeroForStage(c.stage), c.hero);
        // The attempts in this table are 0, 1 or 2, which a float holds exactly, so plain equality
        // is enough.
        EXPECT_EQ(S::GetAPS(c.stage), c.aps);
        if (c.power >= 0) {
            EXPECT_EQ(S::GetPowerRating(c.stage), c.power);
        }
        if (c.min >= 0) {
            // The bounds are the rating times 0.7 and 1.3: 1060 at stage 5 gives 742 and 1378.
            EXPECT_EQ(S::GetPowerRatingRange(c.stage), std::make_pair(c.min, c.max));
        }
    }
}

// A negative stage must not index the tables. Its coins stay at the 100 of stage 0, and the other
// figures tried here are 0.
TEST_F(StageDataManagerTest, EarlyAndNegativeStagesAreNeutral) {
    // The table expects no attempts at stages 0 to 2, so stages 1 to 3 rate 0.
    for (int stage = -3; stage <= 3; ++stage) EXPECT_EQ(S::GetPowerRating(stage), 0) << stage;
    EXPECT_EQ(S::GetAPS(-1), 0.0f);
    EXPECT_EQ(S::GetAPS(250), 2.0f);  // past the table: its last entry
    EXPECT_EQ(S::_GetStageExpReward(-4), 0);
    EXPECT_EQ(S::_GetRewardForStage(-4), 100);
    EXPECT_EQ(S::GetPowerRatingRange(-2), std::make_pair(0, 0));
}

// One step multiplies by the factor and then climbs to a multiple of the step size. The tolerance
// keeps float noise on a value that already is a multiple from costing a whole extra step.
TEST_F(StageDataManagerTest, SteppedGrowthRoundsUpToTheStepUnlessAlmostOnAMultiple) {
    struct Case {
        float start, factor, step;
        float expected;
    };
    const Case cases[] = {
        {100.0f, 1.05f, 50.0f, 150.0f},        // 104.99999 climbs to the next multiple
        {150.0f, 1.05f, 50.0f, 200.0f},        // 157.5
        {1000.0f, 1.0000005f, 50.0f, 1000.0f},  // 1000.0005 is within 0.001 of 1000: rounded
        {1000.0f, 1.000002f, 50.0f, 1050.0f},   // 1000.002 is not
    };
    for (const Case& c : cases) EXPECT_EQ(S::SteppedGrowth(c.start, c.factor, c.step, 1), c.expected) << c.factor;
    // With a count of 0 no step is taken and the start comes back unchanged.
    EXPECT_EQ(S::SteppedGrowth(100.0f, 1.05f, 50.0f, 0), 100.0f);
}

TEST_F(StageDataManagerTest, PowerRatingsOfFarStagesStayFiniteAndGrow) {
    // Far past the table the figures saturate instead of wrapping.
    int previous = 0;
    for (int stage : {100, 500, 3000}) {
        const int rating = S::GetPowerRating(stage);
        // Equality is allowed because two ratings that have both reached the int32 limit are the
        // same. A sum that wrapped around would come out smaller and fail here.
        EXPECT_GE(rating, previous) << stage;
        previous = rating;
    }
    EXPECT_EQ(S::_GetRewardForStage(3000), std::numeric_limits<std::int32_t>::max());
    // The largest stage number ends at once rather than walking two billion stages.
    EXPECT_EQ(S::_GetRewardForStage(std::numeric_limits<int>::max()), std::numeric_limits<std::int32_t>::max());
    // Hero tokens and both forms of the rating must reach the same limit just as quickly, whether
    // the rating counts the stage before or, in a forced mode, the stage itself.
    EXPECT_EQ(S::_GetMilestone3HeroForStage(std::numeric_limits<int>::max()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(S::GetPowerRating(std::numeric_limits<int>::max()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(S::GetPowerRating(std::numeric_limits<int>::max(), 1), std::numeric_limits<std::int32_t>::max());
}

// The rating as its recursive definition reads, over the public reward and milestone lists.
int RatingByDefinition(int stage, int mode, bool forced) {
    // Ends the recursion: a stage of 0 or below has nothing before it to add.
    if (stage <= 0) return 0;
    const int previous = RatingByDefinition(stage - 1, mode, forced);
    // Mode 0 adds what the previous stage pays, the other modes what the stage itself pays. Stage
    // 5 therefore adds stage 4's figures in mode 0 and stage 5's in mode 1.
    const int s = mode <= 0 ? stage - 1 : stage;
    const float a = forced ? S::GetAPS(s, mode) : S::GetAPS(s);
    // With no attempt expected, the stage adds nothing, not even its milestones, and the sum so
    // far is passed on.
    if (a <= 0.0f) return previous;
    int coins = 0;
    int hero = 0;
    for (const RewardData& reward : S::GetStageRewardData(s)) {
        // Coins are picked out by currency id, which skips the experience entry. The currency list
        // must have been written first; without it the id is empty and this sum stays 0.
        if (reward.Id == "currency.coins") coins += reward.Amount;
    }
    // Attempts beyond the first add 0.4 of the stage coins each, rounded half to even. This has to
    // happen before the milestones are added, because they count once: 1.5 attempts at 150 coins
    // add 30.
    if (a > 1.0f) coins += DesignRounding::RoundHalfEvenToInt((a - 1.0f) * 0.4f * static_cast<float>(coins));
    for (const auto& milestone : S::GetStageMilestonesData(s)) {
        for (const RewardData& reward : milestone.Rewards) (reward.Id == "currency.hero" ? hero : coins) += reward.Amount;
    }
    // A hero token counts as 3 coins. No ReBalance factor appears, so this definition matches the
    // manager while that factor is 1.
    return DesignRounding::RoundHalfEvenToInt(static_cast<float>(hero) * 3.0f + static_cast<float>(previous + coins));
}

TEST_F(StageDataManagerTest, TheStageByStageWalkAgreesWithTheRecursiveDefinitionInEveryMode) {
    WriteCurrencies();
    // The stage is the index into a list. In mode 1, stages 1 to 3 read 1, 1.5 and 2, and from
    // stage 4 on the last entry, 0.5, is used. That covers attempts below, at and above 1, of
    // which the last kind earns extra coins.
    content.WriteAsset("APSData/aps", "APSData", R"({"LineAPS":[0,1,1.5,2,0.5],"GraphAPS":[2,1,3],"HardAPS":[1.25]})");
    for (int mode : {0, 1, 2, 3}) {
        UsePVEMode(mode);
        for (int stage : {1, 2, 3, 6, 7, 8, 12, 40, 99, 101, 130}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " stage " + std::to_string(stage));
            EXPECT_EQ(S::GetPowerRating(stage), RatingByDefinition(stage, mode, false));
            // For mode 3 the two comparisons use different attempts: the A/B mode reads 1.25 from
            // HardAPS, while the forced form keeps the built-in table.
            EXPECT_EQ(S::GetPowerRating(stage, mode), RatingByDefinition(stage, mode, true));
        }
    }
}

// ---- Rewards and milestones ----

TEST_F(StageDataManagerTest, StageRewardsAreExpThenCoinsOfTheCoinsCurrency) {
    WriteCurrencies();
    const auto rewards = S::GetStageRewardData(1);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0], (RewardData{RewardData::RewardType::Exp, "exp", "", 5}));
    EXPECT_EQ(rewards[1], (RewardData{RewardData::RewardType::Currency, "currency.coins", "Icons/coins", 150}));

    // The forms without a stage argument read the selected stage, so they must give the stage 4
    // row of the worked table.
    GameData::SetStage_Selected(4);
    const auto selected = S::GetStageRewardData();
    EXPECT_EQ(selected[0].Amount, 9);
    EXPECT_EQ(selected[1].Amount, 300);
    EXPECT_EQ(S::GetAPS(), 1.0f);
    EXPECT_EQ(S::GetPowerRating(), 480);
    EXPECT_EQ(S::GetPowerRatingRange(), std::make_pair(336, 624));
    EXPECT_EQ(S::GetStageMilestonesData()[1].Rewards[0].Amount, 100);
}

TEST_F(StageDataManagerTest, WithoutCurrencyListTheCoinRewardHasNoIdAndMilestonesUseTheFixedIds) {
    // No currency list has been written. The coin reward is still returned with its amount, rather
    // than left out.
    const auto rewards = S::GetStageRewardData(2);
    EXPECT_EQ(rewards[1], (RewardData{RewardData::RewardType::Currency, "", "", 200}));

    const auto milestones = S::GetStageMilestonesData(8);
    ASSERT_EQ(milestones.size(), 3u);
    EXPECT_EQ(milestones[0].Rewards, (std::vector<RewardData>{{RewardData::RewardType::Currency, "currency.coins", "", 100}}));
    EXPECT_EQ(milestones[2].Rewards, (std::vector<RewardData>{{RewardData::RewardType::Currency, "currency.hero", "", 75}}));
}

TEST_F(StageDataManagerTest, TheThirdMilestonePaysCoinsBeforeTheFirstHeroStageAndHeroTokensFromIt) {
    WriteCurrencies();
    struct Case {
        int stage;
        std::vector<RewardData> third;
    };
    // Stage 7 is the first to pay hero tokens, so stages 6 and 7 sit on either side of the switch.
    // The third milestone holds a single reward, never coins and tokens together.
    const Case cases[] = {
        {3, {{RewardData::RewardType::Currency, "currency.coins", "Icons/coins", 100}}},
        {6, {{RewardData::RewardType::Currency, "currency.coins", "Icons/coins", 160}}},
        {7, {{RewardData::RewardType::Currency, "currency.hero", "Icons/hero", 50}}},
        {10, {{RewardData::RewardType::Currency, "currency.hero", "Icons/hero", 125}}},
    };
    for (const Case& c : cases) {
        const auto milestones = S::GetStageMilestonesData(c.stage);
        ASSERT_EQ(milestones.size(), 3u);
        EXPECT_EQ(milestones[0].Rewards.size(), 1u);
        EXPECT_EQ(milestones[1].Rewards.size(), 1u);
        EXPECT_EQ(milestones[2].Rewards, c.third) << c.stage;
    }
}

// ---- Expected attempts by mode, and the A/B switches of the rating ----

TEST_F(StageDataManagerTest, PVEModesReadTheirAPSDataListAndFallBackToTheBuiltInTable) {
    content.WriteAsset("APSData/aps", "APSData",
                       R"({"LineAPS":[1.5,0.5],"GraphAPS":[3,4,5],"HardAPS":[7],"PVPPower":[]})");
    struct Case {
        int mode, stage;
        float expected;
    };
    // The stage indexes the list from 0, so mode 2 at stage 1 reads 4, the second GraphAPS entry.
    const Case cases[] = {
        {1, 0, 1.5f}, {1, 9, 0.5f},  // past the list: its last entry
        {2, 1, 4.0f}, {3, 5, 7.0f},
        {4, 8, 2.0f},  // a mode without a list keeps the built-in table
        {0, 3, 1.0f},
    };
    for (const Case& c : cases) {
        UsePVEMode(c.mode);
        EXPECT_EQ(S::GetAPS(c.stage), c.expected) << "mode " << c.mode << " stage " << c.stage;
    }

    // A forced mode has no hard list and 0 never asks the asset.
    EXPECT_EQ(S::GetAPS(1, 2), 4.0f);
    // The loop ended in mode 0, so this value can come from the argument alone. It also shows that
    // entry 0 is a real entry, read for stage 0.
    EXPECT_EQ(S::GetAPS(0, 1), 1.5f);
    // HardAPS holds 7, yet forcing mode 3 gives the built-in 2, unlike mode 3 chosen by the A/B
    // source.
    EXPECT_EQ(S::GetAPS(8, 3), 2.0f);
    EXPECT_EQ(S::GetAPS(8, 0), 2.0f);
    // A negative stage gives 0, not the first GraphAPS entry, 3.
    EXPECT_EQ(S::GetAPS(-1, 2), 0.0f);
}

TEST_F(StageDataManagerTest, AnEmptyListOrAMissingAssetKeepsTheBuiltInTable) {
    UsePVEMode(2);
    EXPECT_EQ(S::GetAPS(8), 2.0f);  // no asset
    // The asset now exists but lacks the list of mode 2. The 5 in LineAPS must not stand in for
    // it: the fallback is the built-in table, not another mode's list.
    content.WriteAsset("APSData/aps", "APSData", R"({"LineAPS":[5]})");
    EXPECT_EQ(S::GetAPS(8), 2.0f);  // GraphAPS empty
    EXPECT_EQ(S::GetAPS(8, 2), 2.0f);
}

TEST_F(StageDataManagerTest, WithAPVEModeTheRatingCountsTheStageItself) {
    // A list with one entry serves all later stages too, so mode 1 expects 1 attempt throughout
    // and mode 2 expects 1.5.
    content.WriteAsset("APSData/aps", "APSData", R"({"LineAPS":[1],"GraphAPS":[1.5]})");
    UsePVEMode(1);
    // Stage 1: 150 coins + 30 + 40 + 60; stage 2 adds 200 + 40 + 60 + 80.
    EXPECT_EQ(S::GetPowerRating(1), 280);
    // The 280 of stage 1 carries over and stage 2 adds 380.
    EXPECT_EQ(S::GetPowerRating(2), 660);
    // Half an expected failure adds 0.4 x 0.5 of the coins: 150 + 30 + 130.
    UsePVEMode(2);
    EXPECT_EQ(S::GetPowerRating(1), 310);

    // The forced forms choose by their argument, whatever the A/B mode.
    EXPECT_EQ(S::GetPowerRating(2, 1), 660);
    // The A/B source still says mode 2. Forcing 0 goes back to the built-in attempts and to
    // counting the stage before, so the 1060 of the worked table returns.
    EXPECT_EQ(S::GetPowerRating(5, 0), 1060);
    EXPECT_EQ(S::GetPowerRating(1, 2), 310);
}

// The factor multiplies the running sum at each step, so it compounds: with factor 2, the 480 of
// stage 4 is doubled twice by stage 5. A number given as text is accepted; other text, a disabled
// record or a missing parameter leaves the factor at 1.
TEST_F(StageDataManagerTest, TheReBalanceFactorScalesEveryStepAndRangesVersionOneNarrowsTheRange) {
    struct Case {
        const char* name;
        ABParameters rebalance;
        int rating5;
        std::pair<int, int> range5;
    };
    const Case cases[] = {
        // 480 x 2 at stage 4, then (960 + 580) x 2.
        {"factor 2", Record(true, {{"PowerRatingFactor", std::string("2")}}), 3080, {2156, 4004}},
        {"factor text", Record(true, {{"PowerRatingFactor", std::string("x")}}), 1060, {742, 1378}},
        {"test off", Record(false, {{"PowerRatingFactor", 2.0f}}), 1060, {742, 1378}},
        {"ranges v1", Record(true, {{"PowerRatingFactor", 1.0f}, {"RangesVersion", 1}}), 1060, {1007, 1113}},
        {"ranges v2", Record(true, {{"RangesVersion", 2}}), 1060, {742, 1378}},
    };
    for (const Case& c : cases) {
        S::SetABSources({[&c] { return c.rebalance; }, {}});
        EXPECT_EQ(S::GetPowerRating(5), c.rating5) << c.name;
        // The range is derived from the rating, so the factor moves it as well: 3080 gives 2156 to
        // 4004. Ranges version 1 uses 0.05 in place of 0.3, hence 1007 to 1113 around 1060.
        EXPECT_EQ(S::GetPowerRatingRange(5), c.range5) << c.name;
    }
}

// ---- APSData ----

TEST_F(StageDataManagerTest, PVPPowerNeverReadsEntryZeroAndStopsAtTheLastEntry) {
    APSData data;
    // An empty list has no last entry to stop at, so the power is 0.
    EXPECT_EQ(data.GetPVPPower(3), 0.0f);
    // The index is the number of wins. The 999 at index 0 would show up if 0 wins read the list or
    // if -1 were clamped to 0.
    data.PVPPower = {999.0f, 100.0f, 250.0f};
    const std::pair<int, float> cases[] = {{-1, 0.0f}, {0, 0.0f}, {1, 100.0f}, {2, 250.0f}, {7, 250.0f}};
    for (const auto& [wins, expected] : cases) EXPECT_EQ(data.GetPVPPower(wins), expected) << wins;
}

TEST_F(StageDataManagerTest, TheContentCheckNamesANegativeAttemptFigure) {
    // Both lists begin with a valid figure, so the report has to name index 1, the negative entry.
    // The 0 in PVPPower also shows that zero passes.
    content.WriteAsset("APSData/aps", "APSData", R"({"LineAPS":[1,-2],"PVPPower":[0,-5]})");
    std::vector<ContentProblem> mine;
    // The check covers the whole content, so problems of other files are filtered out before the
    // exact comparison.
    for (const auto& problem : ContentCheck::Run(ContentPack::LoadAll())) {
        if (problem.File == "APSData/aps.json") mine.push_back(problem);
    }
    EXPECT_EQ(mine, (std::vector<ContentProblem>{{"APSData/aps.json", "LineAPS[1]", "must not be negative"},
                                                  {"APSData/aps.json", "PVPPower[1]", "must not be negative"}}));
}

// ---- The player's power ----

class StageDataManagerPlayerPowerTest : public StageDataManagerTest {
protected:
    // The base constructor has already registered the types when these assets are written. The two
    // ghost assets have an upgrade cost but no GamePieceObject, so a rating above 0 for them would
    // mean that the object was not checked.
    StageDataManagerPlayerPowerTest() {
        // Upgrade costs 100, 200, 400, ... for the ball; a flat 50 for the arrow and the hero.
        content.WriteAsset("GamePieces/weapons.ball", "GamePieceData",
                           R"({"Id":"weapons.ball","GamePieceObject":"Pieces/ball","BaseUpgradeCost":100,)"
                           R"("LevelUpPriceFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2}}})");
        content.WriteAsset("GamePieces/weapons.arrow", "GamePieceData",
                           R"({"Id":"weapons.arrow","GamePieceObject":"Pieces/arrow","BaseUpgradeCost":50})");
        content.WriteAsset("GamePieces/weapons.ghost", "GamePieceData", R"({"Id":"weapons.ghost","BaseUpgradeCost":50})");
        content.WriteAsset("Characters/hero.knight", "CharacterData",
                           R"({"Id":"hero.knight","GamePieceObject":"Pieces/knight","BaseUpgradeCost":50})");
        content.WriteAsset("Characters/hero.ghost", "CharacterData", R"({"Id":"hero.ghost","BaseUpgradeCost":50})");
    }

    // Appends to the stored loadout instead of replacing it, so a test calls it once with its full
    // list.
    static void SetLoadout(std::initializer_list<const char*> ids) {
        for (const char* id : ids) GameData::_StoredWeaponsLoadout().Add(id);
    }
};

TEST_F(StageDataManagerPlayerPowerTest, WeaponAndHeroRatingsSumTheUpgradeCostsBelowTheLevel) {
    const auto ball = GamePieceData::GetPiece("weapons.ball");
    const auto ghost = GamePieceData::GetPiece("weapons.ghost");
    const auto knight = CharacterData::GetCharacter("hero.knight");
    const auto ghostHero = CharacterData::GetCharacter("hero.ghost");
    // A null piece also rates 0, so a failed lookup could satisfy the zero expectations below for
    // the wrong reason.
    ASSERT_TRUE(ball && ghost && knight && ghostHero);

    // The sum runs from level 1 up to, but not including, the given level: level 4 gives 100 + 200
    // + 400 = 700, and level 1 or lower gives 0.
    const std::pair<int, float> ballCases[] = {{-1, 0.0f}, {0, 0.0f}, {1, 0.0f}, {2, 100.0f}, {4, 700.0f}};
    for (const auto& [level, expected] : ballCases) EXPECT_EQ(S::GetWeaponPowerRating(ball.get(), level), expected) << level;
    // No template object: nothing at any level.
    EXPECT_EQ(S::GetWeaponPowerRating(ghost.get(), 6), 0.0f);
    EXPECT_EQ(S::GetWeaponPowerRating(nullptr, 6), 0.0f);
    // A hero at level 3 adds 3 x (cost of level 1 + cost of level 2).
    EXPECT_EQ(S::GetHeroPowerRating(knight.get(), 3), 300.0f);
    EXPECT_EQ(S::GetHeroPowerRating(ghostHero.get(), 3), 0.0f);
    EXPECT_EQ(S::GetHeroPowerRating(nullptr, 3), 0.0f);

    const auto arrow = GamePieceData::GetPiece("weapons.arrow");
    // The second ball entry would add 100 by itself but is dropped, because a piece counts once.
    // The arrow at level 3 adds 50 + 50.
    EXPECT_EQ(S::GetPlayerPowerRating(knight, 3, {{ball, 4}, {arrow, 3}, {ball, 2}}), 700 + 100 + 300);
    // Without a hero the level passed for it has no effect, and an empty list adds nothing.
    EXPECT_EQ(S::GetPlayerPowerRating(nullptr, 9, {}), 0);
}

TEST_F(StageDataManagerPlayerPowerTest, ThePlayersRatingCountsEachLoadoutTowerOnceAtItsStoredLevelAndTheCurrentHero) {
    // Mixes in entries the rating must pass over: a repeat, a piece without an object, an empty id
    // and an id without an asset. The ball at level 4 supplies the whole 700.
    SetLoadout({"weapons.ball", "weapons.ball", "weapons.arrow", "weapons.ghost", "", "weapons.missing"});
    GameData::GetWeaponsLevels()["weapons.ball"] = 4;
    GameData::GetWeaponsLevels()["weapons.arrow"] = 1;  // level 1 adds nothing
    GameData::GetWeaponsLevels()["weapons.ghost"] = 5;
    GameData::GetWeaponsLevels()["weapons.missing"] = 5;
    EXPECT_EQ(S::GetPlayerPowerRating(), 700);

    // No current hero was set before this, so the first rating held towers alone. The knight at
    // level 3 now brings 300 more.
    GameData::SetCharacter_Current("hero.knight");
    GameData::SetCharacterLevel("hero.knight", 3);
    EXPECT_EQ(S::GetPlayerPowerRating(), 1000);

    // Ratings follow the stored levels at the time of the call: with both at 0, nothing of the
    // earlier 1000 remains.
    GameData::GetWeaponsLevels()["weapons.ball"] = 0;
    GameData::SetCharacterLevel("hero.knight", 0);
    EXPECT_EQ(S::GetPlayerPowerRating(), 0);

    // A hero with a level but without an asset adds nothing.
    GameData::SetCharacter_Current("hero.unknown");
    GameData::SetCharacterLevel("hero.unknown", 4);
    EXPECT_EQ(S::GetPlayerPowerRating(), 0);
}

TEST_F(StageDataManagerPlayerPowerTest, TheRivalDataReadsTheStageEconomyOnceConnected) {
    content.WriteAsset("APSData/aps", "APSData", R"({"PVPPower":[0,120,300]})");
    // A reader installed before connecting. The last check reads it again to show that connecting
    // adds the economy readers without replacing the whole set.
    RivalDataSources kept;
    kept.Multiplayer_Mode = [] { return 2; };
    RivalDataSources::Install(kept);
    // The asset already holds PVPPower, so false here means that no reader is connected, not that
    // data is missing.
    EXPECT_FALSE(RivalData::HasPvpPower());

    ConnectStageEconomyReaders();
    SetLoadout({"weapons.ball"});
    GameData::GetWeaponsLevels()["weapons.ball"] = 3;
    // No current hero is set, so this is the ball alone at level 3: 100 + 200.
    EXPECT_EQ(RivalData::PlayerPowerRating(), 300);
    const auto ball = GamePieceData::GetPiece("weapons.ball");
    const auto knight = CharacterData::GetCharacter("hero.knight");
    EXPECT_EQ(RivalData::WeaponPowerRating(*ball, 4), 700.0f);
    EXPECT_EQ(RivalData::HeroPowerRating(*knight, 2), 150.0f);
    // The knight at level 2 gives 3 x 50 and the ball at level 2 gives 100.
    EXPECT_EQ(RivalData::PlayerPowerRatingFor(knight, 2, {{ball, 2}}), 250);
    EXPECT_TRUE(RivalData::HasPvpPower());
    // Five wins lie past the three entries, so the last one is returned.
    EXPECT_EQ(RivalData::PvpPower(5), 300.0f);
    EXPECT_EQ(RivalData::MultiplayerMode(), 2);  // the other readers stay as installed
}

}  // namespace
