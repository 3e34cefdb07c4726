// LevelManager: the two enemy spawn streams (the player's and, in PvP, the rival's) and the
// flow from one wave to the next: rewards, upgrade cards, analytics, quest counters, the
// restart of the wave list and the campaign win.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Design/Levels/EnemyData.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/WaveData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Screens/FoundationAudioManager.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Enemies/EnemyParts.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/InterstitialRule.h"

namespace {

constexpr std::string_view StageCompletedReason = "win";
constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
// Every defined difficulty once, matching the six slots of _enemiesFactors and _enemiesColors. The
// order is also the order in which _RefreshColors hands out colours.
constexpr EnemyDifficulty Difficulties[] = {EnemyDifficulty::VeryEasy, EnemyDifficulty::Easy,    EnemyDifficulty::Normal,
                                            EnemyDifficulty::Hard,     EnemyDifficulty::Extreme, EnemyDifficulty::Boss};
// The campaign stage from which the difficulty brain may run (earlier with the short flow).
constexpr int BrainFromStage = 4;
constexpr int BrainFromStageShortFlow = 2;
// Upgrade cards after every wave from this stage on while the OverrideUpgrades test asks.
constexpr int UpgradesOverrideAfterStage = 2;

// Index into the six-slot arrays. An undefined difficulty is treated as Normal, so level data with
// an unknown value cannot read past the end.
std::size_t DifficultyIndex(EnemyDifficulty difficulty) {
    const auto index = static_cast<std::size_t>(difficulty);
    return EnemyDifficultyExtensions::IsDefined(difficulty) ? index : static_cast<std::size_t>(EnemyDifficulty::Normal);
}

// The wave's own colours win as soon as it asks for at least one sample. The result is never
// empty, which both callers rely on when they draw a random index from it.
std::vector<engine::Color> WaveSamples(const WaveData& wave, const LevelData& level) {
    std::vector<engine::Color> samples =
        wave.ColorOverride.SamplesAmount > 0 ? wave.ColorOverride.GetSamples() : level.ColorData.GetSamples();
    if (samples.empty()) samples.push_back(Grey);
    return samples;
}

}  // namespace

// ---- Set-up ----

void LevelManager::_SetUpWaves() {
    // A level without waves leaves the streams finished; the flow then ends or restarts it.
    _currentWaveDeadEnemies = 0;
    // Has to be zeroed first, since _AddWaveEnemyTotal adds to the total instead of setting it.
    _currentTotalWaveEnemies = 0;
    _AddWaveEnemyTotal();
    // Neutral values go in before the refreshes, because _RefreshColors changes nothing without a
    // current wave and grey then stays.
    _enemiesFactors.fill(1.0f);
    _enemiesColors.fill(Grey);
    _RefreshDifficultyFactors();
    _RefreshColors();
    const WaveData* wave = _Wave();
    _StartLine(_Stream(false), 0);
    // In a solo match the rival's stream is not started: its enemy index keeps the initial -1,
    // which Update reads as finished.
    if (_isMultiplayerMatch) _StartLine(_Stream(true), 0);
    const float delay = wave ? wave->StartCondition.Delay : 0.0f;
    // -1 stands for no delay. Both sides get the same one, so they start a wave together.
    _spawnDelayTimer = delay > 0.0f ? delay : -1.0f;
    _spawnDelayAITimer = _spawnDelayTimer;
    _SetupPathData();
    _PrefillWavePools();
    _bossEventTriggered = false;
    _goldRushEventTriggered = false;
    _lastEnemy = nullptr;
    _lastAIEnemy = nullptr;
    // Static functions that cope with a missing controller, so an enemy that outlives the match
    // can still call them.
    EnemyMatchCalls::UpdateEnemyKilled = &LevelManager::UpdateEnemyKilled;
    EnemyMatchCalls::GetEnemySpeed = &LevelManager::GetEnemySpeed;
}

// Bundles pointers to one side's members, so that the same stepping code serves both sides.
// Writing through a stream changes the controller itself, and an enemy index of -1 means that this
// side has nothing left to spawn.
LevelManager::SpawnStream LevelManager::_Stream(bool ai) {
    if (ai)
        return {&_currentAIEnemyLine, &_currentAIEnemy, &_enemyAIDistance, &_spawnDelayAITimer, &_lastAIEnemy, true};
    return {&_currentEnemyLine, &_currentEnemy, &_enemyDistance, &_spawnDelayTimer, &_lastEnemy, false};
}

// None without a level, after the campaign win (-1) and past the end of the list, so callers test
// the result instead of the index.
const WaveData* LevelManager::_Wave() const {
    if (!_levelData || _currentWave < 0 || _currentWave >= static_cast<int>(_levelData->Waves.size())) return nullptr;
    return &_levelData->Waves[static_cast<std::size_t>(_currentWave)];
}

// Makes `line` the stream's current line; lines without enemies are passed over, and a wave
// without any left finishes the stream (it would otherwise wait for ever).
void LevelManager::_StartLine(const SpawnStream& stream, int line) {
    const WaveData* wave = _Wave();
    const int count = wave ? static_cast<int>(wave->Enemies.size()) : 0;
    while (line < count && wave->Enemies[static_cast<std::size_t>(line)].Amount <= 0) ++line;
    *stream.line = line;
    if (line >= count) {
        *stream.enemy = -1;
        return;
    }
    *stream.enemy = 0;
    *stream.distance = _EnemyDistance(line);
}

// The most specific positive value wins: line, then wave, then level. With level 2.0, wave 1.5 and
// no line value the result is 1.5; a line value of 1.0 would win but is raised to HEX_DISTANCE,
// 1.225.
float LevelManager::_EnemyDistance(int line) const {
    float distance = _levelData ? _levelData->EnemyDistance : HEX_DISTANCE;
    if (const WaveData* wave = _Wave()) {
        if (wave->EnemyDistanceOverride > 0.0f) distance = wave->EnemyDistanceOverride;
        if (line >= 0 && line < static_cast<int>(wave->Enemies.size())) {
            const float own = wave->Enemies[static_cast<std::size_t>(line)].EnemyDistanceOverride;
            if (own > 0.0f) distance = own;
        }
    }
    return std::max(distance, HEX_DISTANCE);
}

void LevelManager::_RefreshDifficultyFactors() {
    for (const EnemyDifficulty difficulty : Difficulties) {
        // A missing, zero or negative factor in the level falls back to the difficulty's standard
        // modifier.
        const float* own = _levelData ? _levelData->DifficultyFactors.Find(difficulty) : nullptr;
        _enemiesFactors[DifficultyIndex(difficulty)] =
            own && *own > 0.0f ? *own : EnemyDifficultyExtensions::GetModifierValue(difficulty);
    }
}

// Each difficulty draws a colour not yet taken while samples remain, so they differ as long as
// there are enough.
void LevelManager::_RefreshColors() {
    const WaveData* wave = _Wave();
    if (!wave || !_levelData) return;
    const std::vector<engine::Color> samples = WaveSamples(*wave, *_levelData);
    std::vector<engine::Color> remaining;
    for (const EnemyDifficulty difficulty : Difficulties) {
        // With four samples the first four difficulties get different ones; then the list is
        // refilled and the last two draw from all four again.
        if (remaining.empty()) remaining = samples;
        const int pick = engine::Random::Range(0, static_cast<int>(remaining.size()));
        _enemiesColors[DifficultyIndex(difficulty)] = remaining[static_cast<std::size_t>(pick)];
        // Taking the drawn sample out is what keeps the next difficulty from drawing it again in
        // this round.
        remaining.erase(remaining.begin() + pick);
    }
}

void LevelManager::_SetupPathData() {
    const WaveData* wave = _Wave();
    if (!_levelData) return;
    // The wave replaces the level's selection only when its flag is set; type and forced path
    // number then both come from the wave.
    const bool overrides = wave && wave->OverridePathSelection;
    const PathSelectionType type = overrides ? wave->PathSelectionType : _levelData->PathSelectionType;
    PathManager::SetSelectionType(type);
    // Must come before the override below, which sets the same index and would otherwise be lost.
    PathManager::ResetLastPathIndex();
    if (type == PathSelectionType::None)
        PathManager::OverrideLastPathIndex(overrides ? wave->ForcePathNumber : _levelData->ForcePathNumber);
}

// The wave's enemies are made ahead at its start, so that the frames that spawn them take them
// from their pools instead of building them; lines of one kind share their pool.
void LevelManager::_PrefillWavePools() {
    const WaveData* wave = _Wave();
    if (!wave) return;
    // Amounts are summed per pool so that each gets one request for its whole need: lines of 5 and
    // 3 of one kind ask for 8, or 16 in a PvP match.
    std::vector<std::pair<EnemiesPool*, int>> pools;
    for (const EnemyData& line : wave->Enemies) {
        if (line.Amount <= 0) continue;
        // The same lookup as in _SpawnNext, so the pools filled here are the ones drawn from
        // later.
        EnemiesPool* pool = WaveCalls::FindEnemyPool ? WaveCalls::FindEnemyPool(line.Type) : PoolsManager::GetEnemyPool(line.Type);
        if (!pool) continue;
        auto same = std::find_if(pools.begin(), pools.end(), [pool](const auto& entry) { return entry.first == pool; });
        if (same == pools.end()) same = pools.insert(pools.end(), {pool, 0});
        same->second += line.Amount;
    }
    // Both sides take from the same pools in a PvP match.
    const int sides = _isMultiplayerMatch ? 2 : 1;
    for (const auto& [pool, amount] : pools) pool->Prefill(amount * sides);
    // The shots', texts' and effects' pools set copies aside for the wave's busiest moments.
    PoolsManager::KeepAsideForPeaks();
}

void LevelManager::_AddWaveEnemyTotal() {
    // Adds to the running total so that chained waves can share it; negative amounts count as 0.
    // Only one side's enemies are counted in a PvP match, as the rival's arrivals are not reported
    // as done either.
    if (const WaveData* wave = _Wave())
        for (const EnemyData& line : wave->Enemies) _currentTotalWaveEnemies += std::max(line.Amount, 0);
}

// ---- Each frame ----

void LevelManager::Update() {
    // A negative wave means the campaign was won, so nothing is left to step.
    if (!_setUp || _currentWave < 0) return;
    const bool firstFrame = std::exchange(_firstFrame, false);
    // Placed ahead of the IsPlaying check, so the connection is watched during a pause too.
    if (_isMultiplayerMatch && !_gameEnded && !firstFrame) {
        // The component is held by reference rather than the bare interface, so a destroyed popup
        // reads as empty and is searched for again.
        if (!_connectionPopup)
            _connectionPopup = dynamic_cast<engine::Component*>(engine::FindAnyOf<MatchLinks::IConnectionPopup>(true));
        if (auto* popup = dynamic_cast<MatchLinks::IConnectionPopup*>(_connectionPopup.Get())) popup->CheckConnectionStatus();
    }
    if (!IsPlaying()) return;
    // Below the IsPlaying check, so that a pause does not use up the invulnerability.
    if (_invulnerabilityTimer > 0.0f) _invulnerabilityTimer -= BetterTimer::DeltaTime();
    // An empty wave has nothing to show rather than a division by zero.
    if (WaveCalls::ShowWaveProgress)
        WaveCalls::ShowWaveProgress(_currentTotalWaveEnemies > 0 ? static_cast<float>(_currentWaveDeadEnemies) /
                                                                       static_cast<float>(_currentTotalWaveEnemies)
                                                                 : 0.0f);
    // Both streams have spawned everything. This repeats each frame while _NextWaveFlow is still
    // waiting for the board to clear. In a PvP match a side that finishes early waits here for the
    // other.
    if (_currentEnemy < 0 && _currentAIEnemy < 0) {
        _NextWaveFlow(false);
        return;
    }
    _StreamStep(false);
    if (_isMultiplayerMatch) _StreamStep(true);
}

void LevelManager::_StreamStep(bool ai) {
    const SpawnStream stream = _Stream(ai);
    // This side is done with the wave; the other may still be spawning.
    if (*stream.enemy < 0) return;
    // Keep the spacing: wait while an enemy is still near the start of the next path.
    if (Path* path = ai ? PathManager::PeakNextAIPath() : PathManager::PeakNextPath()) {
        // Distance is tested along the path first, then as a range around the path's first point.
        // The stream looks at the path the next enemy will take, so one crowded path holds the
        // spawn back until it has room.
        if (!EnemiesManager::GetEnemiesInDistance(0.0f, *stream.distance, path).empty()) return;
        if (!EnemiesManager::GetEnemiesInRange(path->GetPointByDistance(0.0f), *stream.distance, false, ai).empty()) return;
    }
    const WaveData* wave = _Wave();
    // Only the player's stream announces, so a PvP match does not do it twice. It comes before the
    // delay below, so the sound and the event arrive while the delay still runs.
    if (!ai && wave && *stream.line < static_cast<int>(wave->Enemies.size())) {
        const EnemyData& line = wave->Enemies[static_cast<std::size_t>(*stream.line)];
        // The flag limits this to one announcement a wave, however many boss lines or bosses
        // follow; _NextWaveFlow clears it.
        if (!_bossEventTriggered && line.IsBoss()) {
            _bossEventTriggered = true;
            Foundation::AudioManager::PlaySfx(BossShowSfx);
            // Once a wave: the run's log shows where the bosses come.
            engine::Console::Log("[LevelManager] Boss in wave " + std::to_string(_currentWave + 1) + ".");
            _onSpawnedBoss.Raise();
        }
        if (!_goldRushEventTriggered && line.IsDiamond()) {
            _goldRushEventTriggered = true;
            Foundation::AudioManager::PlaySfx(GoldRushShowSfx);
            engine::Console::Log("[LevelManager] Gold rush in wave " + std::to_string(_currentWave + 1) + ".");
            _onSpawnedGoldRush.Raise();
        }
    }
    // The delay counts only in frames where the spacing check let the stream through. The frame
    // that ends it does not spawn; the next one does.
    if (*stream.timer > 0.0f) {
        *stream.timer -= BetterTimer::DeltaTime();
        if (*stream.timer <= 0.0f) *stream.timer = -1.0f;
        return;
    }
    _SpawnNext(ai);
}

void LevelManager::_SpawnNext(bool ai) {
    const SpawnStream stream = _Stream(ai);
    const WaveData* wave = _Wave();
    // Covers a stream that is finished or points past the wave's lines, as both would index
    // outside the list.
    if (*stream.enemy < 0 || !wave || *stream.line >= static_cast<int>(wave->Enemies.size())) return;
    const int lineIndex = *stream.line;
    const EnemyData& line = wave->Enemies[static_cast<std::size_t>(lineIndex)];
    EnemiesPool* pool = WaveCalls::FindEnemyPool ? WaveCalls::FindEnemyPool(line.Type) : PoolsManager::GetEnemyPool(line.Type);
    if (pool) {
        // The wave's visibility time applies when positive, otherwise the level's.
        const float visibility = wave->VisibilityTimeOverride > 0.0f ? wave->VisibilityTimeOverride : _levelData->VisibilityTime;
        const bool pushing = wave->SortingQueue.PushingEnemies;
        // The pool hands out none when the side has no path: that enemy is counted, not spawned.
        if (EnemyBase* enemy = pool->Get(_currentWave, _EnemyHealth(line), _EnemyColor(line), engine::Vector3{}, line.Coins,
                                         pushing, lineIndex, visibility, ai)) {
            *stream.last = enemy;
            // Parent and sorting are set while the enemy is still to be activated, so its first
            // active frame already has them.
            if (engine::Transform* parent = ai ? _aiEnemiesParent.Get() : _enemiesParent.Get())
                enemy->GetTransform()->SetParent(parent);
            if (pushing) enemy->SetSortingSettings(wave->SortingQueue, *stream.distance);
            enemy->GetSceneObject()->SetActive(true);
        }
    }
    // Moves on even when no pool or no enemy was found, so that a line cannot hold the wave up for
    // ever. With an Amount of 3 the index goes 1, 2, 3, and at 3 the next line starts.
    ++*stream.enemy;
    if (*stream.enemy < line.Amount) return;
    _StartLine(stream, lineIndex + 1);
    // An index of 0 tells that _StartLine found another line. Its number is read back from the
    // stream, since empty lines may have been passed over. A wave's first line does not come
    // through here; it waits by the wave's StartCondition delay.
    if (*stream.enemy == 0) {
        const float delay = wave->Enemies[static_cast<std::size_t>(*stream.line)].Delay;
        if (delay > 0.0f) *stream.timer = delay;
    }
}

float LevelManager::_EnemyHealth(const EnemyData& line) const {
    // The brain's value replaces the whole calculation below, including the difficulty and loop
    // factors.
    if (_BrainActive() && WaveCalls::BrainHealth) return WaveCalls::BrainHealth();
    const WaveData* wave = _Wave();
    float baseHp = static_cast<float>(_levelData->BaseHp);
    // The first wave of every pass plays the level's base health alone.
    if (_currentWave >= 1 && wave && wave->BaseHpFactor > 0.0f) baseHp = wave->BaseHpFactor * baseHp;
    // Only the base is rounded down, and it is at least 1: a BaseHp of 10 with a wave factor of
    // 1.25 gives 12.5, so 12, and a difficulty factor of 2 makes that 24.
    const int wholeHp = static_cast<int>(std::floor(std::max(baseHp, 1.0f)));
    // In the first pass the power is 1 whatever the interval, as the exponent is 0. With an
    // interval of 1.5 the third pass, loop 2, multiplies by 2.25.
    return static_cast<float>(wholeHp) * _enemiesFactors[DifficultyIndex(line.Difficulty)] * _currentLoopFactor *
           _enemyHealthModifier * std::pow(_loopIncreaseInterval, static_cast<float>(_currentLoop));
}

engine::Color LevelManager::_EnemyColor(const EnemyData& line) const {
    // An alpha of 0 means that the line has no colour of its own.
    if (line.ColorOverride.a > 0.0f) return line.ColorOverride;
    const WaveData* wave = _Wave();
    if (wave && wave->RandomizeColor) {
        // Drawn anew for each enemy, so neighbours may match; without RandomizeColor all enemies
        // of a difficulty share the wave's colour.
        const std::vector<engine::Color> samples = WaveSamples(*wave, *_levelData);
        return samples[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(samples.size())))];
    }
    return _enemiesColors[DifficultyIndex(line.Difficulty)];
}

bool LevelManager::_BrainActive() const {
    // The opening wave of the first pass uses the level's own numbers; the same wave in a later
    // pass may use the brain.
    if (_currentWave == 0 && _currentLoop == 0) return false;
    // The stage limit holds for solo matches only; PvP goes straight to the brain's own switch.
    if (!_isMultiplayerMatch &&
        GameData::Stage_Selected() < (ABShortcuts::ShortFlowStages() ? BrainFromStageShortFlow : BrainFromStage))
        return false;
    return WaveCalls::BrainIsOn && WaveCalls::BrainIsOn();
}

// ---- Wave flow ----

void LevelManager::_NextWaveFlow(bool skip) {
    // After a win there is no next wave; a level without waves has nothing to restart.
    if (!_levelData || _currentWave < 0 || _levelData->Waves.empty()) return;
    const auto& waves = _levelData->Waves;
    const int waveCount = static_cast<int>(waves.size());
    const bool hasNext = _currentWave + 1 < waveCount;
    // Without a skip, the last wave, and a wave followed by one of type AllEnemiesGone, wait until
    // the board is empty, in PvP on both sides. Other waves follow as soon as spawning is done.
    // The next wave is read only when hasNext holds, which keeps the index in range.
    if (!skip && (!hasNext || waves[static_cast<std::size_t>(_currentWave + 1)].StartCondition.Type ==
                                  StartCondition::StartType::AllEnemiesGone)) {
        if (EnemiesManager::Count() > 0 || (_isMultiplayerMatch && EnemiesManager::AICount() > 0)) return;
    }
    // All that depends on the finished wave is read before the index moves, because _Wave returns
    // the next one afterwards.
    const WaveData* finished = _Wave();
    bool cardsDue = finished && finished->ShowUpgradesScreenOnFinish;
    const ABParameters upgrades = ABRef::OverrideUpgrades();
    if (const ABValue* mode = upgrades.Find(UpgradesModeParameter)) {
        // The test can only add cards: a missing value, text that is no number, or 0 leaves the
        // wave's own setting in force.
        const auto value = ABParameters::ParseInt(ABParameters::ValueText(*mode));
        if (value && *value != 0 && GameData::Stage_Selected() > UpgradesOverrideAfterStage) cardsDue = true;
    }
    const int reward = finished && finished->CoinsPerWaveOverride > 0 ? finished->CoinsPerWaveOverride : _levelData->CoinsPerWave;
    const int skillReward = finished ? finished->SkillReward : 0;

    ++_currentWave;
    GameplayQuestsUpdater* quests = GetGameplayQuestsUpdater();
    if (!_isMultiplayerMatch && quests) quests->AddQuestValue(GameplayQuestsUpdater::CompleteWave, 1);
    // Raised before the end of the list is handled, so after the last wave handlers run while
    // _currentWave equals the wave count; only then does it become -1 or 0.
    _onProgressedWave.Raise();
    ++_currentDisplayWave;
    _affordableTowersAtEndOfWave = _shopBehaviour ? _shopBehaviour->AffordableTowers() : 0;
    if (_currentWave >= waveCount) {
        // The campaign ends here, before the reward, the cards and the wave analytics below. PvP
        // matches and the other stage modes start the list again.
        if (!_isMultiplayerMatch && (_stageMode == StageMode::Normal || _stageMode == StageMode::RandomWeapons)) {
            // Set ahead of the win call, so that Update and a further skip stop even when the hook
            // does not end the match at once.
            _currentWave = -1;
            if (WaveCalls::Win)
                WaveCalls::Win();
            else
                Win(false);
            return;
        }
        // After the last of 10 waves the index goes from 10 to 0 and the loop from 0 to 1, while
        // _currentDisplayWave keeps counting. The higher loop is what makes _EnemyHealth grow.
        _currentWave = 0;
        ++_currentLoop;
    }
    const int stage = GameData::Stage_Selected();
    AnalyticsManager::StageCompleted(stage, _currentWave - 1, StageCompletedReason,
                                     GameplayAnalytics::GenerateExtraParameters(std::nullopt));
    if (quests) quests->UpdateQuests();
    // Sits between the two events, so that the completed event takes its parameters before the
    // analytics move on and the started event after.
    GameplayAnalytics::NextWave();
    AnalyticsManager::StageStarted(stage, _currentWave, GameplayAnalytics::GenerateExtraParameters(std::nullopt));
    // The wave display's coin flight comes with the match interface; until then the reward is
    // credited at once.
    if (reward > 0) {
        if (WaveCalls::PayWaveReward)
            WaveCalls::PayWaveReward(reward);
        else
            ChangeCash(reward);
    }
    // Entered only when something can show the cards, since nothing else would lift the pause. The
    // rest of this method still runs, so the next wave is fully set up behind the screen and
    // starts when the match resumes.
    if (cardsDue && (WaveCalls::OpenUpgradeCards || _CardsScreen())) _ShowUpgradeScreen();
    if (skillReward > 0 && !ABRef::ReBalance().IsEnabled && WaveCalls::GiveSkillReward)
        WaveCalls::GiveSkillReward(skillReward);

    const WaveData* wave = _Wave();
    const bool goldRush = wave && wave->IsBonusWave();
    if (goldRush && WaveCalls::ShowGoldRush) WaveCalls::ShowGoldRush();
    if (!goldRush && WaveCalls::ShowWave) WaveCalls::ShowWave(_currentDisplayWave);
    // The refreshes, line starts, path data and prefill below all read _Wave, so they must follow
    // the index change.
    _RefreshDifficultyFactors();
    _RefreshColors();
    _bossEventTriggered = false;
    _goldRushEventTriggered = false;
    _StartLine(_Stream(false), 0);
    if (_isMultiplayerMatch) _StartLine(_Stream(true), 0);
    else _currentAIEnemy = -1;
    // Waves that follow without waiting share one progress bar.
    if (!wave || wave->StartCondition.Type != StartCondition::StartType::FinishedSpawn) {
        // With 8 of 10 enemies done, a FinishedSpawn wave of 5 continues the bar at 8 of 15; any
        // other start type begins at 0 of 5.
        _currentWaveDeadEnemies = 0;
        _currentTotalWaveEnemies = 0;
    }
    _AddWaveEnemyTotal();
    _SetupPathData();
    _PrefillWavePools();
    if (wave && wave->StartCondition.Delay > 0.0f) {
        _spawnDelayTimer = wave->StartCondition.Delay;
        _spawnDelayAITimer = wave->StartCondition.Delay;
    }
}

// With the gameplay effects on, the screen arrives after its sound and the scene's delay.
void LevelManager::_ShowUpgradeScreen() {
    // Paused before the sound and the delay, so that no enemy is spawned while the screen is on
    // its way.
    Pause(true);
    if (!ABShortcuts::GameplayEffectsOn()) {
        _TriggerUpgradeScreen();
        return;
    }
    if (!_showUpgradesAudioClip.empty()) Foundation::AudioManager::PlaySfx(_showUpgradesAudioClip);
    // Called by name, which works because RegisterMethods puts that same constant in the method
    // table.
    CallLater(TriggerUpgradeScreenMethod, _displayUpgradesDelay);
}

void LevelManager::_TriggerUpgradeScreen() {
    // The hook takes precedence; the screen found in the scene is used only when it is unset.
    if (WaveCalls::OpenUpgradeCards) {
        WaveCalls::OpenUpgradeCards();
    } else if (MatchLinks::IUpgradeCardsScreen* cards = _CardsScreen()) {
        cards->ShowParticles();
        cards->SetFading(true);
    }
}

// Subscribes early when the screen is already there; otherwise later _CardsScreen calls look
// again.
void LevelManager::OnEnable() { _CardsScreen(); }

void LevelManager::OnDisable() {
    // The reference is tested first because _cardsScreen is a bare pointer: if the screen was
    // destroyed, its event went with it and must not be touched.
    if (_cardsScreenRef && _boughtCardSubscription != 0) _cardsScreen->OnBoughtCard()->Remove(_boughtCardSubscription);
    _boughtCardSubscription = 0;
    _cardsScreenRef = nullptr;
    _cardsScreen = nullptr;
}

// The cached screen is used while its component lives. Once it is gone the next call searches and
// subscribes afresh, so there is one subscription at a time.
MatchLinks::IUpgradeCardsScreen* LevelManager::_CardsScreen() {
    if (_cardsScreenRef) return _cardsScreen;
    _cardsScreen = nullptr;
    _boughtCardSubscription = 0;
    for (MatchLinks::IUpgradeCardsScreen* found : engine::FindAllOf<MatchLinks::IUpgradeCardsScreen>(true)) {
        auto* component = dynamic_cast<engine::Component*>(found);
        // A screen without the event sells no cards and could never resume the match, so the
        // search goes on.
        if (!component || !found->OnBoughtCard()) continue;
        _cardsScreen = found;
        _cardsScreenRef = component;
        // The handler captures this, which is why OnDisable has to remove it before the controller
        // goes.
        _boughtCardSubscription = found->OnBoughtCard()->Add([this] { _OnBoughtCard(); });
        break;
    }
    return _cardsScreen;
}

// The interstitial may come between the card and the match going on.
void LevelManager::_OnBoughtCard() {
    // Captures nothing and looks the controller up when it runs: after an interstitial the match
    // may no longer exist.
    const auto resume = [] {
        LevelManager* level = Instance();
        if (!level) return;
        Pause(false);
        if (MatchLinks::IUpgradeCardsScreen* cards = level->_CardsScreen()) cards->SetFading(false);
    };
    // When the interstitial is shown it takes over the callback; in the other cases resume runs
    // directly below, so the pause is lifted either way.
    if (ABShortcuts::ShouldShowInter(ABShortcuts::InterPlacement::CardUpgrade) &&
        AdsManager::ShowInterstitial(AnalyticsEvents::Interstitial::CardSelect, resume))
        return;
    resume();
}

void LevelManager::RegisterMethods(engine::MethodTable& table) {
    // The member keeps its name in the table through the constant that CallLater uses; changing
    // one without the other would leave the screen unopened.
    table.Add(TriggerUpgradeScreenMethod, &LevelManager::_TriggerUpgradeScreen);
}

// ---- Static interface ----

EnemyBase* LevelManager::LastEnemy() const { return _lastEnemy.Get(); }
EnemyBase* LevelManager::LastAIEnemy() const { return _lastAIEnemy.Get(); }

void LevelManager::UpdateEnemyKilled() {
    // EnemyWon reports here too, so the count holds enemies that are done, not just those shot.
    if (LevelManager* level = Instance()) ++level->_currentWaveDeadEnemies;
}

void LevelManager::SetNextWave(int wave) {
    LevelManager* level = Instance();
    // Ends the player's spawning for the given wave and leaves the change of wave to Update. A
    // number other than the current wave is ignored, so a late call cannot cut the next wave
    // short.
    if (level && wave == level->_currentWave) level->_currentEnemy = -1;
}

void LevelManager::SetNextAIWave(int wave) {
    LevelManager* level = Instance();
    // The rival's counterpart; in a PvP match both streams must be finished before Update moves
    // on.
    if (level && wave == level->_currentWave) level->_currentAIEnemy = -1;
}

void LevelManager::SkipWave() {
    // Leaves out the wait for an empty board: enemies already out stay there and overlap with the
    // next wave. Reward, cards and analytics follow as after a normal wave.
    if (LevelManager* level = Instance()) level->_NextWaveFlow(true);
}

float LevelManager::GetEnemySpeed() {
    const LevelManager* level = Instance();
    // A neutral speed for enemies that ask without a running level.
    if (!level || !level->_levelData) return 1.0f;
    const WaveData* wave = level->_Wave();
    return wave && wave->SpeedOverride > 0.0f ? wave->SpeedOverride : level->_levelData->MovementSpeed;
}

float LevelManager::GetInteractableHealth(EnemyDifficulty difficulty) {
    const LevelManager* level = Instance();
    if (!level->_levelData) return 0.0f;
    // Follows the enemies' difficulty and loop growth, but leaves out the wave's BaseHpFactor, the
    // rounding and _enemyHealthModifier that _EnemyHealth applies.
    return level->_enemiesFactors[DifficultyIndex(difficulty)] * static_cast<float>(level->_levelData->BaseHp) *
           level->_currentLoopFactor * std::pow(level->_loopIncreaseInterval, static_cast<float>(level->_currentLoop));
}

float LevelManager::GetCurrentWaveDps(float enemyHealthModifier) {
    const LevelManager* level = Instance();
    if (!level->_levelData) return 0.0f;
    return level->_levelData->GetWaveDps(level->_currentWave, enemyHealthModifier, level->_cachedLayoutMinDistance);
}
