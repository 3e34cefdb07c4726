// Health: the damage chain's landing point (quest counters before the crit, crits per side
// and source, damage numbers on the player's side only), death once, the sourceless hit and
// the revive's infinite hit, and a health built from a scene template.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "tests/match/Health/HealthTestWorld.h"

ENGINE_TEMPLATE_FIELDS_NAMED(healthtest::FakeTarget, "healthtest::FakeTarget", fields) { (void)fields; }

namespace {

using healthtest::FakeTarget;
using healthtest::ShownNumbers;

class HealthTest : public healthtest::MatchWorld {};

// Each case buys one pair of cards and fires one hit of 10. The last two cases cross the sides: a
// card for towers must leave a hero source at multiplier 1, and the other way round.
TEST_F(HealthTest, CritsMultiplyTheHitWhileTheQuestCounterTakesTheDamageBeforeTheCrit) {
    struct Case {
        const char* name;
        const char* rateCard;
        const char* damageCard;
        int critDamage;
        const char* source;
        float expectedMultiplier;
    };
    const Case cases[] = {
        {"tower crit", "crit-rate", "crit-damage", 50, "tower.cannon", 2.5f},
        {"hero source takes the hero roll", "hero-tower-crit-rate", "hero-tower-crit-damage", 50, "characters.knight", 1.5f},
        {"tower crit does not reach a hero source", "crit-rate", "crit-damage", 50, "characters.knight", 1.0f},
        {"hero crit does not reach a tower", "hero-tower-crit-rate", "hero-tower-crit-damage", 50, "tower.cannon", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed in each round. Cards from an earlier case would still raise the
        // crit rate, and the tower source occurs twice, so its counter would reach 20 instead of
        // 10. The cards are bought after the reset for the same reason.
        StatsManager::PrepareStats();
        quests->PrepareValues();
        ShownNumbers().clear();
        BuyCrit(c.rateCard, c.damageCard, c.critDamage);
        FakeTarget* target = MakeTarget(100.0f);
        target->health->Damage(10.0f, c.source, DamageType::None);
        // For the first case this is 100 - 10 x 2.5 = 75, while the counter below still reads 10.
        EXPECT_FLOAT_EQ(target->health->CurrentHealth(), 100.0f - 10.0f * c.expectedMultiplier);
        EXPECT_EQ(Quest(std::string("DamageBy-") + c.source), 10);
        const bool critical = c.expectedMultiplier != 1.0f;
        // A non-critical hit of type None shows no number; a crit shows in the Crit style.
        ASSERT_EQ(ShownNumbers().size(), critical ? 1u : 0u);
        if (critical) {
            EXPECT_EQ(ShownNumbers()[0].styleIndex, Health::CritStyleIndex);
            EXPECT_FLOAT_EQ(ShownNumbers()[0].style->Scale, 5.0f);
            EXPECT_FLOAT_EQ(ShownNumbers()[0].amount, 10.0f * c.expectedMultiplier);
            EXPECT_TRUE(ShownNumbers()[0].critical);
        }
    }
}

TEST_F(HealthTest, DamageNumbersShowOnThePlayersSideOnlyInTheStyleOfTheirDamageType) {
    struct Case {
        DamageType type;
        int style;  // -1: none shown
    };
    // None and the out-of-range 9 have no style of their own, so neither may show a number or
    // index past the six styles.
    const Case cases[] = {{DamageType::None, -1},     {DamageType::Poison, 0},   {DamageType::Freeze, 1},
                          {DamageType::Fire, 2},      {DamageType::Radiation, 3}, {DamageType::Electric, 4},
                          {DamageType::Crit, 5},      {static_cast<DamageType>(9), -1}};
    // 1000 health outlasts all the hits, and the position is away from the origin so that the
    // number's place can be told from a default.
    FakeTarget* player = MakeTarget(1000.0f, false, {1.0f, 2.0f, 3.0f});
    FakeTarget* rival = MakeTarget(1000.0f, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ShownNumbers().clear();
        // The rival is hit first, on an empty list, so any number found before the player's hit
        // must be the rival's.
        rival->health->Damage(4.0f, "tower.zap", c.type);
        EXPECT_TRUE(ShownNumbers().empty()) << "the rival's side shows no numbers";
        player->health->Damage(4.0f, "tower.zap", c.type);
        ASSERT_EQ(ShownNumbers().size(), c.style < 0 ? 0u : 1u);
        if (c.style < 0) continue;
        EXPECT_EQ(ShownNumbers()[0].styleIndex, c.style);
        // A hit of type Crit uses the crit style, yet it is not marked critical: the flag follows
        // the roll and not the damage type.
        EXPECT_FALSE(ShownNumbers()[0].critical);
        EXPECT_FLOAT_EQ(ShownNumbers()[0].amount, 4.0f);
        EXPECT_EQ(ShownNumbers()[0].position, engine::Vector3(1.0f, 2.0f, 3.0f));
    }
    // Rival crits show nothing either, and take the neutral multiplier.
    BuyCrit("crit-rate", "crit-damage", 50);
    ShownNumbers().clear();
    rival->health->Damage(10.0f, "tower.zap", DamageType::Fire);
    EXPECT_TRUE(ShownNumbers().empty());
    // Eight hits of 4 and one of 10 leave 1000 - 32 - 10 = 958. With the crit applied, the last
    // hit would have taken 25.
    EXPECT_FLOAT_EQ(rival->health->CurrentHealth(), 1000.0f - 8 * 4.0f - 10.0f);
}

TEST_F(HealthTest, QuestCountersRoundHalfToEven) {
    // A tie goes to the even neighbour: 2.5 counts 2 and 3.5 counts 4, where rounding halves up
    // would give 3 for the first and 1 for 0.5.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& [damage, counted] : cases) {
        SCOPED_TRACE(damage);
        // Counters add up under one key, so each case has to begin at zero.
        quests->PrepareValues();
        FakeTarget* target = MakeTarget(100.0f);
        target->health->Damage(damage, "tower.cannon", DamageType::None);
        EXPECT_EQ(Quest("DamageBy-tower.cannon"), counted);
        EXPECT_FLOAT_EQ(target->health->CurrentHealth(), 100.0f - damage) << "the health keeps the float";
    }
}

TEST_F(HealthTest, ALethalHitEndsAtZeroRaisesDeathBeforeTheChangeAndCountsTheKillOnce) {
    FakeTarget* target = MakeTarget(10.0f);
    std::vector<std::string> order;
    // Death and change handlers write into one list, which is what makes their relative order
    // testable.
    target->health->SubscribeDeath([&] { order.push_back("death"); });
    target->health->SubscribeHealthChanged([&](float current, float maximum) {
        order.push_back("changed " + std::to_string(static_cast<int>(current)) + "/" +
                        std::to_string(static_cast<int>(maximum)));
    });
    int hits = 0;
    // Counted apart from the list, because only a hit that leaves the target alive raises this
    // event.
    target->health->OnDamage().AddHandler([&] { ++hits; });
    ASSERT_EQ(order, std::vector<std::string>{"changed 10/10"}) << "a subscriber hears the current value at once";
    // Drops the entry made by subscribing, so the list below holds only what the hits cause.
    order.clear();

    target->health->Damage(4.0f, "tower.cannon", DamageType::None);
    EXPECT_EQ(hits, 1);
    target->health->Damage(25.0f, "tower.cannon", DamageType::None);
    target->health->Damage(25.0f, "tower.cannon", DamageType::None);  // already dead: nothing
    EXPECT_EQ(target->health->CurrentHealth(), 0.0f);
    EXPECT_TRUE(target->health->IsDead());
    EXPECT_EQ(hits, 1) << "a lethal hit raises death, not the hit reaction";
    // Death handlers run before change subscribers hear of 0, so code that reacts to death cannot
    // count on health displays being up to date.
    EXPECT_EQ(order, (std::vector<std::string>{"changed 6/10", "death", "changed 0/10"}));
    EXPECT_EQ(Quest("EnemyKilledBy-tower.cannon"), 1);
    // The lethal hit counts in full although only 6 health was left: 4 + 25 = 29. The third hit
    // adds nothing, neither damage nor a second kill.
    EXPECT_EQ(Quest("DamageBy-tower.cannon"), 29);
}

TEST_F(HealthTest, AHitWithoutSourceIsIgnoredWhileAnEmptySourceIsAHitThatCountsNoKill) {
    FakeTarget* target = MakeTarget(10.0f);
    // A missing source stops the hit before anything happens: no health lost, no counter, no
    // number, even though Fire has a style.
    target->health->Damage(5.0f, std::nullopt, DamageType::Fire);
    EXPECT_FLOAT_EQ(target->health->CurrentHealth(), 10.0f);
    EXPECT_TRUE(quests->Values().empty());
    EXPECT_TRUE(ShownNumbers().empty());

    // An empty string is still a source. Two hits of 5 use up the 10 health and are counted under
    // a key that ends at the dash.
    target->health->Damage(5.0f, "", DamageType::Fire);
    target->health->Damage(5.0f, "", DamageType::Fire);
    EXPECT_TRUE(target->health->IsDead());
    EXPECT_EQ(Quest("DamageBy-"), 10);
    // Checks for the key itself, since Quest would return 0 for a missing counter too.
    EXPECT_FALSE(HasQuest("EnemyKilledBy-")) << "an empty source counts no kill";
}

TEST_F(HealthTest, TheRevivesInfiniteHitKillsAndCountsTheKillButNoDamageAmount) {
    // Health far beyond an ordinary hit, so the kill has to come from the infinite amount.
    FakeTarget* target = MakeTarget(1.0e9f);
    bool died = false;
    target->health->SubscribeDeath([&] { died = true; });
    target->health->Damage(std::numeric_limits<float>::infinity(), "revive", DamageType::None);
    EXPECT_TRUE(died);
    // Infinity must not leak into the health: it ends at exactly 0, neither negative infinity nor
    // NaN.
    EXPECT_EQ(target->health->CurrentHealth(), 0.0f);
    EXPECT_FALSE(HasQuest("DamageBy-revive")) << "no counter can hold an infinite amount";
    EXPECT_EQ(Quest("EnemyKilledBy-revive"), 1);

    // No value means the damage counter is skipped altogether, while the kill is counted on its
    // own path.
    EXPECT_EQ(Health::QuestAmount(std::numeric_limits<float>::infinity()), std::nullopt);
    EXPECT_EQ(Health::QuestAmount(-std::numeric_limits<float>::infinity()), std::nullopt);
    EXPECT_EQ(Health::QuestAmount(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    // Converting a float outside the int range is undefined in C++, so large finite amounts have
    // to be limited before the conversion.
    EXPECT_EQ(Health::QuestAmount(1.0e30f), INT_MAX) << "a finite amount beyond the counter saturates";
    EXPECT_EQ(Health::QuestAmount(-1.0e30f), INT_MIN);
}

TEST_F(HealthTest, SetMaxHealthRefillsAndRaisesTheChange) {
    FakeTarget* target = MakeTarget(10.0f);
    target->health->Damage(10.0f, "tower.cannon", DamageType::None);
    std::vector<float> changes;
    // Subscribing after the kill reports the current 0 at once, which is the first of the two
    // entries expected below.
    target->health->SubscribeHealthChanged([&](float current, float) { changes.push_back(current); });
    target->health->SetMaxHealth(30.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.0f, 30.0f}));
    // The refill alone brings a dead target back; no separate call clears the dead state.
    EXPECT_FALSE(target->health->IsDead());
    target->health->SetOverrideTarget(true);  // without a marker: nothing
}

TEST_F(HealthTest, AHealthReadsItsFieldsFromASceneTemplateAndACopyKeepsThemWithoutSubscribers) {
    engine::SceneTemplate::RegisterType();
    // The health refers to its owner and its marker by id, one a component on the same object and
    // the other a child object. No interactable base is named, so that reference has to stay null.
    auto tree = engine::SceneTemplate::Read(engine::Json::Parse(R"({
        "Name": "Enemy",
        "Components": [{"Type": "healthtest::FakeTarget", "Id": "owner"},
                       {"Type": "Health", "Fields": {"_enemyBase": "owner", "_overrideTargetIndicator": "marker",
                                                     "_isAi": true, "MaxHealth": 7}}],
        "Children": [{"Name": "Marker", "Id": "marker"}]})"),
                                            "Templates/Enemy");
    engine::SceneObject* copy = tree->Clone();
    ASSERT_NE(copy, nullptr);
    auto* health = copy->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->IsAiTarget());
    EXPECT_FLOAT_EQ(health->MaxHealth(), 7.0f);
    // The reference has to lead to the component on this copy, not to the one in the template
    // tree.
    EXPECT_EQ(health->GetEnemyBase<FakeTarget>(), copy->GetComponent<FakeTarget>());
    EXPECT_EQ(health->GetInteractableBase<FakeTarget>(), nullptr);
    engine::SceneObject* marker = copy->GetTransform()->GetChild(0)->GetSceneObject();
    // Switched on first, so that the marker being off after the refill is a real change.
    health->SetOverrideTarget(true);
    EXPECT_TRUE(marker->ActiveSelf());
    health->SetMaxHealth(7.0f);
    EXPECT_FALSE(marker->ActiveSelf()) << "a refill hides the focus marker";

    int heard = 0;
    health->SubscribeDeath([&] { ++heard; });
    // Cloned after the subscription: if handlers were copied along, the second health's death
    // would raise the count to 1.
    auto* second = engine::Clone(copy);
    auto* secondHealth = second->GetComponent<Health>();
    // A maximum of 1 makes the following hit of 5 lethal, so a death really is raised on the
    // second object.
    secondHealth->SetMaxHealth(1.0f);
    secondHealth->Damage(5.0f, "tower.cannon", DamageType::None);
    EXPECT_EQ(heard, 0) << "the copy's death is its own";
    // The owner link is moved to the new object as well; a link left on the first copy would let
    // one enemy's health act on another.
    EXPECT_EQ(secondHealth->GetEnemyBase<FakeTarget>(), second->GetComponent<FakeTarget>());
}

}  // namespace
