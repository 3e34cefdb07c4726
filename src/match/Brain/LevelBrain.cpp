// LevelBrain: the set-up of the power table and factors, and the health of each spawn.
#include "src/match/Brain/LevelBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/WaveData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Brain/AutoBalanceManager.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/PathManager.h"
#include "src/services/Mobile/GameManager.h"

namespace {

// Decides how much health each spawned enemy gets. OnWake hands IsOn and GetHealth to the wave
// flow, SetupNow prepares the power table, the factors and the player's power once, and _GetHealth
// combines them with the measured tower damage for the line being spawned. _GetHealth also changes
// state: the recorded damage, the penalty, the random factor and the spawn counters carry over to
// later calls. The static functions work on that same state through the one instance, and ads and
// tower purchases feed into it.
LevelManager* FindLevel() { return engine::FindAnyOf<LevelManager>(true); }

// Empty when the test is off, the parameter is absent or ParseFloat gives no value, so each caller
// keeps its own default.
std::optional<float> ReBalanceFloat(std::string_view name) {
    const ABParameters rebalance = ABRef::ReBalance();
    if (!rebalance.IsEnabled) return std::nullopt;
    const ABValue* value = rebalance.Find(name);
    return value ? ABParameters::ParseFloat(ABParameters::ValueText(*value)) : std::nullopt;
}

// In the default rounding mode ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

bool IsFinishedSpawn(const WaveData& wave) { return wave.StartCondition.Type == StartCondition::StartType::FinishedSpawn; }

}  // namespace

// ---- pure rules ----

std::pair<std::vector<std::pair<int, int>>, int> LevelBrain::WaveRanges(int low, int high, int waves, bool overlap) {
    // With fewer than two waves the whole range serves as one entry. The step of 0 also makes the
    // ad and blessing boosts zero.
    if (waves < 2) return {{{low, high}}, 0};
    const int middle = static_cast<int>(std::floor(low + 0.5 * (high - low)));
    // Integer division, so a remainder is left for the last wave. For 100 to 200 and 4 waves the
    // middle is 150, the step 12 and the remainder 2: 100-112, 112-124, 124-136, 136-150. With
    // overlap the first becomes 40-172.
    const int step = (middle - low) / waves;
    const int remainder = (middle - low) - step * waves;
    std::vector<std::pair<int, int>> ranges;
    for (int i = 0; i < waves; ++i) {
        const int waveLow = low + i * step;
        int waveHigh = waveLow + step;
        if (i == waves - 1) waveHigh += remainder;
        if (overlap)
            ranges.emplace_back(waveLow - OverlapSteps * step, waveHigh + OverlapSteps * step);
        else
            ranges.emplace_back(waveLow, waveHigh);
    }
    return {ranges, step};
}

float LevelBrain::FactorInRange(std::pair<int, int> range, int power, float easy, float hard) {
    const auto [x, y] = range;
    if (power < x) return hard;
    if (power > y) return easy;
    // For the range 100 to 112 with factors 0.8 and 1.8, power 103 gives t = 0.25 and a result of
    // 1.55. A range of a single value would divide by zero, so it takes the hard factor.
    const float t = x == y ? 0.0f : std::clamp(static_cast<float>(power - x) / static_cast<float>(y - x), 0.0f, 1.0f);
    return hard + t * (easy - hard);
}

float LevelBrain::SuddenDeathHealth(float health, int count, float factor) {
    if (count < 2) return health;
    // The integer halving raises the bonus on every second spawn: with health 200 and factor 1,
    // spawns 10 and 11 both get 5 percent, which is 210.
    return health + health * static_cast<float>(count / 2) / 100.0f * factor;
}

// ---- set-up ----

int LevelBrain::GetPlayerPower() const { return StageDataManager::GetPlayerPowerRating(); }
std::pair<int, int> LevelBrain::GetStagePower() const { return StageDataManager::GetPowerRatingRange(); }

void LevelBrain::OnWake() {
    // The wave flow asks the brain through its hooks; a scene without a brain leaves them be.
    LevelManager::WaveCalls::BrainIsOn = &LevelBrain::IsOn;
    LevelManager::WaveCalls::BrainHealth = &LevelBrain::GetHealth;
}

void LevelBrain::Update() {
    // GetHealth can reach the set-up before this does; whichever comes second finds the flag
    // raised and does nothing.
    if (!_setUp && Mobile::GameManager::IsLoaded()) SetupNow();
}

void LevelBrain::SetupNow() {
    if (_setUp) return;
    _setUp = true;
    _pvpData = PVPData::GetFile();
    _waveRangeOverlap = false;
    if (auto easy = ReBalanceFloat(EasyFactorParameter)) _easyFactor = *easy;
    if (auto hard = ReBalanceFloat(HardFactorParameter)) _hardFactor = *hard;
    // Exactly 1 turns the overlap on; any other value leaves it off.
    if (auto version = ReBalanceFloat(RangesVersionParameter)) _waveRangeOverlap = *version == 1.0f;
    const std::string hero = GameData::Character_Current();
    _haveHero = !hero.empty() && GameData::GetCharacterLevel(hero) > 0;
    _lastWave = _lastLine = 0;
    _lastPerformedAction = false;
    _lastRandomFactor = 1.0f;
    _lastPenalty = 1.0f;
    _penaltyCounter = 0;

    LevelManager* level = FindLevel();
    const std::shared_ptr<LevelData> data = level ? LevelManager::GetLevelData() : nullptr;
    const int waves = data ? static_cast<int>(data->Waves.size()) : 0;
    const auto [low, high] = GetStagePower();
    auto [ranges, step] = WaveRanges(low, high, waves, _waveRangeOverlap);
    _wavesPower = std::move(ranges);
    // The step doubles as the unit of the power boosts, so the ranges must be worked out before
    // the blessings are added.
    _baseAdBoost = step;
    _playerPower = GetPlayerPower();
    if (ABRef::Blessings().IsEnabled && FeaturesSettings::CanUseFeature(BlessingsFeature)) {
        if (const auto blessings = BlessingsSettings::GetFile()) {
            // Every blessing runs at its top level for this player.
            const float active = static_cast<float>(blessings->Blessings.size());
            // Each blessing is worth half a step: 6 blessings with a step of 12 add 36 power.
            _playerPower += RoundHalfEven(active * static_cast<float>(_baseAdBoost) * 0.5f);
        }
    }
    // The minimum gives enemies a health budget before any tower stands. After the set-up this
    // value only rises.
    _recordedDps = std::max(AutoBalanceManager::GetDps(), MinRecordedDps);
    _RefreshAnalytics();
    _adsCount = 0;
    if (ABShortcuts::PVEDifficultyMode() == 2 && data) {
        // The total for difficulty mode 2, taken from wave index 1 on. In the other modes it stays
        // 0, and _GetHealth then leaves the difficulty curve alone.
        _totalLevelEnemies = 0;
        for (std::size_t w = 1; w < data->Waves.size(); ++w)
            for (const EnemyData& line : data->Waves[w].Enemies) _totalLevelEnemies += line.Amount;
        _distributedEnemies = 0;
    }
}

void LevelBrain::_RefreshAnalytics() const {
    // Reports the damage with the penalty applied, the same figure GetPlayerRecordedDps returns.
    // Call it after each change to the power, the recorded damage or the penalty.
    GameplayAnalytics::UpdateBrainParameters(_playerPower, RoundHalfEven(_recordedDps * _lastPenalty), _penaltyCounter);
}

// ---- factors ----

float LevelBrain::_GetCurrentFactor() const {
    // A stage below the current one takes the easy factor whatever the player's power. Outside
    // multiplayer _GetHealth multiplies EarlierStageFactor on top, 0.8 x 0.8 = 0.64 with the
    // defaults.
    if (GameData::Stage_Selected() < GameData::Stage_Current()) return _easyFactor;
    if (!FindLevel()) return 1.0f;
    const int wave = LevelManager::CurrentWave();
    // A wave outside the table is neutral instead of reading past its end.
    if (_wavesPower.empty() || wave < 0 || wave >= static_cast<int>(_wavesPower.size())) return 1.0f;
    return FactorInRange(_wavesPower[static_cast<std::size_t>(wave)], _playerPower, _easyFactor, _hardFactor);
}

bool LevelBrain::_ShouldHaveSuddenDeath() const {
    const int wave = LevelManager::CurrentWave();
    // Multiplayer starts it with the first repeat of the waves, or already at wave index 1 in mode
    // 1. Elsewhere it needs the preview stage mode with hero trial mode 2.
    if (LevelManager::IsMultiplayerMatch())
        return LevelManager::CurrentEndlessLoop() > 0 || (GameData::Multiplayer_Mode == 1 && wave >= 1);
    if (GameData::StageMode_Selected != StageMode::Preview) return false;
    return ABShortcuts::HeroTrialMode() == 2 && (LevelManager::CurrentEndlessLoop() > 0 || wave >= 1);
}

float LevelBrain::_GetHealth() {
    LevelManager* level = FindLevel();
    const std::shared_ptr<LevelData> data = level ? LevelManager::GetLevelData() : nullptr;
    // While there is no valid wave or line, the last health is repeated, or NeutralHealth before
    // the first result. These checks come before any counter or penalty changes.
    if (!data || data->Waves.empty()) return _lastHp;
    const int waveIndex = LevelManager::CurrentWave();
    if (waveIndex < 0 || waveIndex >= static_cast<int>(data->Waves.size())) return _lastHp;
    const WaveData& wave = data->Waves[static_cast<std::size_t>(waveIndex)];
    const int lineIndex = LevelManager::EnemyLine();
    if (wave.Enemies.empty() || lineIndex < 0 || lineIndex >= static_cast<int>(wave.Enemies.size())) return _lastHp;
    const EnemyData& line = wave.Enemies[static_cast<std::size_t>(lineIndex)];
    const bool pvp = LevelManager::IsMultiplayerMatch();

    // An override of zero or less means the wave has none and the level's value applies.
    const float speed = wave.SpeedOverride > 0.0f ? wave.SpeedOverride : data->MovementSpeed;
    const float spacing = wave.EnemyDistanceOverride > 0.0f ? wave.EnemyDistanceOverride : data->EnemyDistance;
    const float layoutDistance = level->CachedLayoutMinDistance();
    const PathSelectionType selection = wave.OverridePathSelection ? wave.PathSelectionType : data->PathSelectionType;
    const bool spread = selection == PathSelectionType::Cycle || selection == PathSelectionType::PingPong ||
                        selection == PathSelectionType::Random;
    // Selections that do not spread the enemies count as one path, which cancels the path term in
    // the health formula.
    const int paths = spread ? PathManager::GetNumberOfPaths() : 1;
    const float hpFactor = ReBalanceFloat(HPFactorParameter).value_or(1.0f);
    const float currentDps = AutoBalanceManager::GetDps();

    // Runs on a change of line and not for each spawn, so the enemies of one line share a random
    // factor.
    if (waveIndex != _lastWave || lineIndex != _lastLine) {
        // The penalty is judged when the wave changes, and only if the wave left behind had index
        // 1 or more. A wave that starts on FinishedSpawn is passed over, as it belongs to the
        // group before it.
        if (_lastWave >= 1 && _lastWave != waveIndex && !IsFinishedSpawn(wave)) {
            if (_lastPerformedAction) {
                // A purchase excuses one wave change. The flag is cleared first because
                // CheckDiamondRushWave may raise it again, which then excuses the next change too;
                // clearing it afterwards would lose that.
                _lastPerformedAction = false;
                CheckDiamondRushWave(wave);
            } else if (LevelManager::AffordableTowersAtEndOfWave() >= PenaltyTowerCount) {
                // The penalty starts at 1 and adds up without being lowered: three of them give
                // 1.3, or 1.15 when HPFactor is above 1.
                _lastPenalty += hpFactor > 1.0f ? PenaltyStepHighHp : PenaltyStep;
                ++_penaltyCounter;
                _RefreshAnalytics();
            }
        }
        _lastWave = waveIndex;
        _lastLine = lineIndex;
        _lastRandomFactor = BetterRandom::Range(RandomFactorLow, RandomFactorHigh);
        // Only a better measurement is kept, so selling or losing towers does not lower the
        // recorded damage.
        if (currentDps > _recordedDps) {
            _recordedDps = currentDps;
            _RefreshAnalytics();
        }
    }
    float dps = _recordedDps * _lastPenalty;
    if (auto factor = ReBalanceFloat(DPSFactorParameter)) dps *= *factor;
    const float budget = line.GetEnemyHpFromDps(dps, speed, spacing, layoutDistance);

    // The wave group: waves that start as soon as the one before has spawned share the budget.
    int first = waveIndex;
    while (first > 0 && IsFinishedSpawn(data->Waves[static_cast<std::size_t>(first)])) --first;
    // With waves 3 and 4 both starting on FinishedSpawn, waves 2 to 4 form one group, whichever of
    // them is spawning.
    int last = waveIndex;
    while (last + 1 < static_cast<int>(data->Waves.size()) && IsFinishedSpawn(data->Waves[static_cast<std::size_t>(last + 1)]))
        ++last;
    int amount = 0;
    for (int w = first; w <= last; ++w)
        for (const EnemyData& groupLine : data->Waves[static_cast<std::size_t>(w)].Enemies) amount += groupLine.Amount;
    const float total = WaveTotalFactor * static_cast<float>(amount);

    // The line takes its part of the budget by amount: with 40 enemies in the group the total is
    // 42, so a line of 10 and a budget of 4200 give 1000 before the factors. Speed 2 on 3 paths
    // then takes off 8 percent.
    float health = budget * (static_cast<float>(line.Amount) / total) * _GetCurrentFactor() *
                   (1.0f - PathSpeedPenalty * speed * static_cast<float>(paths - 1));
    if (data->AutoBalanceDifficultyFactor > 0.0f) health *= data->AutoBalanceDifficultyFactor;
    if (wave.BaseHpFactor > 0.0f) health *= wave.BaseHpFactor;
    if (!pvp) {
        const int mode = ABShortcuts::PVEDifficultyMode();
        if (mode == 1) {
            health *= data->GetDifficultyFactor(line.Difficulty);
        } else if (mode == 2 && _totalLevelEnemies > 0 && !data->DifficultyCurve.Keys().empty()) {
            // Each call moves one step along the curve, so the health must be asked for once per
            // spawn. Spawn 50 of 200 gives t = 0.25, which on keys from time 0 to 10 reads the
            // curve at 2.5.
            ++_distributedEnemies;
            const float t = std::clamp(static_cast<float>(_distributedEnemies) / static_cast<float>(_totalLevelEnemies), 0.0f, 1.0f);
            const auto& keys = data->DifficultyCurve.Keys();
            health *= data->DifficultyCurve.Evaluate(keys.front().time + t * (keys.back().time - keys.front().time));
        }
    }
    if (pvp && !_haveHero) health *= NoHeroPvpFactor;
    health *= _lastRandomFactor * hpFactor;
    if (!pvp && GameData::Stage_Selected() < GameData::Stage_Current()) health *= EarlierStageFactor;
    if (pvp && GameData::Multiplayer_Mode == 2) {
        // The opponent's settings are looked up on first need and kept for the life of this brain.
        if (!_aiPlayerLooked) {
            _aiPlayerLooked = true;
            _aiDifficulty = PVPData::GetCurrent().GetDifficultySettings();
        }
        health *= _aiDifficulty.GetEnemiesFactor();
    }
    if (pvp && !_haveHero && _pvpData) health *= _pvpData->NoHeroFactor;
    const auto towers = LevelManager::GetTowers();
    const int towerCount = towers && !towers->empty() ? static_cast<int>(towers->size()) : 1;
    // No enemy falls below a third of a second of an average tower's damage: 300 over 4 towers
    // gives 25. This comes before sudden death, so the bonus also grows from the raised value.
    health = std::max(health, dps / static_cast<float>(towerCount) / 3.0f);
    if (_ShouldHaveSuddenDeath()) {
        // Counts only spawns made during sudden death and is not reset between waves, so the bonus
        // keeps growing.
        ++_endlessEnemyCount;
        float factor = _pvpData ? _pvpData->SuddenDeathFactor : 1.0f;
        if (_pvpData && GameData::StageMode_Selected == StageMode::Preview) factor *= PreviewSuddenDeathFactor;
        health = SuddenDeathHealth(health, _endlessEnemyCount, factor);
    }
    _lastHp = health;
    return health;
}

// ---- static interface ----

bool LevelBrain::IsOn() {
    if (!Instance()) return false;
    return ABRef::ReBalance().IsEnabled || LevelManager::IsMultiplayerMatch();
}

float LevelBrain::GetHealth() {
    LevelBrain* brain = Instance();
    if (!brain) return NeutralHealth;
    // A spawn may ask for health before the first Update, so the set-up is made sure of here.
    brain->SetupNow();
    return brain->_GetHealth();
}

float LevelBrain::GetFactor() {
    const LevelBrain* brain = Instance();
    // Does not start the set-up. Before it the power table is empty, and the result is 1 unless an
    // earlier stage is selected.
    return brain ? brain->_GetCurrentFactor() : 1.0f;
}

std::pair<int, int> LevelBrain::GetWavePower() {
    const LevelBrain* brain = Instance();
    if (!brain || brain->_wavesPower.empty() || !FindLevel()) return {0, 0};
    const int wave = LevelManager::CurrentWave();
    if (wave < 0 || wave >= static_cast<int>(brain->_wavesPower.size())) return {0, 0};
    return brain->_wavesPower[static_cast<std::size_t>(wave)];
}

int LevelBrain::GetPlayerRecordedPower() {
    const LevelBrain* brain = Instance();
    return brain ? brain->_playerPower : 0;
}

int LevelBrain::GetPlayerActualDps() { return RoundHalfEven(AutoBalanceManager::GetDps()); }

int LevelBrain::GetPlayerRecordedDps() {
    const LevelBrain* brain = Instance();
    return brain ? RoundHalfEven(brain->_recordedDps * brain->_lastPenalty) : 0;
}

int LevelBrain::GetPenaltyCounter() {
    const LevelBrain* brain = Instance();
    return brain ? brain->_penaltyCounter : 0;
}

int LevelBrain::GetAdsCount() {
    const LevelBrain* brain = Instance();
    return brain ? brain->_adsCount : 0;
}

void LevelBrain::WatchedGameAd() {
    LevelBrain* brain = Instance();
    if (!brain) return;
    ++brain->_adsCount;
    // A step of 12 adds 24 power, as much as four blessings. More power moves the factor toward
    // the easy end for the spawns that follow.
    brain->_playerPower += RoundHalfEven(2.0f * static_cast<float>(brain->_baseAdBoost));
    brain->_RefreshAnalytics();
}

void LevelBrain::PlayerBuyNewTowerAction() {
    // The flag is read only at a wave change, so several purchases within one wave count as one.
    if (LevelBrain* brain = Instance()) brain->_lastPerformedAction = true;
}

void LevelBrain::CheckDiamondRushWave(const WaveData& waveData) {
    LevelBrain* brain = Instance();
    if (!brain || waveData.Enemies.empty()) return;
    // Only the first line of the wave decides; diamonds further down do not count.
    if (waveData.Enemies.front().Type.Type == EnemyType::DiamondType) brain->_lastPerformedAction = true;
}

ENGINE_TEMPLATE_FIELDS(LevelBrain, fields) {}
