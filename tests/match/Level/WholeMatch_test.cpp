// Whole matches on the real content, headless: the gameplay scene from its template plays the
// first stage; hits through Health::Damage kill every enemy on the board until the stage is won.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Popups/ConnectionPopup.h"
#include "src/match/Popups/PauseMenu.h"
#include "src/match/Popups/WaveDisplay.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/StagePlayer.h"
#include "tests/support/TempStore.h"

namespace {

class WholeMatch : public testsupport::GameplaySceneWorld {
protected:

};

TEST_F(WholeMatch, KillingEveryEnemyWinsTheFirstStageAfterItsLastWave) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    const auto level = LevelManager::GetLevelData();
    ASSERT_NE(level, nullptr);

    // An hour of game time at most; every enemy on the board takes a killing hit each frame.
    constexpr int MaxFrames = 60 * 60 * 60;
    int kills = 0;
    for (int frame = 0; frame < MaxFrames && !MatchSeams::LastResult(); ++frame) {
        Step();
        // The card screen waits for a card after some waves.
        testsupport::TakeOfferedCard([this] { Step(); });
        for (EnemyBase* enemy : EnemiesManager::GetAllEnemies()) {
            auto* health = dynamic_cast<Health*>(enemy->GetHealth());
            if (!health || health->IsDead()) continue;
            health->Damage(1.0e6f, "test", DamageType::None);
            ++kills;
        }
    }
    const auto result = MatchSeams::LastResult();
    ASSERT_TRUE(result.has_value()) << "the match did not end";
    EXPECT_EQ(result->outcome, MatchSeams::MatchResult::Outcome::Win);
    EXPECT_EQ(result->wave, static_cast<int>(level->Waves.size())) << "a win reports the level's wave count";
    EXPECT_EQ(LevelManager::Health(), LevelManager::StartHealth()) << "no enemy reached the end";
    EXPECT_GT(kills, 0);
    EXPECT_GT(LevelManager::Cash(), level->PlayerStartCoins) << "kills and wave rewards pay";
}

// The scene's interface: the wave display counts the stage's waves, the pause button opens the
// menu over a paused match and its resume button closes it again.
TEST_F(WholeMatch, TheGameplaySceneWiresTheWaveDisplayAndThePauseMenu) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    auto* level = engine::FindAnyOf<LevelManager>(true);
    auto* display = WaveDisplay::Current();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->_wavesText->Text(), "1 / " + std::to_string(level->TotalDisplayWaves()));
    ASSERT_NE(engine::FindAnyOf<ConnectionPopup>(true), nullptr);

    auto* menu = engine::FindAnyOf<PauseMenu>(true);
    ASSERT_NE(menu, nullptr);
    engine::Button* pause = nullptr;
    engine::Button* resume = nullptr;
    for (engine::Button* button : engine::FindAllOf<engine::Button>(true)) {
        if (button->GetSceneObject()->Name() == "PauseButton") pause = button;
        if (button->GetSceneObject()->Name() == "Resume") resume = button;
    }
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(resume, nullptr);
    pause->Click();
    Step(30);  // the menu opens with the popup effect, then pauses the match
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(LevelManager::IsPlaying());
    EXPECT_EQ(menu->_txtStage->Text(), "Stage 1");
    resume->Click();
    Step(30);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(LevelManager::IsPlaying());
}

// In PvP the controller's checks open the lost-connection notice when the game loses the focus;
// back in focus, the notice closes 2 s later and the match plays on.
TEST_F(WholeMatch, APvpMatchPausesBehindTheLostConnectionNoticeWhileUnfocused) {
    const testsupport::FakeClock deviceClock(engine::DateTime(2026, 3, 1, 12, 0, 0));  // the countdown stands still
    GameData::Multiplayer_Mode = 0;
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    ASSERT_TRUE(LevelManager::IsMultiplayerMatch());
    auto* notice = engine::FindAnyOf<ConnectionPopup>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->IsOpen());

    engine::Runtime::SendApplicationFocus(false);
    Step(30);
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_FALSE(LevelManager::IsPlaying());
    engine::Runtime::SendApplicationFocus(true);
    Step(60);
    EXPECT_TRUE(notice->IsOpen()) << "closes 2 s after the return";
    Step(90);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_TRUE(LevelManager::IsPlaying());
}

}  // namespace
