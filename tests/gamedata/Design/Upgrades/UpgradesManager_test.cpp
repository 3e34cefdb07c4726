// Tests of the card generation and the locked-out upgrades over authored upgrade assets, the
// values by rarity, and the mapping of a picked card to its run modifier.
#include "src/gamedata/Design/Upgrades/UpgradesManager.h"

#include <gtest/gtest.h>

#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "tests/support/TempContent.h"

namespace {

using R = UpgradeRarity;
using K = CardsParameters;

// Rarity 2 is listed twice on purpose: the second entry, with 99 and 9.0, must never be the one
// returned. The id is pasted in without escaping, so it must not contain quotes or backslashes.
std::string UpgradeJson(std::string_view id, int unlockStage = 0, int unlockWave = 0, K kinds = K::None) {
    return R"({"Id":")" + std::string(id) + R"(","Name":"N","Icon":"I","Description":"+{VALUE}%",)" +
           R"("RarityValues":[{"CardRarity":0,"Value":5,"EnemyHPFactor":1.5},{"CardRarity":2,"Value":12,"EnemyHPFactor":3.0},)" +
           R"({"CardRarity":2,"Value":99,"EnemyHPFactor":9.0}],)" + R"("UnlockStage":)" + std::to_string(unlockStage) +
           R"(,"UnlockWave":)" + std::to_string(unlockWave) + R"(,"UpgradeParameters":)" +
           std::to_string(static_cast<int>(kinds)) + "}";
}

class UpgradesManagerTest : public ::testing::Test {
protected:
    UpgradesManagerTest() {
        RegisterUpgradeAndParameterTypes();
        Forget();
    }
    ~UpgradesManagerTest() override { Forget(); }
    // Static, so that the constructor and destructor share it. Both the loaded upgrades and the
    // registry have to go, or the next test would count upgrades that it did not write.
    static void Forget() {
        ResourcesHandler<UpgradeData>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }

    // Upgrades "u0" .. "u<count-1>", in that asset order.
    void WriteUpgrades(int count) {
        // Each asset is named by one letter, so a count of 3 writes a, b and c. Tests that expect
        // the first upgrade left rely on this order, and more than 26 would run past the letter z.
        for (int i = 0; i < count; ++i) {
            const std::string id = "u" + std::to_string(i);
            content.WriteAsset("Upgrades/" + std::string(1, char('a' + i)), "UpgradeData", UpgradeJson(id));
        }
    }

    // The rarities are deliberately not in ascending order, so a result that sorted them or gave
    // one rarity to all cards would show up.
    static TemplateData Slots(std::string a, std::string b, std::string c) {
        TemplateData t;
        t.CardSlots = {{std::move(a), R::Rare}, {std::move(b), R::Common}, {std::move(c), R::Epic}};
        return t;
    }

    static std::vector<std::string> Ids(const std::vector<CardBase>& cards) {
        std::vector<std::string> ids;
        // A card may come back without upgrade data, so the pointer is checked first and "-" marks
        // such a card in the expected lists.
        for (const CardBase& card : cards) ids.push_back(card.CardData ? card.CardData->Id : "-");
        return ids;
    }
    static std::vector<R> Rarities(const std::vector<CardBase>& cards) {
        std::vector<R> rarities;
        for (const CardBase& card : cards) rarities.push_back(card.CardRarity);
        return rarities;
    }

    testsupport::TempContent content;
};

TEST_F(UpgradesManagerTest, ThreeCardsFromTenUpgradesAreTheSlotsUpgradesAtTheSlotsRarities) {
    WriteUpgrades(10);
    // Ten upgrades are left for three cards, more than wanted, so the slots decide which upgrades
    // are taken.
    const auto cards = UpgradesManager::Generate({Slots("u7", "u2", "u4"), {}, 3});
    EXPECT_EQ(Ids(cards), (std::vector<std::string>{"u7", "u2", "u4"}));
    EXPECT_EQ(Rarities(cards), (std::vector<R>{R::Rare, R::Common, R::Epic}));

    // An excluded slot's upgrade leaves its card without data; a slot without an id takes the
    // first upgrade left.
    const auto excluded = UpgradesManager::Generate({Slots("u7", "", "u4"), {"u4", "u0"}, 3});
    // Without u4 and u0, eight upgrades are left, still more than three. Slot 0 finds u7, the
    // empty slot 1 takes u1 as the first one left, and slot 2 asks for the excluded u4. Its card
    // stays in the list, so the count remains three.
    EXPECT_EQ(Ids(excluded), (std::vector<std::string>{"u7", "u1", "-"}));
}

TEST_F(UpgradesManagerTest, WhenTooFewUpgradesAreLeftEveryOneIsOfferedAtTheSlotsRarities) {
    WriteUpgrades(4);
    // Two left of four: both, in asset order, with the rarities of slots 0 and 1.
    const auto two = UpgradesManager::Generate({Slots("u3", "u3", "u3"), {"u0", "u2"}, 3});
    // The template names u3 three times, so a result of u1 and u3 can only come from the upgrades
    // left, not from the slots.
    EXPECT_EQ(Ids(two), (std::vector<std::string>{"u1", "u3"}));
    EXPECT_EQ(Rarities(two), (std::vector<R>{R::Rare, R::Common}));
    // Exactly as many left as wanted also takes every one in order.
    const auto three = UpgradesManager::Generate({Slots("u3", "u3", "u3"), {"u0"}, 3});
    // This pins the boundary: four upgrades less one excluded leaves three for three cards. Had
    // the slots been used, u3 would appear three times.
    EXPECT_EQ(Ids(three), (std::vector<std::string>{"u1", "u2", "u3"}));

    EXPECT_TRUE(UpgradesManager::Generate({Slots("u0", "u1", "u2"), {"u0", "u1", "u2", "u3"}, 3}).empty());
    EXPECT_TRUE(UpgradesManager::Generate({Slots("u0", "u1", "u2"), {}, 0}).empty());
    // A short template never reads past its slots.
    TemplateData shortTemplate;
    // Nothing is excluded, so four upgrades are left for three cards and the slots are used. With
    // a single slot the result is one card, fewer than asked for.
    shortTemplate.CardSlots = {{"u1", R::Unique}};
    EXPECT_EQ(Ids(UpgradesManager::Generate({shortTemplate, {}, 3})), (std::vector<std::string>{"u1"}));
}

TEST_F(UpgradesManagerTest, WithoutUpgradeAssetsThereAreNoCards) {
    EXPECT_TRUE(UpgradesManager::Generate({Slots("u0", "u1", "u2"), {}, 3}).empty());
    EXPECT_TRUE(UpgradesManager::GetExcludedUpgrades(K::AllWeaponTypes, 0, 0).empty());
}

TEST_F(UpgradesManagerTest, ExcludedAreTheLockedUpgradesAndThoseOfKindsNotIncluded) {
    struct Upgrade {
        const char* id;
        int stage, wave;
        K kinds;
    };
    // One upgrade for each reason to be left out, plus two that stay in all the queries below. An
    // upgrade without kinds is never held back by the included kinds.
    const Upgrade upgrades[] = {
        {"always", 0, 0, K::None},  {"damage", 0, 0, K::Damage}, {"damage-pierce", 0, 0, K::Damage | K::Pierce},
        {"stage-3", 3, 0, K::None}, {"wave-4", 0, 4, K::None},   {"heal", 0, 0, K::Heal},
    };
    // Letters in the order of the table fix the asset order, and the expected ids follow that same
    // order.
    char file = 'a';
    for (const Upgrade& u : upgrades) {
        content.WriteAsset("Upgrades/" + std::string(1, file++), "UpgradeData",
                           UpgradeJson(u.id, u.stage, u.wave, u.kinds));
    }
    auto excluded = [](K include, int stage, int wave) {
        std::vector<std::string> ids;
        for (const auto& upgrade : UpgradesManager::GetExcludedUpgrades(include, stage, wave))
            ids.push_back(upgrade->Id);
        return ids;
    };
    // Include Damage | Range: Damage | Pierce lacks Pierce; Damage and None stay.
    EXPECT_EQ(excluded(K::Damage | K::Range, 3, 3), (std::vector<std::string>{"damage-pierce", "heal"}));
    // The stage unlocks at 3; wave 4 counts from 1, so the 0-based wave 3 is the fourth.
    EXPECT_EQ(excluded(K::Damage | K::Pierce | K::Heal, 2, 2), (std::vector<std::string>{"stage-3", "wave-4"}));
    EXPECT_TRUE(excluded(K::Damage | K::Pierce | K::Heal, 3, 3).empty());
}

TEST_F(UpgradesManagerTest, ValuesByRarityTakeTheFirstEntryAndZeroWithoutOne) {
    WriteUpgrades(1);
    const auto& files = UpgradeData::GetFiles();
    // An assertion rather than an expectation, because front() on an empty list is undefined and
    // the test must stop before it.
    ASSERT_EQ(files.size(), 1u);
    const UpgradeData& upgrade = *files.front();
    EXPECT_EQ(upgrade.GetValueByRarity(R::Common), 5);
    // The asset has 12 and then 99 for this rarity, so 12 shows that the first entry is taken.
    EXPECT_EQ(upgrade.GetValueByRarity(R::Rare), 12);
    EXPECT_EQ(upgrade.GetValueByRarity(R::Epic), 0);
    EXPECT_FLOAT_EQ(upgrade.GetHpFactorByRarity(R::Common), 1.5f);
    EXPECT_FLOAT_EQ(upgrade.GetHpFactorByRarity(R::Rare), 3.0f);
    EXPECT_FLOAT_EQ(upgrade.GetHpFactorByRarity(R::Unique), 0.0f);
    EXPECT_EQ(upgrade.UpgradeParameters, K::None);
}

TEST_F(UpgradesManagerTest, ASolverMapsAPickedCardToItsModifierAndValue) {
    WriteUpgrades(1);
    const UpgradeData& upgrade = *UpgradeData::GetFiles().front();
    UpgradeSolverData solver;
    // The same upgrade id is mapped twice, and the first mapping has to win.
    solver.Solvers = {{"u0", "modifier.tower-damage-percent"}, {"u0", "modifier.other"}};
    EXPECT_EQ(solver.Solve("u0", upgrade, R::Rare),
              (std::pair<std::string, float>{"modifier.tower-damage-percent", 12.0f}));
    // An id without a mapping comes back as its own name with 0, although the upgrade passed in
    // does have a value of 12 for Rare.
    EXPECT_EQ(solver.Solve("u9", upgrade, R::Rare), (std::pair<std::string, float>{"u9", 0.0f}));
    // The mapping does not depend on the rarity: the modifier is still found, and only the value
    // falls to 0 because the upgrade has no Epic entry.
    EXPECT_EQ(solver.Solve("u0", upgrade, R::Epic),
              (std::pair<std::string, float>{"modifier.tower-damage-percent", 0.0f}));
}

}  // namespace
