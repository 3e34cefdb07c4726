// Tests of the hero data: the hero file with its perks, the sorted perk copies, the perk
// texts, the special weapon's growth and the hero lookups.
#include "src/gamedata/Design/Pieces/CharacterData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gamedata/PieceContentFixture.h"
#include "tests/support/FakeLocalizationProvider.h"

namespace {

using testsupport::PieceContentTest;

// Follows hero data from its JSON to the values handed out: perk lists copied and sorted by unlock
// level, perk texts with their fallback, the growth of the special weapon and the lookups by id.
// Several tests share this knight, some parsing it with Read and the lookup test writing it as an
// asset, so a changed number can affect more than one of them. The towers are listed as 10, 1, 15,
// which makes the sorting visible, and the two formulas drive the growth figures.
constexpr const char* kKnight = R"({
    "Id":"hero.knight","UnlockStage":3,"GamePieceObject":"Heroes/Knight",
    "Stats":[{"Damage":5,"FireRate":1,"ShotsAmount":1}],
    "DamageFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.5}},
    "RangeFormula":{"Formula":1,"LinearGrowthParameters":{"IncrementSteps":2,"IncrementSize":1,"IncrementFactor":1}},
    "SpecialWeaponStats":{"Damage":40,"TickDamage":4,"BlastDamage":20,"Range":6,"FireRate":3},
    "SpecialProjectileColor":{"r":1.0,"g":0.0,"b":0.0,"a":1.0},
    "Towers":[{"_UnlockLevel":10,"Modifier":"modifier.tower-damage-percent","Value":5,"_Name":"Sharp"},
              {"_UnlockLevel":1,"Modifier":"modifier.tower-range-percent","Value":3,"_Name":"Far"},
              {"_UnlockLevel":15,"Modifier":"modifier.crit-rate","Value":2,"_Name":"Lucky"}],
    "Skills":[{"_UnlockLevel":4,"Modifier":"modifier.skill-damage-percent","Value":10}],
    "Heroes":[{"_UnlockLevel":1,"Modifier":"modifier.hero-damage-percent","Value":8,"_Name":"Brave","_Description":"Hits harder."}],
    "Ultimate":{"_UnlockLevel":5,"_Name":"Storm"}})";

class CharacterDataTest : public PieceContentTest {};

// Reduces a perk list to its unlock levels in list order, so that a sorted result can be compared
// as one vector.
std::vector<int> UnlockLevels(const CharacterData::Properties& perks) {
    std::vector<int> levels;
    for (const auto& perk : perks) levels.push_back(perk->UnlockLevel());
    return levels;
}

TEST_F(CharacterDataTest, SortedCopiesAscendByUnlockLevelAndLeaveTheAssetAlone) {
    const auto hero = Read<CharacterData>(kKnight);

    const auto towers = hero.GetTowersData();
    EXPECT_EQ(UnlockLevels(towers), (std::vector<int>{1, 10, 15}));
    EXPECT_EQ(towers[0]->Name(), "Far");
    // The authored order stays as it was.
    EXPECT_EQ(hero.Towers[0]._Name, "Sharp");

    // Each element is a copy: changing it changes neither the asset nor the next copy.
    auto& first = static_cast<CharacterData::TowerData&>(*towers[0]);
    // The cast holds because GetTowersData fills its list with TowerData. The sorted first element
    // comes from Towers[1], so that is where the 99 would appear if the list shared its objects
    // with the asset.
    first._UnlockLevel = 99;
    EXPECT_EQ(hero.Towers[1]._UnlockLevel, 1);
    EXPECT_EQ(hero.GetTowersData()[0]->UnlockLevel(), 1);

    EXPECT_EQ(UnlockLevels(hero.GetSkillsData()), (std::vector<int>{4}));
    EXPECT_EQ(UnlockLevels(hero.GetHeroesData()), (std::vector<int>{1}));
    // No gadgets authored: an empty array, not none.
    EXPECT_TRUE(hero.GetGadgetsData().empty());
}

TEST_F(CharacterDataTest, PerksOfOneLevelKeepTheirAuthoredOrder) {
    // The levels are 5, 1, 5, 1 for a, b, c, d. A stable sort gives b, d, a, c; a sort that is not
    // stable could swap perks of equal level and change the order from one build to another.
    const auto hero = Read<CharacterData>(R"({"Towers":[
        {"_UnlockLevel":5,"_Name":"a"},{"_UnlockLevel":1,"_Name":"b"},{"_UnlockLevel":5,"_Name":"c"},{"_UnlockLevel":1,"_Name":"d"}]})");
    std::vector<std::string> names;
    // The loop keeps the returned temporary list alive until it ends, so the perks stay valid
    // while their names are read.
    for (const auto& perk : hero.GetTowersData()) names.push_back(perk->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));
}

// Perks of different kinds can be compared, and just the level counts: a tower and an ultimate of
// level 2 are equal. The expected results are exactly -1, 0 and 1, not merely a sign.
TEST_F(CharacterDataTest, CompareToOrdersByUnlockLevel) {
    CharacterData::TowerData low;
    low._UnlockLevel = 2;
    CharacterData::GadgetData high;
    high._UnlockLevel = 7;
    CharacterData::UltimateData same;
    same._UnlockLevel = 2;
    EXPECT_EQ(low.CompareTo(high), -1);
    EXPECT_EQ(high.CompareTo(low), 1);
    EXPECT_EQ(low.CompareTo(same), 0);
}

TEST_F(CharacterDataTest, UltimatesAreAlwaysTheOnePerk) {
    // A hero without an authored ultimate still yields one perk, with unlock level 0. The gadget
    // list differs in this: it is empty when nothing is authored.
    const CharacterData fresh;
    const auto ultimates = fresh.GetUltimatesData();
    ASSERT_EQ(ultimates.size(), 1u);
    EXPECT_EQ(ultimates[0]->UnlockLevel(), 0);

    const auto hero = Read<CharacterData>(kKnight);
    ASSERT_EQ(hero.GetUltimatesData().size(), 1u);
    EXPECT_EQ(hero.GetUltimatesData()[0]->UnlockLevel(), 5);
    EXPECT_EQ(hero.GetUltimatesData()[0]->Name(), "Storm");
}

TEST_F(CharacterDataTest, SpecialWeaponGrowsWithTheHerosFormulasFromStepZero) {
    // The step is level - 1. All three damage values use DamageFormula, so level 2 gives 4 x 1.5 =
    // 6 for the tick and 20 x 1.5 = 30 for the blast. Range uses RangeFormula, which adds 1 for
    // each 2 steps: level 3 is step 2, hence 6 + 1 = 7.
    const auto hero = Read<CharacterData>(kKnight);
    EXPECT_FLOAT_EQ(hero.GetSpecialDamage(1), 40.0f);
    EXPECT_FLOAT_EQ(hero.GetSpecialDamage(3), 90.0f);  // 40 x 1.5^2
    EXPECT_FLOAT_EQ(hero.GetSpecialTickDamage(2), 6.0f);
    EXPECT_FLOAT_EQ(hero.GetSpecialBlastDamage(2), 30.0f);
    EXPECT_FLOAT_EQ(hero.GetSpecialRange(1), 6.0f);
    EXPECT_FLOAT_EQ(hero.GetSpecialRange(3), 7.0f);  // one full step of 2 levels
    EXPECT_FLOAT_EQ(hero.SpecialWeaponStats.FireRate, 3.0f);
    EXPECT_FLOAT_EQ(hero.SpecialProjectileColor.r, 1.0f);
    // It is a piece as well: the piece operations read its own rows.
    EXPECT_FLOAT_EQ(hero.GetDamage(2, 0), 7.5f);
}

TEST_F(CharacterDataTest, PerkTextsUseTheirKeysAndFallBackToTheirOwnTexts) {
    const auto hero = Read<CharacterData>(kKnight);
    CharacterData::GadgetData gadget;
    gadget._Name = "Mine layer";
    gadget._Description = "Drops mines.";

    // One perk, the index handed to it, the two keys it must build from that and the name it shows
    // without a translation. The pointers lead into hero and gadget, which therefore have to
    // outlive the table.
    struct Case {
        const CharacterData::ICharacterProperty* perk;
        int index;
        const char* nameKey;
        const char* descriptionKey;
        const char* ownName;
    };
    // A key is made of the hero id, the perk kind and the index given by the caller; the perk does
    // not look up its own position, as the gadget shows, being in no list and still getting number
    // 2. The ultimate is handed 3 but leaves it out of its keys.
    const Case cases[] = {
        {&hero.Towers[1], 1, "hero.knight.tower1.name", "hero.knight.tower1.description", "Far"},
        {&hero.Skills[0], 0, "hero.knight.skill0.name", "hero.knight.skill0.description", ""},
        {&gadget, 2, "hero.knight.gadget2.name", "hero.knight.gadget2.description", "Mine layer"},
        {&hero.Heroes[0], 0, "hero.knight.hero0.name", "hero.knight.hero0.description", "Brave"},
        {&hero.Ultimate, 3, "hero.knight.ultimate.name", "hero.knight.ultimate.description", "Storm"},
    };

    // Has to run before a provider is set. The skill has no name of its own, so its fallback is an
    // empty text, not the key.
    for (const Case& c : cases) EXPECT_EQ(c.perk->GetName("hero.knight", c.index), c.ownName) << c.nameKey;

    auto provider = std::make_shared<testsupport::FakeLocalizationProvider>();
    for (const Case& c : cases) {
        // The prefix makes each translation differ from both the key and the perk's own text, so
        // returning either of those cannot pass for a translation.
        provider->Add("en", c.nameKey, std::string("T:") + c.nameKey);
        provider->Add("en", c.descriptionKey, std::string("T:") + c.descriptionKey);
    }
    TranslationsService::SetProvider(provider);
    for (const Case& c : cases) {
        EXPECT_EQ(c.perk->GetName("hero.knight", c.index), std::string("T:") + c.nameKey);
        EXPECT_EQ(c.perk->GetDescription("hero.knight", c.index), std::string("T:") + c.descriptionKey);
    }
    // A translation that is missing for one perk: that perk's own text.
    EXPECT_EQ(hero.Heroes[0].GetDescription("hero.other", 0), "Hits harder.");
}

TEST_F(CharacterDataTest, HeroFilesAreFoundByIdAndGadgetsResolveTheirSkill) {
    content.WriteAsset("Characters/hero.knight", "CharacterData", kKnight);
    content.WriteAsset("Characters/hero.archer", "CharacterData",
                       R"({"Id":"hero.archer","Gadgets":[{"_UnlockLevel":1,"SkillData":"items.mine"},
                                                       {"_UnlockLevel":3,"SkillData":"items.none"}]})");
    content.WriteAsset("Skills/items.mine", "SkillData", R"({"Id":"items.mine"})");
    content.WriteAsset("GamePieces/weapons.ball", "GamePieceData", R"({"Id":"weapons.ball"})");

    // Counts the two heroes alone; the skill and the tower piece written above are not among them.
    EXPECT_EQ(CharacterData::GetFiles().size(), 2u);
    const auto knight = CharacterData::GetCharacter("hero.knight");
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->UnlockStage, 3);
    EXPECT_EQ(knight->Towers.size(), 3u);
    EXPECT_FALSE(CharacterData::GetCharacter("hero.nobody"));
    // This id does exist, but as a tower piece, and the hero lookup must not return it.
    EXPECT_FALSE(CharacterData::GetCharacter("weapons.ball"));

    const auto archer = CharacterData::GetCharacter("hero.archer");
    ASSERT_TRUE(archer);
    // A gadget stores its skill as an id and resolves it when asked. An id without an asset, such
    // as items.none below, gives an empty result, so callers have to test it.
    const auto mine = archer->Gadgets[0].GetSkill();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->Id, "items.mine");
    EXPECT_FALSE(archer->Gadgets[1].GetSkill());
}

}  // namespace
