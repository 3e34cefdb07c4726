// The run-upgrade card screen in the real gameplay scene of the second stage (the first offers
// no cards: it teaches buying and merging): the offer's
// conditions, the cards' shown and paid values, each card kind's effect, the once-per-offer
// card-bought event that resumes the match, the free reroll, and a whole match that opens the
// screen after its third wave and takes a card through the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/matchui/Cards/CardEffects.h"
#include "src/matchui/Cards/UpgradeCard.h"
#include "src/matchui/Cards/UpgradeCardsScreen.h"
#include "src/services/AdsManager.h"
#include "tests/support/StageWorld.h"

namespace {

// A fixed seed starts the match the same way on each run.
constexpr std::uint32_t Seed = 20261229;

class UpgradeCardsScreenTest : public testsupport::StageWorld {
protected:
    // The base fixture sets up the world before the player starts a match in it. A failed ASSERT
    // in SetUp keeps the test body from running, so the tests can use the screen and its three
    // slots without checking them again.
    void SetUp() override {
        StageWorld::SetUp();
        player.emplace([this] { Step(); });
        ASSERT_TRUE(player->Start(1, Seed));
        screen = engine::FindAnyOf<UpgradeCardsScreen>(true);
        ASSERT_NE(screen, nullptr) << "the gameplay scene holds the card screen";
        ASSERT_EQ(screen->_upgradeCards.size(), 3u);
    }

    // Looks the upgrade up by its id among all upgrades, skipping empty entries; an unknown id
    // gives null.
    static std::shared_ptr<UpgradeData> Upgrade(const std::string& id) {
        for (const auto& upgrade : UpgradesManager::_GetAllUpgrades({}))
            if (upgrade && upgrade->Id == id) return upgrade;
        return nullptr;
    }

    // Opens the screen as the controller does after a wave, then deals the one given card.
    UpgradeCard* Deal(const std::string& id, UpgradeRarity rarity) {
        LevelManager::Pause(true);
        screen->ShowParticles();
        screen->SetFading(true);
        auto data = Upgrade(id);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // be used in a function that returns one.
        EXPECT_NE(data, nullptr) << id;
        // Replaces whatever SetFading dealt. With a single card in the list it lands in slot 0,
        // which is the one returned.
        screen->_ShowCards({CardBase{data, rarity}});
        return screen->_upgradeCards[0].Get();
    }

    // Taps where the buy button is on the screen instead of calling the card, so the input path is
    // tested as well. The tap itself may advance frames through Step.
    void TakeThroughPointer(UpgradeCard* card) {
        testsupport::TapWithPointer(testsupport::ScreenOfElement(*card->_buy), [this] { Step(); });
    }

    // Counts 60 frames to the second and drops any fraction: 0.5 gives 30 frames, 3 gives 180.
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Step();
    }

    // Optional because the player can only be made once the base SetUp has run, not when the
    // fixture is constructed.
    std::optional<testsupport::StagePlayer> player;
    UpgradeCardsScreen* screen = nullptr;
};

// Needs no scene, since the conditions follow from the four numbers alone. The rows sit at the
// edges: 4 lives still ask for Heal and 5 do not, no skills add Skill, nothing affordable adds
// Coins, and beside one affordable item three over-priced ones add Discount while two do not.
TEST(UpgradeCardsConditions, FollowTheLivesSkillsAndShop) {
    using C = TemplateConditions;
    struct Case {
        int lives, skills, affordable, overPriced;
        C expected;
    } cases[] = {
        {3, 1, 1, 2, C::Heal},
        {6, 0, 1, 3, C::Normal | C::Skill | C::Discount},
        {4, 1, 0, 0, C::Heal | C::Coins},
        {5, 2, 2, 2, C::Normal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeCardsScreen::Conditions(c.lives, c.skills, c.affordable, c.overPriced), c.expected)
            << c.lives << " lives, " << c.skills << " skills, " << c.affordable << " affordable, " << c.overPriced
            << " over-priced";
}

TEST_F(UpgradeCardsScreenTest, TheCoinCardGrowsWithThePurchasesAndToughensTheEnemies) {
    // At the default growth (the content's scene pays a flat sum).
    screen->RewardsIncreaseModifier = UpgradeCardsScreen::REWARDS_INCREASE_MODIFIER;
    // The counter is the exponent of the growth, so 10 purchases give a factor of 1.05 ^ 10 =
    // 1.6289.
    LevelManager::SetPurchaseCounter(10);
    // Cash and modifier are read before the card is taken, because the checks below compare the
    // change and not the totals.
    const int cash = LevelManager::Cash();
    const float modifier = LevelManager::EnemyHealthModifier();
    UpgradeCard* card = Deal("upgrades.coinsreward", UpgradeRarity::Rare);
    // 1.05 ^ 10 x 100 = 162.89
    EXPECT_EQ(card->ShownValue(), 163);
    // front() on an empty list is undefined, hence the fatal check first.
    ASSERT_FALSE(card->Descriptions().empty());
    EXPECT_NE(card->Descriptions().front().find("163"), std::string::npos) << card->Descriptions().front();
    TakeThroughPointer(card);
    StepSeconds(3.0f);  // the coins fly from the card to the counter and are credited there
    // The card pays the rounded number it shows, 163, and not the 162.89 behind it.
    EXPECT_EQ(LevelManager::Cash(), cash + 163);
    EXPECT_EQ(screen->CardsClaimed(), 1);
    // The first card divides by 100 (the scene's claimed-cards modifier is 0): 1.05 ^ 10 x 2 / 100.
    EXPECT_NEAR(LevelManager::EnemyHealthModifier() - modifier, std::pow(1.05f, 10.0f) * 2.0f / 100.0f, 1e-5f);
}

// A scene may set its own growth: the card then pays exactly the cash it shows.
TEST_F(UpgradeCardsScreenTest, TheCoinCardPaysTheCashItShowsAtTheScenesGrowth) {
    // A growth of 1 makes the purchases irrelevant (1 ^ 10 x 100 = 100), while 1.1 shows that the
    // exponent counts.
    struct Case {
        float growth;
        int shown;
    } cases[] = {{1.0f, 100}, {1.1f, 259}};  // 1.1 ^ 10 x 100 = 259.37
    // Set once for both rows: the second row's 259 also relies on the counter still being 10 after
    // the first card was taken.
    LevelManager::SetPurchaseCounter(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth);
        screen->RewardsIncreaseModifier = c.growth;
        // Read anew for each row, since the card of the row before has already paid out and
        // toughened the enemies.
        const int cash = LevelManager::Cash();
        const float modifier = LevelManager::EnemyHealthModifier();
        UpgradeCard* card = Deal("upgrades.coinsreward", UpgradeRarity::Rare);
        EXPECT_EQ(card->ShownValue(), c.shown);
        TakeThroughPointer(card);
        // Long enough for the coins to be credited, and for the taken card to be gone before the
        // next one is dealt.
        StepSeconds(3.0f);
        EXPECT_EQ(LevelManager::Cash(), cash + c.shown);
        // The enemies toughen by the same growth (the scene's claimed-cards modifier is 0).
        EXPECT_NEAR(LevelManager::EnemyHealthModifier() - modifier, std::pow(c.growth, 10.0f) * 2.0f / 100.0f, 1e-5f);
    }
}

TEST_F(UpgradeCardsScreenTest, EachCardKindAppliesAtOnce) {
    struct Case {
        const char* id;
        UpgradeRarity rarity;
    } cases[] = {{"upgrades.heal", UpgradeRarity::Common},
                 {"upgrades.freetower", UpgradeRarity::Common},
                 {"upgrades.damage", UpgradeRarity::Rare}};
    // All three cards are taken in one match, so each pass reads its own starting values before
    // dealing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto data = Upgrade(c.id);
        ASSERT_NE(data, nullptr);
        // The amount comes from the upgrade's data, so the test keeps holding when the content
        // changes its numbers.
        const int value = data->GetValueByRarity(c.rarity);
        const int lives = LevelManager::Health();
        const std::size_t upgrades = StatsManager::GetGameplayUpgrades().Size();
        const float modifier = LevelManager::EnemyHealthModifier();
        UpgradeCard* card = Deal(c.id, c.rarity);
        TakeThroughPointer(card);
        // As a std::string the comparisons below look at the text; comparing the raw pointers with
        // literals would not.
        const std::string id = c.id;
        if (id == "upgrades.heal") {
            // Checked right after the tap, with no extra frames stepped: the effect must not wait
            // for the card's exit.
            EXPECT_EQ(LevelManager::Health(), lives + value);
        } else if (id == "upgrades.freetower") {
            // Every uncovered slot must now cost the card's value; empty and covered slots are
            // passed over.
            for (const auto& slot : player->shop->GetShopItems())
                if (slot && !slot->IsCovered()) {
                    EXPECT_EQ(slot->GetCurrentPrice(), value);
                }
        } else {
            EXPECT_EQ(StatsManager::GetGameplayUpgrades().Size(), upgrades + 1) << "a run statistic was bought";
        }
        // Whatever the card does, taking it makes the enemies tougher.
        EXPECT_GT(LevelManager::EnemyHealthModifier(), modifier);
        // Let the card leave and the screen close before the next one.
        StepSeconds(1.0f);
        EXPECT_FALSE(screen->IsShowing());
    }
}

TEST_F(UpgradeCardsScreenTest, TheTakenCardsExitResumesTheMatchOnceAndClosesTheScreen) {
    int bought = 0;
    // The listener counts calls, so an event raised twice for one offer would show as 2.
    screen->OnBoughtCard()->Add([&] { ++bought; });
    UpgradeCard* card = Deal("upgrades.heal", UpgradeRarity::Common);
    EXPECT_FALSE(LevelManager::IsPlaying());
    EXPECT_TRUE(screen->IsShowing());
    TakeThroughPointer(card);
    TakeThroughPointer(card);  // a second tap on the leaving card takes nothing
    EXPECT_EQ(screen->CardsClaimed(), 1);
    // Lets the card finish leaving; the checks after it expect the event, the resumed match and
    // the closed screen.
    StepSeconds(1.0f);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(LevelManager::IsPlaying());
    EXPECT_FALSE(screen->IsShowing());
}

TEST_F(UpgradeCardsScreenTest, OnlyTheRarestCardsShowTheAdButton) {
    // The cards are only dealt and looked at, not taken, so each pass simply replaces the card in
    // slot 0.
    for (UpgradeRarity rarity : {UpgradeRarity::Rare, UpgradeRarity::Epic, UpgradeRarity::Unique}) {
        UpgradeCard* card = Deal("upgrades.coinsreward", rarity);
        const bool ad = rarity != UpgradeRarity::Rare;
        // Compares both the card's own answer and the button object, which must agree.
        EXPECT_EQ(card->ShowsAdButton(), ad);
        EXPECT_EQ(card->_rvButton->ActiveSelf(), ad) << static_cast<int>(rarity);
    }
}

TEST_F(UpgradeCardsScreenTest, AFreeRerollPerOfferOnlyWhenItIsResetPerOffer) {
    screen->_freeReroll = true;
    // With the reset off, opening an offer leaves the free reroll marked as used even though
    // _freeReroll is on.
    screen->_resetPerUpgrade = false;
    screen->SetFading(true);
    EXPECT_TRUE(screen->FreeRerollPicked()) << "no free reroll without the reset";

    screen->_resetPerUpgrade = true;
    // Opening the offer again with the reset on is what gives the free reroll back.
    screen->SetFading(true);
    ASSERT_TRUE(screen->CurrentTemplate().has_value());
    EXPECT_FALSE(screen->FreeRerollPicked());
    EXPECT_FALSE(screen->_rerollAdIndicator->ActiveSelf());
    // A copy, because the reroll replaces the screen's current template and the comparison needs
    // the old one.
    const TemplateData before = *screen->CurrentTemplate();
    screen->Button_Refresh();
    EXPECT_TRUE(screen->FreeRerollPicked());
    EXPECT_TRUE(screen->_rerollAdIndicator->ActiveSelf()) << "the next reroll needs an ad";
    ASSERT_TRUE(screen->CurrentTemplate().has_value());
    // _CompareTemplates is true for equal templates, so the free reroll must have dealt a
    // different one.
    EXPECT_FALSE(UpgradeTemplateData::_CompareTemplates(before, *screen->CurrentTemplate()));
    // Without an ad that completes, the next reroll changes nothing.
    const TemplateData after = *screen->CurrentTemplate();
    screen->Button_Refresh();
    EXPECT_TRUE(UpgradeTemplateData::_CompareTemplates(after, *screen->CurrentTemplate()));
}

TEST_F(UpgradeCardsScreenTest, ClaimAllThroughAnAdAppliesEveryCardAndEndsTheOfferOnce) {
    int bought = 0;
    screen->OnBoughtCard()->Add([&] { ++bought; });
    LevelManager::Pause(true);
    screen->SetFading(true);
    ASSERT_TRUE(screen->ClaimAllShown()) << "the first offer of a match offers them all";
    // Read before the first press, so the heal is measured over both presses and must count once.
    const int lives = LevelManager::Health();
    // Without an ad nothing is taken.
    screen->Button_ClaimAll();
    EXPECT_EQ(screen->CardsClaimed(), 0);
    // A skip token stands for a watched ad.
    AdsManager::SetRvSkips(1);
    // Known cards replace the random offer so that the results can be worked out: one heal and two
    // run statistics.
    screen->_ShowCards({CardBase{Upgrade("upgrades.heal"), UpgradeRarity::Common},
                        CardBase{Upgrade("upgrades.damage"), UpgradeRarity::Common},
                        CardBase{Upgrade("upgrades.range"), UpgradeRarity::Common}});
    screen->Button_ClaimAll();
    EXPECT_EQ(screen->CardsClaimed(), 3);
    EXPECT_EQ(LevelManager::Health(), lives + Upgrade("upgrades.heal")->GetValueByRarity(UpgradeRarity::Common));
    // Damage and range are counted here; the heal acts on the lives and adds no entry.
    EXPECT_EQ(StatsManager::GetGameplayUpgrades().Size(), 2u);
    StepSeconds(1.0f);
    // Three cards leave, yet the offer ends with a single event.
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_TRUE(LevelManager::IsPlaying());
}

TEST_F(UpgradeCardsScreenTest, TheFirstStageOpensTheCardsAfterAWaveAndAStatisticCardTakenThroughThePointerCounts) {
    testsupport::StageEndState state;
    // Play without taking cards until the screen opens.
    for (int frame = 0; frame < 60 * 60 * 20 && !screen->IsShowing() && !MatchSeams::LastResult(); frame += 30) {
        // The player acts once every 30 frames, half a second, and only while the match runs. The
        // outer loop gives up after 72,000 frames, which is 20 minutes of play, or as soon as the
        // match has a result.
        if (LevelManager::IsPlaying()) player->Act({}, state);
        // Stops at the very frame the screen opens, so the checks below see it freshly opened.
        for (int i = 0; i < 30 && !screen->IsShowing(); ++i) Step();
    }
    // The loop can also end on a match result or on the frame limit; this tells those endings from
    // the wanted one.
    ASSERT_TRUE(screen->IsShowing()) << "the card screen opened";
    EXPECT_FALSE(LevelManager::IsPlaying()) << "the match waits for the card";
    StepSeconds(0.5f);
    UpgradeCard* statistic = nullptr;
    for (const auto& card : screen->_upgradeCards) {
        const auto& data = card->GetUpgradeData();
        // Cards with an ad button are passed over, because a plain tap is meant to be enough to
        // take the card.
        if (!data || card->ShowsAdButton()) continue;
        const std::string& id = data->Id;
        // A run statistic is recognised by what it is not: an id with none of these four words. A
        // new card kind that adds no statistic would have to be excluded here too.
        if (id.find("heal") == std::string::npos && id.find("coinsreward") == std::string::npos &&
            id.find("skillreward") == std::string::npos && id.find("freetower") == std::string::npos) {
            statistic = card.Get();
            break;
        }
    }
    ASSERT_NE(statistic, nullptr) << "the offer holds a run-statistic card";
    // With nothing bought so far, the size of 1 after the tap can only come from this card.
    EXPECT_TRUE(StatsManager::GetGameplayUpgrades().Empty());
    TakeThroughPointer(statistic);
    EXPECT_EQ(StatsManager::GetGameplayUpgrades().Size(), 1u);
    StepSeconds(1.0f);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_TRUE(LevelManager::IsPlaying());
}

}  // namespace
