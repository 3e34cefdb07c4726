// LevelBrain: the dynamic difficulty brain. It sets the health of each spawned enemy from the
// best measured tower damage per second, the stage's power range per wave and the player's
// power, with penalties for hoarded cash, the PvP factors and the sudden-death bonus.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "src/core/PrivateSingleton.h"
#include "src/gamedata/Design/Rivals/PVPData.h"

class LevelData;
struct WaveData;
namespace engine {
template <class T>
struct TemplateFieldsOf;
}

class LevelBrain : public PrivateSingleton<LevelBrain> {
public:
    static constexpr float MinRecordedDps = 5.0f;
    static constexpr float NeutralHealth = 10.0f;
    static constexpr float DefaultEasyFactor = 0.8f;
    static constexpr float DefaultHardFactor = 1.8f;
    static constexpr int PenaltyTowerCount = 4;
    static constexpr float PenaltyStep = 0.1f;
    static constexpr float PenaltyStepHighHp = 0.05f;
    static constexpr float WaveTotalFactor = 1.05f;
    static constexpr float PathSpeedPenalty = 0.02f;
    static constexpr float NoHeroPvpFactor = 5.0f;
    static constexpr float EarlierStageFactor = 0.8f;
    static constexpr float RandomFactorLow = 0.95f;
    static constexpr float RandomFactorHigh = 1.05f;
    static constexpr float PreviewSuddenDeathFactor = 5.0f;
    static constexpr int OverlapSteps = 5;
    static constexpr std::string_view BlessingsFeature = "feature.blessings";
    // ReBalance parameters.
    static constexpr std::string_view HPFactorParameter = "HPFactor";
    static constexpr std::string_view DPSFactorParameter = "DPSFactor";
    static constexpr std::string_view EasyFactorParameter = "EasyFactor";
    static constexpr std::string_view HardFactorParameter = "HardFactor";
    static constexpr std::string_view RangesVersionParameter = "RangesVersion";

    // The power range of each wave: from the bottom of the stage range to its middle in equal
    // steps (the last wave takes the remainder), widened by five steps each way with overlap.
    // The second value is the step (the ad boost unit).
    static std::pair<std::vector<std::pair<int, int>>, int> WaveRanges(int low, int high, int waves, bool overlap);
    // hard below the range, easy above it, a straight blend inside.
    static float FactorInRange(std::pair<int, int> range, int power, float easy, float hard);
    // The sudden-death bonus of the count-th spawn: health x floor(count / 2) / 100 x factor.
    static float SuddenDeathHealth(float health, int count, float factor);

    // ---- static interface (neutral values without a brain) ----
    static bool IsOn();
    static float GetHealth();
    static float GetFactor();
    static std::pair<int, int> GetWavePower();
    static int GetPlayerRecordedPower();
    static int GetPlayerActualDps();
    static int GetPlayerRecordedDps();
    static int GetPenaltyCounter();
    static int GetAdsCount();
    static void WatchedGameAd();
    static void PlayerBuyNewTowerAction();
    static void CheckDiamondRushWave(const WaveData& waveData);
    static void PlayerMergeTowerAction() {}
    static void PlayerMovedTowersAction() {}

    int GetPlayerPower() const;
    std::pair<int, int> GetStagePower() const;

    void OnWake() override;
    void Update() override;
    // The set-up of the first frame, at once (once the game is loaded).
    void SetupNow();
    bool IsSetUp() const { return _setUp; }

private:
    friend struct engine::TemplateFieldsOf<LevelBrain>;

    float _GetCurrentFactor() const;
    float _GetHealth();
    bool _ShouldHaveSuddenDeath() const;
    void _RefreshAnalytics() const;

    bool _setUp = false;
    float _recordedDps = MinRecordedDps;
    int _playerPower = 0;
    std::vector<std::pair<int, int>> _wavesPower;
    int _baseAdBoost = 0;
    int _lastWave = 0;
    int _lastLine = 0;
    float _lastRandomFactor = 1.0f;
    bool _lastPerformedAction = false;
    float _lastPenalty = 1.0f;
    int _penaltyCounter = 0;
    float _easyFactor = DefaultEasyFactor;
    float _hardFactor = DefaultHardFactor;
    bool _waveRangeOverlap = false;
    float _lastHp = NeutralHealth;
    int _endlessEnemyCount = 0;
    int _adsCount = 0;
    bool _haveHero = false;
    std::shared_ptr<PVPData> _pvpData;
    bool _aiPlayerLooked = false;
    PVPData::DifficultySettingsData::DifficultyData _aiDifficulty;
    int _totalLevelEnemies = 0;
    int _distributedEnemies = 0;
};
