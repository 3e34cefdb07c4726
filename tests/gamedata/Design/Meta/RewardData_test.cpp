// Tests of the reward record's text and file forms.
#include "src/gamedata/Design/Meta/RewardData.h"

#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace {

// Fixes the two forms of a reward: a readable text that leaves out the icon, and a JSON object
// that reads back as an equal record.
TEST(RewardData, TextNamesTypeIdAndAmount) {
    RewardData reward{RewardData::RewardType::Currency, "currency.coins", "Icons/coins", 100};
    EXPECT_EQ(reward.ToString(), "Type: Currency, Id: currency.coins, Amount: 100");
    reward = {RewardData::RewardType::Card, "weapons.ball", "", -3};
    EXPECT_EQ(reward.ToString(), "Type: Card, Id: weapons.ball, Amount: -3");
    // No enumerator has the value 9, so the text falls back to the number instead of failing.
    reward.Type = static_cast<RewardData::RewardType>(9);
    EXPECT_EQ(reward.ToString(), "Type: 9, Id: weapons.ball, Amount: -3");
}

TEST(RewardData, FileFormInFieldOrderWithTheTypeAsItsNumber) {
    const RewardData reward{RewardData::RewardType::Pack, "pack.normal", "Icons/pack", 2};
    // The whole string is compared, so renaming, adding or reordering a written field breaks this
    // line.
    EXPECT_EQ(engine::Json::ToJson(reward), R"({"Type":4,"Id":"pack.normal","Icon":"Icons/pack","Amount":2})");
    EXPECT_EQ(engine::Json::FromJson<RewardData>(engine::Json::ToJson(reward)), reward);
}

}  // namespace
