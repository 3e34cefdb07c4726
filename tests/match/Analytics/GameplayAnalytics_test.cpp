// The match's analytics snapshot: filled from the progress store and the stage list at match
// start, kept up to date by the match, handed out without overriding a caller's keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

using Snapshot = GameplayAnalytics::GameAnalyticsData;
namespace Key = AnalyticsEvents::Snapshot;

// The progress data, the snapshot, the analytics manager and the asset lookups are all static, so
// the fixture clears them both before and after each test. The store and content members are
// constructed before the constructor body and destroyed after the destructor body, so they exist
// during both rounds of resets.
class GameplayAnalyticsTest : public ::testing::Test {
protected:
    GameplayAnalyticsTest() {
        GameDataSetup::RegisterAssetTypes();
        ForgetLookups();
        GameData::ResetForTests();
        GameplayAnalytics::Clear();
    }
    ~GameplayAnalyticsTest() override {
        // Drops the provider a test may have registered, so that later tests do not send their
        // events to it.
        AnalyticsManager::ResetForTests();
        GameplayAnalytics::Clear();
        GameData::ResetForTests();
        ForgetLookups();
    }

    // The handlers keep what they have loaded. An asset written after the first lookup stays
    // unseen until its handler is reset, and each asset type used here has a handler of its own.
    static void ForgetLookups() {
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        ResourcesHandler<AIPersonality>::ResetForTests();
    }

    // A level of one gold-rush wave and `waves` plain waves: the snapshot's wave total counts
    // all of them, as its wave counter does; the milestones only the plain ones.
    void WriteLevel(const std::string& name, int waves, int playerHealth) {
        // The gold-rush wave is written first and the loop appends the plain ones after it. With
        // waves at 9 the level has 10 waves in all.
        std::string list = R"({"Enemies":[{"Type":{"Type":"Diamond"},"Amount":1}]})";
        for (int i = 0; i < waves; ++i) list += R"(,{"Enemies":[{"Type":{"Type":"Basic"},"Amount":3}]})";
        _content.WriteAsset("Levels/" + name, "LevelData",
                            R"({"PlayerHealth":)" + std::to_string(playerHealth) + R"(,"Waves":[)" + list + "]}");
    }

    // Campaign stages naming the given levels, each with three milestones.
    void WriteStages(const std::vector<std::string>& levels, int skipInLoop) {
        std::string list;
        for (const auto& level : levels) {
            if (!list.empty()) list += ",";
            // The milestones carry no wave numbers. Where they fall follows from the number of
            // plain waves: three milestones over nine waves fall at 3, 6 and 9.
            list += R"({"LevelData":"Levels/)" + level + R"(","Milestones":[{},{},{}]})";
        }
        _content.WriteAsset("Stages", "Stages",
                            R"({"SkipInLoop":)" + std::to_string(skipInLoop) + R"(,"StagesInformation":[)" + list +
                                "]}");
        // Lets a test call this a second time and have the new list read instead of the one
        // already loaded.
        ResourceHandler<Stages>::ResetForTests();
    }

    // Three stages of 6, 9 and 3 waves with 10, 20 and 15 lives.
    void WriteThreeStages() {
        // With the gold-rush wave added, the snapshot shows 7, 10 and 4 waves for these levels.
        WriteLevel("s0", 6, 10);
        WriteLevel("s1", 9, 20);
        WriteLevel("s2", 3, 15);
        // A SkipInLoop of 1 leaves stage 0 out of the repeats, so stage 3 plays index 1 again in
        // loop 1.
        WriteStages({"s0", "s1", "s2"}, 1);
    }

    void WriteTowersAndHero() {
        // The two ultimate forms are listed with the later one first, at 5 and then 2. A ball at
        // level 3 must report the fast form, so the choice cannot simply be the first entry.
        _content.WriteAsset("GamePieces/weapons.ball", "GamePieceData",
                            R"({"Id":"weapons.ball","GamePieceObject":"Pieces/ball","UltimateUpgrades":[)"
                            R"({"Id":"weapons.ball.big","UnlockStage":5,"GamePieceObject":"Pieces/ball_big"},)"
                            R"({"Id":"weapons.ball.fast","UnlockStage":2,"GamePieceObject":"Pieces/ball_fast"}]})");
        _content.WriteAsset("GamePieces/weapons.arrow", "GamePieceData",
                            R"({"Id":"weapons.arrow","GamePieceObject":"Pieces/arrow"})");
        // Locked by its level entry of 0, so it never fills an empty slot.
        _content.WriteAsset("GamePieces/weapons.frost", "GamePieceData",
                            R"({"Id":"weapons.frost","GamePieceObject":"Pieces/frost"})");
        // The unlock levels are chosen around the knight's level 5: both tower perks and the
        // gadget are open, and the hero perk at 10 is not.
        _content.WriteAsset("Characters/hero.knight", "CharacterData",
                            R"({"Id":"hero.knight","GamePieceObject":"Pieces/knight",)"
                            R"("Towers":[{"_UnlockLevel":1},{"_UnlockLevel":3}],)"
                            R"("Gadgets":[{"_UnlockLevel":1,"SkillData":"items.mine"}],)"
                            R"("Heroes":[{"_UnlockLevel":10}]})");
        _content.WriteAsset("AIPersonality/ai.steady", "AIPersonality", R"({"Id":"ai.steady"})");
        ForgetLookups();
    }

    // The ball at level 3, the arrow at 1, the frost locked, one level of a tower no longer in
    // the game; the knight at level 5 and a second owned hero; a loadout of two towers.
    void WritePlayer() {
        // This is a reference into the stored table, so the assignments below change the player's
        // data directly.
        auto& levels = GameData::GetWeaponsLevels();
        levels["weapons.ball"] = 3;
        levels["weapons.arrow"] = 1;
        levels["weapons.frost"] = 0;
        levels["weapons.retired"] = 4;
        GameData::SetCharacterLevel("hero.knight", 5);
        GameData::SetCharacterLevel("hero.other", 2);
        GameData::SetCharacterLevel("hero.unowned", 0);
        GameData::SetCharacter_Current("hero.knight");
        // The stored choice counts from 0, so this is the second tower perk, and the hero record
        // shows it as 2.
        GameData::SetCharacterTower("hero.knight", 1);
        auto& loadout = GameData::_StoredWeaponsLoadout();
        loadout.Add("weapons.ball");
        loadout.Add("weapons.arrow");
    }

    // An absent key gives a marker text instead of an empty text or a 0, so a missing key cannot
    // pass for a neutral value. The lookup leaves the map unchanged.
    static AnalyticsValue Value(const AnalyticsParameters& parameters, std::string_view key) {
        auto it = parameters.find(key);
        return it == parameters.end() ? AnalyticsValue(std::string("<absent>")) : it->second;
    }

    testsupport::TempStore _store;
    testsupport::TempContent _content;
};

TEST_F(GameplayAnalyticsTest, InitializeFillsTheCampaignSnapshotAndReplacesTheLastOne) {
    WriteThreeStages();
    GameData::SetStage_Current(2);
    GameData::SetStage_Selected(1);
    // The first number is the best wave and the last the count of attempts. The snapshot takes its
    // Attempts from here and works out the open milestones from the best wave.
    GameData::GetStagesData()["stages.1"] = StageProgressionData{4, {true, false, false}, 1.0f, 3};
    GameData::SetLeaderboard_PlayerTier(2);
    GameData::SetLeaderboard_PlayerRank(17);
    GameData::SetLeaderboard_PlayerStars(40);
    GameData::SetGameTracking_PVP_Streak(-2);
    GameData::SetMultiplayer_SessionCount(6);
    GameData::Multiplayer_Layout = "Boards/PvP/layout_01";  // not a PvP match: not reported

    // Values of a previous match must not survive.
    GameplayAnalytics::UpdateBrainParameters(500, 40, 2);
    GameplayAnalytics::UpdateRivalParameters({}, {});
    GameplayAnalytics::NextWave();

    GameplayAnalytics::Initialize(false);
    // A reference to the live snapshot, so every check below reads what Initialize has just filled
    // in.
    const Snapshot& d = GameplayAnalytics::Data();
    EXPECT_EQ(d.GameMode, 0);
    EXPECT_EQ(d.PlayerMaxStage, 2);
    EXPECT_EQ(d.CurrentStage, 1);
    EXPECT_EQ(d.Attempts, 3);
    EXPECT_EQ(d.PVPTier, 2);
    EXPECT_EQ(d.PVPRank, 17);
    EXPECT_EQ(d.PVPStars, 40);
    EXPECT_EQ(d.PVPStreak, -2);
    EXPECT_EQ(d.PVPAttempts, 6);
    EXPECT_EQ(d.PVPLayout, "");
    EXPECT_EQ(d.StageIndex, 1);
    EXPECT_EQ(d.Loop, 0);
    // Nine plain waves: milestones at 3, 6 and 9; best wave 4 has reached the first.
    EXPECT_EQ(d.TotalMilestones, 3);
    EXPECT_EQ(d.LeftMilestones, 2);
    EXPECT_EQ(d.TotalWaves, 10);
    EXPECT_EQ(d.StartHealth, 20);
    EXPECT_EQ(d.CurrentHealth, 20);
    EXPECT_EQ(d.Rival, "");
    EXPECT_EQ(d.CurrentWave, 0);
    EXPECT_EQ(d.UsedHealth, 0);
    EXPECT_EQ(d.BonusHealth, 0);
    EXPECT_EQ(d.GameplayPower, 0);
    EXPECT_EQ(d.GameplayDPS, 0);
    EXPECT_EQ(d.GameplayPenaltyCount, 0);
    // The test owns no hero and no towers, yet both texts are filled: the records are always
    // written in full, with empty ids and zero levels.
    EXPECT_FALSE(d.Character.empty());
    EXPECT_FALSE(d.Loadout.empty());
    EXPECT_TRUE(GameplayAnalytics::WasInitialized());
}

TEST_F(GameplayAnalyticsTest, AStageWithoutARecordReportsNoAttemptsAndEveryMilestoneLeft) {
    WriteThreeStages();
    GameData::SetStage_Selected(0);
    GameplayAnalytics::Initialize(false);
    // Stage 0 has no entry in the stage table, which reads as no attempts and no wave reached
    // instead of as a failure.
    EXPECT_EQ(GameplayAnalytics::Data().Attempts, 0);
    EXPECT_EQ(GameplayAnalytics::Data().TotalMilestones, 3);
    EXPECT_EQ(GameplayAnalytics::Data().LeftMilestones, 3);

    // Best wave 6 of 6 waves (milestones at 2, 4 and 6) leaves none.
    GameData::GetStagesData()["stages.0"] = StageProgressionData{6, {}, 1.0f, 2};
    // The stored record has changed, so the snapshot is taken again. The record's milestone flags
    // are empty and still none are left: the count comes from the best wave, 6, and not from the
    // flags.
    GameplayAnalytics::Initialize(false);
    EXPECT_EQ(GameplayAnalytics::Data().LeftMilestones, 0);
}

TEST_F(GameplayAnalyticsTest, TheSelectedStageFoldsIntoTheCampaignListWithItsLoopCount) {
    // Twenty stages with SkipInLoop 5; stage 5 has its own level, so its waves and lives show.
    WriteLevel("plain", 4, 10);
    WriteLevel("fifth", 7, 12);
    std::vector<std::string> levels(20, "plain");
    // Only index 5 differs from the others, which makes a selection that lands on it visible in
    // both the wave total and the lives.
    levels[5] = "fifth";
    WriteStages(levels, 5);

    // Past the end, the stages from SkipInLoop onward repeat, here 5 to 19, which is 15 stages.
    // Stage 34 less 15 is 19 in loop 1. Stage 35 less 15 is 20, still past the list, so 15 more
    // come off and it is index 5 in loop 2. Stage 50 less three times 15 is index 5 in loop 3.
    struct Case {
        int selected;
        int index, loop, waves, health;
    } cases[] = {
        {0, 0, 0, 5, 10},   {5, 5, 0, 8, 12},   {19, 19, 0, 5, 10},
        {20, 5, 1, 8, 12},  // the first number past the list plays stage 5 in loop 1
        {34, 19, 1, 5, 10}, {35, 5, 2, 8, 12},  {50, 5, 3, 8, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        GameData::SetStage_Selected(c.selected);
        GameplayAnalytics::Initialize(false);
        // The selected number is reported as stored. Only StageIndex is folded.
        EXPECT_EQ(GameplayAnalytics::Data().CurrentStage, c.selected);
        EXPECT_EQ(GameplayAnalytics::Data().StageIndex, c.index);
        EXPECT_EQ(GameplayAnalytics::Data().Loop, c.loop);
        EXPECT_EQ(GameplayAnalytics::Data().TotalWaves, c.waves);
        EXPECT_EQ(GameplayAnalytics::Data().StartHealth, c.health);
    }
}

TEST_F(GameplayAnalyticsTest, ALoopedStageReportsItsOwnRecordNotThatOfTheStageItPlays) {
    WriteThreeStages();
    // Stage 3 plays stage 1's level in loop 1; the match end keeps its progress under "stages.3".
    GameData::GetStagesData()["stages.1"] = StageProgressionData{9, {true, true, true}, 1.0f, 8};
    // The two records are far apart on purpose. Using that of stage 1 would give 8 attempts and no
    // milestones left. Stage 3's own best wave of 3 has reached just the first of the milestones
    // at 3, 6 and 9, so two are left.
    GameData::GetStagesData()["stages.3"] = StageProgressionData{3, {true, false, false}, 7.0f, 1};
    GameData::SetStage_Selected(3);
    GameplayAnalytics::Initialize(false);
    EXPECT_EQ(GameplayAnalytics::Data().StageIndex, 1);
    EXPECT_EQ(GameplayAnalytics::Data().Loop, 1);
    EXPECT_EQ(GameplayAnalytics::Data().Attempts, 1);
    EXPECT_EQ(GameplayAnalytics::Data().LeftMilestones, 2);
}

TEST_F(GameplayAnalyticsTest, ASkipInLoopOutsideTheListEndsWithAnErrorInsteadOfFoldingForever) {
    WriteThreeStages();
    // Three stages with a SkipInLoop of 3 leave 3 less 3, so no stage to repeat, and taking off 0
    // would never bring the number back into the list.
    WriteStages({"s0", "s1", "s2"}, 3);
    // Has to lie past the end of the list, since only then is the stage folded and SkipInLoop
    // looked at.
    GameData::SetStage_Selected(4);
    // Must exist before Initialize runs, because that call logs the error.
    testsupport::LogCapture log;
    GameplayAnalytics::Initialize(false);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "SkipInLoop 3"));
    EXPECT_EQ(GameplayAnalytics::Data().StageIndex, -1);
    EXPECT_EQ(GameplayAnalytics::Data().TotalWaves, 0);
    // Counts as initialized only when a stage was found. The values that need no stage are filled
    // in regardless.
    EXPECT_FALSE(GameplayAnalytics::WasInitialized());
    // The rest of the snapshot is still there.
    EXPECT_EQ(GameplayAnalytics::Data().CurrentStage, 4);
}

TEST_F(GameplayAnalyticsTest, WithoutAStageListTheSnapshotHasNoStageAndNoWaves) {
    GameData::SetStage_Selected(2);
    GameplayAnalytics::Initialize(false);
    // No stage asset is written in this test. The selected number still comes from the store,
    // while the index of -1 says that no stage belongs to it and leaves waves, milestones and
    // lives at 0.
    EXPECT_EQ(GameplayAnalytics::Data().CurrentStage, 2);
    EXPECT_EQ(GameplayAnalytics::Data().StageIndex, -1);
    EXPECT_EQ(GameplayAnalytics::Data().TotalMilestones, 0);
    EXPECT_EQ(GameplayAnalytics::Data().StartHealth, 0);
    EXPECT_FALSE(GameplayAnalytics::WasInitialized());
}

TEST_F(GameplayAnalyticsTest, GameModeAndLayoutFollowTheMatchKind) {
    WriteThreeStages();
    GameData::Multiplayer_Layout = "Boards/PvP/layout_02";
    // A PvP match is mode 1 whatever stage mode is selected, and only outside PvP does Preview
    // give 2. The layout appears for PvP alone and is cut down to the last part of its path.
    struct Case {
        bool pvp;
        StageMode mode;
        int gameMode;
        const char* layout;
    } cases[] = {
        {false, StageMode::Normal, 0, ""},
        {false, StageMode::Endless, 0, ""},
        {false, StageMode::Preview, 2, ""},
        {true, StageMode::Normal, 1, "layout_02"},
        {true, StageMode::Preview, 1, "layout_02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameMode);
        // The selected mode is static, so each case sets it before Initialize reads it.
        GameData::StageMode_Selected = c.mode;
        GameplayAnalytics::Initialize(c.pvp);
        EXPECT_EQ(GameplayAnalytics::Data().GameMode, c.gameMode);
        EXPECT_EQ(GameplayAnalytics::Data().PVPLayout, c.layout);
        // The level values come from the campaign stage in every mode.
        EXPECT_EQ(GameplayAnalytics::Data().TotalWaves, 7);
    }
}

TEST_F(GameplayAnalyticsTest, LivesCountEveryLossAndEveryGain) {
    WriteThreeStages();
    GameplayAnalytics::Initialize(false);
    ASSERT_EQ(GameplayAnalytics::Data().CurrentHealth, 10);
    // Each call gives the new total and the snapshot adds up the difference. From 10 to 9 one life
    // is used, from 9 to 14 five are gained, and the repeated 14 adds nothing.
    GameplayAnalytics::ChangeCurrentHealth(9);
    GameplayAnalytics::ChangeCurrentHealth(14);
    GameplayAnalytics::ChangeCurrentHealth(14);  // no change
    EXPECT_EQ(GameplayAnalytics::Data().UsedHealth, 1);
    EXPECT_EQ(GameplayAnalytics::Data().BonusHealth, 5);
    EXPECT_EQ(GameplayAnalytics::Data().CurrentHealth, 14);
    EXPECT_EQ(GameplayAnalytics::Data().StartHealth, 10);

    // From 14 to 0 another 14 are used, 15 in all, and from 0 to 3 three more are gained, 8 in
    // all. The sums agree with the start: 10 less 15 plus 8 is 3.
    GameplayAnalytics::ChangeCurrentHealth(0);
    GameplayAnalytics::ChangeCurrentHealth(3);
    EXPECT_EQ(GameplayAnalytics::Data().UsedHealth, 15);
    EXPECT_EQ(GameplayAnalytics::Data().BonusHealth, 8);

    GameplayAnalytics::NextWave();
    GameplayAnalytics::NextWave();
    EXPECT_EQ(GameplayAnalytics::Data().CurrentWave, 2);
    // These three values are set as given and not added up, unlike the lives above.
    GameplayAnalytics::UpdateBrainParameters(700, 55, 3);
    EXPECT_EQ(GameplayAnalytics::Data().GameplayPower, 700);
    EXPECT_EQ(GameplayAnalytics::Data().GameplayDPS, 55);
    EXPECT_EQ(GameplayAnalytics::Data().GameplayPenaltyCount, 3);
}

TEST_F(GameplayAnalyticsTest, ExtraParametersAddEverySnapshotKeyAndKeepTheCallersKeys) {
    WriteThreeStages();
    WriteTowersAndHero();
    WritePlayer();
    GameData::SetStage_Selected(2);
    GameplayAnalytics::Initialize(false);
    GameplayAnalytics::NextWave();

    AnalyticsParameters given;
    given.emplace(std::string(AnalyticsEvents::Key::Reason), std::string("Win"));
    given.emplace(std::string(AnalyticsEvents::Key::PauseStatus), std::string("Paused"));
    // Clashes with a snapshot key on purpose. The match is in wave 1, so 99 in the result can only
    // be the caller's value.
    given.emplace(std::string(Key::CurrentWave), std::int32_t{99});
    const AnalyticsParameters out = GameplayAnalytics::GenerateExtraParameters(given);

    // Only the two keys foreign to the snapshot add to the size. The caller's CurrentWave takes
    // the place of the snapshot's own.
    EXPECT_EQ(out.size(), std::size(Key::AllKeys) + 2);
    EXPECT_EQ(Value(out, AnalyticsEvents::Key::Reason), AnalyticsValue(std::string("Win")));
    EXPECT_EQ(Value(out, AnalyticsEvents::Key::PauseStatus), AnalyticsValue(std::string("Paused")));
    EXPECT_EQ(Value(out, Key::CurrentWave), AnalyticsValue(std::int32_t{99}));

    const Snapshot& d = GameplayAnalytics::Data();
    EXPECT_EQ(Value(out, Key::StageIndex), AnalyticsValue(std::int32_t{2}));
    // The selected stage has three plain waves and the gold-rush wave.
    EXPECT_EQ(Value(out, Key::TotalWaves), AnalyticsValue(std::int32_t{4}));
    EXPECT_EQ(Value(out, Key::StartHealth), AnalyticsValue(std::int32_t{15}));
    EXPECT_EQ(Value(out, Key::PowerRating), AnalyticsValue(std::int32_t{d.PowerRating}));
    // The power rating is sent under two keys, which must hold the same value.
    EXPECT_EQ(Value(out, Key::ExpLevel), AnalyticsValue(std::int32_t{d.PowerRating}));
    EXPECT_EQ(Value(out, Key::Character), AnalyticsValue(d.Character));
    EXPECT_EQ(Value(out, Key::Loadout), AnalyticsValue(d.Loadout));
    // Texts stay texts even when empty; every other key is an integer.
    for (std::string_view key : Key::AllKeys) {
        SCOPED_TRACE(key);
        // These four are the text keys. One that is added to AllKeys later counts as an integer
        // here until it is named in this line.
        const bool text = key == Key::PvpLayout || key == Key::Character || key == Key::Loadout || key == Key::Rival;
        const AnalyticsValue value = Value(out, key);
        EXPECT_EQ(std::holds_alternative<std::string>(value), text);
        EXPECT_EQ(std::holds_alternative<std::int32_t>(value), !text);
    }

    // Without parameters a new dictionary holds just the snapshot.
    const AnalyticsParameters fresh = GameplayAnalytics::GenerateExtraParameters();
    EXPECT_EQ(fresh.size(), std::size(Key::AllKeys));
    // Still the match's own count of 1: the caller's 99 from the call above was not written back
    // to the snapshot.
    EXPECT_EQ(Value(fresh, Key::CurrentWave), AnalyticsValue(std::int32_t{1}));
}

TEST_F(GameplayAnalyticsTest, ClearZeroesTheWholeSnapshot) {
    WriteThreeStages();
    WriteTowersAndHero();
    WritePlayer();
    // Starts from a snapshot with as much in it as possible, PvP, rival record and changed lives
    // included, so that a field missed by Clear shows up in the comparison.
    GameplayAnalytics::Initialize(true);
    GameplayAnalytics::UpdateRivalParameters({}, {});
    GameplayAnalytics::ChangeCurrentHealth(3);
    ASSERT_TRUE(GameplayAnalytics::WasInitialized());

    GameplayAnalytics::Clear();
    EXPECT_FALSE(GameplayAnalytics::WasInitialized());
    // Comparing with a default-constructed snapshot covers the fields as a whole, without naming
    // them one by one.
    EXPECT_EQ(GameplayAnalytics::Data(), Snapshot{});
    // A cleared snapshot still adds its keys, with empty texts and zeros, instead of leaving them
    // out.
    const AnalyticsParameters out = GameplayAnalytics::GenerateExtraParameters();
    EXPECT_EQ(Value(out, Key::Character), AnalyticsValue(std::string()));
    EXPECT_EQ(Value(out, Key::TotalWaves), AnalyticsValue(std::int32_t{0}));
}

TEST_F(GameplayAnalyticsTest, TheHeroRecordNamesTheChosenPerksByIndexPlusOne) {
    WriteThreeStages();
    WriteTowersAndHero();
    WritePlayer();
    // The store holds three heroes, and the one at level 0 is not owned, so the record counts two.
    // In the perk fields an index of 0 means that none applies, which is why chosen perks are
    // shown as index plus one: tower perk 1 becomes 2.
    GameplayAnalytics::Initialize(false);
    // Tower perk 1 chosen; no skill perks; the only gadget unlocked at level 1 is taken; the
    // hero perk needs level 10.
    EXPECT_EQ(GameplayAnalytics::Data().Character,
              R"({"unlocked_heroes":2,"id":"hero.knight","level":5,)"
              R"("tower_bonus_index":2,"tower_bonus":"hero.knight.tower.2",)"
              R"("skill_bonus_index":0,"skill_bonus":"",)"
              R"("gadget_bonus_index":1,"gadget_bonus":"hero.knight.gadget.1",)"
              R"("hero_bonus_index":0,"hero_bonus":""})");
    // The rating must be the one the game itself computes. The check above 0 keeps two empty
    // results from passing as equal.
    EXPECT_EQ(GameplayAnalytics::Data().PowerRating, StageDataManager::GetPlayerPowerRating());
    EXPECT_GT(GameplayAnalytics::Data().PowerRating, 0);
}

TEST_F(GameplayAnalyticsTest, WithoutAHeroTheHeroRecordIsEmpty) {
    WriteThreeStages();
    GameplayAnalytics::Initialize(false);
    // No current hero is set, so the record keeps its full set of keys and shows the absence only
    // through zeros and empty texts.
    EXPECT_EQ(GameplayAnalytics::Data().Character,
              R"({"unlocked_heroes":0,"id":"","level":0,"tower_bonus_index":0,"tower_bonus":"",)"
              R"("skill_bonus_index":0,"skill_bonus":"","gadget_bonus_index":0,"gadget_bonus":"",)"
              R"("hero_bonus_index":0,"hero_bonus":""})");
}

TEST_F(GameplayAnalyticsTest, ALoadoutOfTwoTowersLeavesTheLastTwoKeysEmpty) {
    WriteThreeStages();
    WriteTowersAndHero();
    WritePlayer();
    GameplayAnalytics::Initialize(false);
    // The ball at level 3 has reached only its second ultimate form (level 2).
    EXPECT_EQ(GameplayAnalytics::Data().Loadout,
              R"({"unlocked_towers":3,)"
              R"("key_a":{"id":"weapons.ball","level":3,"ultimate":"weapons.ball.fast"},)"
              R"("key_b":{"id":"weapons.arrow","level":1,"ultimate":""},)"
              R"("key_c":{"id":"","level":0,"ultimate":""},)"
              R"("key_d":{"id":"","level":0,"ultimate":""}})");
}

TEST_F(GameplayAnalyticsTest, TheRivalRecordListsItsTowersOfLevelOneOrMoreInLoadoutOrder) {
    WriteThreeStages();
    WriteTowersAndHero();
    WritePlayer();
    GameplayAnalytics::Initialize(true);
    // Has to be a copy. Data gives access to the live snapshot, so a reference would change along
    // with the update and the comparison further down would prove nothing.
    const Snapshot before = GameplayAnalytics::Data();

    PVPData::MultiplayerPlayerStageData rival;
    rival.Difficulty = EnemyDifficulty::Hard;
    rival.Personality = "ai.steady";
    PVPData::MultiplayerPlayerExtraData extra;
    extra.Power = 1234;
    // The pair is the hero's design record and its level. Level 0 stands for a rival without a
    // usable hero.
    extra.Hero = {CharacterData::GetCharacter("hero.knight"), 0};
    // The arrow at level 0 is dropped and the entries close up, so the frost moves from third
    // place to the second key and the last two keys are empty.
    extra.Loadout = {{GamePieceData::GetPiece("weapons.ball"), 2},
                     {GamePieceData::GetPiece("weapons.arrow"), 0},
                     {GamePieceData::GetPiece("weapons.frost"), 1}};
    // Makes sure that the empty hero id in the record is due to the level of 0 and not to a hero
    // that could not be found.
    ASSERT_NE(extra.Hero.first, nullptr);
    GameplayAnalytics::UpdateRivalParameters(rival, extra);
    // A hero of level 0 reports no id.
    EXPECT_EQ(GameplayAnalytics::Data().Rival,
              R"({"personality":"ai.steady","difficulty":"Hard","power":1234,"hero":{"id":"","level":0},)"
              R"("loadout":{"key_a":{"id":"weapons.ball","level":2},"key_b":{"id":"weapons.frost","level":1},)"
              R"("key_c":{"id":"","level":0},"key_d":{"id":"","level":0}}})");
    // Once the rival text is put back, the snapshot must equal the earlier copy, so the update
    // touched nothing else.
    Snapshot withoutRival = GameplayAnalytics::Data();
    withoutRival.Rival = before.Rival;
    EXPECT_EQ(withoutRival, before);

    extra.Hero.second = 4;
    // No personality asset has this id, so the record reports an empty text and does not pass the
    // unknown id on.
    rival.Personality = "ai.unknown";
    rival.Difficulty = EnemyDifficulty::VeryEasy;
    // Asks for the record itself, so its fields can be checked without going through the text
    // form.
    const auto record = GameplayAnalytics::GetRivalInformation(rival, extra);
    EXPECT_EQ(record.hero, (GameplayAnalytics::PieceInformation{"hero.knight", 4}));
    EXPECT_EQ(record.personality, "");
    EXPECT_EQ(record.difficulty, "VeryEasy");
}

TEST_F(GameplayAnalyticsTest, OnceInstalledTheMatchResultReportCarriesTheSnapshotBesideItsReason) {
    WriteThreeStages();
    auto analytics = std::make_shared<testsupport::FakeAnalyticsProvider>("fake");
    // Reset first, so that the fake is the only provider and receives exactly what this test
    // sends.
    AnalyticsManager::ResetForTests();
    AnalyticsManager::RegisterProvider(analytics);
    AnalyticsManager::Init();
    // From here on the analytics reports take the snapshot's parameters by themselves.
    GameplayAnalytics::InstallSnapshotSource();

    GameData::SetStage_Selected(1);
    GameplayAnalytics::Initialize(false);
    GameplayAnalytics::NextWave();
    GameplayAnalytics::NextWave();
    // The call passes no snapshot values. The wave count and total found in the event below can
    // only have come through the installed source.
    GameData::ReportSessionEnd(3, 9, false, 0, false, StageMode::Normal);

    ASSERT_EQ(analytics->Events().size(), 1u);
    // A copy of the parameters of the only event sent, in which the report's own reason and the
    // snapshot's keys must stand side by side.
    const AnalyticsParameters sent = analytics->Events()[0].parameters;
    EXPECT_EQ(Value(sent, AnalyticsEvents::Key::Reason),
              AnalyticsValue(std::string(AnalyticsEvents::FalkrimReason::Fail)));
    EXPECT_EQ(Value(sent, Key::CurrentWave), AnalyticsValue(std::int32_t{2}));
    // Stage 1 has nine plain waves and the gold-rush wave, and NextWave was called twice, so the
    // event reads wave 2 of 10.
    EXPECT_EQ(Value(sent, Key::TotalWaves), AnalyticsValue(std::int32_t{10}));
}

}  // namespace
