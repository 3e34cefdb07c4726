// Run statistics: bought cards become the multipliers, counts and crit rolls of the player's
// side; the rival side and a match without cards read neutral values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

using R = UpgradeRarity;

// A bought card travels from its id, through the solver asset, to a modifier key under which its
// value is added up; the static getters then turn the sums into multipliers, counts and crit
// results. The fixture supplies the controller object and a temporary solver asset, so a test
// writes the solver first, then buys, then reads.
class StatsManagerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        // The loaded solver data is held statically and would outlive a test, so it is dropped
        // before and after each one.
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        auto* controller = engine::SceneObject::Create("LevelManager");
        controller->AddComponent<LevelManager>();
        controller->AddComponent<StatsManager>();
        // Runs once the components exist and starts the test with no cards bought.
        StatsManager::PrepareStats();
    }
    void TearDown() override {
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // A solver asset that maps each card id "card.<modifier>" to "modifier.<modifier>".
    void WriteSolver(const std::vector<std::string>& modifiers) {
        // For "crit-rate" alone the asset reads
        // {"Solvers":[{"UpgradeId":"card.crit-rate","ModifierId":"modifier.crit-rate"}]}.
        std::string solvers;
        for (const auto& m : modifiers) {
            // A comma goes before each entry but the first, so an empty list still gives valid
            // JSON.
            if (!solvers.empty()) solvers += ",";
            solvers += R"({"UpgradeId":"card.)" + m + R"(","ModifierId":"modifier.)" + m + R"("})";
        }
        _content.WriteAsset("UpgradeSolverData", "UpgradeSolverData", R"({"Solvers":[)" + solvers + "]}");
        // Dropped after the write, so that the next purchase looks its card up in the new asset.
        ResourceHandler<UpgradeSolverData>::ResetForTests();
    }

    // Values exist for the Rare rarity only, so the card has to be bought as Rare. The hpFactor is
    // the part that raises enemy health; at its default of 0 it adds nothing.
    static UpgradeData Card(const std::string& modifier, int rareValue, float hpFactor = 0.0f,
                            CardsParameters flags = CardsParameters::None) {
        UpgradeData card;
        card.Id = "card." + modifier;
        card.RarityValues = {{R::Rare, rareValue, hpFactor}};
        card.UpgradeParameters = flags;
        return card;
    }

    // The last argument only enters the divisor of the enemy health rise, so with these cards'
    // factor of 0 its value makes no difference.
    void Buy(const std::string& modifier, int value) { StatsManager::BuyUpgrade(Card(modifier, value), R::Rare, 0.0f); }

    testsupport::TempStore _store;
    testsupport::TempContent _content;
};

TEST_F(StatsManagerTest, WithoutBonusesEveryMultiplierIsOneEveryCountZeroAndNoCrit) {
    for (bool isAi : {false, true}) {
        SCOPED_TRACE(isAi);
        EXPECT_FLOAT_EQ(StatsManager::GetDamageStat(isAi), 1.0f);
        EXPECT_FLOAT_EQ(StatsManager::GetFireRateStat(isAi), 1.0f);
        EXPECT_FLOAT_EQ(StatsManager::GetHeroCooldownStat(isAi), 1.0f);
        EXPECT_FLOAT_EQ(StatsManager::GetPriceModifier(isAi), 1.0f);
        EXPECT_FLOAT_EQ(StatsManager::GetCoinsModifier(isAi), 1.0f);
        EXPECT_FLOAT_EQ(StatsManager::GetStartHealthPercentModifier(isAi), 1.0f);
        EXPECT_EQ(StatsManager::GetStartHealthModifier(isAi), 0);
        EXPECT_EQ(StatsManager::GetSkillAmountStat(isAi), 0);
        EXPECT_EQ(StatsManager::GetExtraShotChanceStat(isAi), 0);
        EXPECT_EQ(StatsManager::GetCritStat(isAi), (std::pair<float, bool>{1.0f, false}));
        EXPECT_EQ(StatsManager::GetHeroCritStat(isAi), (std::pair<float, bool>{1.0f, false}));
    }
    // An int picks the overload for one slot, here slot 0, while a bool picks the one for a side.
    EXPECT_FLOAT_EQ(StatsManager::GetPriceModifier(0), 1.0f);
}

TEST_F(StatsManagerTest, BoughtModifiersBecomeThePlayersMultipliersAndTheRivalKeepsNeutralValues) {
    struct Case {
        const char* modifier;
        int value;
        // The pointer's type also selects the side overload of GetPriceModifier, which has a
        // second one taking a slot.
        float (*getter)(bool);
        float expected;
    };
    // Most values are percentages added to 1, so 25 gives 1.25. The combined card counts double
    // for damage: 10 gives 1 + 0.2, but 1 + 0.1 for fire rate. Prices go down instead, 1 - 0.3 =
    // 0.7, and stop at 0.01, so 100 and 150 read the same and a price never reaches zero or turns
    // negative.
    const Case cases[] = {
        {"hero-tower-damage-fire-rate", 10, &StatsManager::GetDamageStat, 1.2f},
        {"hero-tower-damage-fire-rate", 10, &StatsManager::GetFireRateStat, 1.1f},
        {"hero-tower-damage-fire-rate", 10, &StatsManager::GetHeroDamageStat, 1.2f},
        {"hero-tower-damage-fire-rate", 10, &StatsManager::GetHeroFireRateStat, 1.1f},
        {"tower-damage-percent", 25, &StatsManager::GetDamageStat, 1.25f},
        {"global.damage.percent", 30, &StatsManager::GetDamageStat, 1.3f},
        {"tower-range-percent", 15, &StatsManager::GetRangeStat, 1.15f},
        {"hero-tower-special-cooldown-percent", 50, &StatsManager::GetHeroCooldownStat, 1.5f},
        {"gain-percent", 20, &StatsManager::GetCoinsModifier, 1.2f},
        {"start-health-percent", 50, &StatsManager::GetStartHealthPercentModifier, 1.5f},
        {"price-percent", 30, &StatsManager::GetPriceModifier, 0.7f},
        {"price-percent", 100, &StatsManager::GetPriceModifier, 0.01f},
        {"price-percent", 150, &StatsManager::GetPriceModifier, 0.01f},
    };
    // Modifiers used by several cases are listed more than once; the repeated solver entries are
    // identical, so any of them leads to the same key.
    std::vector<std::string> modifiers;
    for (const Case& c : cases) modifiers.push_back(c.modifier);
    WriteSolver(modifiers);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modifier) + " " + std::to_string(c.value));
        // Forgets the cards of the cases before; otherwise the damage cards, for one, would add up
        // across cases.
        StatsManager::PrepareStats();
        Buy(c.modifier, c.value);
        EXPECT_NEAR(c.getter(false), c.expected, 1e-5f);
        EXPECT_FLOAT_EQ(c.getter(true), 1.0f) << "the rival side is always neutral";
    }
}

TEST_F(StatsManagerTest, CountsAndSlotPricesReadTheirOwnKeys) {
    WriteSolver({"skill-amount", "start-health", "price-percent-slot-2", "hero-tower-piercing-projectile"});
    Buy("skill-amount", 2);
    Buy("start-health", 3);
    Buy("price-percent-slot-2", 40);
    Buy("hero-tower-piercing-projectile", 1);
    EXPECT_EQ(StatsManager::GetSkillAmountStat(false), 2);
    EXPECT_EQ(StatsManager::GetStartHealthModifier(false), 3);
    EXPECT_EQ(StatsManager::GetPiercingTargetsStat(false), 1);
    // Slot 2 reads 1 - 40/100 = 0.6, while slot 1 has no card under its own key and stays at 1.
    EXPECT_FLOAT_EQ(StatsManager::GetPriceModifier(2), 0.6f);
    EXPECT_FLOAT_EQ(StatsManager::GetPriceModifier(1), 1.0f);
    EXPECT_EQ(StatsManager::GetSkillAmountStat(true), 0);
    EXPECT_EQ(StatsManager::GetStartHealthModifier(true), 0);
}

TEST_F(StatsManagerTest, BothCritPairsMultiplyWhenBothRollsSucceed) {
    WriteSolver({"hero-crit-rate", "hero-crit-damage", "crit-rate", "crit-damage", "hero-tower-crit-rate",
                 "hero-tower-crit-damage"});
    Buy("hero-crit-rate", 100);  // a chance of 1: the roll always succeeds
    Buy("hero-crit-damage", 100);
    Buy("crit-rate", 100);
    Buy("crit-damage", 50);
    const auto [multiplier, crit] = StatsManager::GetCritStat(false);
    // Each pair gives (200 + damage) / 100: 300 / 100 = 3 for the hero-crit cards and 250 / 100 =
    // 2.5 for the crit cards, 7.5 together.
    EXPECT_FLOAT_EQ(multiplier, 3.0f * 2.5f);
    EXPECT_TRUE(crit);

    // Hero hits use a base of 100, not 200.
    Buy("hero-tower-crit-rate", 100);
    Buy("hero-tower-crit-damage", 50);
    // (100 + 50) / 100 = 1.5. The four cards bought earlier are still held, so this also shows
    // that hero hits leave their keys out.
    EXPECT_EQ(StatsManager::GetHeroCritStat(false), (std::pair<float, bool>{1.5f, true}));
    EXPECT_EQ(StatsManager::GetCritStat(true), (std::pair<float, bool>{1.0f, false}));
}

TEST_F(StatsManagerTest, AHalfCritPairNeverCrits) {
    WriteSolver({"crit-rate"});
    // Even a certain chance gives the neutral pair while no crit damage card is held.
    Buy("crit-rate", 100);
    EXPECT_EQ(StatsManager::GetCritStat(false), (std::pair<float, bool>{1.0f, false}));
}

TEST_F(StatsManagerTest, ACardAddsUnderItsKeyRaisesEnemyHealthAndAnnouncesItsFlags) {
    WriteSolver({"tower-damage-percent"});
    std::vector<CardsParameters> picked;
    // The id is kept because the listener has to be removed by hand at the end.
    const auto id = StatsManager::OnPickedCard().Add([&](CardsParameters flags) { picked.push_back(flags); });

    const UpgradeData card = Card("tower-damage-percent", 10, 2.0f, CardsParameters::Damage);
    // The same card is bought twice with only the last argument changed, 0 and then 100, to show
    // its effect on enemy health.
    StatsManager::BuyUpgrade(card, R::Rare, 0.0f);
    StatsManager::BuyUpgrade(card, R::Rare, 100.0f);

    const PlayerParametersDictionary upgrades = StatsManager::GetGameplayUpgrades();
    // Both purchases share one key, so there is a single entry holding 10 + 10 = 20.
    EXPECT_EQ(upgrades.Size(), 1u);
    EXPECT_FLOAT_EQ(upgrades.Get("modifier.tower-damage-percent"), 20.0f);
    EXPECT_FLOAT_EQ(StatsManager::GetDamageStat(false), 1.2f);
    // 1 + 2/(0 + 100) + 2/(100 + 100): later cards raise enemy health by less.
    EXPECT_FLOAT_EQ(LevelManager::EnemyHealthModifier(), 1.0f + 0.02f + 0.01f);
    // Flags are announced once per purchase, even when the card is the same.
    EXPECT_EQ(picked, (std::vector<CardsParameters>{CardsParameters::Damage, CardsParameters::Damage}));
    // The listener writes to a local vector by reference and the event is reached statically, so
    // it must not stay registered after the test returns.
    StatsManager::OnPickedCard().Remove(id);
}

}  // namespace
