// Tests of the analytics vocabulary's helpers: reward grants reported record by record, the
// match snapshot merged under the raiser's own keys, and the composed texts.
#include "src/services/AnalyticsEvents.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FakeAnalyticsProvider.h"

namespace {

namespace Vocabulary = AnalyticsEvents;
using Lines = std::vector<std::string>;

// Shares one recording provider among its tests. The analytics hub is static state, so it is reset
// both before registration and in the destructor. No frames are stepped here, so the provider has
// to be ready by the time Init returns.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    AnalyticsEventsTest() {
        AnalyticsManager::ResetForTests();
        AnalyticsManager::RegisterProvider(provider);
        AnalyticsManager::Init();
    }
    ~AnalyticsEventsTest() override { AnalyticsManager::ResetForTests(); }

    // Member initialisers run before the constructor body, so the provider already exists when the
    // constructor registers it.
    std::shared_ptr<testsupport::FakeAnalyticsProvider> provider =
        std::make_shared<testsupport::FakeAnalyticsProvider>("A");
};

TEST_F(AnalyticsEventsTest, ARewardListIsReportedRecordByRecordWithTheSameContextAndKeys) {
    struct Reward {
        bool isResource;
        const char* id;
        int amount;
    };
    const Reward rewards[] = {{true, "currency.coins", 150}, {true, "exp", 40}, {false, "weapons.ball", 1}};
    const AnalyticsParameters keys{{std::string(Vocabulary::Key::Placement), std::string(Vocabulary::Placement::StageSummary)},
                                   {std::string(Vocabulary::Key::PlacementId), "Stage12"},
                                   {std::string(Vocabulary::Key::Mode), std::string(Vocabulary::Screen::ModeNormal)}};
    // The flag picks the event kind: the two records marked true arrive as ResourceChanged and the
    // one marked false as ItemChanged, in list order.
    for (const Reward& reward : rewards) {
        Vocabulary::ReportReward(reward.isResource, reward.id, reward.amount, Vocabulary::Context::StageEnd, keys);
    }
    EXPECT_EQ(provider->Lines(), (Lines{"ResourceChanged(currency.coins|150|stage_end)",
                                        "ResourceChanged(exp|40|stage_end)", "ItemChanged(weapons.ball|1|stage_end)"}));
    // The raiser's keys must arrive unchanged with each record, with nothing added for the
    // individual reward.
    for (const auto& event : provider->Events()) EXPECT_EQ(event.parameters, keys);
}

TEST(AnalyticsVocabularyTest, TheSnapshotNeverReplacesAKeyTheRaiserSet) {
    AnalyticsParameters event{{"card", "arrow.Epic"}, {"Falkrim_CurrentWave", 3}};
    const AnalyticsParameters snapshot{{"Falkrim_CurrentWave", 9}, {"Falkrim_GameMode", "pvp"}, {"exp_level", 5}};
    // Falkrim_CurrentWave is in both maps, so the event's 3 wins over the snapshot's 9. The two
    // keys the event lacks are copied in, which makes four entries.
    Vocabulary::AddSnapshot(event, snapshot);
    EXPECT_EQ(event, (AnalyticsParameters{{"card", "arrow.Epic"},
                                          {"Falkrim_CurrentWave", 3},
                                          {"Falkrim_GameMode", "pvp"},
                                          {"exp_level", 5}}));
}

TEST(AnalyticsVocabularyTest, ComposedTextsAndTheSnapshotKeys) {
    EXPECT_EQ(Vocabulary::Screen::Gameplay(Vocabulary::Screen::ModeTrial), "gameplay.trial");
    EXPECT_EQ(Vocabulary::Rarity::CardValue("arrow", Vocabulary::Rarity::Unique), "arrow.Unique");
    EXPECT_EQ(Vocabulary::BoolText(false), "False");
    // A set drops repeats, so a key listed twice would bring the size below 28. A key added to or
    // removed from AllKeys needs this number changed as well.
    const std::set<std::string_view> distinct(std::begin(Vocabulary::Snapshot::AllKeys),
                                              std::end(Vocabulary::Snapshot::AllKeys));
    EXPECT_EQ(distinct.size(), 28u);
}

}  // namespace
