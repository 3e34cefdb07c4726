// Tests of the gift-code lookup.
#include "src/gamedata/Design/Meta/RedeemRewardData.h"

#include <gtest/gtest.h>

namespace {

// Finds gift codes whatever their case and returns a pointer into the Rewards list itself, so a
// result stays valid only while that list is not changed.
TEST(RedeemRewardData, CodesMatchWithoutRegardToCase) {
    RedeemRewardData codes;
    codes.Rewards = {{"WELCOME", {{RewardData::RewardType::Currency, "currency.gems", "", 50}}}, {"Spring24", {}}};
    ASSERT_NE(codes.FindCode("welcome"), nullptr);
    EXPECT_EQ(codes.FindCode("welcome")->Rewards.at(0).Amount, 50);
    EXPECT_EQ(codes.FindCode("SPRING24"), &codes.Rewards[1]);
    // A prefix is no match; the whole code has to be equal.
    EXPECT_EQ(codes.FindCode("spring2"), nullptr);
    EXPECT_EQ(codes.FindCode(""), nullptr);
}

}  // namespace
