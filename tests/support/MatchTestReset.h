// One reset of the globals a match leaves behind (progress store, boot flag, match seams and
// result, snapshot, time scale, enemy parts and calls, wave calls, selected mode, network and
// focus), so that every match test, and the tests of the libraries built on the match, start
// and end from a clean state.
#pragma once

#include "engine/core/App.h"
#include "src/core/BetterTimer.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemyParts.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Popups/NetworkReachability.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"

namespace testsupport {

// Call from a fixture's constructor and destructor (or SetUp and TearDown).
inline void ResetMatchGlobals() {
    GameData::ResetForTests();
    GameData::Multiplayer_Mode = -1;
    GameData::StageMode_Selected = StageMode::Normal;
    Mobile::GameManager::ResetForTests();
    ResourceHandler<Stages>::ResetForTests();
    MatchSeams::Install({});
    MatchSeams::ClearResult();
    GameplayAnalytics::Clear();
    BetterTimer::Timescale = 1.0f;

    EnemyParts::FindHealth = &EnemyParts::FindHealthComponent;
    EnemyParts::FindStatus = &EnemyParts::FindStatusSolver;
    EnemyMatchCalls::EnemyWon = nullptr;
    EnemyMatchCalls::ChangeCash = nullptr;
    EnemyMatchCalls::ChangeAICash = nullptr;
    EnemyMatchCalls::UpdateEnemyKilled = nullptr;
    EnemyMatchCalls::GetEnemySpeed = nullptr;

    LevelManager::WaveCalls::PayWaveReward = nullptr;
    LevelManager::WaveCalls::Win = nullptr;
    LevelManager::WaveCalls::OpenUpgradeCards = nullptr;
    LevelManager::WaveCalls::GiveSkillReward = nullptr;
    LevelManager::WaveCalls::ShowWaveProgress = nullptr;
    LevelManager::WaveCalls::ShowWave = nullptr;
    LevelManager::WaveCalls::ShowGoldRush = nullptr;
    LevelManager::WaveCalls::BrainIsOn = nullptr;
    LevelManager::WaveCalls::BrainHealth = nullptr;
    LevelManager::WaveCalls::FindEnemyPool = nullptr;

    NetworkReachability::SetSource({});
    engine::App::SetFocused(true);
}

}  // namespace testsupport
