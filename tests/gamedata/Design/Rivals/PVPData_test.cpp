// Tests of the PvP data: scripted and random rivals, the rival's hero and skill, its
// strength, layouts, the difficulty by power, stars and the choice of the asset's variant.
#include "src/gamedata/Design/Rivals/PVPData.h"

#include <gtest/gtest.h>

#include <set>

#include "src/core/BetterRandom.h"
#include "tests/gamedata/RivalFixture.h"

namespace {

using PvpRivals = testsupport::RivalTest;
using Stage = PVPData::MultiplayerPlayerStageData;

// Shared asset for the rival tests: matches 0 and 1 have scripted rivals, and later matches draw
// from a pool of one, so even the random rival is predictable. The default hero and skill differ
// from those of the pool's rival, which lets a test tell a replaced value from a kept one. The
// three layouts differ for the same reason.
constexpr const char* TwoSessions = R"({
    "AIPlayers": [{"Loadout": ["weapons.arrow", "weapons.frost", "weapons.bomb", "weapons.ball"], "Hero": "hero.knight", "Skill": "items.freeze"}],
    "Sessions": [
        {"PlayerName": "Rookie", "Difficulty": 0, "Player": {"Loadout": ["weapons.ball", "weapons.arrow", "weapons.frost"]}, "_levelLayout": "Layouts/first"},
        {"PlayerName": "Scout", "Difficulty": 1, "Personality": "ai.steady", "Player": {"Loadout": ["weapons.arrow"]}, "_levelLayout": "Layouts/second"}],
    "AILayouts": ["Layouts/random"],
    "DefaultHero": "hero.default", "DefaultSkill": "items.mine", "DefaultFillWeapon": "weapons.bomb"
})";

// The match count serves as the index into Sessions, and an empty result means the rival is not
// scripted. A negative count and an empty list must both give that empty result, since neither can
// be used as an index.
TEST(PVPData, ScriptedSessionsFollowTheCountAndTheOnboardingLimit) {
    PVPData data;
    data.Sessions.resize(3);
    struct Case {
        int sessions;  // entries of Sessions used
        int sessionCount;
        int onboarding;
        std::optional<int> scripted;
    } cases[] = {
        {2, 0, -1, 0}, {2, 1, -1, 1}, {2, 2, -1, std::nullopt},  // without a limit the two scripted rivals
        {3, 0, 1, 0},  {3, 1, 1, std::nullopt},                   // onboarding of 1: only match 0
        {3, -1, -1, std::nullopt}, {0, 0, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sessions << " sessions, match " << c.sessionCount << ", onboarding " << c.onboarding);
        // Resized for each case because the cases share one data object.
        data.Sessions.resize(static_cast<std::size_t>(c.sessions));
        EXPECT_EQ(PVPData::ScriptedSession(data, c.sessionCount, c.onboarding), c.scripted);
    }
}

// The decision rests on the UnlockAt value alone. The cases place the switch somewhere above 3 and
// no higher than 6. Text is accepted when it holds a number, so "7" fills, while "soon" and a
// missing entry do not.
TEST(PVPData, FirstLoadoutFillsUnderALateUnlockWhateverTheFlag) {
    struct Case {
        std::optional<ABValue> unlockAt;
        bool enabled;
        bool fills;
    } cases[] = {
        {ABValue(std::int32_t{3}), true, false},  // the fixed table
        {ABValue(std::int32_t{6}), true, true},
        {ABValue(std::int32_t{9}), false, true},  // read without looking at the flag
        {ABValue(std::string("7")), true, true},
        {ABValue(std::string("soon")), true, false},
        {std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        ABParameters test;
        test.IsEnabled = c.enabled;
        // Creates an empty parameter map, so the case without a value tests a missing key. The
        // check after the loop skips this step and tests parameters that were not filled in at
        // all.
        test.Parameters.emplace();
        if (c.unlockAt) test.Parameters->emplace("UnlockAt", *c.unlockAt);
        EXPECT_EQ(PVPData::FillsFirstLoadout(test), c.fills);
    }
    EXPECT_FALSE(PVPData::FillsFirstLoadout(ABParameters{}));
}

TEST(PVPData, LayoutsByTheMapsTest) {
    PVPData data;
    data.AILayouts = {"a1", "a2"};
    data.ABAILayouts = {"b1"};
    EXPECT_EQ(PVPData::GetLayouts(data, false), data.AILayouts);
    // The test's layouts are appended after the regular ones, so the order of the result matters
    // here. When one of the lists is empty, the other comes back unchanged.
    EXPECT_EQ(PVPData::GetLayouts(data, true), (std::vector<std::string>{"a1", "a2", "b1"}));
    data.AILayouts.clear();
    EXPECT_EQ(PVPData::GetLayouts(data, true), data.ABAILayouts);
    EXPECT_TRUE(PVPData::GetLayouts(data, false).empty());
    data.AILayouts = {"a1"};
    data.ABAILayouts.clear();
    EXPECT_EQ(PVPData::GetLayouts(data, true), data.AILayouts);
}

// The arguments 100, 200 and 300 are the previous, current and next power. Up to 100 is Extreme,
// from there to below 160 Hard, from 160 to 200 Normal, up to 300 Easy, and above that VeryEasy.
// The cases at 100, 160, 200 and 300 fix which side each limit belongs to.
TEST(PVPData, PowerClassifiesTheDifficulty) {
    struct Case {
        float power;
        EnemyDifficulty difficulty;
    } cases[] = {
        {180, EnemyDifficulty::Normal},  {150, EnemyDifficulty::Hard},    // 150 < 160 = 0.8 x 200
        {90, EnemyDifficulty::Extreme},  {250, EnemyDifficulty::Easy},
        {301, EnemyDifficulty::VeryEasy}, {300, EnemyDifficulty::Easy},
        {200, EnemyDifficulty::Normal},  {160, EnemyDifficulty::Normal},
        {100, EnemyDifficulty::Extreme},  // not above the previous
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        EXPECT_EQ(Stage::ClassifyPower(100, 200, 300, c.power), c.difficulty);
    }
}

TEST_F(PvpRivals, ScriptedRivalsThenRandomRivalsAndLayouts) {
    WritePvp(TwoSessions);
    for (int match : {0, 1}) {
        sessionCount = match;
        const Stage rival = PVPData::_GenerateRival();
        EXPECT_EQ(rival.PlayerName, match == 0 ? "Rookie" : "Scout");
        // The layout is looked up from the match count on its own, so it has to agree with the
        // rival generated for the same count.
        EXPECT_EQ(PVPData::GetSessionLayout(), match == 0 ? "Layouts/first" : "Layouts/second");
    }
    // The fixed table's PvP unlock at 3 does not fill the first rival's loadout.
    sessionCount = 0;
    EXPECT_EQ(PVPData::_GenerateRival().Player.Loadout.size(), 3u);

    // Match 2 lies past the two scripted sessions, so the rival comes from the AIPlayers pool.
    sessionCount = 2;
    multiplayerDifficulty = 3;
    const Stage random = PVPData::_GenerateRival();
    EXPECT_EQ(random.PlayerName, "");
    EXPECT_EQ(random.Difficulty, EnemyDifficulty::Hard);
    // The pool entry names no personality, so this value is filled in during generation.
    EXPECT_EQ(random.Personality, "ai.steady");
    EXPECT_EQ(random.Player.Hero, "hero.knight");
    // A random rival carries no layout of its own. The session's layout is then taken from
    // AILayouts, which has one entry here.
    EXPECT_EQ(random._levelLayout, "");
    EXPECT_EQ(PVPData::GetSessionLayout(), "Layouts/random");
}

TEST_F(PvpRivals, WithoutTheAssetThereIsNoRival) {
    EXPECT_FALSE(PVPData::_GenerateRival().HasRival());
    EXPECT_EQ(PVPData::GetSessionLayout(), "");
    EXPECT_EQ(PVPData::GetFallbackLayout(), "");
    EXPECT_FALSE(PVPData::GetAllPlayers().has_value());
    const Stage current = PVPData::GetCurrent();
    EXPECT_FALSE(current.HasRival());
    // Even an empty rival leaves GetCurrent with a personality, so code that reads it does not
    // meet an empty id.
    EXPECT_EQ(current.Personality, "ai.steady");
    // Without a pool the random rival stays empty too.
    ForgetRivalLookups();
    content.Remove(PVPData::ResourcePath);
    WritePvp(R"({"AILayouts":["Layouts/random"]})");
    // This asset has neither Sessions nor AIPlayers, so generation falls through to an empty pool
    // and must return a rival without a loadout instead of picking from nothing.
    sessionCount = 5;
    EXPECT_FALSE(PVPData::_GenerateRival().HasRival());
}

// Easy and Normal rivals give up their hero and skill for the defaults, and get no hero when the
// player has none. A Hard rival with four towers keeps both. With three towers the hero is dropped
// and the default skill used, even for a Boss.
TEST_F(PvpRivals, CurrentRivalGetsTheHeroItsDifficultyAndThePlayersHeroAllow) {
    WritePvp(TwoSessions);
    Stage full;
    full.Player = {{"weapons.arrow", "weapons.frost", "weapons.bomb", "weapons.ball"}, "hero.knight", "items.freeze"};
    struct Case {
        const char* name;
        EnemyDifficulty difficulty;
        std::size_t towers;
        bool playerHasHero;
        std::string hero;
        std::string skill;
    } cases[] = {
        {"easy rival, player with a hero", EnemyDifficulty::Easy, 4, true, "hero.default", "items.mine"},
        {"normal rival, player with a hero", EnemyDifficulty::Normal, 4, true, "hero.default", "items.mine"},
        {"easy rival, player without a hero", EnemyDifficulty::Easy, 4, false, "", "items.mine"},
        {"hard rival keeps its own", EnemyDifficulty::Hard, 4, true, "hero.knight", "items.freeze"},
        {"short loadout, no hero", EnemyDifficulty::Boss, 3, true, "", "items.mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored from the full rival each time, because the lines below change its difficulty
        // and cut its loadout.
        storedRival = full;
        storedRival->Difficulty = c.difficulty;
        // Cuts towers from the end, so the case with three loses weapons.ball.
        storedRival->Player.Loadout.resize(c.towers);
        currentHero = c.playerHasHero ? "hero.knight" : "";
        currentHeroLevel = c.playerHasHero ? 2 : 0;
        const Stage rival = PVPData::GetCurrent();
        EXPECT_EQ(rival.Player.Loadout.size(), c.towers);  // the stored rival, not a generated one
        EXPECT_EQ(rival.Player.Hero, c.hero);
        EXPECT_EQ(rival.Player.Skill, c.skill);
        EXPECT_EQ(rival.Personality, "ai.steady");  // it had none
    }
    // A player whose current hero has no level counts as without a hero.
    storedRival = full;
    storedRival->Difficulty = EnemyDifficulty::Easy;
    currentHero = "hero.knight";
    // The hero id is still set here, so a check of the id alone would wrongly hand the rival the
    // default hero.
    currentHeroLevel = 0;
    EXPECT_EQ(PVPData::GetCurrent().Player.Hero, "");
    // A stored record without a loadout is no rival: the scripted one of the match is met.
    storedRival = Stage{};
    sessionCount = 1;
    EXPECT_EQ(PVPData::GetCurrent().PlayerName, "Scout");
}

// A budget of 0 lies below the starting power of 100. Nothing is bought, but the levels and the
// power are not lowered to fit the budget either.
TEST_F(PvpRivals, StrengthWithoutBudgetKeepsTheStartingLevels) {
    WritePvp(TwoSessions);
    Stage rival;
    rival.Player = {{"weapons.arrow", "weapons.ball", "weapons.frost", "weapons.arrow"}, "hero.knight", ""};
    const auto data = PVPData::MultiplayerPlayerExtraData::GenerateData(rival, 0.0f);
    // The ball starts at level 2, so the starting power is its step from 1 to 2; the repeated
    // arrow counts once.
    EXPECT_EQ(data.Power, 100);
    ASSERT_EQ(data.Loadout.size(), 3u);
    EXPECT_EQ(data.LevelOf("weapons.arrow"), 1);
    EXPECT_EQ(data.LevelOf("weapons.ball"), 2);
    EXPECT_EQ(data.LevelOf("weapons.frost"), 1);
    ASSERT_NE(data.Hero.first, nullptr);
    // The hero starts at level 1 and adds nothing to the starting power, which is why the total
    // above is the ball's 100 alone.
    EXPECT_EQ(data.Hero.second, 1);
    // Without the ball the starting power is 0.
    rival.Player.Loadout = {"weapons.arrow"};
    EXPECT_EQ(PVPData::MultiplayerPlayerExtraData::GenerateData(rival, 0.0f).Power, 0);
}

TEST_F(PvpRivals, StrengthSpendsTheBudgetStepByStep) {
    WritePvp(TwoSessions);
    Stage rival;
    rival.Player = {{"weapons.arrow", "weapons.ball"}, "hero.knight", ""};
    // The order of purchases depends on the random generator, so several seeds are tried. The
    // final levels may differ between seeds, but the total may not.
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        BetterRandom::SetSeed(seed);
        // Start 100; towers step by 100, the hero by 300: every order ends exactly at the limit.
        const auto data = PVPData::MultiplayerPlayerExtraData::GenerateData(rival, 700.0f);
        EXPECT_EQ(data.Power, 700);
        // Rebuilds the spent power from the final levels. The ball is counted from level 2,
        // because its first step is already in the starting 100. For example, arrow 3, ball 3 and
        // hero 2 give 200 + 100 + 300 = 600, and with the start 700.
        const int bought = (data.LevelOf("weapons.arrow") - 1) * 100 + (data.LevelOf("weapons.ball") - 2) * 100 +
                           (data.Hero.second - 1) * 300;
        EXPECT_EQ(100 + bought, data.Power);
    }
}

// A step that costs nothing would fit under any limit, so a loop that kept taking it would not
// end. The ghost must therefore stay at level 1 while the budget still goes to the arrow.
TEST_F(PvpRivals, StrengthLoopEndsOnStepsThatCostNothing) {
    WritePvp(TwoSessions);
    Stage rival;
    // The ghost has no template object, so its rating never grows: a step of cost 0.
    rival.Player = {{"weapons.ghost", "weapons.arrow"}, "", ""};
    const auto data = PVPData::MultiplayerPlayerExtraData::GenerateData(rival, 250.0f);
    EXPECT_EQ(data.LevelOf("weapons.ghost"), 1);
    // Two steps of 100 bring the arrow to level 3 and the power to 200. A third would make 300,
    // which is over the limit of 250, so the last 50 stay unspent.
    EXPECT_EQ(data.LevelOf("weapons.arrow"), 3);
    EXPECT_EQ(data.Power, 200);
    // Ids that name no tower are left out rather than failing.
    rival.Player.Loadout = {"weapons.none"};
    EXPECT_TRUE(PVPData::MultiplayerPlayerExtraData::GenerateData(rival, 250.0f).Loadout.empty());
}

TEST_F(PvpRivals, StrengthLimitIsTheDifficultyShareOfTheLastPower) {
    WritePvp(R"({"DifficultySettings": {"Hard": {"PowerFactor": 2.0}}})");
    Stage rival;
    rival.Difficulty = EnemyDifficulty::Hard;
    rival.Player = {{"weapons.arrow"}, "", ""};
    lastPvpPower = 150;  // limit 300: the arrow climbs three steps
    // Without an explicit budget the call works out the limit itself, as the difficulty's
    // PowerFactor times the last PvP power: 2.0 x 150 = 300.
    EXPECT_EQ(PVPData::MultiplayerPlayerExtraData::GenerateData(rival).LevelOf("weapons.arrow"), 4);
    rival.Difficulty = EnemyDifficulty::Easy;  // factor 0 counts as 1: limit 150
    // One step reaches 100. A second would reach 200 and pass the limit of 150.
    EXPECT_EQ(PVPData::MultiplayerPlayerExtraData::GenerateData(rival).LevelOf("weapons.arrow"), 2);
}

TEST_F(PvpRivals, DifficultyFactorByPowerReadsThePowerTable) {
    WritePvp(R"({"DifficultySettings": {"Normal": {"PowerFactor": 1.5}, "Hard": {"PowerFactor": 0.5}, "Extreme": {"PowerFactor": 0.25}}})");
    Stage rival;
    rival.Difficulty = EnemyDifficulty::Normal;
    EXPECT_FLOAT_EQ(rival.GetDifficultyFactor(), 1.5f);  // the fixed table has difficulty by power off
    // The first entry is a marker. If it were read as the previous power for one win, 150 would
    // not be above 999 and the rival would come out as Extreme, with a factor of 0.25 instead of
    // 1.
    pvpPowerTable = {999, 100, 200, 300};
    // Two wins select entry 2 as the current power, with its neighbours as previous and next: 100,
    // 200 and 300.
    pvpWins = 2;
    playerPower = 150;  // between 100 and 160: Hard
    EXPECT_FLOAT_EQ(rival._GetDifficultyFactor(true), 0.5f);
    pvpWins = 1;  // entry 0 is never read: previous 0, current 100, next 200; 150 is Easy, whose factor 0 counts as 1
    EXPECT_FLOAT_EQ(rival._GetDifficultyFactor(true), 1.0f);
    pvpPowerTable.clear();  // no table: the rival's own settings
    EXPECT_FLOAT_EQ(rival._GetDifficultyFactor(true), 1.5f);
    // A power of 90 is not above the previous 100, so the Extreme settings are returned.
    EXPECT_EQ(Stage::GetDifficulty(100, 200, 300, 90).PowerFactor, 0.25f);
}

TEST_F(PvpRivals, SettingsAndStarsOutsideTheClassesOrWithoutTheAsset) {
    Stage rival;
    rival.Difficulty = EnemyDifficulty::Hard;
    // With no asset to read, the settings are the default ones and the star factor falls back to
    // the range 1.0 to 1.1.
    EXPECT_EQ(rival.GetDifficultySettings(), PVPData::DifficultySettingsData::DifficultyData{});
    EXPECT_EQ(rival.GetStarFactor(), engine::Vector2(1.0f, 1.1f));
    EXPECT_EQ(Stage::GetDifficulty(1, 2, 3, 4), PVPData::DifficultySettingsData::DifficultyData{});
    WritePvp(R"({"DifficultySettings": {"Hard": {"PowerFactor": 3.0, "EnemiesFactor": {"x": 2.0, "y": 2.0}}},
                 "StarFactors": {"Hard": {"x": 1.25, "y": 1.25}}})");
    EXPECT_FLOAT_EQ(rival.GetDifficultySettings().PowerFactor, 3.0f);
    EXPECT_FLOAT_EQ(rival.GetDifficultySettings().GetEnemiesFactor(), 2.0f);
    // A difficulty outside the known classes must give the same fallbacks although the asset is
    // now present.
    rival.Difficulty = static_cast<EnemyDifficulty>(8);
    EXPECT_EQ(rival.GetDifficultySettings(), PVPData::DifficultySettingsData::DifficultyData{});
    EXPECT_EQ(rival.GetStarFactor(), engine::Vector2(1.0f, 1.1f));
}

// The player's stars are raised to at least 10 before the factor is applied. Equal x and y leave a
// single possible factor, which makes the first two results exact.
TEST_F(PvpRivals, StarsScaleThePlayersStarsFromABaseOfTen) {
    WritePvp(R"({"StarFactors": {"Easy": {"x": 1.25, "y": 1.25}, "Normal": {"x": 1.35, "y": 1.35}, "Hard": {"x": 1.0, "y": 1.1}}})");
    Stage rival;
    rival.Difficulty = EnemyDifficulty::Easy;
    playerStars = 3;  // below the base: 1.25 x 10 = 12.5, half to even
    // Rounding halves up would give 13 here. The next case goes up to 14 because 14 is the even
    // neighbour of 13.5.
    EXPECT_EQ(rival.GetStars(), 12);
    rival.Difficulty = EnemyDifficulty::Normal;  // 13.5 goes to 14
    EXPECT_EQ(rival.GetStars(), 14);
    rival.Difficulty = EnemyDifficulty::Hard;
    playerStars = 40;
    // With 40 stars and a factor between 1.0 and 1.1 the results lie from 40 to 44. Seeing more
    // than one value shows that the factor is drawn anew between calls.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(rival.GetStars());
    EXPECT_GE(*seen.begin(), 40);
    EXPECT_LE(*seen.rbegin(), 44);
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(PvpRivals, VariantOfThePvpMode) {
    WritePvp(R"({"TicketsPerGame": 2, "ABPvpData": ["PvpVariants/a", "PvpVariants/b"]})");
    content.WriteAsset("PvpVariants/a", "PVPData", R"({"TicketsPerGame": 5})");
    content.WriteAsset("PvpVariants/b", "PVPData", R"({"TicketsPerGame": 6})");
    struct Case {
        int mode;
        int tickets;
    } cases[] = {{-1, 2}, {0, 2}, {1, 5}, {2, 6}, {7, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        multiplayerMode = c.mode;
        ASSERT_NE(PVPData::GetFile(), nullptr);
        EXPECT_EQ(PVPData::GetFile()->TicketsPerGame, c.tickets);
    }
    // Without variants any mode keeps the asset.
    auto plain = std::make_shared<PVPData>();
    // Compares the pointers: the very same object must come back, not an equal copy.
    EXPECT_EQ(PVPData::SelectVariant(plain, 3), plain);
}

}  // namespace
