// Tests of the quest lists' file form and the choice of the season-pass set.
#include "src/gamedata/Design/Meta/Quests.h"

#include <gtest/gtest.h>

#include "tests/gamedata/LevelRewardFixture.h"

namespace {

using QuestsFile = testsupport::LevelRewardTest;

// Checks which quest list is handed out and how its records are read. SelectVariant takes the main
// list and the state of the pass, and returns either the set named by SeasonPassQuests or the very
// list it was given; GetFile applies the same choice to the loaded asset, with the state taken
// from the A/B table. Neither a missing set nor a null list is an error.
TEST_F(QuestsFile, SeasonPassSetReplacesTheListWhileThePassIsOnAndTheSetExists) {
    content.WriteAsset("Quests", "Quests", R"({"SeasonPassQuests":"QuestSets/pass","Daily":[{"Id":"quest.daily.main"}]})");
    content.WriteAsset("QuestSets/pass", "Quests", R"({"Daily":[{"Id":"quest.daily.pass"}]})");
    // Comes straight from the handler, so it is the main list before any replacement, as
    // SelectVariant expects.
    auto main = ResourceHandler<Quests>::GetItem();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Quests::SelectVariant(main, true)->Daily.at(0).Id, "quest.daily.pass");
    // The set exists, but with the pass off the same pointer comes back.
    EXPECT_EQ(Quests::SelectVariant(main, false), main);
    // The fixed A/B table has the season pass on.
    EXPECT_EQ(Quests::GetFile()->Daily.at(0).Id, "quest.daily.pass");
}

TEST_F(QuestsFile, MissingSeasonPassSetKeepsTheList) {
    content.WriteAsset("Quests", "Quests", R"({"SeasonPassQuests":"QuestSets/none"})");
    auto main = ResourceHandler<Quests>::GetItem();
    EXPECT_EQ(Quests::SelectVariant(main, true), main);
    // Null has to be caught before SeasonPassQuests is read from the list.
    EXPECT_EQ(Quests::SelectVariant(nullptr, true), nullptr);
}

TEST_F(QuestsFile, QuestRecordsReadEveryField) {
    const auto quests = Read<Quests>(R"({
        "DailySelectionInfo": [{"Quests": [0, 2]}],
        "Weekly": [{"Id": "quest.weekly.kills", "Title": "t", "Description": "d", "Icon": "Icons/q", "StarAmount": 3,
                    "Reward": {"Type": 1, "Id": "currency.gems", "Amount": 5}, "QuestKey": "EnemyEliminated",
                    "TargetAmount": 500}],
        "WeeklyStars": [{"Stars": 10, "Rewards": [{"Type": 2, "Amount": 50}]}]
    })");
    EXPECT_EQ(quests.DailySelectionInfo.at(0).Quests, (std::vector<std::int32_t>{0, 2}));
    const auto& weekly = quests.Weekly.at(0);
    EXPECT_EQ(weekly.QuestKey, "EnemyEliminated");
    EXPECT_EQ(weekly.TargetAmount, 500);
    EXPECT_EQ(weekly.StarAmount, 3);
    // The number 1 in the file reads as Currency, as 2 reads as Exp in the stars entry below.
    EXPECT_EQ(weekly.Reward.ToString(), "Type: Currency, Id: currency.gems, Amount: 5");
    EXPECT_EQ(quests.WeeklyStars.at(0).Rewards.at(0).Type, RewardData::RewardType::Exp);
}

}  // namespace
