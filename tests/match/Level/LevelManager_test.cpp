// The match controller's set-up from the selected stage (stage folding, start lives and cash,
// the board template, PvP and demo modes), its queries, pause, speed-up, the tower registry
// and the reaction to the application losing focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

// Stand-ins for the boards, links and screens that later subsystems build.
class FakeBoard : public engine::Component, public MatchLinks::IBoard {
public:
    // Stays false unless the board template fills it in. The Player child carries no Fields, so
    // this default is what makes it the player's board.
    bool rival = false;
    // Counts the calls so that the pause test can tell one clear from none or several.
    int hoverClears = 0;
    bool IsRivalBoard() const override { return rival; }
    void ClearMouesOver() override { ++hoverClears; }
};
// Ties the "rival" key under Fields in the board template to the member. Without it the Rival
// child would keep the default false and both boards would claim to be the player's.
ENGINE_TEMPLATE_FIELDS(FakeBoard, fields) { fields.Add("rival", &FakeBoard::rival); }

namespace {

struct FakeSpeedUp : engine::Component, MatchLinks::ISpeedUpButton {
    // Keeps the values in the order received, so a test can check the sequence of pause and resume
    // and not just how many calls came.
    std::vector<bool> pauses;
    void Pause(bool pause) override { pauses.push_back(pause); }
    void SetSpeed(bool) override {}
};

// Not a component, so the registry test can keep it as a plain local with no scene object behind
// it.
struct FakeTower : MatchLinks::ITower {
    bool rival = false;
    bool IsRivalTower() const override { return rival; }
};

// A tower that is a scene component, as the real ones are.
struct ComponentTower : engine::Component, MatchLinks::ITower {
    bool IsRivalTower() const override { return false; }
};

struct FakePauseMenu : engine::Component, MatchLinks::IPauseMenu {
    int shown = 0;
    int hidden = 0;
    // Only openings with the effect are counted; Show(false) leaves the count as it was.
    void Show(bool withEffect) override { shown += withEffect ? 1 : 0; }
    void Hide() override { ++hidden; }
};

struct FakeCards : engine::Component, MatchLinks::IUpgradeCardsScreen {
    bool showing = false;
    bool IsShowing() const override { return showing; }
};

struct FakeConnection : engine::Component, MatchLinks::IConnectionPopup {
    int checks = 0;
    void CheckConnectionStatus() override { ++checks; }
};

class LevelManagerTest : public testsupport::HeadlessWorld {
protected:
    // LevelManager's state is read through static functions, so it would carry over from one test
    // to the next. It is reset on both sides: here before SetUp runs, and in the destructor after
    // TearDown.
    LevelManagerTest() { testsupport::ResetMatchGlobals(); }
    ~LevelManagerTest() override { testsupport::ResetMatchGlobals(); }

    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        // Four campaign stages told apart by their lives; stage 2's waves are all gold rush.
        for (int i = 0; i < 4; ++i) {
            // Stage 2 has a single wave made up of Diamond only. The other stages have three
            // waves, with the Diamond one in the middle; the last is an empty object, which still
            // counts as a wave.
            const std::string waves = i == 2 ? R"([{"Enemies":[{"Type":{"Type":"Diamond"}}]}])"
                                             : R"([{"Enemies":[]},{"Enemies":[{"Type":{"Type":"Diamond"}}]},{}])";
            // Lives are 10 + i and cash is 100 + i, so either number names the stage that was
            // played: stage 3 gives 13 and 103.
            content.WriteAsset("Levels/L" + std::to_string(i), "LevelData",
                               R"({"PlayerHealth":)" + std::to_string(10 + i) + R"(,"PlayerStartCoins":)" +
                                   std::to_string(100 + i) + R"(,"LevelTemplate":"Templates/TestBoard","Waves":)" + waves + "}");
        }
        // The demo and PvP levels use lives outside the campaign's 10 to 13, so picking the wrong
        // list shows up in the numbers. Neither names a board template or any waves, so set-up has
        // to cope without them.
        content.WriteAsset("Levels/Demo", "LevelData", R"({"PlayerHealth":5,"PlayerStartCoins":7})");
        content.WriteAsset("Levels/Pvp", "LevelData", R"({"PlayerHealth":20,"PlayerStartCoins":30})");
        // Four campaign stages with SkipInLoop 1 leave three to repeat, L1 to L3, and L0 is played
        // only on the first pass.
        content.WriteAsset("Stages", "Stages",
                           R"({"SkipInLoop":1,"LoopFactor":2.0,"DemoStageInformation":"Levels/Demo",
                               "StagesInformation":[{"LevelData":"Levels/L0"},{"LevelData":"Levels/L1"},
                                                    {"LevelData":"Levels/L2"},{"LevelData":"Levels/L3"}],
                               "MultiplayerStagesInformation":[{"LevelData":"Levels/Pvp"}]})");
        // The two boards sit at different depths, -4 and 6, so a test can tell from a position
        // alone which board an enemy parent was moved to.
        content.WriteAsset("Templates/TestBoard", "SceneTemplate",
                           R"({"Name":"Board","Children":[
                                 {"Name":"Player","Position":{"x":0,"y":0,"z":-4},"Components":[{"Type":"FakeBoard"}]},
                                 {"Name":"Rival","Position":{"x":0,"y":0,"z":6},
                                  "Components":[{"Type":"FakeBoard","Fields":{"rival":true}}]}]})");
        // Repeated now that the assets are written, so that the stage list comes from them and not
        // from anything held earlier.
        ResourceHandler<Stages>::ResetForTests();
    }

    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // The gameplay scene's controller as the scene authors it: built inactive, its scene-set
    // values filled in, then activated, so that set-up sees them.
    LevelManager* MakeController() {
        // Stage, mode and seams must be chosen before this is called, because set-up reads them
        // during activation. A second call overwrites the fixture's pointers to the parents and
        // labels.
        auto* object = engine::SceneObject::Create("LevelManager");
        object->SetActive(false);
        object->AddComponent<GameplayQuestsUpdater>();
        object->AddComponent<StatsManager>();
        auto* level = object->AddComponent<LevelManager>();
        enemies = engine::SceneObject::Create("Enemies")->GetTransform();
        aiEnemies = engine::SceneObject::Create("AIEnemies")->GetTransform();
        level->_enemiesParent = enemies;
        level->_aiEnemiesParent = aiEnemies;
        lives = engine::SceneObject::Create("Lives")->AddComponent<engine::TextLabel>();
        coins = engine::SceneObject::Create("Coins")->AddComponent<engine::TextLabel>();
        // The fixture keeps its own pointers to the labels, so tests can read the text the
        // controller writes to them.
        level->_healthTexts = {lives};
        level->_shopCoinsTexts = {coins};
        // Set-up has to finish inside this call: the tests read IsSetUp, lives and cash right
        // after it without stepping a frame.
        object->SetActive(true);
        return level;
    }

    // Members are built before the fixture's constructor body and destroyed after its destructor
    // body, so the store and the content exist during both resets.
    testsupport::TempStore store;
    testsupport::TempContent content;
    engine::Transform* enemies = nullptr;
    engine::Transform* aiEnemies = nullptr;
    engine::TextLabel* lives = nullptr;
    engine::TextLabel* coins = nullptr;
};

TEST_F(LevelManagerTest, StagesPastTheCampaignListPlaySkipInLoopOnwardsInLoops) {
    struct Case {
        int selected;
        int expectedHealth;  // 10 + the campaign index played
        int loops;
        float loopFactor;
    };
    // Past the list, the index is (selected - 4) % 3 + 1 and the factor is 2 to the power of
    // loops. Selecting 6 gives 2 % 3 + 1 = 3, so 13 lives in loop 1; selecting 7 gives 3 % 3 + 1 =
    // 1, so 11 lives in loop 2 with factor 4.
    const Case cases[] = {{0, 10, 0, 1.0f}, {3, 13, 0, 1.0f}, {4, 11, 1, 2.0f}, {6, 13, 1, 2.0f}, {7, 11, 2, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        GameData::SetStage_Selected(c.selected);
        const auto choice = LevelManager::ChooseLevelData(StageMode::Normal);
        ASSERT_NE(choice.levelData, nullptr);
        EXPECT_EQ(choice.levelData->PlayerHealth, c.expectedHealth);
        EXPECT_EQ(choice.loops, c.loops);
        EXPECT_FLOAT_EQ(choice.loopFactor, c.loopFactor);
        EXPECT_FALSE(choice.isMultiplayerMatch);
    }
}

TEST_F(LevelManagerTest, SetUpTakesLivesCashAndBoardFromTheSelectedStage) {
    GameData::SetStage_Selected(1);
    LevelManager* level = MakeController();
    ASSERT_TRUE(level->IsSetUp());
    EXPECT_EQ(LevelManager::StartHealth(), 11);
    EXPECT_EQ(LevelManager::Health(), 11);
    EXPECT_EQ(LevelManager::Cash(), 101);
    EXPECT_EQ(lives->Text(), "11");
    EXPECT_EQ(coins->Text(), "101");
    EXPECT_EQ(LevelManager::CurrentWave(), 0);
    EXPECT_TRUE(LevelManager::IsPlaying());
    EXPECT_FALSE(LevelManager::IsMultiplayerMatch());
    EXPECT_EQ(level->AnalyticsGameMode(), "normal");

    // The level's board was copied in; the player's enemies gather at the player's board.
    auto* board = dynamic_cast<FakeBoard*>(level->GetPlacementSystem());
    ASSERT_NE(board, nullptr);
    // Both boards in the template are FakeBoards, so the cast alone does not show which one was
    // chosen; the flag does.
    EXPECT_FALSE(board->rival);
    EXPECT_EQ(enemies->Position(), engine::Vector3(0, 0, -4));
    EXPECT_EQ(aiEnemies->Position(), engine::Vector3(0, 0, 6));
    // With no campaign snapshot from the menu, the match builds it.
    EXPECT_TRUE(GameplayAnalytics::WasInitialized());
}

TEST_F(LevelManagerTest, TheDemoStageShowsNoCoinsReportsTrialAndIsNeverPvp) {
    // The mode set on the next line is enough to make a PvP match in normal mode, so this test
    // shows that Preview takes precedence over it.
    GameData::StageMode_Selected = StageMode::Preview;
    GameData::Multiplayer_Mode = 0;
    LevelManager* level = MakeController();
    // Only the label hides the amount; the demo level's 7 coins are still there to spend.
    EXPECT_EQ(coins->Text(), "---");
    EXPECT_EQ(LevelManager::Cash(), 7);
    EXPECT_EQ(LevelManager::Health(), 5);
    EXPECT_EQ(level->AnalyticsGameMode(), "trial");
    EXPECT_FALSE(LevelManager::IsMultiplayerMatch());
}

TEST_F(LevelManagerTest, APvpMatchPlaysItsPvpStageAndRunsTheConnectionCheckOnFocusChanges) {
    // Zero is a real selection here and does not mean off: with it set, the match is PvP and takes
    // its 20 lives from the multiplayer list.
    GameData::Multiplayer_Mode = 0;
    auto* connection = engine::SceneObject::Create("Connection")->AddComponent<FakeConnection>();
    auto* menu = engine::SceneObject::Create("PauseMenu")->AddComponent<FakePauseMenu>();
    LevelManager* level = MakeController();
    EXPECT_TRUE(LevelManager::IsMultiplayerMatch());
    EXPECT_EQ(level->AnalyticsGameMode(), "pvp");
    EXPECT_EQ(LevelManager::Health(), 20);
    Step();  // the first frame checks the connection once
    EXPECT_EQ(connection->checks, 1);
    level->OnAppFocus(false);
    level->OnAppPause(true);
    // One check from the first frame, one from losing focus and one from the pause.
    EXPECT_EQ(connection->checks, 3);
    EXPECT_EQ(menu->shown, 0) << "PvP never opens the pause menu";
    EXPECT_TRUE(LevelManager::IsApplicationPaused());
}

TEST_F(LevelManagerTest, LosingFocusOpensThePauseMenuUnlessCardsOrAnAdAreShowing) {
    auto* menu = engine::SceneObject::Create("PauseMenu")->AddComponent<FakePauseMenu>();
    auto* cards = engine::SceneObject::Create("Cards")->AddComponent<FakeCards>();
    LevelManager* level = MakeController();

    // Each reason is tried alone, the cards with a focus loss and the ad with an app pause, so
    // either must be enough to keep the menu closed.
    cards->showing = true;
    level->OnAppFocus(false);
    cards->showing = false;
    LevelManager::WatchInGameRV(true);
    level->OnAppPause(true);
    EXPECT_EQ(menu->shown, 0);

    LevelManager::WatchInGameRV(false);
    // The same call that was held back above now opens the menu, which shows that the cards were
    // what stopped it.
    level->OnAppFocus(false);
    EXPECT_EQ(menu->shown, 1);
    level->OnAppFocus(true);  // resuming does not close it, nor open it again
    EXPECT_EQ(menu->shown, 1);
}

TEST_F(LevelManagerTest, GoldRushWavesAreLeftOutOfTheDisplayedTotal) {
    struct Case {
        int stage;
        int total;
    };
    // Stage 0 has three waves, one of them Diamond, so 2 are shown; stage 2's only wave is
    // Diamond, so 0 are shown.
    for (const Case c : {Case{0, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.stage);
        GameData::SetStage_Selected(c.stage);
        LevelManager* level = MakeController();
        EXPECT_EQ(level->TotalDisplayWaves(), c.total);
        // The old controller is switched off and destroyed, and a frame is stepped, before the
        // next case builds another, so that two never run side by side.
        level->GetSceneObject()->SetActive(false);
        engine::Destroy(level->GetSceneObject());
        Step();
    }
}

TEST_F(LevelManagerTest, PauseStopsPlayAndResetsTheBoardPointerAndTheSpeedUp) {
    auto* speedUp = engine::SceneObject::Create("SpeedUp")->AddComponent<FakeSpeedUp>();
    LevelManager* level = MakeController();
    auto* board = dynamic_cast<FakeBoard*>(level->GetPlacementSystem());
    ASSERT_NE(board, nullptr);

    LevelManager::Pause(true);
    EXPECT_FALSE(LevelManager::IsPlaying());
    EXPECT_EQ(board->hoverClears, 1);
    LevelManager::Pause(false);
    EXPECT_TRUE(LevelManager::IsPlaying());
    EXPECT_EQ(speedUp->pauses, (std::vector<bool>{true, false}));
}

TEST_F(LevelManagerTest, SpeedUpFollowsTheDoubleSpeedTestsFactor) {
    LevelManager* level = MakeController();
    level->SetSpeedUp(true);
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f);  // the fixed table's "Factor"
    level->SetSpeedUp(false);
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f);
}

TEST_F(LevelManagerTest, TheRegistryHoldsPlayerTowersOnlyAndTellsTheMergeHints) {
    int boardChanges = 0;
    MatchSeams::Operations seams;
    seams.BoardChanged = [&] { ++boardChanges; };
    MatchSeams::Install(seams);
    MakeController();
    // The registry is an empty optional, not an empty list, until the first player tower is added;
    // callers must check before using it.
    EXPECT_FALSE(LevelManager::GetTowers().has_value());

    FakeTower player;
    FakeTower rival;
    rival.rival = true;
    LevelManager::AddTower(&rival);
    EXPECT_FALSE(LevelManager::GetTowers().has_value());
    EXPECT_EQ(boardChanges, 0);
    LevelManager::AddTower(&player);
    // Adding the same tower twice is not filtered out: it takes two places, and each add reports a
    // board change.
    LevelManager::AddTower(&player);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 2u);
    LevelManager::RemoveTower(&player);
    LevelManager::RemoveTower(&rival);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u) << "only the first occurrence goes";
    // Two adds and one removal of the player's tower make three. Adding or removing the rival's
    // reports nothing.
    EXPECT_EQ(boardChanges, 3);

    // A tower destroyed without being removed (its piece torn down with its scene) is gone from
    // the registry, not a dangling pointer for the merge hints to follow.
    auto* object = engine::SceneObject::Create("Tower");
    LevelManager::AddTower(object->AddComponent<ComponentTower>());
    EXPECT_EQ(LevelManager::GetTowers()->size(), 2u);
    // Destruction takes effect at once, so the registry can be checked without stepping a frame.
    // The entry left is the player tower's second one.
    engine::DestroyNow(object);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u);
}

TEST_F(LevelManagerTest, WithoutTheBootHavingLoadedTheGameTheControllerStaysIdle) {
    // Undoes the mark made in SetUp, and must come before MakeController, because activation is
    // when the controller decides whether to set itself up.
    Mobile::GameManager::ResetForTests();
    LevelManager* level = MakeController();
    EXPECT_FALSE(level->IsSetUp());
    EXPECT_EQ(LevelManager::Health(), 0);
    EXPECT_FALSE(LevelManager::IsPlaying());
}

}  // namespace
