// LevelManager: the match controller of the gameplay scene, one per match, a per-scene
// singleton whose static interface acts on the current instance. It sets the match up from the
// selected campaign, PvP or demo stage, keeps lives, cash and the wave position, pauses and
// speeds up game time, and keeps the player's tower registry and the match events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/core/PrivateSingleton.h"
#include "src/gamedata/Progress/StageMode.h"
#include "src/match/Level/MatchLinks.h"

class EnemiesPool;
class EnemyBase;
struct EnemyType;
enum class EnemyDifficulty : std::int32_t;
class GameplayQuestsUpdater;
class LevelData;
class RevivePopup;
struct EnemyData;
struct WaveData;
class TutorialsManager;
namespace engine {
class MethodTable;
class TextLabel;
class Transform;
}  // namespace engine

class LevelManager : public PrivateSingleton<LevelManager> {
public:
    // The smallest enemy spacing.
    static constexpr float HEX_DISTANCE = 1.225f;
    static constexpr const char* AnalyticsModeNormal = "normal";
    static constexpr const char* AnalyticsModePvp = "pvp";
    static constexpr const char* AnalyticsModeTrial = "trial";
    static constexpr const char* GameplayScreenPrefix = "gameplay.";
    // What the coin texts show in a demo-stage match.
    static constexpr const char* PreviewCoinsText = "---";

    // The level data a selected stage plays: folded into the campaign list past its end.
    struct LevelChoice {
        std::shared_ptr<LevelData> levelData;
        bool isMultiplayerMatch = false;
        int loops = 0;
        float loopFactor = 1.0f;
    };
    static LevelChoice ChooseLevelData(StageMode stageMode);

    // ---- Static queries; only the ones marked tolerate a missing controller ----
    static bool IsPlaying();
    static int CurrentWave();
    static bool IsMultiplayerMatch();   // tolerant
    static bool IsApplicationPaused();  // tolerant
    static bool BlockTutorials();       // tolerant
    static float GetAIDamageFactor();
    static std::shared_ptr<LevelData> GetLevelData();
    static MatchLinks::ISkillBar* GetSkillBar();
    static GameplayQuestsUpdater* GetGameplayQuestsUpdater();
    static int Skills();
    static int AffordableTowers();
    static int OverPricedTowers();
    static int AffordableTowersAtEndOfWave();
    static int Loops();
    static int CurrentEndlessLoop();
    static int EnemyLine();
    static int PurchaseCounter();
    static void SetPurchaseCounter(int value);
    static float SpeedMultiplier();
    static float EnemyHealthModifier();
    static void AddEnemyHealthModifier(float modifier);
    static int Health();
    static int StartHealth();
    static int Cash();
    static float LoopFactor();
    static void Pause(bool isPaused);
    static void ResumeNormalSpeed();
    static void WatchInGameRV(bool isWatching);  // tolerant
    static void AddTower(MatchLinks::ITower* tower);
    static void RemoveTower(MatchLinks::ITower* tower);
    // A copy of the registry; none before the first registration.
    static std::optional<std::vector<MatchLinks::ITower*>> GetTowers();

    // ---- Events: handlers run on the main thread in subscription order ----
    static engine::AtomicEvent<>& OnCashChanged();
    static engine::AtomicEvent<>& OnHealthChanged();
    static engine::AtomicEvent<int, engine::Vector3>& OnCashEffect3D();
    static engine::AtomicEvent<int, engine::Vector3>& OnCashEffectUI();
    static engine::AtomicEvent<>& OnSpawnedBoss();
    static engine::AtomicEvent<>& OnSpawnedGoldRush();
    static engine::AtomicEvent<>& OnProgressedWave();

    // ---- Instance operations ----
    void SetSpeedUp(bool speedUp);
    float GetSellFactor() const { return _sellFactor; }
    MatchLinks::IBoard* GetPlacementSystem() const { return _placementSystem; }
    const std::string& AnalyticsGameMode() const { return _analyticsGameMode; }
    bool IsSetUp() const { return _setUp; }
    // The waves the wave display counts: gold-rush waves are left out.
    int TotalDisplayWaves() const { return _totalDisplayWaves; }
    // The shortest enemy path of the board, as the wave flow spaces enemies by it.
    float CachedLayoutMinDistance() const { return _cachedLayoutMinDistance; }

    // ==== Cash, lives, revive and match end (LevelManagerEnd.cpp) ====
    // Credits or spends at once; no bound is applied, spending callers check Cash first.
    static void ChangeCash(int cash);
    // Cash earned on the board: while the match plays, the coin flight from the position
    // credits it (OnCashEffect3D); otherwise at once.
    static void ChangeCash(int cash, const engine::Vector3& position);
    // Cash paid from an interface element: always through the flight (OnCashEffectUI).
    static void ChangeCash(int cash, const engine::Transform& element);
    static void ChangeAICash(int cash);
    static void ChangeHealth(int health);
    // An enemy reached the end of the player's path while the player was not invulnerable.
    static bool DidHealthChanged();
    static void SetInvulnerabilityTimer(float time);
    static float InvulnerabilityTimer();
    static int CashEarned();
    static int CashSpent();
    static bool GameEnded();  // tolerant
    // Called by the enemy at the end of its path.
    static void EnemyWon(EnemyBase& enemy);
    static void PlayHitFeedback();
    static void AiPlayerHealthChanged(int currentHealth, bool isTakenDamage);
    static void ChangeSkill(int amount);
    static void Win(bool skipDelay);
    static void Lose();
    static void TriggerGiveUp();
    void Button_GiveUp();
    // Scene-set: the revive offer and the hit feedback players (objects with an IFeedback).
    engine::Ref<RevivePopup> _revivePopup;
    engine::Ref<engine::SceneObject> _hitFeedback;
    engine::Ref<engine::SceneObject> _pvpHitFeedback;
    engine::Ref<engine::SceneObject> _aiHitFeedback;
    // ==== end of cash, lives, revive and match end ====

    // ---- Scene-set values (authored with the gameplay scene's controller) ----
    float _displayUpgradesDelay = 0.3f;
    float _speedMultiplier = 1.0f;
    float _sellFactor = 1.0f;
    std::string _fallbackLayout;    // board template path
    std::string _fallbackAiLayout;  // board template path
    engine::Ref<engine::Transform> _enemiesParent;
    engine::Ref<engine::Transform> _aiEnemiesParent;
    std::vector<engine::Ref<engine::TextLabel>> _shopCoinsTexts;
    std::vector<engine::Ref<engine::TextLabel>> _healthTexts;
    std::vector<engine::Ref<engine::TextLabel>> _aiHealthTexts;
    engine::Ref<engine::TextLabel> _aiPlayerNameText;
    std::vector<engine::Ref<engine::SceneObject>> _multiplayerToggleDisplay;

    // ==== Spawn streams and wave flow (LevelManagerWaves.cpp) ====
    // The parts of the match the wave flow hands over to that are built elsewhere (cash and
    // match end, the wave display, the upgrade cards, the skill bar, the difficulty brain).
    // Unset, that step is left out; FindEnemyPool unset asks the pool registry.
    struct WaveCalls {
        // Pays the wave reward with the coin flight from the wave counter (unset: the controller's
        // own ChangeCash).
        static inline void (*PayWaveReward)(int reward) = nullptr;
        // The campaign stage was won after its last wave (unset: the controller's own Win).
        static inline void (*Win)() = nullptr;
        // Opens the card screen; the flow pauses the match first (only when this is set, so a
        // scene without card screen never stays paused).
        static inline void (*OpenUpgradeCards)() = nullptr;
        static inline void (*GiveSkillReward)(int skills) = nullptr;
        static inline void (*ShowWaveProgress)(float progress) = nullptr;
        static inline void (*ShowWave)(int displayWave) = nullptr;
        static inline void (*ShowGoldRush)() = nullptr;
        // The difficulty brain: whether it is on, and the health it gives the next enemy.
        static inline bool (*BrainIsOn)() = nullptr;
        static inline float (*BrainHealth)() = nullptr;
        static inline EnemiesPool* (*FindEnemyPool)(const EnemyType& type) = nullptr;
    };
    static constexpr const char* BossShowSfx = "Boss.Show";
    static constexpr const char* GoldRushShowSfx = "GoldRush.Show";
    static constexpr const char* UpgradesModeParameter = "Mode";
    static constexpr const char* TriggerUpgradeScreenMethod = "_TriggerUpgradeScreen";
    static void RegisterMethods(engine::MethodTable& table);
    std::string _showUpgradesAudioClip;  // scene-set: the sound of the card screen's arrival
    static void UpdateEnemyKilled();
    static void SetNextWave(int wave);
    static void SetNextAIWave(int wave);
    static void SkipWave();
    static float GetEnemySpeed();
    static float GetInteractableHealth(EnemyDifficulty difficulty);
    static float GetCurrentWaveDps(float enemyHealthModifier);
    int CurrentWaveDeadEnemies() const { return _currentWaveDeadEnemies; }
    int CurrentTotalWaveEnemies() const { return _currentTotalWaveEnemies; }
    EnemyBase* LastEnemy() const;
    EnemyBase* LastAIEnemy() const;
    void Update() override;
    // ==== end of spawn streams and wave flow ====

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void AfterUpdate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    void _SetUp();
    void _ChooseBoard();
    void _FindBoards();
    void _ShowLives();
    void _ShowCash();
    void _OnLostAttention(bool lost);
    static int _RivalPathCount();
    // ==== Cash, lives, revive and match end (LevelManagerEnd.cpp) ====
    void _InstallEnemyCalls();
    void _ClearEnemyCalls();
    // Steps shared by Win and Lose; false when the match had already ended.
    bool _EndMatch();
    int _cashEarned = 0;
    int _cashSpent = 0;
    float _invulnerabilityTimer = -1.0f;
    bool _triggeredReviveScreen = false;
    bool _installedEnemyCalls = false;
    // ==== end of cash, lives, revive and match end ====

    // links
    engine::Ref<TutorialsManager> _tutorialsManager;
    MatchLinks::ISkillBar* _skillBar = nullptr;
    MatchLinks::ISpeedUpButton* _speedUpButton = nullptr;
    MatchLinks::IShop* _shopBehaviour = nullptr;
    MatchLinks::IBoard* _placementSystem = nullptr;
    MatchLinks::IRival* _aiPlayer = nullptr;
    bool _bootControllerExists = false;
    // level
    std::shared_ptr<LevelData> _levelData;
    StageMode _stageMode = StageMode::Normal;
    bool _isMultiplayerMatch = false;
    int _loops = 0;
    float _currentLoopFactor = 1.0f;
    float _loopIncreaseInterval = 0.0f;
    // waves
    int _currentWave = 0;
    int _currentDisplayWave = 0;
    int _currentLoop = 0;
    int _currentEnemyLine = 0;
    int _currentEnemy = 0;
    int _currentAIEnemyLine = 0;
    int _currentAIEnemy = -1;
    int _totalDisplayWaves = 0;
    float _enemyHealthModifier = 1.0f;
    float _cachedLayoutMinDistance = 1.0f;
    // player
    int _health = 0;
    int _startHealth = 10;
    int _cash = 0;
    int _startCoins = 25;
    int _purchaseCounter = 0;
    int _affordableTowersAtEndOfWave = 0;
    bool _healthChanged = false;
    // flags
    bool _setUp = false;
    bool _isPaused = false;
    bool _gameEnded = false;
    bool _blockTutorials = false;
    bool _watchingRV = false;
    bool _isApplicationPaused = false;
    // registry
    // The registered towers with a handle to each one's object: a tower destroyed without being
    // removed (its piece torn down with the scene) reads as gone instead of dangling.
    struct RegisteredTower {
        MatchLinks::ITower* tower = nullptr;
        engine::Ref<engine::Object> object;  // none for a tower that is no scene object
        bool isObject = false;
        bool IsAlive() const { return !isObject || static_cast<bool>(object); }
    };
    std::optional<std::vector<RegisteredTower>> _towers;
    // analytics
    std::string _analyticsGameMode = AnalyticsModeNormal;
    bool _startReported = false;
    std::string _boardLayout;  // the board template copied in
    bool _rivalBoardFound = false;
    MatchLinks::IPauseMenu* _pauseMenu = nullptr;  // found on first need
    // events, one set per controller so that a match's subscribers go with it
    engine::AtomicEvent<> _onCashChanged;
    engine::AtomicEvent<> _onHealthChanged;
    engine::AtomicEvent<int, engine::Vector3> _onCashEffect3D;
    engine::AtomicEvent<int, engine::Vector3> _onCashEffectUI;
    engine::AtomicEvent<> _onSpawnedBoss;
    engine::AtomicEvent<> _onSpawnedGoldRush;
    engine::AtomicEvent<> _onProgressedWave;

    // ==== Spawn streams and wave flow (LevelManagerWaves.cpp) ====
    struct SpawnStream {
        int* line;
        int* enemy;
        float* distance;
        float* timer;
        engine::Ref<EnemyBase>* last;
        bool ai;
    };
    SpawnStream _Stream(bool ai);
    void _SetUpWaves();
    const WaveData* _Wave() const;
    void _StreamStep(bool ai);
    void _SpawnNext(bool ai);
    void _StartLine(const SpawnStream& stream, int line);
    float _EnemyDistance(int line) const;
    bool _BrainActive() const;
    void _RefreshDifficultyFactors();
    void _RefreshColors();
    void _SetupPathData();
    void _AddWaveEnemyTotal();
    void _PrefillWavePools();
    void _NextWaveFlow(bool skip);
    float _EnemyHealth(const EnemyData& line) const;
    void _ShowUpgradeScreen();
    void _TriggerUpgradeScreen();
    // The card screen that sells cards, found (inactive included) and subscribed to while the
    // controller is enabled; none when the scenes hold none.
    MatchLinks::IUpgradeCardsScreen* _CardsScreen();
    void _OnBoughtCard();
    engine::Ref<engine::Component> _cardsScreenRef;
    MatchLinks::IUpgradeCardsScreen* _cardsScreen = nullptr;
    engine::AtomicEvent<>::SubscriptionId _boughtCardSubscription = 0;
    engine::Color _EnemyColor(const EnemyData& line) const;
    float _enemyDistance = 1.0f;
    float _enemyAIDistance = 1.0f;
    float _spawnDelayTimer = -1.0f;
    float _spawnDelayAITimer = -1.0f;
    int _currentWaveDeadEnemies = 0;
    int _currentTotalWaveEnemies = 0;
    bool _bossEventTriggered = false;
    bool _goldRushEventTriggered = false;
    bool _firstFrame = true;  // Start has just run the first connection check
    // The PvP lost-connection notice, found once rather than searched for every frame.
    engine::Ref<engine::Component> _connectionPopup;
    // The last enemy spawned on each side.
    engine::Ref<EnemyBase> _lastEnemy;
    engine::Ref<EnemyBase> _lastAIEnemy;
    std::array<float, 6> _enemiesFactors{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::array<engine::Color, 6> _enemiesColors{};
    // ==== end of spawn streams and wave flow ====

    friend class LevelManagerTestAccess;
};
