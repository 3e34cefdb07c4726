// AI_Player: the PvP rival on its own board. It keeps the rival's lives, cash and loadout,
// ramps up its towers' damage factor, scores five actions every frame and, once its drawn
// decision time has run out, carries the chosen one out through the rival board's operations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/board/Links/BoardLinks.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/match/Level/MatchLinks.h"

class CellBehaviour;
class GamePieceData;
class GamePieceObject;
class PlacementSystem;
class SkillData;
namespace engine {
class SceneObject;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class AI_Player : public engine::Component, public BoardLinks::IRivalPlayer, public MatchLinks::IRival {
public:
    enum class Actions : std::int32_t { Buy = 0, Skill = 1, Merge = 2, MaxMerge = 3, Move = 4 };

    static constexpr int ACTION_BUY_SCORE = 5;
    static constexpr int ACTION_SKILL_SCORE = 8;
    static constexpr int ACTION_MERGE_SCORE = 2;
    static constexpr int ACTION_MAX_MERGE_SCORE = 5;
    static constexpr int ACTION_MOVE_SCORE = 2;
    // The attack blessing lowers the rival's damage factor by this much.
    static constexpr float AttackBlessingFactor = -0.1f;
    static constexpr std::string_view BlessingsFeature = "feature.blessings";
    static constexpr std::string_view AttackBlessingId = "blessing.attack";
    // The cell score aims here in panic mode.
    static constexpr float PanicPointOfInterest = 0.9f;
    // The skill takes the enemy furthest along within these shares of its path, and lands this
    // share of the remaining way ahead of it.
    static constexpr float SkillMinCover = 0.1f;
    static constexpr float SkillMaxCover = 0.9f;
    static constexpr float SkillLead = 0.15f;
    // Candidate keys this close to 0 count as 0.5.
    static constexpr float ZeroKeyEpsilon = 0.0001f;
    static constexpr float ZeroKey = 0.5f;
    // Used when no personality asset exists at all.
    static constexpr std::string_view DefaultPersonalityId = "ai.default";

    // The score table's fixed order, which is also its tie-break: Buy, Skill, Merge, Move, MaxMerge.
    static constexpr std::array<Actions, 5> TableOrder{Actions::Buy, Actions::Skill, Actions::Merge, Actions::Move,
                                                       Actions::MaxMerge};
    struct ScoreTable {
        std::array<int, 5> scores{};  // indexed by Actions
        bool hasMaxMerge = false;     // entered on its first write, so it comes last
        int& operator[](Actions action) { return scores[static_cast<std::size_t>(action)]; }
        int operator[](Actions action) const { return scores[static_cast<std::size_t>(action)]; }
    };
    // The action with the lowest score of at least 1, the later one in table order on a tie;
    // none when every score is below 1.
    static std::optional<Actions> ChooseAction(const ScoreTable& table);

    // ---- pure rules, shared by the scores and the actions ----
    static int RoundHalfEven(float value);
    // v rounded to the nearest multiple of a (a half goes up); 0 when a is 0.
    static int AggregateScore(int value, int aggregation);
    // Cell score of a cell at normalized path distance n and distance d from the path.
    static int CellScore(float target, float n, float d, float coverageStyle, int aggregation);
    // Group index from positioning quality and accuracy; drawRange(lo, hiExclusive) draws the spread.
    static int GroupIndex(int groups, float positioningQuality, float decisionAccuracy);
    // Which enemy the skill aims at, by the covered shares of their paths in list order (the
    // furthest within the bounds, the first of equals), and the share of its path it lands
    // at; none when no enemy lies within the bounds.
    struct SkillAim {
        std::size_t index = 0;
        float share = 0.0f;
    };
    static std::optional<SkillAim> AimSkill(const std::vector<float>& covers);
    // floor(factor x price).
    static int UpdatedPrice(float priceFactor, int price);

    AI_Player() = default;
    AI_Player(const AI_Player& other);

    // ---- BoardLinks::IRivalPlayer ----
    void Init(const std::vector<CellBehaviour*>& cells) override;
    void AddTower(GamePieceObject& tower) override;
    void RemoveTower(GamePieceObject& tower) override;
    int GetHeroLevel() const override { return _heroLevel; }

    // ---- MatchLinks::IRival ----
    float GetDpsFactor() const override { return 1.0f + _dpsFactor + _blessingFactor; }
    void ChangeCash(int cash) override { _cash += cash; }
    void EnemyWon() override;

    // ---- readers ----
    const std::string& GetPersonality() const;
    EnemyDifficulty GetDifficulty() const { return _difficulty; }
    int GetHealth() const { return _health; }
    int GetCash() const { return _cash; }
    bool IsInPanic() const { return _panicMode; }
    bool IsInPanicCooldown() const { return _panicModeCooldown; }
    PVPData::DifficultySettingsData::DifficultyData GetDifficultySettings() const { return _difficultySettingsData; }
    const ScoreTable& GetScores() const { return _actionsQueue; }
    int GetSkillAmount() const { return _skillAmount; }
    const std::shared_ptr<AIPersonality>& GetPersonalityData() const { return _aiPersonality; }
    // The rival's living pieces, in the order they were added.
    std::vector<GamePieceObject*> GetGamePieces() const;
    const std::shared_ptr<GamePieceData>& GetSelectedGamePieceData() const { return _selectedGamePieceData; }
    // The current price of a loadout piece (floor of its price factor x its price).
    int _GetTowerUpdatedPrice(const GamePieceData& piece) const;
    // The cell score of one of the rival's cells; 0 for a cell it does not know.
    int GetCellScore(const CellBehaviour* cell) const;
    float GetDecisionTimer() const { return _decisionTimer; }
    float GetNextDecisionTime() const { return _nextDecisionTime; }

    // The skill placement of the rival's board, built with the skill bar: it sets the created
    // skill object up (as the rival's when isAi) and has the rival's skill placement on the
    // same scene object send it to the point. Unset, the rival uses no skill.
    struct SkillPlacement {
        static inline void (*PlaceSkill)(AI_Player& rival, engine::SceneObject& skillObject,
                                         const std::shared_ptr<SkillData>& skill, bool isAi,
                                         const engine::Vector3& point) = nullptr;
    };

    void Update() override;

    // ---- scene values ----
    float _normlizedPointOfInterest = 0.0f;  // the authored name, misspelt as it is
    engine::Ref<engine::Transform> _skillsParent;

private:
    friend struct engine::TemplateFieldsOf<AI_Player>;
    friend class AI_PlayerTestAccess;

    struct CellInfo {
        engine::Ref<CellBehaviour> cell;
        engine::Vector3 position{0.0f};
        engine::Vector3 closest{0.0f};
        float normalized = 0.0f;
        float distance = 0.0f;
    };
    struct TrackedPiece {
        engine::Ref<GamePieceObject> piece;
        double lockUntil = 0.0;  // real seconds
    };
    struct Candidate {
        GamePieceObject* piece = nullptr;
        CellBehaviour* cell = nullptr;
    };
    // Items grouped by key, the highest key first, each group in the order added. Kept by the
    // rival between decisions: clearing keeps the groups' storage for the next one.
    template <class T>
    class GroupList {
    public:
        using Group = std::pair<float, std::vector<T>>;
        void clear() {
            for (std::size_t i = 0; i < _count; ++i) _groups[i].second.clear();
            _count = 0;
        }
        bool empty() const { return _count == 0; }
        std::size_t size() const { return _count; }
        const Group& operator[](std::size_t i) const { return _groups[i]; }
        void Add(float key, const T& item);

    private:
        std::vector<Group> _groups;  // the first _count in use, the rest spare
        std::size_t _count = 0;
    };

    void _Link();
    void _SetPersonality(const PVPData::MultiplayerPlayerStageData& record);
    void _SetBlessingFactor();
    void _SetCellInfo();
    void _SetLoadout(const PVPData::MultiplayerPlayerStageData& record);
    void _DrawDecisionTime();
    void _UpdateDamageRamp(float dt);
    bool _AnyTowerPaused() const;
    void _UpdatePanic(float dt);
    void _StartPanic();
    void _UnlockAll();
    void _ScoreBuy();
    void _ScoreSkill();
    void _ScoreMerge(bool maxMerge);
    void _ScoreMove();
    void _Decide(float dt);
    void _PerformDecision(Actions action);
    void _PerformBuy();
    void _PerformSkill();
    void _PerformMerge(bool maxMerge);
    void _PerformMove();

    float _TargetPoint() const;
    bool _LocksIgnored() const { return _panicMode || _panicModeCooldown; }
    bool _IsLocked(const TrackedPiece& tracked) const;
    float _LockTime() const;
    int _CountFarEnemies(float share, int stopAt) const;
    std::vector<std::shared_ptr<GamePieceData>> GetAffordableTowers() const;
    void _AddAffordableTowers(std::vector<std::shared_ptr<GamePieceData>>& affordable) const;
    const std::vector<GamePieceObject*>& GetAvailableTowers();
    std::shared_ptr<GamePieceData> _SelectTowerToBuy();
    const std::vector<CellBehaviour*>& _GetAvailableBuyCells(const GamePieceData& piece);
    const std::vector<CellBehaviour*>& _GetAvailableMergeCells(const GamePieceObject& piece, bool maxMerge);
    const std::vector<CellBehaviour*>& _GetAvailableMoveCells(const GamePieceObject& piece);
    const GroupList<CellBehaviour*>& _SortCellGroups(const std::vector<CellBehaviour*>& cells);
    const GroupList<Candidate>& _GetCandidates(Actions action);
    int _PerformPositionGroupIndexSelection(int length) const;

    engine::Ref<PlacementSystem> _placementSystem;
    std::vector<TrackedPiece> _gamePieces;
    std::vector<CellInfo> _playerCells;
    std::unordered_map<const CellBehaviour*, std::size_t> _cellIndex;
    PVPData::PieceLevels _loadout;
    std::vector<float> _loadoutPrices;  // parallel to _loadout
    std::shared_ptr<SkillData> _skill;
    int _health = 0;
    int _cash = 0;
    int _skillAmount = 0;
    std::shared_ptr<GamePieceData> _selectedGamePieceData;
    engine::Ref<engine::SceneObject> _lastSkillObject;
    std::shared_ptr<AIPersonality> _aiPersonality;
    EnemyDifficulty _difficulty = EnemyDifficulty::VeryEasy;
    ScoreTable _actionsQueue;
    float _decisionTimer = 0.0f;
    float _nextDecisionTime = 0.0f;
    float _lastBuyDecisionTimer = 0.0f;
    float _lastBuyDecisionTime = 15.0f;
    bool _panicMode = false;
    bool _panicModeCooldown = false;
    float _panicModeTimer = 0.0f;
    float _panicModeCooldownTimer = 0.0f;
    int _heroLevel = 0;
    float _blessingFactor = 0.0f;
    float _dpsFactor = 0.0f;
    PVPData::DifficultySettingsData::DifficultyData _difficultySettingsData;
    float _difficultyTimer = 0.0f;
    bool _init = false;
    std::vector<GamePieceObject*> _dumpAvailableTowers;
    std::vector<CellBehaviour*> _dumpAvailableCells;
    // Lists of a decision, kept so that deciding allocates nothing once they have grown.
    std::vector<GamePieceObject*> _dumpPieces;
    std::vector<std::shared_ptr<GamePieceData>> _dumpBuyChoices;
    GroupList<CellBehaviour*> _cellGroups;
    GroupList<Candidate> _candidateGroups;
};
