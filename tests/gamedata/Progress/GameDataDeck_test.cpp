// Tests of the progress store's deck and hero rules: the loadout's fill and repair, unlock
// levels, ultimate forms and their migration, the current hero, hero choices, the gadget and
// the blessing timers, each against a store reopened between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "engine/assets/Assets.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/gamedata/PieceContentFixture.h"

namespace {

// Store, clock and tower, hero and skill design data together.
class DeckTest : public testsupport::GameDataTest {
protected:
    DeckTest() {
        RegisterPieceSkillAndHeroTypes();
        ForgetLookups();
    }
    ~DeckTest() override { ForgetLookups(); }

    static void ForgetLookups() {
        DesignAssetRegistry::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
        ResourceHandler<FeaturesSettings>::ResetForTests();
    }

    void Tower(const std::string& id, int unlockStage, const std::string& extra = "") {
        content.WriteAsset("GamePieces/" + id, "GamePieceData",
                           R"({"Id":")" + id + R"(","UnlockStage":)" + std::to_string(unlockStage) +
                               R"(,"GamePieceObject":"Pieces/)" + id + "\"" + extra + "}");
    }

    static std::vector<std::string> Loadout() {
        const auto& list = GameData::RepairWeaponsLoadout();
        return std::vector<std::string>(list.begin(), list.end());
    }
    static std::vector<std::string> StoredLoadout() {
        const auto& list = GameData::_StoredWeaponsLoadout();
        return std::vector<std::string>(list.begin(), list.end());
    }
    static bool HasLevel(const std::string& id) { return GameData::GetWeaponsLevels().ContainsKey(id); }

    testsupport::TempContent content;
};

TEST_F(DeckTest, FreshLoadoutUnlocksTheFirstStageTowersAndTakesTheFirstFour) {
    Tower("t.a", 0, R"(,"InitialLevel":3)");
    Tower("t.b", 0);
    Tower("t.c", 0);
    Tower("t.d", 3);
    Tower("t.e", 5);

    const auto loadout = Loadout();
    ASSERT_EQ(loadout.size(), 4u);
    EXPECT_EQ(loadout[3], "t.d");
    Restart();
    EXPECT_EQ(StoredLoadout(), loadout);
    // The fixed table unlocks at the tower's own initial level, 1 at least.
    EXPECT_EQ(GameData::GetWeaponLevel("t.a"), 3);
    EXPECT_EQ(GameData::GetWeaponLevel("t.b"), 1);
    EXPECT_EQ(GameData::GetWeaponLevel("t.c"), 1);
    EXPECT_FALSE(HasLevel("t.d"));
    EXPECT_FALSE(HasLevel("t.e"));
    for (const char* id : {"t.a", "t.b", "t.c"})
        EXPECT_NE(std::find(loadout.begin(), loadout.end(), id), loadout.end()) << id;
}

TEST_F(DeckTest, FreshLoadoutReachesFurtherWithTheStagesCleared) {
    for (const auto& [id, stage] : std::vector<std::pair<std::string, int>>{{"t.a", 0}, {"t.b", 2}, {"t.c", 4}, {"t.d", 6}})
        Tower(id, stage);
    GameData::SetStage_Current(4);
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"t.a", "t.b", "t.c", "t.d"}));
    EXPECT_EQ(GameData::GetWeaponLevel("t.c"), 1);
    EXPECT_FALSE(HasLevel("t.d"));
}

// A pack of many towers (more than a sort handles by insertion) keeps the towers of one unlock
// stage in the pack's order: adding later towers does not reshuffle a new player's loadout.
TEST_F(DeckTest, FreshLoadoutKeepsThePacksOrderAmongTowersOfOneStageInALargePack) {
    Tower("t.a", 0);
    Tower("t.b", 0);
    Tower("t.c", 0);
    Tower("t.d", 3);
    for (int i = 0; i < 40; ++i) Tower("t.later" + std::to_string(100 + i), 4 + i % 7);
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"t.a", "t.b", "t.c", "t.d"}));
}

TEST_F(DeckTest, FewerThanFourTowersStillGiveFourSlots) {
    Tower("t.a", 0);
    Tower("t.b", 0);
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"t.a", "t.b", "*", "*"}));
    // No design data at all: four empty slots, nothing thrown.
    content.Remove("GamePieces/t.a");
    content.Remove("GamePieces/t.b");
    ForgetLookups();
    GameData::_StoredWeaponsLoadout().Clear();
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"*", "*", "*", "*"}));
}

TEST_F(DeckTest, RepairEmptiesRepeatsAndFillsFromTheCleanOrder) {
    Tower("a", 0);
    Tower("b", 1);
    Tower("c", 4);
    Tower("d", 2);
    Tower("e", 0);
    auto& levels = GameData::GetWeaponsLevels();
    levels["a"] = 2;
    levels["b"] = 1;
    levels["c"] = 5;
    levels["e"] = 0;  // explicitly locked: never fills a slot
    auto& loadout = GameData::_StoredWeaponsLoadout();
    for (const char* slot : {"a", "a", "b", "*"}) loadout.Add(slot);

    // Unlocked c goes before d, which has no level entry and still qualifies.
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"a", "c", "b", "d"}));
    Restart();
    EXPECT_EQ(StoredLoadout(), (std::vector<std::string>{"a", "c", "b", "d"}));

    // An id no tower has is replaced by the first free tower, here b, which it pushed out.
    GameData::_StoredWeaponsLoadout()[2] = std::string("gone");
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"a", "c", "b", "d"}));
    // With every free tower locked the slot keeps its value.
    GameData::GetWeaponsLevels()["b"] = 0;
    GameData::_StoredWeaponsLoadout()[2] = std::string("gone");
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"a", "c", "gone", "d"}));
}

TEST_F(DeckTest, AverageLevelCountsOnlyUnlockedTowersInTheLoadout) {
    Tower("a", 0, R"(,"BaseUpgradeCost":100)");
    Tower("b", 0, R"(,"BaseUpgradeCost":100)");
    auto& loadout = GameData::_StoredWeaponsLoadout();
    for (const char* slot : {"a", "b", "*", "x"}) loadout.Add(slot);
    EXPECT_EQ(GameData::GetAverageLevelOfCurrentWeapons(), 1);
    EXPECT_EQ(GameData::_GetAveragePowerOfCurrentWeapons(), 0.0f);
    GameData::GetWeaponsLevels()["a"] = 4;
    GameData::GetWeaponsLevels()["b"] = 3;
    GameData::GetWeaponsLevels()["x"] = 9;
    // (4 + 3 + 9) / 3, toward zero; the unknown id has a level and counts for the level mean.
    EXPECT_EQ(GameData::GetAverageLevelOfCurrentWeapons(), 5);
    // The power mean also needs a tower piece, so the unknown id drops out there. With a flat
    // upgrade cost of 100 a tower's rating is the coins spent: a 300 at level 4, b 200 at 3.
    EXPECT_FLOAT_EQ(GameData::_GetAveragePowerOfCurrentWeapons(), 250.0f);
}

TEST_F(DeckTest, UltimateFallsBackToTheFirstOpenFormAndHonoursMarks) {
    Tower("t.u", 0,
          R"(,"UltimateUpgrades":[{"Id":"t.u.1","UnlockStage":3,"GamePieceObject":"U/1"},)"
          R"({"Id":"t.u.2","UnlockStage":8,"GamePieceObject":"U/2"},{"Id":"t.u.3","UnlockStage":1}])");
    Tower("t.plain", 0);
    GameData::GetWeaponsLevels()["t.u"] = 5;
    GameData::SetWeaponUltimate("t.u", 1);

    EXPECT_EQ(GameData::GetWeaponUltimate("t.u"), 0);
    Restart();
    EXPECT_EQ(GameData::GetWeaponUltimate("t.u"), 0);
    GameData::SkipWeaponUltimate("t.u", 1);
    GameData::SetWeaponUltimate("t.u", 1);
    EXPECT_EQ(GameData::GetWeaponUltimate("t.u"), 1);
    // A form without a template is never usable, open or not.
    GameData::SetWeaponUltimate("t.u", 2);
    EXPECT_EQ(GameData::GetWeaponUltimate("t.u"), 0);

    EXPECT_EQ(GameData::GetWeaponUltimate("t.plain"), -1);
    EXPECT_EQ(GameData::GetWeaponUltimate("nobody"), -1);
    GameData::GetWeaponsLevels()["t.u"] = 2;
    GameData::SetWeaponUltimate("t.u", 0);
    GameData::GetWeaponsLevels()["t.u"] = 0;
    // Below every requirement with mark 1 still there: form 1 is the first usable.
    EXPECT_EQ(GameData::GetWeaponUltimate("t.u"), 1);
}

TEST_F(DeckTest, MigrationMarksReachedFormsOfUnlockedTowersOnlyAndOnlyAdds) {
    const std::string forms = R"(,"UltimateUpgrades":[{"UnlockStage":3},{"UnlockStage":8}])";
    Tower("t.five", 0, forms);
    Tower("t.zero", 0, forms);
    Tower("t.none", 0, forms);
    GameData::GetWeaponsLevels()["t.five"] = 5;
    GameData::GetWeaponsLevels()["t.zero"] = 0;

    GameData::ConvertToHCWeapons();
    Restart();
    EXPECT_TRUE(GameData::IsWeaponUltimateSkipped("t.five", 0));
    EXPECT_FALSE(GameData::IsWeaponUltimateSkipped("t.five", 1));
    for (const char* id : {"t.zero", "t.none"}) {
        EXPECT_FALSE(GameData::IsWeaponUltimateSkipped(id, 0)) << id;
        EXPECT_FALSE(GameData::IsWeaponUltimateSkipped(id, 1)) << id;
    }

    // A later start after a level-down keeps the mark; after a level-up it adds the next.
    GameData::GetWeaponsLevels()["t.five"] = 1;
    GameData::ConvertToHCWeapons();
    EXPECT_TRUE(GameData::IsWeaponUltimateSkipped("t.five", 0));
    GameData::GetWeaponsLevels()["t.five"] = 8;
    GameData::ConvertToHCWeapons();
    EXPECT_TRUE(GameData::IsWeaponUltimateSkipped("t.five", 1));
}

constexpr const char* kHero = R"({"Id":"hero.knight","UnlockStage":0,"GamePieceObject":"Heroes/Knight",
    "Towers":[{"_UnlockLevel":10,"_Name":"Sharp"},{"_UnlockLevel":1,"_Name":"Far"},{"_UnlockLevel":15,"_Name":"Lucky"}],
    "Skills":[{"_UnlockLevel":4}],
    "Gadgets":[{"_UnlockLevel":30,"SkillData":"items.bomb"},{"_UnlockLevel":2,"SkillData":"items.mine"}],
    "Heroes":[],
    "Ultimate":{"_UnlockLevel":5}})";

TEST_F(DeckTest, HeroChoiceIsAPositionInTheAuthoredListTheMetaBonusReads) {
    content.WriteAsset("Characters/hero.knight", "CharacterData", kHero);
    GameData::SetCharacterLevel("hero.knight", 12);

    // Stored 2 ("Lucky", level 15) is out of reach: the lowest reached perk is "Far", authored
    // at position 1, and that position is what is stored and returned.
    GameData::SetCharacterTower("hero.knight", 2);
    EXPECT_EQ(GameData::GetCharacterTower("hero.knight"), 1);
    Restart();
    EXPECT_EQ(GameData::GetCharacterTower("hero.knight"), 1);
    const auto hero = CharacterData::GetCharacter("hero.knight");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Towers[1]._Name, "Far");

    GameData::SetCharacterTower("hero.knight", 0);
    EXPECT_EQ(GameData::GetCharacterTower("hero.knight"), 0);  // "Sharp", level 10, reached

    struct Case {
        const char* what;
        int (*get)(const std::string&);
        int expected;
    };
    const Case cases[] = {
        {"skill", &GameData::GetCharacterSkill, 0},
        {"gadget", &GameData::GetCharacterGadget, 1},
        {"bonus hero (empty list)", &GameData::GetCharacterHero, -1},
        {"ultimate", &GameData::GetCharacterUltimate, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.get("hero.knight"), c.expected) << c.what;
    EXPECT_EQ(GameData::GetCharacterTower("nobody"), -1);

    // Below every unlock level: none, and nothing is stored.
    GameData::SetCharacterLevel("hero.knight", 0);
    GameData::GetCharacterLevels().Remove("hero.knight");
    GameData::SetCharacterSkill("hero.knight", 0);
    EXPECT_EQ(GameData::GetCharacterSkill("hero.knight"), -1);
    EXPECT_EQ(GameData::GetGadgetLevel("hero.knight", 7), 0);
}

TEST_F(DeckTest, PreviewJudgesGadgetsAtFiftyAndRaisesOnlyTheOverrideHero) {
    content.WriteAsset("Characters/hero.knight", "CharacterData", kHero);
    GameData::SetCharacterLevel("hero.knight", 3);
    GameData::SetCharacterLevel("hero.other", 3);
    GameData::SetCharacterGadget("hero.knight", 0);
    EXPECT_EQ(GameData::GetCharacterGadget("hero.knight"), 1);

    GameData::SetCharacter_Current("hero.other");
    GameData::StageMode_Selected = StageMode::Preview;
    GameData::Character_Override = "hero.knight";
    GameData::SetCharacterGadget("hero.knight", 0);
    EXPECT_EQ(GameData::GetCharacterGadget("hero.knight"), 0);
    EXPECT_EQ(GameData::GetCharacterLevel("hero.knight"), GameData::PreviewCharacterLevel);
    EXPECT_EQ(GameData::GetCharacterLevel("hero.other"), 3);
    EXPECT_EQ(GameData::ChooseCharacter_Current(), "hero.knight");
    EXPECT_EQ(GameData::_StoredCharacter_Current(), "hero.other") << "the preview hero is not stored";

    GameData::StageMode_Selected = StageMode::Normal;
    EXPECT_EQ(GameData::GetCharacterLevel("hero.knight"), 3);
}

TEST_F(DeckTest, CurrentHeroIsTheFirstReachableAndHeroScreenHeroesWait) {
    content.WriteAsset("Characters/hero.a", "CharacterData",
                       R"({"Id":"hero.a","UnlockStage":3,"GamePieceObject":"Heroes/A"})");
    content.WriteAsset("Characters/hero.b", "CharacterData",
                       R"({"Id":"hero.b","UnlockStage":0,"GamePieceObject":"Heroes/B"})");
    content.WriteAsset("Characters/hero.c", "CharacterData", R"({"Id":"hero.c","UnlockStage":0})");
    GameData::SetStage_Current(5);

    // The fixed table has heroes of other unlock stages unlocked on the hero screen.
    EXPECT_EQ(GameData::ChooseCharacter_Current(), "hero.b");
    Restart();
    EXPECT_EQ(GameData::Character_Current(), "hero.b");
    EXPECT_EQ(GameData::GetCharacterLevel("hero.b"), 1);
    EXPECT_EQ(GameData::GetCharacterLevel("hero.a"), 0);
    EXPECT_EQ(GameData::GetCharacterLevel("hero.c"), 0);  // no template
}

TEST_F(DeckTest, GadgetWithoutHeroIsTheMineFromTheSecondStage) {
    content.WriteAsset("Skills/items.mine", "SkillData", R"({"Id":"items.mine"})");
    GameData::SetStage_Current(1);
    auto [none, noLevel] = GameData::GetCurrentGadget();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(noLevel, -1);

    GameData::SetStage_Current(2);
    auto [mine, level] = GameData::GetCurrentGadget();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Id, "items.mine");
    EXPECT_EQ(level, 0);
}

TEST_F(DeckTest, BlessingTimerCountsSecondsOnTheDeviceClock) {
    EXPECT_EQ(GameData::GetBlessingTimePassed("blessing.power"), -1.0f);
    GameData::ActivateBlessing("blessing.power");
    clock.Advance(engine::TimeSpan::FromSeconds(90));
    Restart();
    // Stored to the whole second, so the 0.123 s of the starting moment is lost.
    EXPECT_NEAR(GameData::GetBlessingTimePassed("blessing.power"), 90.123f, 0.001f);
    GameData::GetBlessingsTimers()["blessing.broken"] = "15/03/2024 14:30";
    EXPECT_EQ(GameData::GetBlessingTimePassed("blessing.broken"), -1.0f);
}

}  // namespace

namespace {

// A fresh profile on the real content pack.
class DeckOnPackTest : public testsupport::GameDataTest {
protected:
    DeckOnPackTest() {
        RegisterPieceSkillAndHeroTypes();
        RegisterLevelRewardAndRivalTypes();
        Forget();
        _previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(std::string(HEXGUARD_SOURCE_DIR) + "/content");
    }
    ~DeckOnPackTest() override {
        engine::Assets::SetContentRoot(_previousRoot);
        Forget();
    }
    static void Forget() {
        DesignAssetRegistry::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
        ResourceHandler<FeaturesSettings>::ResetForTests();
    }

private:
    std::filesystem::path _previousRoot;
};

TEST_F(DeckOnPackTest, FreshProfileGetsFourDistinctTowersAndAHeroLater) {
    const auto& loadout = GameData::RepairWeaponsLoadout();
    ASSERT_EQ(loadout.Count(), 4);
    std::set<std::string> ids;
    int unlocked = 0;
    for (const auto& id : loadout) {
        EXPECT_NE(GamePieceData::GetPiece(id), nullptr) << id;
        ids.insert(id);
        if (GameData::GetWeaponLevel(id) > 0) ++unlocked;
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_GE(unlocked, 3);

    // The heroes feature is closed on a fresh profile, so a match gets no hero.
    EXPECT_EQ(GameData::GetCurrentCharacter(), nullptr);
    GameData::SetStage_Current(30);
    const std::string hero = GameData::ChooseCharacter_Current();
    ASSERT_FALSE(hero.empty());
    EXPECT_NE(CharacterData::GetCharacter(hero), nullptr);
    EXPECT_GE(GameData::GetCharacterLevel(hero), 1);

    // The heroes feature has opened by then too.
    const auto current = GameData::GetCurrentCharacter();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Id, hero);
}

}  // namespace

namespace {

TEST_F(DeckTest, TheAccessorsFillTheLoadoutAndChooseTheHeroOnTheFirstRead) {
    for (const char* id : {"a", "b", "c", "d"}) Tower(id, 0);
    EXPECT_EQ(GameData::_StoredWeaponsLoadout().Count(), 0);
    EXPECT_EQ(GameData::GetWeaponsLoadout().Count(), 4);
    Restart();
    EXPECT_EQ(StoredLoadout().size(), 4u) << "the fill is stored";
    EXPECT_EQ(GameData::Character_Current(), GameData::ChooseCharacter_Current());
}

}  // namespace
