// The match controller's cash and lives, enemies reaching the end of the path, the revive
// offer, and the ends of a match with what they hand to the result screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/RevivePopup.h"
#include "src/services/AdsManager.h"
#include "tests/match/Enemies/EnemiesWorld.h"

namespace {

using enemytests::TestEnemy;
using Outcome = MatchSeams::MatchResult::Outcome;

// An enemy kind that costs no life at the end of its path (the diamond and interactable kinds).
class NoLifeEnemy : public TestEnemy {
public:
    bool CostsLifeAtEnd() const override { return false; }
};

// Records what the controller passes to the rival side. The amounts are kept as a list and not as
// a sum, so a test can tell a change of 0 that was dropped from one that was forwarded:
// ChangeAICash(0) followed by ChangeAICash(4) must leave {4}, not {0, 4}.
struct FakeRival : engine::Component, MatchLinks::IRival {
    std::vector<int> cash;
    int enemiesWon = 0;
    float GetDpsFactor() const override { return 1.0f; }
    void ChangeCash(int amount) override { cash.push_back(amount); }
    void EnemyWon() override { ++enemiesWon; }
};

struct FakeFeedback : engine::Component, MatchLinks::IFeedback {
    int plays = 0;
    void Play() override { ++plays; }
};

// One call of the end screen hook. The hook takes six arguments and the unnamed fourth is not
// kept. The fields are filled by position from the braces in SetUp, so a field added here has to
// be added there in the same place.
struct EndScreenCall {
    bool win;
    int level, wave, loops;
    bool skipDelay;
};
struct SummaryCall {
    bool win, skipDelay;
};

// The order of use matters: SetUp writes the levels and installs recording seams, the test then
// picks its mode in GameData, and StartMatch builds the controller for that mode. From there the
// tests drive the static LevelManager calls and read the outcome from the recorded calls, the text
// labels and MatchSeams::LastResult.
class LevelManagerEndTest : public enemytests::EnemiesWorld {
protected:
    // The shared match reset runs in the base's destructor.
    ~LevelManagerEndTest() override { AdsManager::ResetForTests(); }

    void SetUp() override {
        // The call names HeadlessWorld, so a SetUp belonging to EnemiesWorld, the direct base,
        // would not run here; whatever the tests need beyond the headless scene has to be done in
        // this body.
        testsupport::HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        // Three lives and 10 coins are the start of every campaign sum below. With four waves, a
        // win, which reports the whole count (4), can be told from a loss, which reports the wave
        // reached (1).
        content.WriteAsset("Levels/L0", "LevelData",
                           R"({"PlayerHealth":3,"PlayerStartCoins":10,"Waves":[{"Enemies":[]},{},{},{}]})");
        content.WriteAsset("Levels/Demo", "LevelData", R"({"PlayerHealth":2,"PlayerStartCoins":7,"Waves":[{}]})");
        // The three levels start with different coins (10 in the campaign, 7 in the demo, 20 in
        // PvP), so a test that got the wrong level fails on its numbers. With two lives,
        // ChangeHealth(-2) is enough to end a PvP match.
        content.WriteAsset("Levels/Pvp", "LevelData", R"({"PlayerHealth":2,"PlayerStartCoins":20,"Waves":[{},{}]})");
        content.WriteAsset("Stages", "Stages",
                           R"({"DemoStageInformation":"Levels/Demo","StagesInformation":[{"LevelData":"Levels/L0"}],
                               "MultiplayerStagesInformation":[{"LevelData":"Levels/Pvp"}]})");
        // Reset once more now that the files are written, so that the next use of Stages reads
        // them and not something held from before.
        ResourceHandler<Stages>::ResetForTests();
        engine::Clock::SetFixedDeltaTime(StepTime);
        // The last result is reached through static calls, so one left over from an earlier test
        // in the same process could satisfy the outcome checks.
        MatchSeams::ClearResult();
        MatchSeams::Operations seams;
        // Captures the fixture and reads boot at call time, so a test may still set it to false
        // after SetUp has run.
        seams.BootControllerExists = [this] { return boot; };
        seams.ShowEndLevelScreen = [this](bool win, int lvl, int wave, int, int loops, bool skipDelay) {
            endScreens.push_back({win, lvl, wave, loops, skipDelay});
        };
        seams.ShowMatchSummary = [this](bool win, bool skipDelay) { summaries.push_back({win, skipDelay}); };
        MatchSeams::Install(seams);
    }

    // The controller as the scene authors it, with lives texts, a revive offer and, in PvP, a rival.
    void StartMatch(bool withPopup = true) {
        // A mode of 0 or more means PvP, so a test has to set Multiplayer_Mode before it calls
        // StartMatch. The rival is made first, which puts it in the scene by the time the
        // controller is activated; in a campaign match the pointer stays null.
        if (GameData::Multiplayer_Mode >= 0) rival = engine::SceneObject::Create("Rival")->AddComponent<FakeRival>();
        auto* object = engine::SceneObject::Create("LevelManager");
        // Stays inactive while components are added and fields assigned, and is switched on at the
        // end. Whatever the controller does on activation then finds its texts, its popup and the
        // quest and stats components on the same object.
        object->SetActive(false);
        quests = object->AddComponent<GameplayQuestsUpdater>();
        object->AddComponent<StatsManager>();
        level = object->AddComponent<LevelManager>();
        lives = engine::SceneObject::Create("Lives")->AddComponent<engine::TextLabel>();
        coins = engine::SceneObject::Create("Coins")->AddComponent<engine::TextLabel>();
        aiLives = engine::SceneObject::Create("AiLives")->AddComponent<engine::TextLabel>();
        level->_healthTexts = {lives};
        level->_shopCoinsTexts = {coins};
        level->_aiHealthTexts = {aiLives};
        if (withPopup) {
            popup = engine::SceneObject::Create("Revive")->AddComponent<RevivePopup>();
            // Together with the pick time this gives 4.5 s from the offer to the automatic
            // refusal; the countdown test measures its steps against these two values.
            popup->_delay = 0.5f;
            popup->_pickTime = 4.0f;
            level->_revivePopup = popup;
        }
        object->SetActive(true);
        engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
        shortPath = MakePath("Short", 0.0f, 20.0f, false);
        rivalPath = MakePath("Rival", 30.0f, 20.0f, true);
        // Replaced after the activation, so nothing the controller installs at that moment can
        // overwrite it. The lambda captures nothing and can count just because progressed is
        // static; a static also keeps its value between tests, hence the reset to 0.
        EnemyMatchCalls::UpdateEnemyKilled = [] { ++progressed; };
        progressed = 0;
    }

    // Walks the enemy past the end of its path.
    void ReachEnd(EnemyBase* enemy) {
        // The path is 20 long, so 0.01 is left and a single physics update carries the enemy over
        // the end. The cast is unchecked: pass a TestEnemy or a class derived from it, such as
        // NoLifeEnemy.
        static_cast<TestEnemy*>(enemy)->Place(19.99f);
        enemy->PhysicsUpdate();
    }

    // A counter missing from Values() reads as 0, the same as one that stands at 0. A test that
    // must tell the two apart looks at Values() itself.
    int QuestValue(std::string_view key) const {
        for (const auto& [name, value] : quests->Values())
            if (name == key) return value;
        return 0;
    }

    static inline int progressed = 0;
    bool boot = true;
    std::vector<EndScreenCall> endScreens;
    std::vector<SummaryCall> summaries;
    GameplayQuestsUpdater* quests = nullptr;
    engine::TextLabel* lives = nullptr;
    engine::TextLabel* coins = nullptr;
    engine::TextLabel* aiLives = nullptr;
    RevivePopup* popup = nullptr;
    FakeRival* rival = nullptr;
};

TEST_F(LevelManagerEndTest, CashChangesShowRaiseAndSumEarnedAndSpent) {
    StartMatch();
    int changed = 0;
    std::vector<int> flights3D, flightsUI;
    LevelManager::OnCashChanged().Add([&] { ++changed; });
    LevelManager::OnCashEffect3D().Add([&](int cash, engine::Vector3) { flights3D.push_back(cash); });
    LevelManager::OnCashEffectUI().Add([&](int cash, engine::Vector3) { flightsUI.push_back(cash); });

    LevelManager::ChangeCash(7);
    LevelManager::ChangeCash(-12);  // no bound: spenders check Cash first
    LevelManager::ChangeCash(0);
    // From 10 coins: 10 + 7 = 17, then 17 - 12 = 5. Earned and spent are summed apart, as 7 and
    // 12, so they do not cancel out the way the balance does.
    EXPECT_EQ(LevelManager::Cash(), 5);
    EXPECT_EQ(coins->Text(), "5");
    EXPECT_EQ(changed, 2) << "a change of 0 raises nothing";
    EXPECT_EQ(LevelManager::CashEarned(), 7);
    EXPECT_EQ(LevelManager::CashSpent(), 12);

    // On the board while playing, only the flight is raised: it credits as its coins arrive.
    LevelManager::ChangeCash(4, engine::Vector3{1, 0, 2});
    EXPECT_EQ(flights3D, std::vector<int>{4});
    EXPECT_EQ(LevelManager::Cash(), 5);
    // While paused there is no flight: credited at once.
    LevelManager::Pause(true);
    LevelManager::ChangeCash(4, engine::Vector3{1, 0, 2});
    EXPECT_EQ(flights3D.size(), 1u);
    EXPECT_EQ(LevelManager::Cash(), 9);
    // From an interface element the flight always credits, paused or not.
    LevelManager::ChangeCash(3, *coins->GetTransform());
    // The match is still paused here. Passing a Transform in place of a position picks the
    // interface form, which raises its flight all the same and leaves the balance at 9.
    EXPECT_EQ(flightsUI, std::vector<int>{3});
    EXPECT_EQ(LevelManager::Cash(), 9);
}

// The mode is set before StartMatch, as the controller takes its level from it. All three forms of
// ChangeCash are tried: plain, from an interface element and from a board position. The balance
// stays at the demo level's 7.
TEST_F(LevelManagerEndTest, TheDemoStageChangesNoCash) {
    GameData::StageMode_Selected = StageMode::Preview;
    StartMatch();
    int raised = 0;
    LevelManager::OnCashChanged().Add([&] { ++raised; });
    LevelManager::OnCashEffectUI().Add([&](int, engine::Vector3) { ++raised; });
    LevelManager::ChangeCash(5);
    LevelManager::ChangeCash(5, *coins->GetTransform());
    LevelManager::ChangeCash(5, engine::Vector3{});
    EXPECT_EQ(LevelManager::Cash(), 7);
    EXPECT_EQ(raised, 0);
}

TEST_F(LevelManagerEndTest, LivesChangeClampAtZeroAndReachTheAnalyticsSnapshot) {
    StartMatch(false);
    int changed = 0;
    LevelManager::OnHealthChanged().Add([&] { ++changed; });
    LevelManager::ChangeHealth(2);
    EXPECT_EQ(LevelManager::Health(), 5);
    EXPECT_EQ(lives->Text(), "5");
    EXPECT_EQ(GameplayAnalytics::Data().CurrentHealth, 5);
    LevelManager::ChangeHealth(0);
    EXPECT_EQ(changed, 1);
    // Without a revive offer in the scene, 0 lives lose at once.
    LevelManager::ChangeHealth(-9);
    // 5 - 9 would be -4; the value stops at 0, and the listeners and the analytics snapshot see
    // the clamped number.
    EXPECT_EQ(LevelManager::Health(), 0);
    EXPECT_EQ(GameplayAnalytics::Data().CurrentHealth, 0);
    EXPECT_EQ(changed, 2);
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_FALSE(endScreens[0].win);
}

TEST_F(LevelManagerEndTest, EnemiesAtTheEndCostLivesUnlessInvulnerableOrOfAKindThatCostsNone) {
    StartMatch();
    // An ordinary enemy: a life, the flag, back to its pool, and the wave counts it.
    TestEnemy* first = Spawn(shortPath, 0.0f);
    ReachEnd(first);
    EXPECT_EQ(LevelManager::Health(), 2);
    EXPECT_TRUE(LevelManager::DidHealthChanged());
    EXPECT_TRUE(first->EnemyWon());
    EXPECT_FALSE(first->IsInUse());
    EXPECT_EQ(progressed, 1);

    // A kind that costs no life still sets the flag.
    auto* object = engine::SceneObject::Create("Diamond");
    // Built by hand to get the derived kind, in the order take from pool, set up, register, set on
    // a path. Setup's arguments stand for wave 0, health 10, 3 coins, no waiting for a push and a
    // visibility time of 2.
    auto* diamond = object->AddComponent<NoLifeEnemy>();
    auto* health = object->AddComponent<enemytests::FakeHealth>();
    diamond->SetHealth(health);
    diamond->TakeFromPool();
    diamond->Setup(0, 10.0f, engine::Color{}, 3, false, 2.0f);
    EnemiesManager::RegisterEnemy(diamond);
    diamond->SetPath(shortPath, {}, 1.0f);
    ReachEnd(diamond);
    EXPECT_EQ(LevelManager::Health(), 2);
    EXPECT_TRUE(diamond->EnemyWon());
    EXPECT_EQ(progressed, 2);

    // Invulnerable: no life and no flag, but still progress.
    LevelManager::SetInvulnerabilityTimer(5.0f);
    TestEnemy* third = Spawn(shortPath, 0.0f);
    ReachEnd(third);
    EXPECT_EQ(LevelManager::Health(), 2);
    EXPECT_FALSE(third->EnemyWon());
    EXPECT_FALSE(third->IsInUse());
    EXPECT_EQ(progressed, 3);
}

TEST_F(LevelManagerEndTest, TheInvulnerablePlayerKeepsTheKeepAllLivesFlag) {
    StartMatch();
    LevelManager::SetInvulnerabilityTimer(5.0f);
    ReachEnd(Spawn(shortPath, 0.0f));
    EXPECT_FALSE(LevelManager::DidHealthChanged());
    EXPECT_EQ(LevelManager::Health(), 3);
}

TEST_F(LevelManagerEndTest, TheReviveIsOfferedOnceAndGivesFiveLivesAndFiveSecondsOfInvulnerability) {
    StartMatch();
    // Two tokens, though one revive goes through. With a single token the second press of the
    // button could fail merely for want of an ad, and the check that a made choice is final would
    // prove nothing.
    AdsManager::SetRvSkips(2);  // each token watches an ad at once
    LevelManager::ChangeHealth(-3);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(LevelManager::IsPlaying());
    EXPECT_TRUE(endScreens.empty());
    EXPECT_FALSE(LevelManager::GameEnded());

    popup->Button_Revive();
    EXPECT_EQ(LevelManager::Health(), 5);
    EXPECT_TRUE(LevelManager::IsPlaying());
    EXPECT_FLOAT_EQ(LevelManager::InvulnerabilityTimer(), 5.0f);
    EXPECT_FALSE(popup->IsShown());
    popup->Button_Revive();
    EXPECT_EQ(LevelManager::Health(), 5) << "a choice was made: the popup never reacts again";

    // The second time at 0 lives loses at once.
    LevelManager::ChangeHealth(-5);
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_FALSE(endScreens[0].win);
    // Counted from 1 for the screen: the match is still in its first wave, whose index is 0.
    EXPECT_EQ(endScreens[0].wave, 1);
    EXPECT_TRUE(endScreens[0].skipDelay);
    EXPECT_EQ(MatchSeams::LastResult()->outcome, Outcome::Lose);
}

TEST_F(LevelManagerEndTest, AReviveThatDestroysAllHexesKillsEveryLiveEnemyInsteadOfInvulnerability) {
    StartMatch();
    popup->_reviveMode = RevivePopup::ReviveMode::DestroyAllHexes;
    // These enemies carry the real Health component, since the revive has to bring actual health
    // from 50 down to 0 or less. They stand at 2 and 6 along the path, so killing just one of them
    // would not pass.
    std::vector<Health*> healths;
    for (float distance : {2.0f, 6.0f}) {
        auto* object = engine::SceneObject::Create("Enemy");
        auto* enemy = object->AddComponent<TestEnemy>();
        healths.push_back(object->AddComponent<Health>());
        enemy->TakeFromPool();
        enemy->Setup(0, 50.0f, engine::Color{}, 3, false, 2.0f);
        EnemiesManager::RegisterEnemy(enemy);
        enemy->SetPath(shortPath, {}, 1.0f);
        enemy->Place(distance);
    }
    AdsManager::SetRvSkips(1);
    LevelManager::ChangeHealth(-3);
    popup->Button_Revive();
    EXPECT_EQ(LevelManager::Health(), 5);
    // A negative timer means no invulnerability is running. No step is taken after the revive, so
    // a timer that had been started would still read 5 here.
    EXPECT_LT(LevelManager::InvulnerabilityTimer(), 0.0f);
    for (Health* health : healths) EXPECT_LE(health->CurrentHealth(), 0.0f);
}

TEST_F(LevelManagerEndTest, TheReviveOfferWaitsForAnAdAndDeclinesWhenItsTimeIsUp) {
    StartMatch();
    LevelManager::ChangeHealth(-3);
    popup->Button_Revive();  // no ad available: nothing, the countdown goes on
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(LevelManager::Health(), 0);
    Step(30, 0.1f);  // the 0.5 s fade-in, then 2.5 s of the 4 s countdown
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(endScreens.empty());
    // Another 2 s makes 5 s in all, past the 4.5 s at which the offer runs out.
    Step(20, 0.1f);
    EXPECT_FALSE(popup->IsShown());
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_FALSE(endScreens[0].win);
}

TEST_F(LevelManagerEndTest, NoThanksLoses) {
    StartMatch();
    LevelManager::ChangeHealth(-3);
    popup->NoThanksButton();
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_FALSE(endScreens[0].win);
    EXPECT_TRUE(LevelManager::GameEnded());
}

TEST_F(LevelManagerEndTest, WinHandsTheStageAndItsWaveCountOverOnceAndCountsTheCash) {
    GameData::SetStage_Selected(0);
    StartMatch();
    LevelManager::ChangeCash(8);
    LevelManager::ChangeCash(-6);
    LevelManager::Win(false);
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_TRUE(endScreens[0].win);
    // Stage index 0 is handed over as level 1. The wave below is the length of the list, 4,
    // although the match was won during its first wave.
    EXPECT_EQ(endScreens[0].level, 1);
    EXPECT_EQ(endScreens[0].wave, 4);
    EXPECT_EQ(endScreens[0].loops, 0);
    EXPECT_FALSE(endScreens[0].skipDelay);
    EXPECT_EQ(LevelManager::CurrentWave(), -1);
    // The counters are still in Values() after a campaign win: it adds the cash sums but does not
    // commit them here, unlike a PvP win, which leaves Values() empty.
    EXPECT_EQ(QuestValue(GameplayQuestsUpdater::CashEarned), 8);
    EXPECT_EQ(QuestValue(GameplayQuestsUpdater::CashSpent), 6);
    EXPECT_TRUE(LevelManager::BlockTutorials());
    EXPECT_EQ(MatchSeams::LastResult()->outcome, Outcome::Win);
    EXPECT_EQ(MatchSeams::LastResult()->wave, 4);

    // The match has ended: neither end goes on again, and Pause is ignored.
    LevelManager::Lose();
    LevelManager::Win(true);
    EXPECT_EQ(endScreens.size(), 1u);
    EXPECT_EQ(QuestValue(GameplayQuestsUpdater::CashEarned), 8);
    LevelManager::Pause(false);
    EXPECT_FALSE(LevelManager::IsPlaying());
}

TEST_F(LevelManagerEndTest, LoseHandsTheWaveReachedOverAndWithoutTheBootTheLevelIsZero) {
    boot = false;
    StartMatch();
    LevelManager::Lose();
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_FALSE(endScreens[0].win);
    EXPECT_EQ(endScreens[0].level, 0);
    EXPECT_EQ(endScreens[0].wave, 1);
    EXPECT_TRUE(endScreens[0].skipDelay);
    EXPECT_EQ(QuestValue(GameplayQuestsUpdater::CashEarned), 0) << "no cash earned, no counter";
}

TEST_F(LevelManagerEndTest, PvpHasNoReviveAndWritesTheLeagueWaitingState) {
    GameData::Multiplayer_Mode = 0;
    StartMatch();
    LevelManager::ChangeCash(5);
    // Takes both lives of the PvP level. The popup is in the scene on purpose, so its staying
    // hidden comes from the mode and not from a missing offer.
    LevelManager::ChangeHealth(-2);
    EXPECT_FALSE(popup->IsShown());
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_FALSE(summaries[0].win);
    EXPECT_TRUE(summaries[0].skipDelay);
    EXPECT_TRUE(endScreens.empty());
    EXPECT_EQ(GameData::Leaderboard_Waiting_State(), GameData::LEADERBOARD_WAITING_LOSE);
    // A loss commits no counters: they are still waiting.
    EXPECT_EQ(QuestValue(GameplayQuestsUpdater::CashEarned), 5);
}

TEST_F(LevelManagerEndTest, APvpWinCountsAndCommitsItsCounters) {
    GameData::Multiplayer_Mode = 0;
    StartMatch();
    LevelManager::ChangeCash(5);
    LevelManager::Win(true);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_TRUE(summaries[0].win);
    EXPECT_TRUE(summaries[0].skipDelay);
    EXPECT_EQ(GameData::Leaderboard_Waiting_State(), GameData::LEADERBOARD_WAITING_WIN);
    EXPECT_TRUE(quests->Values().empty()) << "committed";
    EXPECT_EQ(MatchSeams::LastResult()->outcome, Outcome::Win);
}

TEST_F(LevelManagerEndTest, RivalSideEnemiesAndCashGoToTheRival) {
    GameData::Multiplayer_Mode = 0;
    StartMatch();
    TestEnemy* enemy = Spawn(rivalPath, 0.0f, 1.0f, true);
    ReachEnd(enemy);
    EXPECT_EQ(rival->enemiesWon, 1);
    EXPECT_TRUE(enemy->EnemyWon());
    // Still the PvP level's full two lives: an enemy on the rival's path is charged to the rival.
    EXPECT_EQ(LevelManager::Health(), 2);
    EXPECT_EQ(progressed, 0) << "the player's progress does not change";
    LevelManager::ChangeAICash(0);
    LevelManager::ChangeAICash(4);
    EXPECT_EQ(rival->cash, std::vector<int>{4});
    LevelManager::AiPlayerHealthChanged(7, true);
    EXPECT_EQ(aiLives->Text(), "7");
}

TEST_F(LevelManagerEndTest, GivingUpLosesACampaignMatchAndAbandonsAPvpOne) {
    StartMatch();
    LevelManager::TriggerGiveUp();
    ASSERT_EQ(endScreens.size(), 1u);
    EXPECT_FALSE(endScreens[0].win);
    // The player sees an ordinary loss screen, but the recorded outcome keeps giving up apart from
    // losing.
    EXPECT_EQ(MatchSeams::LastResult()->outcome, Outcome::GiveUp);
}

TEST_F(LevelManagerEndTest, GivingUpPvpShowsNoResultScreenAndWritesNoLeagueState) {
    GameData::Multiplayer_Mode = 0;
    StartMatch();
    LevelManager::TriggerGiveUp();
    EXPECT_TRUE(summaries.empty());
    EXPECT_TRUE(endScreens.empty());
    EXPECT_EQ(GameData::Leaderboard_Waiting_State(), GameData::LEADERBOARD_WAITING_NONE);
    EXPECT_EQ(MatchSeams::LastResult()->outcome, Outcome::GiveUp);
}

TEST_F(LevelManagerEndTest, InPvpTheHitsPlayThePvpAndRivalFeedbacks) {
    GameData::Multiplayer_Mode = 0;
    StartMatch();
    auto* hit = engine::SceneObject::Create("PvpHit");
    auto* rivalHit = engine::SceneObject::Create("RivalHit");
    // Both fields and the feedback components are added after the controller was activated, so the
    // test also holds it to looking for a feedback when a hit lands and not once at start-up.
    level->_pvpHitFeedback = hit;
    level->_aiHitFeedback = rivalHit;
    auto* hitPlayer = hit->AddComponent<FakeFeedback>();
    auto* rivalPlayer = rivalHit->AddComponent<FakeFeedback>();
    ReachEnd(Spawn(shortPath, 0.0f));
    EXPECT_EQ(hitPlayer->plays, 1);
    LevelManager::AiPlayerHealthChanged(4, false);  // set-up: shown, no hit
    LevelManager::AiPlayerHealthChanged(3, true);
    EXPECT_EQ(rivalPlayer->plays, 1);
    EXPECT_EQ(aiLives->Text(), "3");
}

TEST_F(LevelManagerEndTest, TheEnemyCallsGoWithTheController) {
    StartMatch();
    EXPECT_NE(EnemyMatchCalls::EnemyWon, nullptr);
    EXPECT_NE(EnemyMatchCalls::ChangeCash, nullptr);
    EXPECT_NE(EnemyMatchCalls::ChangeAICash, nullptr);
    // These hooks are global and outlive the scene. If they stayed set after the controller is
    // gone, an enemy could still call into it. Destroy is followed by a step because the removal
    // is not expected before then.
    engine::Destroy(level->GetSceneObject());
    Step();
    EXPECT_EQ(EnemyMatchCalls::EnemyWon, nullptr);
    EXPECT_EQ(EnemyMatchCalls::ChangeCash, nullptr);
    EXPECT_EQ(EnemyMatchCalls::ChangeAICash, nullptr);
}

}  // namespace
