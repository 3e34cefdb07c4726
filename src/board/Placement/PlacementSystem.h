// PlacementSystem: the board of one side (the player's, and in PvP the rival's). It sets its
// cells up, places the hero, tints the cells under a drag and carries out every change of the
// pieces on it: placing, merging, the ultimate merge, swapping, returning a piece to where it
// came from, selling and the free piece on a random cell; after each change it recomputes the
// support links. The rival's board is changed through its own operations (AddTower, MoveTower),
// which slide the piece into its target cell first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"
#include "src/gamedata/Progress/StageMode.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/MatchLinks.h"


class CharacterData;
class GamePieceData;
class GamePieceObject;
class GridPointer;
namespace BoardLinks {
class IDragControl;
class IRivalPlayer;
}  // namespace BoardLinks
namespace engine {
template <class T>
struct TemplateFieldsOf;
}

class PlacementSystem : public engine::Component, public MatchLinks::IBoard {
public:
    // Quest values the player's board counts (the counters' own names).
    static constexpr std::string_view QuestMergedTower = GameplayQuestsUpdater::MergedTower;
    static constexpr std::string_view QuestMergedTowerPrefix = GameplayQuestsUpdater::MergedTowerPrefix;
    static constexpr std::string_view QuestMergedTowerLevelPrefix = GameplayQuestsUpdater::MergedTowerLevelPrefix;
    static constexpr std::string_view QuestMaxedTower = GameplayQuestsUpdater::MaxedTower;
    static constexpr std::string_view QuestRefundTower = GameplayQuestsUpdater::RefundTower;
    static constexpr std::string_view QuestRefundTowerPrefix = GameplayQuestsUpdater::RefundTowerPrefix;
    // The rival's move routine.
    static constexpr float MoveTime = 0.2f;
    static constexpr float MoveStartScale = 1.5f;
    static constexpr int MoveSortingOrder = 100;
    // Height of the merge flash above the merged piece's position base.
    static constexpr float MergeFlashHeight = 1.0f;
    // The rival hero's towers get a meta level within this of the rival's hero level.
    static constexpr int RivalHeroLevelSpread = 2;
    // Spares kept per ultimate form (see SpareTarget).
    static constexpr int UltimateSpares = 2;
    // Merge flashes kept ready in their pool (see _TopUpSpares).
    static constexpr int MergeFlashSpares = 4;

    PlacementSystem() = default;
    // A copy keeps the authored values; set-up state and subscriptions start afresh.
    PlacementSystem(const PlacementSystem& other);

    // ---- set-up and state ----
    bool IsInit() const { return _init; }
    bool IsAiPlayer() const { return _isAiPlayer; }
    bool IsRivalBoard() const override { return _isAiPlayer; }
    const std::vector<CellBehaviour*>& GetCells() const { return _cellBehaviourPointers; }
    // Raised once when set-up is done.
    engine::AtomicEvent<>& Initialized() { return _initialized; }
    // Sets the board up at once (the frame loop does it on the first frame after the match
    // controller exists).
    void SetupNow();

    // ---- tint and pointer state (player's board) ----
    void SetCurrentMouseOver(CellBehaviour* cell);
    void SetStartingMouseOver(CellBehaviour* cellToSet, GamePieceLayoutSlot cellLayout);
    void SetSelected(CellBehaviour* cell);
    void ClearSelected();
    void ClearSelection();
    void SetLayoutStatus(CellBehaviour* cell, CellBehaviour::CellStatus statusToSet);
    void SetLayoutStatus(CellBehaviour::CellStatus statusToSet);
    void SetMouseDown(CellBehaviour* cell) { _currentMouseDown = cell; }
    void SetMouseCenter(CellBehaviour* cell) { _currentMouseCenter = cell; }
    void SetCurrentLayout(GamePieceLayoutSlot layout) { _currentLayout = layout; }
    void SetFormGrid() { _fromGrid = true; }
    void ClearMouesOver() override { _currentMouseOver = nullptr; }
    // The piece on the cell under the pointer, or none.
    GamePieceObject* GetCurrentMouseOver() const;
    GamePieceObject* GetDragObject() const;
    CellBehaviour* GetCurrentMouseOverCell() const { return _currentMouseOver.Get(); }
    CellBehaviour* GetCurrentMouseDown() const { return _currentMouseDown.Get(); }
    CellBehaviour* GetCurrentMouseCenter() const { return _currentMouseCenter.Get(); }
    CellBehaviour* GetCurrentMouseSelected() const { return _currentMouseSelected.Get(); }
    GamePieceLayoutSlot GetCurrentLayout() const { return _currentLayout; }
    bool IsFromGrid() const { return _fromGrid; }

    // ---- matching ----
    // Against the cell under the pointer, with the drag origin as source.
    bool MatchLayout(GamePieceLayoutSlot layout) const;
    bool MatchLayout(GamePieceLayoutSlot layout, CellBehaviour* targetCell, CellBehaviour* sourceCell) const;
    bool _CanMerge(const GamePieceData* data, const GamePieceObject* piece, int level) const;

    // ---- drag and drop (player's board) ----
    void SetCurrentDragObject(GamePieceObject* piece);
    void SetFinishDragListener();
    void SetCancelDragListener();
    void ReleaseDrag();
    void ResetCurrentDragObject();
    // The shop's drop test: the cell under the pointer is free and fits the footprint, or holds
    // a piece of that design id and merge level.
    bool CanPlace(const std::string& type, int level, GamePieceLayoutSlot layout) const;
    bool CanRefund() const { return static_cast<bool>(_currentMouseDown); }
    int GetRefundPrice() const;
    void RefundObject();

    // ---- board upkeep ----
    void CheckModifiers();
    int GetNewGroupId() { return _groupId++; }
    // The free-tower offer: ask HasAvailableCells first; without a candidate nothing is placed
    // and none is returned.
    GamePieceObject* PlaceGamePieceAtRandomCell(std::shared_ptr<GamePieceData> gamePieceData, int level, int metaLevel);
    bool HasAvailableCells(const GamePieceData& gamePieceData) const;
    // The hero; none when the hero has no template or no cell fits it.
    GamePieceObject* PlaceGamePieceAtRandomCell(std::shared_ptr<CharacterData> characterData, int metaLevel);
    // The world position of the nearest cell (the earlier on a tie); zero without cells.
    engine::Vector3 GetClosestPoint(const engine::Vector3& point) const;
    const std::vector<engine::Ref<GamePieceObject>>& GetSupportTowers() const { return _supportTowers; }

    // ---- rival board operations ----
    bool CanPlace(const GamePieceData* data, CellBehaviour* targetCell, CellBehaviour* sourceCell) const;
    bool CanMerge(const GamePieceData* data, CellBehaviour* targetCell, CellBehaviour* sourceCell, int level) const;
    bool CanMaxMerge(const GamePieceData* data, CellBehaviour* targetCell, CellBehaviour* sourceCell, int level) const;
    GamePieceObject* AddTower(std::shared_ptr<GamePieceData> gamePieceData, CellBehaviour* targetCell, int overrideLevel);
    void MoveTower(GamePieceObject* gamePiece, CellBehaviour* targetCell, bool move);
    bool IsPerformingAction() const { return _performingAction; }
    // Loads the templates of the piece and of its ultimate forms now and keeps them, so that
    // placing one later (a purchase in the middle of a match) reads and parses no file, and
    // builds spare copies of them set aside (topped up at each wave's start), so that a purchase
    // takes a ready copy instead of building one in a frame of play.
    void KeepTemplates(const GamePieceData& data);
    // A piece of the design data's template under a node, a spare when one is ready (placed just
    // as a new copy would be); none without a template. The shop's purchases come through here.
    GamePieceObject* TakePiece(const GamePieceData& data, engine::Transform* parent) { return _CreatePiece(data, parent); }
    // Spares ready for the template at that path (for tests and the benchmark).
    int SpareCount(std::string_view path) const;
    // Spares kept per template of a tower of the loadout, and per ultimate form.
    int SpareTarget(bool ultimate) const;
    // The index of the last ultimate form the meta level unlocks (or that is skipped); -1 when
    // the first is locked.
    static int _GetUltimate(const GamePieceData& towerData, int metaLevel);
    static bool _HasUltimate(const GamePieceData& towerData, int metaLevel) { return _GetUltimate(towerData, metaLevel) >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // ---- scene values ----
    bool _isAiPlayer = false;
    engine::Ref<GridPointer> _gridPointer;
    std::string _mergeAudioClip;

private:
    friend struct engine::TemplateFieldsOf<PlacementSystem>;
    friend class PlacementSystemTestAccess;

    void _Setup();
    bool _MatchLayout(GamePieceLayoutSlot layout, CellBehaviour* cell) const;
    bool _MatchLayout(GamePieceLayoutSlot layout, CellBehaviour* cell, CellBehaviour* sourceCell) const;
    void _TintHover(CellBehaviour* cell);
    void _HandleDown();
    void _HandleUp();
    void _HandleCurrentCellHasGamePiece();
    void _HandleCurrentCellAvailable();
    void _HandleReleaseNotAvailable();
    void _MergeGamePieces(GamePieceObject* dragged, GamePieceObject* target);
    void _MergeMaxGamePiece(GamePieceObject* dragged, GamePieceObject* target);
    void _SwitchGamePieces(GamePieceObject* dragged, GamePieceObject* target);
    void _ClearDragObject(GamePieceObject* piece);
    bool _CanMergeMaxTower(const GamePieceObject* dragged, const GamePieceObject* target) const;
    void _AddSupportTower(GamePieceObject* piece);
    void _RemoveSupportTower(GamePieceObject* piece);
    bool _InSupportList(const GamePieceObject* piece) const;
    // Creates a piece from its design data's template under a node; none without a template.
    GamePieceObject* _CreatePiece(const GamePieceData& data, engine::Transform* parent);
    void _TopUpSpares();
    void _SubscribeWaves();
    // Cells, in board order, that are active, carry no cell object, hold no piece and fit.
    std::vector<CellBehaviour*> _FreeCellsFor(GamePieceLayoutSlot layout, bool heroCellsOnly) const;
    void _MergeFlash(GamePieceObject& piece) const;
    void _RegisterTower(GamePieceObject& piece) const;
    void _UnregisterTower(GamePieceObject& piece) const;
    void _RemovePiece(GamePieceObject* piece);
    engine::Routine _MoveGamePiece(engine::Ref<GamePieceObject> piece, engine::Ref<CellBehaviour> target);
    void _PerformAction(GamePieceObject* piece, CellBehaviour* target);
    void _SubscribePointer();
    void _UnsubscribePointer();

    std::vector<engine::Ref<CellBehaviour>> _cellBehaviours;
    std::vector<CellBehaviour*> _cellBehaviourPointers;  // the same cells, as the board hands them out
    std::vector<engine::Ref<GamePieceObject>> _supportTowers;
    bool _keepsSupportList = false;  // the player's board only
    int _groupId = 0;
    engine::Ref<CellBehaviour> _currentMouseDown;
    engine::Ref<CellBehaviour> _currentMouseCenter;
    engine::Ref<CellBehaviour> _currentMouseOver;
    engine::Ref<CellBehaviour> _currentMouseSelected;
    engine::Ref<GamePieceObject> _currentDraggedObject;
    GamePieceLayoutSlot _currentLayout = GamePieceLayoutSlot::None;
    bool _fromGrid = false;
    StageMode _stageMode = StageMode::Normal;
    bool _init = false;
    engine::AtomicEvent<> _initialized;
    BoardLinks::IRivalPlayer* _RivalPlayer() const;
    bool _performingAction = false;
    // Templates loaded ahead by KeepTemplates, by their paths, from the content root of that
    // generation (a new root reads its own files), with their spares.
    struct KeptTemplate {
        std::string path;
        std::shared_ptr<engine::SceneTemplate> tree;
        bool ultimate = false;
        std::vector<engine::AsideCopy> spares;
    };
    std::vector<KeptTemplate> _keptTemplates;
    std::uint64_t _keptGeneration = 0;
    engine::AtomicEvent<>::SubscriptionId _waveSubscription = 0;
    // Subscriptions (0 = none), and the drag controller they were made with.
    engine::Ref<BoardLinks::IDragControl> _subscribedDrag;
    engine::AtomicEvent<>::SubscriptionId _finishDragSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _cancelDragSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _pointerClearSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _pointerDownSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _pointerUpSubscription = 0;
};
