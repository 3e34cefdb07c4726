// Tests of the progress store's live collections: each bound to its exact key and type tag,
// loading what a previous run stored, saving every change at once, an unreadable one set
// aside without touching the others, and the plain reads and writes built on them.
#include "src/gamedata/Progress/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/ProfileStore.h"
#include "src/core/BetterPrefs.h"
#include "src/core/CurrenciesData.h"
#include "src/core/CurrencyDataProvider.h"
#include "src/core/CurrencyManager.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Seams/GatchaCardCount.h"
#include "src/gamedata/Design/Meta/LevelsData.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Seams/RivalDataSources.h"
#include "src/services/InterstitialRule.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

using engine::ProfileStore;
using testsupport::GameDataTest;

// A stored record's name is the collection's key with one of these tags appended directly, for
// example "Game::Ads::Daily|~*~|S<DictionaryWrapper<string,int>>". The tags are spelled out here
// instead of being asked from the store, so a tag that changes there fails these tests. Saved
// progress is found only under the exact name.
const std::string BoolTag = "|~*~|S<DictionaryWrapper<string,bool>>";
const std::string IntTag = "|~*~|S<DictionaryWrapper<string,int>>";
const std::string StringTag = "|~*~|S<DictionaryWrapper<string,string>>";
const std::string StringListTag = "|~*~|S<ArrayWrapper<string>>";
const std::string IntListTag = "|~*~|S<ArrayWrapper<int>>";

// One live collection: its store key, the record key it writes, and a change that proves the
// accessor hands out the bound collection itself.
struct CollectionCase {
    // The first half of the record name. It is also compared on its own with what the bound
    // collection reports as its key.
    const char* key;
    std::string tag;
    // Empty where the row gives no accessor to ask. For those rows only the record name written by
    // the change proves the key.
    std::function<std::string()> boundKey;
    // Must change a collection that starts empty, using the id "x" or a list entry. The reload
    // test below expects exactly the values written here.
    std::function<void()> change;
};

// Building the table touches no collection: the accessors run only when a row's function is
// called. The same rows therefore serve any test, whatever was bound or reset before.
std::vector<CollectionCase> Collections() {
    // The closure keeps the accessor's address, not the collection it returns, so each call
    // reaches the collection bound at that moment. Assigning through the subscript is the very
    // write that has to be saved.
    auto flag = [](GameData::BoolDictionary& (*get)()) { return [get] { get()["x"] = true; }; };
    auto count = [](GameData::IntDictionary& (*get)()) { return [get] { get()["x"] = 7; }; };
    return {
        {"Game::Tutorials::Done", BoolTag, [] { return GameData::GetTutorialsDone().Key(); },
         flag(GameData::GetTutorialsDone)},
        {"Game::Features::Unlocked", BoolTag, [] { return GameData::GetFeaturesUnlocked().Key(); },
         flag(GameData::GetFeaturesUnlocked)},
        {"Game::Features::SubFeatures::Unlocked", BoolTag,
         [] { return GameData::GetSubFeaturesUnlocked().Key(); }, flag(GameData::GetSubFeaturesUnlocked)},
        {"Game::Extra::BlockingInteractable", BoolTag, nullptr, [] { GameData::UnlockBlockingInteractable("x"); }},
        {"Game::Ads::Daily", IntTag, [] { return GameData::GetDailyAds().Key(); },
         count(GameData::GetDailyAds)},
        {"Game::Stage::Data", "|~*~|S<DictionaryWrapper<string,StageProgressionData>>",
         [] { return GameData::GetStagesData().Key(); },
         [] { GameData::GetStagesData()["x"] = StageProgressionData{3, {true}, 1.0f, 1}; }},
        {"Game::Weapons::Loadout", StringListTag, [] { return GameData::_StoredWeaponsLoadout().Key(); },
         [] { GameData::_StoredWeaponsLoadout().Add("x"); }},
        {"Game::Weapons::Levels", IntTag, [] { return GameData::GetWeaponsLevels().Key(); },
         count(GameData::GetWeaponsLevels)},
        {"Game::Weapons::Ultimate", IntTag, nullptr, [] { GameData::SetWeaponUltimate("x", 1); }},
        {"Game::Weapons::Ultimate::Skipped", BoolTag, nullptr, [] { GameData::SkipWeaponUltimate("x", 1); }},
        {"Game::Gatcha::Packs", IntTag, nullptr, [] { GameData::ChangeGatchaPacks("x", 1); }},
        {"Game::Gatcha::Cards", IntTag, nullptr, [] { GameData::ChangeGatchaCards("x", 1); }},
        {"Game::Character::Levels", IntTag, [] { return GameData::GetCharacterLevels().Key(); },
         [] { GameData::SetCharacterLevel("x", 2); }},
        {"Game::Character::Towers", IntTag, nullptr, [] { GameData::SetCharacterTower("x", 1); }},
        {"Game::Character::Skills", IntTag, nullptr, [] { GameData::SetCharacterSkill("x", 1); }},
        {"Game::Character::Gadgets", IntTag, nullptr, [] { GameData::SetCharacterGadget("x", 1); }},
        {"Game::Character::Heroes", IntTag, nullptr, [] { GameData::SetCharacterHero("x", 1); }},
        {"Game::Character::Ultimates", IntTag, nullptr, [] { GameData::SetCharacterUltimate("x", 1); }},
        {"Game::Blessings::Progress", IntTag, [] { return GameData::GetBlessingsProgress().Key(); },
         count(GameData::GetBlessingsProgress)},
        {"Game::Blessings::Levels", IntTag, [] { return GameData::GetBlessingsLevels().Key(); },
         count(GameData::GetBlessingsLevels)},
        {"Game::Blessings::Timers", StringTag, [] { return GameData::GetBlessingsTimers().Key(); },
         [] { GameData::GetBlessingsTimers()["x"] = "2024-03-15 14:30:45"; }},
        {"Game::SkillTree::Skills", BoolTag, [] { return GameData::GetSkillTreeSkills().Key(); },
         flag(GameData::GetSkillTreeSkills)},
        {"Game::Quests::Selected::Daily", IntListTag,
         [] { return GameData::GetDailySelectedQuest().Key(); },
         [] { GameData::GetDailySelectedQuest().Add(3); }},
        {"Game::Quests::Selected::Weekly", IntListTag,
         [] { return GameData::GetWeeklySelectedQuest().Key(); },
         [] { GameData::GetWeeklySelectedQuest().Add(3); }},
        {"Game::Quests::Values::Daily", IntTag, [] { return GameData::GetDailyQuestValues().Key(); },
         count(GameData::GetDailyQuestValues)},
        {"Game::Quests::Values::Weekly", IntTag, [] { return GameData::GetWeeklyQuestValues().Key(); },
         count(GameData::GetWeeklyQuestValues)},
        {"Game::Quests::Values::Achievements", IntTag,
         [] { return GameData::GetAchievementsQuestValues().Key(); },
         count(GameData::GetAchievementsQuestValues)},
        {"Game::Quests::Done::Daily", BoolTag, [] { return GameData::GetDailyQuestDone().Key(); },
         flag(GameData::GetDailyQuestDone)},
        {"Game::Quests::Done::Weekly", BoolTag, [] { return GameData::GetWeeklyQuestDone().Key(); },
         flag(GameData::GetWeeklyQuestDone)},
        {"Game::Quests::Done::Achievements", BoolTag,
         [] { return GameData::GetAchievementsQuestDone().Key(); },
         flag(GameData::GetAchievementsQuestDone)},
        {"Game::Quests::Stars::Daily::Claimed", BoolTag,
         [] { return GameData::GetDailyStarsClaimed().Key(); }, flag(GameData::GetDailyStarsClaimed)},
        {"Game::Quests::Stars::Weekly::Claimed", BoolTag,
         [] { return GameData::GetWeeklyStarsClaimed().Key(); }, flag(GameData::GetWeeklyStarsClaimed)},
        {"Game::Pass::Rewards", BoolTag, [] { return GameData::GetPassRewards().Key(); },
         flag(GameData::GetPassRewards)},
        {"Game::Pass::Gold::Rewards", BoolTag, [] { return GameData::GetPassGoldRewards().Key(); },
         flag(GameData::GetPassGoldRewards)},
        {"Game::RedeemRewards::Claimed", BoolTag,
         [] { return GameData::GetRedeemRewardsClaimed().Key(); },
         flag(GameData::GetRedeemRewardsClaimed)},
        {"Game::TimeVault::LastCheck::Rewards", StringListTag,
         [] { return GameData::GetTimeVaultLastCheckRewards().Key(); },
         [] { GameData::GetTimeVaultLastCheckRewards().Add("x"); }},
        {"Game::Shop::BulkSale::Items", StringTag, [] { return GameData::GetBulkSaleItems().Key(); },
         [] { GameData::GetBulkSaleItems()["x"] = "offer"; }},
    };
}

// Walks the rows in one store without a restart, so each row also shows that the changes before it
// did not write to its record.
TEST_F(GameDataTest, EveryCollectionIsBoundToItsKeyAndSavesEachChangeAtOnce) {
    for (const CollectionCase& c : Collections()) {
        if (c.boundKey) {
            // Asking for the key calls the accessor, which binds the collection before anything
            // has been changed.
            EXPECT_EQ(c.boundKey(), c.key);
        }
        const std::string recordKey = c.key + c.tag;
        // For rows with an accessor the collection is already bound here, so this also shows that
        // binding alone writes no record. A row entered twice would fail here, because its first
        // copy has already written the record.
        EXPECT_FALSE(ProfileStore::HasKey(recordKey)) << recordKey << " before any change";
        c.change();
        // Nothing asks for a save between the change and this check, so the change itself must
        // have written the record.
        EXPECT_TRUE(ProfileStore::HasKey(recordKey)) << recordKey;
    }
    // Thirty-seven collections, thirty-seven record keys and nothing else.
    EXPECT_EQ(ProfileStore::Store().Keys().size(), Collections().size());
}

// Every collection is changed first and only then is the store reopened, so the values below can
// come only from the stored text. They are the ones the rows write: 7 for the shared counter
// change, true for the flags.
TEST_F(GameDataTest, CollectionsLoadWhatAnEarlierRunStored) {
    for (const CollectionCase& c : Collections()) c.change();
    Restart();
    EXPECT_TRUE(GameData::GetTutorialsDone()["x"]);
    EXPECT_EQ(GameData::GetDailyAds()["x"], 7);
    // The subscript yields an object that saves on assignment, not the record itself. The cast
    // asks it for the stored value, which can then be compared.
    EXPECT_EQ(static_cast<const StageProgressionData&>(GameData::GetStagesData()["x"]),
              (StageProgressionData{3, {true}, 1.0f, 1}));
    EXPECT_EQ(GameData::_StoredWeaponsLoadout().Count(), 1);
    EXPECT_EQ(GameData::GetDailySelectedQuest()[0], 3);
    EXPECT_EQ(static_cast<const std::string&>(GameData::GetBlessingsTimers()["x"]), "2024-03-15 14:30:45");
    // From here on come collections that are read through a question or a lookup by id instead of
    // through the collection itself.
    EXPECT_TRUE(GameData::GetBlockingInteractableStatus("x"));
    EXPECT_TRUE(GameData::IsWeaponUltimateSkipped("x", 1));
    EXPECT_EQ(GameData::GetGatchaPacks("x"), 1);
    EXPECT_EQ(GameData::GetGatchaCards("x"), 1);
    EXPECT_EQ(GameData::GetCharacterLevels()["x"], 2);
}

// Daily and weekly values are separate records, so damage to one must cost the player only that
// one.
TEST_F(GameDataTest, AnUnreadableCollectionStartsEmptyWithoutTouchingTheOthers) {
    // Created before the damaged record is read, so that it is in place when the message is
    // logged.
    testsupport::LogCapture log;
    GameData::GetDailyQuestValues()["Battle"] = 3;
    GameData::GetWeeklyQuestValues()["Battle"] = 5;
    Restart();
    const std::string daily = std::string("Game::Quests::Values::Daily") + IntTag;
    // The text breaks off in the middle of an entry and cannot be parsed. It has to be written
    // after the restart and before the first accessor call, because a collection that is already
    // loaded would answer from memory.
    ProfileStore::SetString(daily, R"({"data":[{"Key":"Battle","Value":)");

    // This first access is what loads the damaged record and sets it aside.
    EXPECT_EQ(GameData::GetDailyQuestValues().Count(), 0);
    EXPECT_EQ(GameData::GetWeeklyQuestValues()["Battle"], 5);
    // The damaged text is kept aside rather than lost at the next write.
    EXPECT_EQ(ProfileStore::GetString(daily + ".unreadable"), R"({"data":[{"Key":"Battle","Value":)");
    EXPECT_FALSE(log.Entries().empty());
}

// The field names are part of the saved format: renaming one would leave values in existing saves
// unread. The braces fill Wave, Claimed, RewardFactor and Attempts in that order.
TEST_F(GameDataTest, TheStageRecordIsStoredByFieldName) {
    GameData::GetStagesData()["stages.4"] = StageProgressionData{12, {true, false, false}, 1.5f, 2};
    EXPECT_EQ(ProfileStore::GetString("Game::Stage::Data|~*~|S<DictionaryWrapper<string,StageProgressionData>>"),
              R"({"data":[{"Key":"stages.4","Value":{"Wave":12,"Claimed":[true,false,false],"RewardFactor":1.5,)"
              R"("Attempts":2}}]})");
}

// A blocker without an entry counts as closed, and opening one says nothing about another.
TEST_F(GameDataTest, BlockersAreClosedUntilOpenedForGood) {
    EXPECT_FALSE(GameData::GetBlockingInteractableStatus("blocker.rock"));
    GameData::UnlockBlockingInteractable("blocker.rock");
    Restart();
    EXPECT_TRUE(GameData::GetBlockingInteractableStatus("blocker.rock"));
    EXPECT_FALSE(GameData::GetBlockingInteractableStatus("blocker.tree"));
}

// The level lookup never answers below zero: -2, 0 and a missing entry all give 0. Callers can
// therefore ask for a level above zero to learn whether a tower is unlocked.
TEST_F(GameDataTest, TowerLevelsBelowOneReadAsNotUnlocked) {
    auto& levels = GameData::GetWeaponsLevels();
    levels["weapons.a"] = 3;
    levels["weapons.b"] = 0;
    levels["weapons.c"] = -2;
    EXPECT_EQ(GameData::GetWeaponLevel("weapons.a"), 3);
    EXPECT_EQ(GameData::GetWeaponLevel("weapons.b"), 0);
    EXPECT_EQ(GameData::GetWeaponLevel("weapons.c"), 0);
    EXPECT_EQ(GameData::GetWeaponLevel("weapons.none"), 0);
}

// The two records are keyed differently. The choice is stored under the tower's id with the form's
// index as its value, while a mark joins id and index into the key, "weapons.ball.1", so one tower
// can carry several marks.
TEST_F(GameDataTest, UltimateChoicesAndMarksUseTheirStoredKeys) {
    GameData::SetWeaponUltimate("weapons.ball", 1);
    GameData::SkipWeaponUltimate("weapons.ball", 1);
    EXPECT_TRUE(GameData::IsWeaponUltimateSkipped("weapons.ball", 1));
    // A mark holds for its own form only; marking form 1 leaves form 0 unmarked.
    EXPECT_FALSE(GameData::IsWeaponUltimateSkipped("weapons.ball", 0));
    EXPECT_EQ(ProfileStore::GetString(std::string("Game::Weapons::Ultimate::Skipped") + BoolTag),
              R"({"data":[{"Key":"weapons.ball.1","Value":true}]})");
    EXPECT_EQ(ProfileStore::GetString(std::string("Game::Weapons::Ultimate") + IntTag),
              R"({"data":[{"Key":"weapons.ball","Value":1}]})");
}

// Changes are added to a signed count that starts at 0, so a debt is remembered and paid off
// first: 0 - 3 = -3, then -3 + 5 = 2.
TEST_F(GameDataTest, PackAndCardCountsChangeWithoutAFloor) {
    GameData::ChangeGatchaCards("weapons.x", -3);
    EXPECT_EQ(GameData::GetGatchaCards("weapons.x"), -3);
    GameData::ChangeGatchaCards("weapons.x", 5);
    EXPECT_EQ(GameData::GetGatchaCards("weapons.x"), 2);

    GameData::ChangeGatchaPacks("packs.b", 2);
    GameData::ChangeGatchaPacks("packs.a", 1);
    GameData::ChangeGatchaPacks("packs.zero", 0);
    GameData::ChangeGatchaPacks("packs.debt", -1);
    // Without an id the call lists only packs the player has, so packs.zero and packs.debt are
    // missing. The lookup by id below still reports the debt as -1.
    const auto packs = GameData::GetGatchaPacks();
    EXPECT_EQ(packs.Keys(), (std::vector<std::string>{"packs.b", "packs.a"})) << "positive counts, in stored order";
    EXPECT_EQ(GameData::GetGatchaPacks("packs.debt"), -1);
    GameData::ClearGatchaPacks();
    EXPECT_EQ(GameData::GetGatchaPacks("packs.b"), 0);
    // Clearing keeps the record and stores an empty list in it.
    EXPECT_EQ(ProfileStore::GetString(std::string("Game::Gatcha::Packs") + IntTag), R"({"data":[]})");
}

TEST_F(GameDataTest, HeroChoicesAreStoredPerHero) {
    GameData::SetCharacterLevel("characters.knight", 12);
    GameData::SetCharacterTower("characters.knight", 2);
    GameData::SetCharacterSkill("characters.knight", 1);
    GameData::SetCharacterGadget("characters.knight", 0);
    GameData::SetCharacterHero("characters.knight", 3);
    GameData::SetCharacterUltimate("characters.knight", 0);
    Restart();
    // The stored value of the hero under each dictionary, -1 when absent.
    const auto read = [](const char* key) {
        // Reads the record directly, because the hero getters answer with another choice, or -1,
        // when the hero's data or level does not allow the stored one. No hero data exists in this
        // test.
        const auto stored = BetterPrefs::GetDictionary<std::string, int>(key);
        const auto* value = stored ? stored->Find("characters.knight") : nullptr;
        // -1 stands apart from a stored 0, so the gadget and ultimate checks below prove that
        // choosing position 0 really writes an entry.
        return value ? *value : -1;
    };
    EXPECT_EQ(read("Game::Character::Levels"), 12);
    EXPECT_EQ(read("Game::Character::Towers"), 2);
    EXPECT_EQ(read("Game::Character::Skills"), 1);
    EXPECT_EQ(read("Game::Character::Gadgets"), 0);
    EXPECT_EQ(read("Game::Character::Heroes"), 3);
    EXPECT_EQ(read("Game::Character::Ultimates"), 0);
}

// One call adds to three separate records, which lets each period start over without disturbing
// the others.
TEST_F(GameDataTest, AQuestValueIsAddedInAllThreePeriods) {
    GameData::AddQuestValue("Battle", 1);
    EXPECT_EQ(GameData::GetDailyQuestValues()["Battle"], 1);
    EXPECT_EQ(GameData::GetWeeklyQuestValues()["Battle"], 1);
    EXPECT_EQ(GameData::GetAchievementsQuestValues()["Battle"], 1);

    GameData::GetDailyQuestValues().Clear();  // a new day: only the daily counter starts over
    GameData::AddQuestValue("Battle", 2);
    Restart();
    // The daily counter was cleared after the first call and holds 0 + 2 = 2; the other two hold 1
    // + 2 = 3.
    EXPECT_EQ(GameData::GetDailyQuestValues()["Battle"], 2);
    EXPECT_EQ(GameData::GetWeeklyQuestValues()["Battle"], 3);
    EXPECT_EQ(GameData::GetAchievementsQuestValues()["Battle"], 3);
}

// ---- Currencies ----

class GameDataCurrencyTest : public GameDataTest {
protected:
    // These lookups outlive a single test, and the two tests below need opposite answers: one
    // finds three currencies, the other none.
    static void Forget() {
        CurrencyManager::ResetForTests();
        DataProvider::ResetForTests();
        ResourceHandler<CurrenciesData>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }
    void SetUp() override { Forget(); }
    // TearDown runs before the members are destroyed, so the lookups are dropped while the
    // temporary content still exists.
    void TearDown() override { Forget(); }

    testsupport::TempContent content;
};

TEST_F(GameDataCurrencyTest, TheThreeCurrenciesComeFromTheCurrencyTableAndResetThroughTheirEvent) {
    // Written before the first currency accessor is called, since lookups keep what they found.
    content.WriteAsset("CurrenciesData", "CurrenciesData", R"({"Currencies":[
        {"Id":"currency.coins","Name":"Coins","Icon":"","AllowNegative":false},
        {"Id":"currency.gems","Name":"Gems","Icon":"","AllowNegative":false},
        {"Id":"currency.hero","Name":"Scrolls","Icon":"","AllowNegative":false}]})");
    // An assertion that ends the test, because the following lines dereference the pointer.
    ASSERT_NE(GameData::Currency_Coins(), nullptr);
    EXPECT_EQ(GameData::Currency_Coins()->GetId(), "currency.coins");
    EXPECT_EQ(GameData::Currency_Gems()->GetId(), "currency.gems");
    EXPECT_EQ(GameData::Currency_Hero()->GetId(), "currency.hero");

    // Set before the listener is added, so 250 is the old value the reset has to report.
    GameData::Currency_Coins()->SetValue(250);
    std::vector<std::pair<int, int>> changes;
    GameData::Currency_Coins()->AddOnValueChanged([&](int before, int after) { changes.emplace_back(before, after); });
    // Drops anything the listener received while being added, leaving only what the resets cause.
    changes.clear();
    GameData::ResetCoinsTo(40);
    GameData::ResetHeroTo(7);
    EXPECT_EQ(GameData::Currency_Coins()->GetValue(), 40);
    EXPECT_EQ(GameData::Currency_Hero()->GetValue(), 7);
    // Exactly one event, from 250 to 40: the coin reset notifies once, and the hero reset does not
    // reach the coins' listener.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{250, 40}}));
}

// The accessor gives null without a table, so both resets must check for it. The test passes by
// getting through the two calls.
TEST_F(GameDataCurrencyTest, WithoutACurrencyTableTheResetsDoNothing) {
    EXPECT_EQ(GameData::Currency_Coins(), nullptr);
    GameData::ResetCoinsTo(40);
    GameData::ResetHeroTo(7);
}

// ---- Experience ----

class GameDataExperienceTest : public GameDataTest {
protected:
    static void Forget() {
        ResourceHandler<LevelsData>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }
    void SetUp() override {
        // The level types must be registered before LevelsData can be read. The registration still
        // holds after Forget, which clears what was looked up.
        RegisterLevelRewardAndRivalTypes();
        Forget();
    }
    void TearDown() override { Forget(); }

    testsupport::TempContent content;
};

TEST_F(GameDataExperienceTest, TotalExperienceAddsEveryFinishedLevelFromTheLevelSettings) {
    // 100 for level 1, growing by 1.5 per level: 100, 150, 225.
    content.WriteAsset("LevelsData", "LevelsData",
                       R"({"LevelBaseExp":100,"ExpGrowthFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.5}}})");
    // Levels count from 1 and the growth applies from the second on: level 3 needs 100 * 1.5 * 1.5
    // = 225.
    EXPECT_EQ(GameData::GetExpForLevel(1), 100);
    EXPECT_EQ(GameData::GetExpForLevel(3), 225);
    // The stored experience is only the progress within the current level; the total adds the cost
    // of the levels below it.
    GameData::SetPlayer_Exp(30);
    EXPECT_EQ(GameData::GetTotalExp(), 30) << "at level 1 nothing is finished yet";
    GameData::SetPlayer_Level(4);
    // At level 4 the finished levels are 1, 2 and 3, which makes 505 in all. The cost of level 4
    // itself is not included.
    EXPECT_EQ(GameData::GetTotalExp(), 30 + 100 + 150 + 225);
}

// Each level costs 0 here, so the four finished levels add nothing and the total is the stored 12.
TEST_F(GameDataExperienceTest, WithoutLevelSettingsNoLevelNeedsExperience) {
    GameData::SetPlayer_Level(5);
    GameData::SetPlayer_Exp(12);
    EXPECT_EQ(GameData::GetExpForLevel(2), 0);
    EXPECT_EQ(GameData::GetTotalExp(), 12);
}

// ---- Service hooks ----

TEST_F(GameDataTest, TheInterstitialRuleCountsTheStoredAttempts) {
    // Connects the rule to the progress store. The attempts are set afterwards and still count, so
    // the rule reads the store when asked and keeps no copy from this moment.
    GameData::InstallServiceHooks();
    // The fixed table lets a win show one from the fourth attempt on.
    GameData::SetTotalAttempts(3);
    EXPECT_FALSE(ABShortcuts::ShouldShowInter(ABShortcuts::InterPlacement::LevelWin));
    GameData::SetTotalAttempts(4);
    EXPECT_TRUE(ABShortcuts::ShouldShowInter(ABShortcuts::InterPlacement::LevelWin));
    // The same four attempts do not open the level start: the answer depends on the placement too.
    EXPECT_FALSE(ABShortcuts::ShouldShowInter(ABShortcuts::InterPlacement::LevelStart));
    // The sources are shared by the whole process, so they are taken out again for the tests that
    // follow.
    ABShortcuts::SetInterRuleSources({});
}

TEST_F(GameDataTest, TheRivalDataReadTheProgressStore) {
    // Kept so that the end of the test can put back whatever sources were installed before.
    const RivalDataSources previous = RivalDataSources::Current();
    GameData::InstallServiceHooks();
    EXPECT_FALSE(RivalData::StoredRival().has_value()) << "no loadout: no rival";
    // The rival and the mode are plain members held in memory, while the values below go through
    // setters. The rival data have to reach both kinds.
    GameData::Current_MultiplayerData.PlayerName = "Rival";
    // The loadout decides whether there is a rival at all, as the check before it shows.
    GameData::Current_MultiplayerData.Player.Loadout = {"weapons.ball"};
    GameData::Multiplayer_Mode = 2;
    GameData::SetMultiplayer_SessionCount(5);
    GameData::SetMultiplayer_Difficulty(3);
    GameData::SetCharacter_Current("characters.knight");
    GameData::SetGameTracking_PVP_LastPower(900);
    GameData::SetGameTracking_PVP_WinCount(4);
    GameData::SetLeaderboard_PlayerStars(11);
    ASSERT_TRUE(RivalData::StoredRival().has_value());
    EXPECT_EQ(RivalData::StoredRival()->PlayerName, "Rival");
    // The numbers all differ, so a source connected to the wrong value would show up.
    EXPECT_EQ(RivalData::MultiplayerMode(), 2);
    EXPECT_EQ(RivalData::SessionCount(), 5);
    EXPECT_EQ(RivalData::MultiplayerDifficulty(), 3);
    EXPECT_EQ(RivalData::CurrentCharacter(), "characters.knight");
    EXPECT_EQ(RivalData::LastPvpPower(), 900);
    EXPECT_EQ(RivalData::PvpWinCount(), 4);
    EXPECT_EQ(RivalData::PlayerStars(), 11);
    // Installing the hooks also connected the card counts and the interstitial rule, so all three
    // are undone here.
    RivalDataSources::Install(previous);
    GatchaCardCount::SetSource({});
    ABShortcuts::SetInterRuleSources({});
}

TEST_F(GameDataTest, CardCostsCountTheStoredCards) {
    GameData::InstallServiceHooks();
    // Added after the hooks are installed, so the count must come from the live collection. An id
    // without cards counts as 0.
    GameData::ChangeGatchaCards("weapons.ball", 6);
    EXPECT_EQ(GatchaCardCount::Get("weapons.ball"), 6);
    EXPECT_EQ(GatchaCardCount::Get("weapons.none"), 0);
    GatchaCardCount::SetSource({});
    ABShortcuts::SetInterRuleSources({});
}

}  // namespace
