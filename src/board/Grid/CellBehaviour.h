// CellBehaviour: one hex cell of either board. It knows the piece covering it (as anchor or
// footprint cell), may carry a cell object, tints itself by its highlight status and routes
// the pointer's presses, clicks and hovers to its board.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "src/board/Grid/GridCell.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"

class GamePieceObject;
class IHealthOwner;
namespace BoardLinks {
class IDragControl;
}
class PlacementSystem;
namespace engine {
class Component;
class SpriteRenderer;
class Transform;
}  // namespace engine

class CellBehaviour : public GridCell {
public:
    enum class CellStatus : std::int32_t { None = 0, MouseOver = 1, Selected = 2, Blocked = 3 };

    // Cell-object types the cell treats apart.
    static constexpr std::string_view NonDestructibleType = "NonDestructible";
    static constexpr std::string_view RvType = "RV";
    static constexpr std::string_view BlockedType = "Blocked";
    static constexpr std::string_view CashType = "Cash";
    // The settle routine of a piece sliding into the cell.
    static constexpr float SettleTime = 0.2f;
    static constexpr float SettleStartScale = 1.5f;
    static constexpr int SettleSortingOrder = 100;
    // The sorting order of a cell is this less the floor of its local depth coordinate.
    static constexpr int SortingOrderBase = 20;

    CellBehaviour() = default;
    // A copy keeps the authored values; links and subscriptions stay with the original.
    CellBehaviour(const CellBehaviour& other);

    // ---- set-up ----
    // After IdentifyNeighbors: status None, the board, the sorting order, the game-cell links,
    // then the cell object of _interactableType.
    void Init(PlacementSystem* player);

    // ---- accessors ----
    bool IsAiCell() const { return _aiCell; }
    void SetCellMode(bool mode) { _aiCell = mode; }
    bool IsHeroCell() const { return _heroCell; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int sortingOrder) { _sortingOrder = sortingOrder; }
    bool HasInteractable() const { return !_interactableType.empty(); }
    void AddInteractable(const std::string& interactableType) { _interactableType = interactableType; }
    // Called by the cell object when it is destroyed: the cell counts as free again.
    void RemoveInteractable() { _interactableType.clear(); }
    const std::string& GetInteractableType() const { return _interactableType; }
    // The created cell object; none when there is none.
    IHealthOwner* GetInteractable() const;
    CellBehaviour* GetUpCell() const { return _upCell.Get(); }
    CellBehaviour* GetDownCell() const { return _downCell.Get(); }
    CellBehaviour* GetRightCell() const { return _rightCell.Get(); }
    CellBehaviour* GetLeftCell() const { return _leftCell.Get(); }
    CellBehaviour* GetTopRightCell() const { return _topRightCell.Get(); }
    CellBehaviour* GetTopLeftCell() const { return _topLeftCell.Get(); }
    CellBehaviour* GetBottomRightCell() const { return _bottomRightCell.Get(); }
    CellBehaviour* GetBottomLeftCell() const { return _bottomLeftCell.Get(); }
    // The neighbour one footprint flag names; none for None or several flags.
    CellBehaviour* GetCellBySlot(GamePieceLayoutSlot slot) const;
    // The covering piece; none when there is none or it has been removed.
    GamePieceObject* GetGamePiece() const;
    PlacementSystem* GetPlacementSystem() const { return _placementSystem.Get(); }
    engine::Transform* GetContentParent() const;
    CellStatus GetStatus() const { return _currentStatus; }

    // ---- tint ----
    void SetStatus(CellStatus statusToSet);

    // ---- pieces ----
    // Makes this cell the piece's anchor and covers the footprint's existing neighbours; with
    // move the piece slides in (settle routine), else it is attached at once. The footprint's
    // fit is not tested here: the board tests it first.
    void SetGamePiece(GamePieceObject* gamePieceObject, bool move);
    // Marks this cell as one of the piece's footprint cells.
    void SetGamePiece(GamePieceObject* gamePieceObject);
    // Empties the cell only when it holds that piece.
    void ClearGamePiece(GamePieceObject* gamePieceObject);
    // Parents the piece to the content node at local zero, scale one, the cell's sorting order.
    void AttachGamePiece();
    engine::Routine _PlaceGamePiece();

    // ---- neighbourhood ----
    // The up, down, right and left neighbours that exist, in that order.
    std::vector<CellBehaviour*> _GetNeighbors() const;
    // The pieces on those four cells that are not this cell's piece (a piece on two of them
    // is listed twice).
    std::vector<GamePieceObject*> GetGamePieceNeighbors() const;
    void CheckModifiers();

    // ---- pointer ----
    void TriggerEnter() override;
    void TriggerExit() override;
    void TriggerDown() override;
    void TriggerUp() override;
    void TriggerClick() override;
    void HandleDrag();
    void _DragCanceled();

    void OnWake() override;
    void OnDestroy() override;

    // ---- scene values ----
    engine::Ref<engine::Transform> _contentParent;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    // The sprite's colour animator (a BoardLinks::ICellTint), used instead of the renderer
    // while the board effects are on; none: the renderer is tinted directly.
    engine::Ref<engine::Component> _spriteRendererController;
    // Tint per CellStatus.
    std::vector<engine::Color> _indicators;
    bool _heroCell = false;
    std::string _interactableType;
    EnemyDifficulty _interactableDifficulty = EnemyDifficulty::Normal;
    int _interactableCoinsReward = 0;
    // Bomb parameters handed to the cell object; -1 = the object's own value.
    float _interactableDamage = -1.0f;
    float _interactableBlastRadius = -1.0f;
    float _interactableStunTime = -1.0f;
    float _interactableStunMod = -1.0f;
    float _interactableTickDamage = -1.0f;
    float _interactableTickRate = -1.0f;
    float _interactableTickTime = -1.0f;
    float _interactableHangTime = -1.0f;
    float _interactableTickBlastRadius = -1.0f;
    GamePieceLayoutSlot _interactableLayout = GamePieceLayoutSlot::None;

private:
    void _InitNeighbors();
    void _UnsubscribeDrag();

    int _sortingOrder = 0;
    bool _aiCell = false;
    engine::Ref<GamePieceObject> _gamePiece;
    CellStatus _currentStatus = CellStatus::None;
    engine::Ref<PlacementSystem> _placementSystem;
    engine::Ref<IHealthOwner> _interactable;
    engine::Ref<CellBehaviour> _upCell;
    engine::Ref<CellBehaviour> _downCell;
    engine::Ref<CellBehaviour> _rightCell;
    engine::Ref<CellBehaviour> _leftCell;
    engine::Ref<CellBehaviour> _topRightCell;
    engine::Ref<CellBehaviour> _topLeftCell;
    engine::Ref<CellBehaviour> _bottomRightCell;
    engine::Ref<CellBehaviour> _bottomLeftCell;
    // The drag-start and drag-cancel subscriptions of a press on this cell (0 = none), and the
    // drag controller they were made with.
    engine::Ref<BoardLinks::IDragControl> _subscribedDrag;
    engine::AtomicEvent<>::SubscriptionId _startDragSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _cancelDragSubscription = 0;
};
