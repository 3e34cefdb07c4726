// One hex cell: set-up, tint, the piece covering it, its neighbourhood and its pointer hooks.
#include "src/board/Grid/CellBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Links/FocusTarget.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"

namespace {

// The footprint flags in the order every footprint walk takes them.
constexpr GamePieceLayoutSlot FootprintOrder[] = {
    GamePieceLayoutSlot::Top,      GamePieceLayoutSlot::Bot,     GamePieceLayoutSlot::Right,
    GamePieceLayoutSlot::Left,     GamePieceLayoutSlot::TopRight, GamePieceLayoutSlot::TopLeft,
    GamePieceLayoutSlot::BotRight, GamePieceLayoutSlot::BotLeft};

}  // namespace

// Takes over the scene values, the sorting order and the AI mark. The covering piece, the
// interactable, the board and the drag subscriptions are not in the list: a copy that shared
// subscription ids could remove the original's handlers. Init gives the copy its own board and
// interactable.
CellBehaviour::CellBehaviour(const CellBehaviour& other)
    : GridCell(other),
      _contentParent(other._contentParent),
      _spriteRenderer(other._spriteRenderer),
      _spriteRendererController(other._spriteRendererController),
      _indicators(other._indicators),
      _heroCell(other._heroCell),
      _interactableType(other._interactableType),
      _interactableDifficulty(other._interactableDifficulty),
      _interactableCoinsReward(other._interactableCoinsReward),
      _interactableDamage(other._interactableDamage),
      _interactableBlastRadius(other._interactableBlastRadius),
      _interactableStunTime(other._interactableStunTime),
      _interactableStunMod(other._interactableStunMod),
      _interactableTickDamage(other._interactableTickDamage),
      _interactableTickRate(other._interactableTickRate),
      _interactableTickTime(other._interactableTickTime),
      _interactableHangTime(other._interactableHangTime),
      _interactableTickBlastRadius(other._interactableTickBlastRadius),
      _interactableLayout(other._interactableLayout),
      _sortingOrder(other._sortingOrder),
      _aiCell(other._aiCell) {}

void CellBehaviour::OnWake() {
    if (!_contentParent) _contentParent = GetTransform();
}

// A cell destroyed between the press and the start of the drag must not leave its handlers on the
// drag control.
void CellBehaviour::OnDestroy() { _UnsubscribeDrag(); }

// ---- set-up ----

void CellBehaviour::Init(PlacementSystem* player) {
    SetStatus(CellStatus::None);
    _placementSystem = player;
    // A lower z gives a higher order, and floor rounds towards the lower number: z = 2.7 gives
    // SortingOrderBase - 2, and z = -0.5 gives SortingOrderBase + 1.
    _sortingOrder = SortingOrderBase - static_cast<int>(std::floor(GetTransform()->LocalPosition().z));
    _InitNeighbors();
    // The second test keeps a repeated Init from creating another interactable.
    if (_interactableType.empty() || _interactable) return;
    // A type without a template creates nothing but keeps the cell blocked for placement.
    if (BoardLinks::Hooks::CreateInteractable) _interactable = BoardLinks::Hooks::CreateInteractable(*this);
}

// Casts the grid's links once, so that later walks need no casts. A link that is empty or is not a
// CellBehaviour becomes null and counts as no neighbour.
void CellBehaviour::_InitNeighbors() {
    _upCell = dynamic_cast<CellBehaviour*>(_upGridCell.Get());
    _downCell = dynamic_cast<CellBehaviour*>(_downGridCell.Get());
    _rightCell = dynamic_cast<CellBehaviour*>(_rightGridCell.Get());
    _leftCell = dynamic_cast<CellBehaviour*>(_leftGridCell.Get());
    _topRightCell = dynamic_cast<CellBehaviour*>(_topRightGridCell.Get());
    _topLeftCell = dynamic_cast<CellBehaviour*>(_topLeftGridCell.Get());
    _bottomRightCell = dynamic_cast<CellBehaviour*>(_bottomRightGridCell.Get());
    _bottomLeftCell = dynamic_cast<CellBehaviour*>(_bottomLeftGridCell.Get());
}

// ---- accessors ----

IHealthOwner* CellBehaviour::GetInteractable() const { return _interactable.Get(); }

// Expects a single flag. A layout that combines several, such as Top with Right, matches no case
// and gives null, so callers split the layout first, as SetGamePiece does.
CellBehaviour* CellBehaviour::GetCellBySlot(GamePieceLayoutSlot slot) const {
    switch (slot) {
        case GamePieceLayoutSlot::Top: return GetUpCell();
        case GamePieceLayoutSlot::Bot: return GetDownCell();
        case GamePieceLayoutSlot::Right: return GetRightCell();
        case GamePieceLayoutSlot::Left: return GetLeftCell();
        case GamePieceLayoutSlot::TopRight: return GetTopRightCell();
        case GamePieceLayoutSlot::TopLeft: return GetTopLeftCell();
        case GamePieceLayoutSlot::BotRight: return GetBottomRightCell();
        case GamePieceLayoutSlot::BotLeft: return GetBottomLeftCell();
        default: return nullptr;
    }
}

GamePieceObject* CellBehaviour::GetGamePiece() const {
    GamePieceObject* piece = _gamePiece.Get();
    // A piece on its way out counts as gone: its cells are free.
    return piece && !piece->IsDestroyRequested() && !piece->GetSceneObject()->IsDestroyRequested() ? piece : nullptr;
}

engine::Transform* CellBehaviour::GetContentParent() const {
    engine::Transform* parent = _contentParent.Get();
    return parent ? parent : GetTransform();
}

// ---- tint ----

void CellBehaviour::SetStatus(CellStatus statusToSet) {
    // The status is stored before the colour is looked up: with two indicators, a status of index
    // 2 is remembered but leaves the tint as it was.
    _currentStatus = statusToSet;
    const auto index = static_cast<std::size_t>(statusToSet);
    if (index >= _indicators.size()) return;
    auto* tint = dynamic_cast<BoardLinks::ICellTint*>(_spriteRendererController.Get());
    // With gameplay effects off, or without a tint controller, the colour goes straight to the
    // sprite renderer.
    if (tint && ABShortcuts::GameplayEffectsOn()) {
        tint->SetColor(_indicators[index]);
        return;
    }
    if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->color = _indicators[index];
}

// ---- pieces ----

void CellBehaviour::SetGamePiece(GamePieceObject* gamePieceObject, bool move) {
    if (!gamePieceObject) return;
    // The piece leaves its former cells before it takes this one, so that a piece anchored again
    // on a cell it already covered keeps the cell.
    gamePieceObject->ClearCells();
    _gamePiece = gamePieceObject;
    // True marks the anchoring cell; the cells covered through the other overload pass false.
    gamePieceObject->AddCell(this, true);
    gamePieceObject->SetCenterCell(this);
    const GamePieceLayoutSlot layout = gamePieceObject->GetGamePieceLayout();
    for (GamePieceLayoutSlot flag : FootprintOrder) {
        if (!EnumFlagsHelper::ContainsFlag(layout, flag)) continue;
        // The one-argument overload does not walk the footprint again, so the spread stops after
        // one step. A layout of Top and Right covers three cells: this one, the upper and the
        // right. A missing neighbour is skipped without notice, so whether the piece fits has to
        // be settled before this call.
        if (CellBehaviour* neighbour = GetCellBySlot(flag)) neighbour->SetGamePiece(gamePieceObject);
    }
    if (move) {
        StartRoutine(_PlaceGamePiece());
    } else {
        AttachGamePiece();
    }
}

void CellBehaviour::SetGamePiece(GamePieceObject* gamePieceObject) {
    if (!gamePieceObject) return;
    _gamePiece = gamePieceObject;
    gamePieceObject->AddCell(this, false);
}

void CellBehaviour::ClearGamePiece(GamePieceObject* gamePieceObject) {
    // Clears only for the piece that holds the cell: if B has taken the cell since, a late call
    // for A leaves B in place.
    if (gamePieceObject && _gamePiece.Get() == gamePieceObject) _gamePiece = nullptr;
}

void CellBehaviour::AttachGamePiece() {
    GamePieceObject* piece = GetGamePiece();
    if (!piece) return;
    engine::Transform* node = piece->GetTransform();
    node->SetParent(GetContentParent(), false);
    node->SetLocalPosition(engine::Vector3(0.0f));
    node->SetLocalScale(engine::Vector3(1.0f));
    piece->SetSortingOrder(_sortingOrder);
}

engine::Routine CellBehaviour::_PlaceGamePiece() {
    // Held as a Ref because the piece can be destroyed while the routine waits; it is tested again
    // after each frame.
    engine::Ref<GamePieceObject> piece = GetGamePiece();
    if (!piece) co_return;
    engine::Transform* node = piece->GetTransform();
    // Keeps the world pose, unlike AttachGamePiece, so the settling starts where the piece was let
    // go.
    node->SetParent(GetContentParent(), true);
    // The start is shifted by -1 in z. The shift fades with the movement: from local z 0 the piece
    // is at -1 at first, at -0.5 halfway and at 0 in the end.
    const engine::Vector3 start = node->LocalPosition() + engine::Vector3(0.0f, 0.0f, -1.0f);
    node->SetLocalScale(engine::Vector3(SettleStartScale));
    piece->SetSortingOrder(SettleSortingOrder);
    float t = 0.0f;
    while (t < SettleTime) {
        co_await engine::Wait::NextFrame{};
        if (!piece) co_return;
        t += BetterTimer::DeltaTime();
        // The clamp makes the last step exact: a frame that carries t past SettleTime still gives
        // k = 1, so the piece ends at the cell's origin with scale 1.
        const float k = std::clamp(t / SettleTime, 0.0f, 1.0f);
        node = piece->GetTransform();
        node->SetLocalPosition(start + (engine::Vector3(0.0f) - start) * k);
        node->SetLocalScale(engine::Vector3(SettleStartScale + (1.0f - SettleStartScale) * k));
    }
    piece->SetSortingOrder(_sortingOrder);
    // The board checks modifiers only once the piece has settled. The direct AttachGamePiece path
    // does not ask for this check, and AI cells skip it.
    if (!_aiCell) {
        if (PlacementSystem* board = _placementSystem.Get()) board->CheckModifiers();
    }
}

// ---- neighbourhood ----

std::vector<CellBehaviour*> CellBehaviour::_GetNeighbors() const {
    std::vector<CellBehaviour*> neighbours;
    // Only the four straight directions count here; the diagonal cells matter to footprints but
    // not to neighbourhood.
    for (CellBehaviour* cell : {GetUpCell(), GetDownCell(), GetRightCell(), GetLeftCell()}) {
        if (cell) neighbours.push_back(cell);
    }
    return neighbours;
}

std::vector<GamePieceObject*> CellBehaviour::GetGamePieceNeighbors() const {
    std::vector<GamePieceObject*> pieces;
    const GamePieceObject* own = GetGamePiece();
    for (CellBehaviour* cell : _GetNeighbors()) {
        GamePieceObject* piece = cell->GetGamePiece();
        // A piece larger than one cell also covers neighbouring cells, so it has to be kept out of
        // its own list. Another piece that covers two of the four neighbours appears twice.
        if (piece && piece != own) pieces.push_back(piece);
    }
    return pieces;
}

void CellBehaviour::CheckModifiers() {
    if (GamePieceObject* piece = GetGamePiece()) piece->UpdateModifiers();
}

// ---- pointer ----

void CellBehaviour::TriggerEnter() {
    if (_aiCell) return;
    if (PlacementSystem* board = _placementSystem.Get()) board->SetCurrentMouseOver(this);
}

void CellBehaviour::TriggerExit() {
    if (_aiCell) return;
    if (PlacementSystem* board = _placementSystem.Get()) board->SetLayoutStatus(this, CellStatus::None);
}

void CellBehaviour::TriggerUp() {}

void CellBehaviour::TriggerDown() {
    if (_aiCell) return;
    GamePieceObject* piece = GetGamePiece();
    PlacementSystem* board = _placementSystem.Get();
    // A press counts only on a cell with a piece and a board, while actions are allowed and no
    // drag is running.
    if (BoardLinks::IsActionBlocked() || !piece || !board || BoardLinks::IsDragging()) return;
    board->SetMouseDown(this);
    // The pressed cell may be an outer part of the footprint, so the piece's centre cell is passed
    // separately.
    board->SetMouseCenter(piece->GetCenterCell());
    board->SetStartingMouseOver(this, piece->GetGamePieceLayout());
    board->SetFormGrid();
    board->ClearSelected();
    piece->InitDrag();
    // An earlier press may have ended with neither a start nor a cancel event; its handlers go
    // first, because the ids below are about to be overwritten.
    _UnsubscribeDrag();
    if (BoardLinks::IDragControl* drag = BoardLinks::DragControl()) {
        // Remembers which control issued the ids, since they must be removed from that same
        // control.
        _subscribedDrag = drag;
        engine::Ref<CellBehaviour> self(this);
        _startDragSubscription = drag->OnStartDragging().Add([self] {
            if (CellBehaviour* cell = self.Get()) cell->HandleDrag();
        });
        _cancelDragSubscription = drag->OnCancelDragging().Add([self] {
            if (CellBehaviour* cell = self.Get()) cell->_DragCanceled();
        });
    }
}

// Turns the press into a board drag once the control reports the start. The board is asked to
// listen for finish and cancel only now, so a mere tap adds no such listeners.
void CellBehaviour::HandleDrag() {
    GamePieceObject* piece = GetGamePiece();
    PlacementSystem* board = _placementSystem.Get();
    if (!_aiCell && piece && board) {
        board->SetCurrentDragObject(piece);
        board->SetFinishDragListener();
        board->SetCancelDragListener();
    }
    // Runs even when the piece is gone, so each press serves at most one drag start.
    _UnsubscribeDrag();
}

void CellBehaviour::_DragCanceled() { _UnsubscribeDrag(); }

void CellBehaviour::_UnsubscribeDrag() {
    if (_startDragSubscription == 0 && _cancelDragSubscription == 0) return;
    if (BoardLinks::IDragControl* drag = _subscribedDrag.Get()) {
        drag->OnStartDragging().Remove(_startDragSubscription);
        drag->OnCancelDragging().Remove(_cancelDragSubscription);
    }
    // The link and ids are reset even if the control no longer exists, so a second call returns at
    // once.
    _subscribedDrag = nullptr;
    _startDragSubscription = 0;
    _cancelDragSubscription = 0;
}

void CellBehaviour::TriggerClick() {
    if (_aiCell) return;
    if (BoardLinks::IsActionBlocked()) return;
    const bool focusable = _interactableType != NonDestructibleType && _interactableType != RvType &&
                           _interactableType != BlockedType;
    // An empty cell yields no object and so no health, even though an empty type passes the test
    // above.
    IHealthOwner* object = HasInteractable() ? _interactable.Get() : nullptr;
    Health* health = object && focusable ? object->GetHealth() : nullptr;
    if (health) {
        FocusTarget::Set(health);
    } else if (FocusTarget::IsCellObject()) {
        FocusTarget::Set(nullptr);
    }
    PlacementSystem* board = _placementSystem.Get();
    if (!board) return;
    board->SetSelected(this);
    board->SetMouseDown(this);
    // On a cell without a piece, the board's mouse centre is left as it was.
    if (GamePieceObject* piece = GetGamePiece()) board->SetMouseCenter(piece->GetCenterCell());
}

// The strings are the names under which templates supply the values, so renaming one cuts it off
// from its data. The sorting order is not listed because Init derives it from the cell's position.
ENGINE_TEMPLATE_FIELDS(CellBehaviour, fields) {
    fields.Inherit<GridCell>()
        .Add("_contentParent", &CellBehaviour::_contentParent)
        .Add("_spriteRenderer", &CellBehaviour::_spriteRenderer)
        .Add("_spriteRendererController", &CellBehaviour::_spriteRendererController)
        .Add("_indicators", &CellBehaviour::_indicators)
        .Add("_heroCell", &CellBehaviour::_heroCell)
        .Add("_interactableType", &CellBehaviour::_interactableType)
        .Add("_interactableDifficulty", &CellBehaviour::_interactableDifficulty)
        .Add("_interactableCoinsReward", &CellBehaviour::_interactableCoinsReward)
        .Add("_interactableDamage", &CellBehaviour::_interactableDamage)
        .Add("_interactableBlastRadius", &CellBehaviour::_interactableBlastRadius)
        .Add("_interactableStunTime", &CellBehaviour::_interactableStunTime)
        .Add("_interactableStunMod", &CellBehaviour::_interactableStunMod)
        .Add("_interactableTickDamage", &CellBehaviour::_interactableTickDamage)
        .Add("_interactableTickRate", &CellBehaviour::_interactableTickRate)
        .Add("_interactableTickTime", &CellBehaviour::_interactableTickTime)
        .Add("_interactableHangTime", &CellBehaviour::_interactableHangTime)
        .Add("_interactableTickBlastRadius", &CellBehaviour::_interactableTickBlastRadius)
        .Add("_interactableLayout", &CellBehaviour::_interactableLayout);
}
