// Tests of the meta bonus aggregation: the hero perks of owned and selected heroes, the bought
// skill-tree entries, the blessings, the gates that leave a source at zero, the totals over
// the player parameters' ids and the fold into primary attributes.
#include "src/gamedata/Balance/InformationManager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/gamedata/Blessings/MetaBonusFixture.h"

namespace {

using Values = PlayerParametersDictionary;

// Opens the three features and lists two attributes and three modifiers before each test, so a
// test writes just the heroes, skill tree or blessings it needs. The expected dictionaries below
// must name the same ids as SetUp.
class InformationManagerTest : public testsupport::MetaBonusTest {
protected:
    void SetUp() override {
        MetaBonusTest::SetUp();
        // The flags stand for heroes, skill tree and blessings, in this order.
        WriteFeatures(true, true, true);
        WriteParameters({"attribute.damage", "attribute.range"}, {"modifier.x", "modifier.y", "modifier.z"});
    }

    // A hero whose perk lists each hold one perk per (unlock level, modifier, value).
    void WriteHero(const std::string& id, const std::string& heroes, const std::string& skills = "",
                   const std::string& towers = "") {
        // The three list arguments are JSON text that goes between the brackets unchanged, so an
        // empty string gives an empty list. Each id gets its own file under Characters.
        content.WriteAsset("Characters/" + id, "CharacterData",
                           R"({"Id":")" + id + R"(","Heroes":[)" + heroes + R"(],"Skills":[)" + skills +
                               R"(],"Towers":[)" + towers + "]}");
    }
    static std::string Perk(int unlockLevel, const std::string& modifier, float value) {
        // std::to_string writes six decimals, which is exact for the whole numbers used as perk
        // values here.
        return R"({"_UnlockLevel":)" + std::to_string(unlockLevel) + R"(,"Modifier":")" + modifier +
               R"(","Value":)" + std::to_string(value) + "}";
    }

    // Every id of the parameters at 0 except the given ones.
    static Values Attributes(Values given = {}) {
        // Ids without a bonus are expected to be present at 0, not absent, so the comparison also
        // catches a source that drops an id. Set replaces the 0 of a listed id; an id outside the
        // list would become an extra entry.
        Values all{{"attribute.damage", 0.0f}, {"attribute.range", 0.0f}};
        for (const auto& [id, value] : given) all.Set(id, value);
        return all;
    }
    static Values Modifiers(Values given = {}) {
        Values all{{"modifier.x", 0.0f}, {"modifier.y", 0.0f}, {"modifier.z", 0.0f}};
        for (const auto& [id, value] : given) all.Set(id, value);
        return all;
    }
};

// The selected hero gives 1 and 4 to modifier.x and 2 to modifier.y. The owned one adds its hero
// perk of 8 to modifier.y, while its 16 and 32 stay out because it is not selected. That makes 5
// and 10, with modifier.z left at 0.
TEST_F(InformationManagerTest, OwnedHeroesGiveTheirHeroPerkAndTheSelectedOneAlsoItsSkillAndTowerPerks) {
    // Values of distinct powers of two show which perk reached the total.
    WriteHero("hero.selected", Perk(1, "modifier.x", 1), Perk(1, "modifier.y", 2), Perk(1, "modifier.x", 4));
    WriteHero("hero.owned", Perk(1, "modifier.y", 8), Perk(1, "modifier.z", 16), Perk(1, "modifier.z", 32));
    // Level 0: not owned, whatever perk choices are stored for it.
    WriteHero("hero.unowned", Perk(0, "modifier.z", 64));
    // A perk naming no modifier of the parameters is not collected.
    WriteHero("hero.odd", Perk(1, "modifier.unknown", 128));
    GameData::SetCharacterLevel("hero.selected", 3);
    GameData::SetCharacterLevel("hero.owned", 2);
    GameData::SetCharacterLevel("hero.unowned", 0);
    GameData::SetCharacterLevel("hero.odd", 1);
    // A stored choice must not make up for level 0. The other heroes have no choice stored in this
    // test, and their single perks count all the same.
    GameData::SetCharacterHero("hero.unowned", 0);
    GameData::SetCharacter_Current("hero.selected");

    const auto [attributes, modifiers] = InformationManager::_GetCharacterInfo();

    EXPECT_EQ(attributes, Attributes());
    EXPECT_EQ(modifiers, Modifiers({{"modifier.x", 5.0f}, {"modifier.y", 10.0f}}));
    // The perk for the unknown modifier must not have added a fourth entry.
    EXPECT_EQ(modifiers.Size(), 3u);
}

// The hero is selected, so its three perk lists are all considered at level 3. Unlock levels 5 and
// 4 are too high, and 2 is reached, which leaves the tower perk's 4 on modifier.z.
TEST_F(InformationManagerTest, APerkAboveTheHerosLevelGivesNothing) {
    WriteHero("hero.a", Perk(5, "modifier.x", 1), Perk(4, "modifier.y", 2), Perk(2, "modifier.z", 4));
    GameData::SetCharacterLevel("hero.a", 3);
    GameData::SetCharacter_Current("hero.a");
    // The choices are stored explicitly, so a refusal below comes from the unlock level and not
    // from a perk that was never chosen.
    GameData::SetCharacterHero("hero.a", 0);
    GameData::SetCharacterSkill("hero.a", 0);
    GameData::SetCharacterTower("hero.a", 0);

    EXPECT_EQ(InformationManager::_GetCharacterInfo().second, Modifiers({{"modifier.z", 4.0f}}));
}

TEST_F(InformationManagerTest, SkillTreeCountsTheBoughtEntriesOfTheLevelsBelowThePlayersLevel) {
    // Two authored levels, then the default level, whose own skill grows with the index.
    content.WriteAsset("SkillTreeSettings", "SkillTreeSettings", R"({
        "DefaultLevel":{"LevelSkill":{"Type":1,"Id":"modifier.x","Amount":2},
                        "Skills":[{"Type":1,"Id":"modifier.y","Amount":0.5}]},
        "DefaultLevelMultiplier":1.5,
        "Levels":[{"LevelSkill":{"Type":0,"Id":"attribute.damage","Amount":3},
                   "Skills":[{"Type":1,"Id":"modifier.z","Amount":7},{"Type":0,"Id":"attribute.range","Amount":11}]},
                  {"LevelSkill":{"Type":1,"Id":"modifier.unknown","Amount":100},
                   "Skills":[{"Type":0,"Id":"attribute.range","Amount":13}]}]})");
    // Taken by reference, so that the entries land in the stored game data that the aggregation
    // reads.
    auto& bought = GameData::GetSkillTreeSkills();
    // A plain number is the own skill of that level, and "level_index" is an entry of its skill
    // list: "0_1" is the second skill of level 0, the 11 on attribute.range.
    for (const char* key : {"0", "0_1", "1", "1_0", "4", "4_0", "5", "5_0"}) bought[key] = true;
    // An entry stored as false counts as not bought, so the 7 on modifier.z appears in none of the
    // totals.
    bought["0_0"] = false;

    struct Case {
        int playerLevel;
        Values attributes;
        Values modifiers;
    };
    // At player level 0 no level lies below, so nothing counts although entries are bought. At 5
    // the range total is 11 from "0_1" plus 13 from "1_0", which is 24, and the 100 of level 1
    // names an unknown modifier and is dropped.
    const Case cases[] = {
        {0, Attributes(), Modifiers()},
        {1, Attributes({{"attribute.damage", 3.0f}, {"attribute.range", 11.0f}}), Modifiers()},
        // Levels 0 to 4: at index 4 the default level's skill is 2 x 1.5 x 4 = 12; its other
        // skills keep their amount; level 5 is not reached yet.
        {5, Attributes({{"attribute.damage", 3.0f}, {"attribute.range", 24.0f}}),
         Modifiers({{"modifier.x", 12.0f}, {"modifier.y", 0.5f}})},
    };
    for (const Case& c : cases) {
        // The bought entries stay the same through all cases; the player level alone decides how
        // many of them count.
        GameData::SetPlayer_Level(c.playerLevel);
        const auto [attributes, modifiers] = InformationManager::_GetSkillTreeInfo();
        EXPECT_EQ(attributes, c.attributes) << "player level " << c.playerLevel;
        EXPECT_EQ(modifiers, c.modifiers) << "player level " << c.playerLevel;
    }
}

// The file has no authored levels, so the default level already applies at index 0. Multiplying by
// the index there would give 2 x 1.5 x 0 = 0, and the total would be 3 instead of 5.
TEST_F(InformationManagerTest, TheDefaultLevelAtIndexZeroGivesItsPlainAmount) {
    content.WriteAsset("SkillTreeSettings", "SkillTreeSettings",
                       R"({"DefaultLevel":{"LevelSkill":{"Type":1,"Id":"modifier.x","Amount":2}},"DefaultLevelMultiplier":1.5})");
    GameData::GetSkillTreeSkills()["0"] = true;
    GameData::GetSkillTreeSkills()["1"] = true;
    GameData::SetPlayer_Level(2);
    // 2 at index 0, then 2 x 1.5 x 1 at index 1.
    EXPECT_EQ(InformationManager::_GetSkillTreeInfo().second, Modifiers({{"modifier.x", 5.0f}}));
}

TEST_F(InformationManagerTest, BlessingsAddTheirValueAtTheStoredLevelToTheirModifier) {
    // The three blessings that must contribute nothing carry 100, so a leak from one of them would
    // stand out in the total.
    WriteBlessings({Blessing("blessing.a", 10, 0.5f, 3), Blessing("blessing.b", 4, 1, 3),
                    Blessing("blessing.unmapped", 100, 0, 1), Blessing("blessing.empty", 100, 0, 1),
                    Blessing("blessing.odd", 100, 0, 1)});
    // Three ways to have no usable modifier are covered: "blessing.unmapped" has no row here,
    // "blessing.empty" has an empty id, and "blessing.odd" names an id the parameters lack.
    WriteBlessingSolver({{"blessing.a", "modifier.x"},
                         {"blessing.b", "modifier.x"},
                         {"blessing.empty", ""},
                         {"blessing.odd", "modifier.unknown"}});
    // Just one level is stored beforehand, so the aggregation meets four blessings without one.
    GameData::GetBlessingsLevels()["blessing.a"] = 2;

    const auto [attributes, modifiers] = InformationManager::_GetBlessingsInfo();

    // Two blessings on one modifier add up: 10 + 10 x 0.5 x 2 at level 2, and 4 at level 0.
    EXPECT_EQ(modifiers, Modifiers({{"modifier.x", 24.0f}}));
    EXPECT_EQ(attributes, Attributes());
    // Missing levels are created at 0 and stored.
    for (const char* id : {"blessing.b", "blessing.unmapped", "blessing.empty", "blessing.odd"})
        EXPECT_EQ(GameData::GetBlessingsLevels().Get(id), 0) << id;
    // Filling in the missing levels must not touch a level that was already stored.
    EXPECT_EQ(GameData::GetBlessingsLevels().Get("blessing.a"), 2);
}

TEST_F(InformationManagerTest, AClosedFeatureOrAMissingAssetLeavesItsSourceAtZero) {
    struct Case {
        const char* name;
        bool characters, skillTree, blessings;
        bool blessingsAsset, solverAsset, solverEntries, parameters;
    };
    const Case cases[] = {
        {"all open", true, true, true, true, true, true, true},
        {"heroes closed", false, true, true, true, true, true, true},
        {"skill tree closed", true, false, true, true, true, true, true},
        {"blessings closed", true, true, false, true, true, true, true},
        {"no blessings asset", true, true, true, false, true, true, true},
        {"no blessings solver", true, true, true, true, false, true, true},
        {"an empty blessings solver", true, true, true, true, true, false, true},
        {"no player parameters", true, true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one content folder, so the files that a case may leave out are deleted
        // before the loaded assets and game data are reset. Otherwise a "no asset" case could pass
        // on what the previous case wrote. The hero and skill-tree files are rewritten each round.
        for (const char* file : {"BlessingsSettings", "BlessingsSolverData", "PlayerParametersData"}) content.Remove(file);
        Forget();
        GameData::ResetForTests();
        WriteFeatures(c.characters, c.skillTree, c.blessings);
        if (c.parameters) WriteParameters({"attribute.damage"}, {"modifier.x", "modifier.y", "modifier.z"});
        WriteHero("hero.a", Perk(0, "modifier.x", 1));
        GameData::SetCharacterLevel("hero.a", 1);
        GameData::SetCharacter_Current("hero.a");
        content.WriteAsset("SkillTreeSettings", "SkillTreeSettings",
                           R"({"Levels":[{"LevelSkill":{"Type":1,"Id":"modifier.y","Amount":2}}]})");
        GameData::GetSkillTreeSkills()["0"] = true;
        GameData::SetPlayer_Level(1);
        if (c.blessingsAsset) WriteBlessings({Blessing("blessing.a", 4, 0, 0)});
        if (c.solverAsset) {
            // A solver file with no rows and a solver file that does not exist are separate cases,
            // and both must leave the blessings at zero.
            if (c.solverEntries)
                WriteBlessingSolver({{"blessing.a", "modifier.z"}});
            else
                WriteBlessingSolver({});
        }

        const auto& [attributes, modifiers] = InformationManager::_GetCollectedInfo();
        // Without the parameters there are no ids to total, so the result is two empty
        // dictionaries and not a set of zeros. The checks below would not hold for that case.
        if (!c.parameters) {
            EXPECT_TRUE(attributes.Empty());
            EXPECT_TRUE(modifiers.Empty());
            continue;
        }
        // Blessings depend on the most conditions: the feature, both assets and a row for the
        // blessing must all be there.
        const bool blessings = c.blessings && c.blessingsAsset && c.solverAsset && c.solverEntries;
        EXPECT_EQ(modifiers, (Values{{"modifier.x", c.characters ? 1.0f : 0.0f},
                                     {"modifier.y", c.skillTree ? 2.0f : 0.0f},
                                     {"modifier.z", blessings ? 4.0f : 0.0f}}));
        EXPECT_EQ(attributes, (Values{{"attribute.damage", 0.0f}}));
    }
}

TEST_F(InformationManagerTest, TheFinalInfoFoldsTheTotalsOfAllThreeSources) {
    // Action 1 takes the modifier as a percentage of the attribute and action 0 adds it.
    // modifier.z has no entry, so it cannot fold.
    content.WriteAsset("SolverData", "SolverData", R"({"Solvers":[
        {"ModifierId":"modifier.x","SolverData":{"PrimaryAttribute":"attribute.damage","Action":1}},
        {"ModifierId":"modifier.y","SolverData":{"PrimaryAttribute":"attribute.range","Action":0}}]})");
    WriteHero("hero.a", Perk(0, "modifier.y", 1));
    GameData::SetCharacterLevel("hero.a", 1);
    GameData::SetCharacter_Current("hero.a");
    content.WriteAsset("SkillTreeSettings", "SkillTreeSettings", R"({"Levels":[
        {"LevelSkill":{"Type":0,"Id":"attribute.damage","Amount":10},"Skills":[{"Type":1,"Id":"modifier.y","Amount":2}]}]})");
    GameData::GetSkillTreeSkills()["0"] = true;
    GameData::GetSkillTreeSkills()["0_0"] = true;
    GameData::SetPlayer_Level(1);
    WriteBlessings({Blessing("blessing.a", 50, 0, 0), Blessing("blessing.b", 3, 0, 0)});
    WriteBlessingSolver({{"blessing.a", "modifier.x"}, {"blessing.b", "modifier.z"}});

    // The totals are checked before the fold, so a failure shows which half is wrong. modifier.y
    // collects 1 from the hero and 2 from the skill tree; 50 and 3 come from the blessings.
    const auto [collectedAttributes, collectedModifiers] = InformationManager::_GetCollectedInfo();
    EXPECT_EQ(collectedAttributes, Attributes({{"attribute.damage", 10.0f}}));
    EXPECT_EQ(collectedModifiers, Modifiers({{"modifier.x", 50.0f}, {"modifier.y", 3.0f}, {"modifier.z", 3.0f}}));

    const auto [attributes, modifiers] = InformationManager::GetFinalInfo();
    // 50% of the collected 10, and 1 + 2 added to the range.
    EXPECT_EQ(attributes, Attributes({{"attribute.damage", 15.0f}, {"attribute.range", 3.0f}}));
    // The modifiers that were folded are gone from the result, not kept at 0, and the one without
    // a solver entry stays.
    EXPECT_EQ(modifiers, (Values{{"modifier.z", 3.0f}}));
}

}  // namespace
