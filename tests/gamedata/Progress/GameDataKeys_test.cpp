// The store keys of the progress store as literal texts: players' saves lie under exactly these,
// so a renamed constant would hide every value saved under the old key.
#include "src/gamedata/Progress/GameDataKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

// Each row pairs a constant with its text written out by hand, so editing a constant in the header
// fails here until someone changes the row too. Changing that row means values already saved under
// the old text are no longer found, so it needs a migration rather than just an updated
// expectation. The table is the only source of the loop below: a constant without a row gets
// neither the spelling check nor the duplicate check, so a new key needs a new row.
TEST(GameDataKeys, EveryKeyKeepsItsStoredSpellingAndNoTwoShareOne) {
    // Both columns are kept as text views of constants and literals, so a row copies no characters
    // and can outlive any one loop step.
    struct Case {
        std::string_view key;
        // Written as a plain literal, not derived from the constant's name, since the two often
        // differ: DailyAds is stored as "Game::Ads::Daily" and Multiplayer_LoseCount as
        // "Gameplay::Multiplayer::LoseCounter".
        const char* stored;
    };
    // The prefix does not follow from the constant's name. The Multiplayer_ keys lie under
    // "Gameplay::", while GameTracking_PVP_WinCount lies under "Game::GameTracking::PVP", and
    // Leaderboard_PlayerStars under "Game::Player::Stars" beside the player's level. One key may
    // also begin with another: "Game::Player::Level" and "Game::Player::Level::UI" are two
    // separate entries, so code that looks keys up by prefix would mix them. Object values get a
    // type suffix after this text in the store, as the key constants of the stage tests show; the
    // rows hold only the part in front of it.
    const Case cases[] = {
        {GameDataKeys::AgreeToTerms, "Game::AgreeToTerms"},
        {GameDataKeys::LastVersion, "Game::LastVersion"},
        {GameDataKeys::FirstLogin, "Game::FirstLogin"},
        {GameDataKeys::Player_Name, "Game::Player::Name"},
        {GameDataKeys::Player_Level, "Game::Player::Level"},
        {GameDataKeys::Player_Exp, "Game::Player::Exp"},
        {GameDataKeys::Player_Level_UI, "Game::Player::Level::UI"},
        {GameDataKeys::Player_Exp_UI, "Game::Player::Exp::UI"},
        {GameDataKeys::TotalAttempts, "Game::TotalAttempts"},
        {GameDataKeys::Internal_ShowDebugData, "Game::Internal::ShowDebugData"},
        {GameDataKeys::TutorialsDone, "Game::Tutorials::Done"},
        {GameDataKeys::FeaturesUnlocked, "Game::Features::Unlocked"},
        {GameDataKeys::SubFeaturesUnlocked, "Game::Features::SubFeatures::Unlocked"},
        {GameDataKeys::BlockingInteractable, "Game::Extra::BlockingInteractable"},
        {GameDataKeys::Ads_LastCheck, "Game::Ads::LastCheck"},
        {GameDataKeys::DailyAds, "Game::Ads::Daily"},
        {GameDataKeys::WasSkipItPopupShown, "Game::Ads::SkipItPopup"},
        {GameDataKeys::Stage_Current, "Game::Stage::Current"},
        {GameDataKeys::Stage_Selected, "Game::Stage::Selected"},
        {GameDataKeys::StagesData, "Game::Stage::Data"},
        {GameDataKeys::Stage_Pending, "Game::Stage::Pending"},
        {GameDataKeys::Stage_PendingScreen, "Game::Stage::PendingScreen"},
        {GameDataKeys::NoUpgradeSessions, "Game::Stage::NoUpgradeSessions"},
        {GameDataKeys::GameTracking_Campaign_LastPower, "Game::GameTracking::Campaign::LastPower"},
        {GameDataKeys::GameTracking_Campaign_LastStage, "Game::GameTracking::Campaign::LastStage"},
        {GameDataKeys::GameTracking_Campaign_Streak, "Game::GameTracking::Campaign::Streak"},
        {GameDataKeys::GameTracking_Campaign_LastGameAds, "Game::GameTracking::Campaign::LastGameAds"},
        {GameDataKeys::Multiplayer_Tickets, "Gameplay::Multiplayer::Tickets"},
        {GameDataKeys::Multiplayer_DailyTickets_LastClaim, "Gameplay::Multiplayer::LastDailyTicketsClaim"},
        {GameDataKeys::Multiplayer_SessionCount, "Gameplay::Multiplayer::SessionCount"},
        {GameDataKeys::Multiplayer_Difficulty, "Gameplay::Multiplayer::Difficulty"},
        {GameDataKeys::Multiplayer_LoseCount, "Gameplay::Multiplayer::LoseCounter"},
        {GameDataKeys::Multiplayer_ToShowPvpTips, "Gameplay::Multiplayer::ShowTips"},
        {GameDataKeys::GameTracking_PVP_WinCount, "Game::GameTracking::PVP::WinCount"},
        {GameDataKeys::GameTracking_PVP_LastPower, "Game::GameTracking::PVP::LastPower"},
        {GameDataKeys::GameTracking_PVP_Streak, "Game::GameTracking::PVP::Streak"},
        {GameDataKeys::Leaderboard_Data, "Game::Leaderboard::Data"},
        {GameDataKeys::Leaderboard_LocalWins, "Game::Leaderboard::Wins"},
        {GameDataKeys::Leaderboard_Waiting_State, "Game::Leaderboard::Waiting"},
        {GameDataKeys::Leaderboard_PlayerStars, "Game::Player::Stars"},
        {GameDataKeys::Leaderboard_PlayerTier, "Game::Player::Tier"},
        {GameDataKeys::Leaderboard_PlayerRank, "Game::Player::Rank"},
        {GameDataKeys::WeaponsLoadout, "Game::Weapons::Loadout"},
        {GameDataKeys::WeaponsLevels, "Game::Weapons::Levels"},
        {GameDataKeys::WeaponsUltimate, "Game::Weapons::Ultimate"},
        {GameDataKeys::WeaponsUltimateSkipped, "Game::Weapons::Ultimate::Skipped"},
        {GameDataKeys::GatchaPacks, "Game::Gatcha::Packs"},
        {GameDataKeys::GatchaCards, "Game::Gatcha::Cards"},
        {GameDataKeys::Character_Current, "Game::Character::Current"},
        {GameDataKeys::CharacterLevels, "Game::Character::Levels"},
        {GameDataKeys::CharacterTowers, "Game::Character::Towers"},
        {GameDataKeys::CharacterSkills, "Game::Character::Skills"},
        {GameDataKeys::CharacterGadgets, "Game::Character::Gadgets"},
        {GameDataKeys::CharacterHeroes, "Game::Character::Heroes"},
        {GameDataKeys::CharacterUltimates, "Game::Character::Ultimates"},
        {GameDataKeys::BlessingsProgress, "Game::Blessings::Progress"},
        {GameDataKeys::BlessingsLevels, "Game::Blessings::Levels"},
        {GameDataKeys::BlessingsTimers, "Game::Blessings::Timers"},
        {GameDataKeys::SkillTreeSkills, "Game::SkillTree::Skills"},
        {GameDataKeys::Quests_LastCheck, "Game::Quests::LastCheck"},
        {GameDataKeys::DailySelectedQuest, "Game::Quests::Selected::Daily"},
        {GameDataKeys::WeeklySelectedQuest, "Game::Quests::Selected::Weekly"},
        {GameDataKeys::DailyQuestValues, "Game::Quests::Values::Daily"},
        {GameDataKeys::WeeklyQuestValues, "Game::Quests::Values::Weekly"},
        {GameDataKeys::AchievementsQuestValues, "Game::Quests::Values::Achievements"},
        {GameDataKeys::DailyQuestDone, "Game::Quests::Done::Daily"},
        {GameDataKeys::WeeklyQuestDone, "Game::Quests::Done::Weekly"},
        {GameDataKeys::AchievementsQuestDone, "Game::Quests::Done::Achievements"},
        {GameDataKeys::Quests_Stars_Daily, "Game::Quests::Stars::Daily"},
        {GameDataKeys::Quests_Stars_Weekly, "Game::Quests::Stars::Weekly"},
        {GameDataKeys::DailyStarsClaimed, "Game::Quests::Stars::Daily::Claimed"},
        {GameDataKeys::WeeklyStarsClaimed, "Game::Quests::Stars::Weekly::Claimed"},
        {GameDataKeys::Pass_LastCheck, "Game::Pass::LastCheck"},
        {GameDataKeys::Pass_Counter, "Game::Pass::Counter"},
        {GameDataKeys::PassRewards, "Game::Pass::Rewards"},
        {GameDataKeys::PassGoldRewards, "Game::Pass::Gold::Rewards"},
        {GameDataKeys::Pass_Chest_Claimed, "Game::Pass::Chest::Claimed"},
        {GameDataKeys::DailyRewards_Day, "Game::DailyRewards::Day"},
        {GameDataKeys::DailyRewards_LastClaim, "Game::DailyRewards::LastClaim"},
        {GameDataKeys::DailyRewards_IsClaimedHero, "Game::DailyRewards::ClaimedHero"},
        {GameDataKeys::MonthlyRewards_Day, "Game::MonthlyRewards::Day"},
        {GameDataKeys::MonthlyRewards_LastClaim, "Game::MonthlyRewards::LastClaim"},
        {GameDataKeys::RedeemRewardsClaimed, "Game::RedeemRewards::Claimed"},
        {GameDataKeys::TimeVault_LastClaim, "Game::TimeVault::LastClaim"},
        {GameDataKeys::TimeVault_LastCheck, "Game::TimeVault::LastCheck"},
        {GameDataKeys::TimeVaultLastCheckRewards, "Game::TimeVault::LastCheck::Rewards"},
        {GameDataKeys::BulkSale_LastGenerateTime, "Game::Shop::BulkSale::LastGenerateTime"},
        {GameDataKeys::BulkSale_AmountPurchased, "Game::Shop::BulkSale::AmountPurchased"},
        {GameDataKeys::BulkSaleItems, "Game::Shop::BulkSale::Items"},
    };
    // The set orders and compares views by their characters, not by address, so two constants with
    // equal text collide even when they are separate objects. It holds views only, which stay
    // valid because the constants outlive the test.
    std::set<std::string_view> seen;
    // Both checks are EXPECT rather than ASSERT, so a wrong key does not stop the loop and one run
    // reports all the rows that differ.
    for (const Case& c : cases) {
        // A string_view against a const char* compares the characters up to the terminator, so a
        // difference in case or a single colon fails: "Game::Pass:Counter" would not match
        // "Game::Pass::Counter".
        EXPECT_EQ(c.key, c.stored);
        // insert returns a pair whose second is false when the text is already in the set. If two
        // constants both read "Game::Ads::Daily", the later row fails here even if its literal was
        // changed to match, which the comparison above would let through. Two values under one key
        // would overwrite each other in the save.
        EXPECT_TRUE(seen.insert(c.key).second) << "two values would share the key " << c.key;
    }
}

}  // namespace
