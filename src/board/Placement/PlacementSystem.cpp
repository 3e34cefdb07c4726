// The board of one side: set-up, tints, the player's drops (place, merge, ultimate merge, swap,
// return, sell), the support-link upkeep, random placement and the rival's board operations.
#include "src/board/Placement/PlacementSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/GridPointer.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Links/FocusTarget.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/core/Input/ClickInput.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/MultiplayerPlayerData.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/ObjectPool.h"
#include "src/match/Pooling/PoolObject.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/services/Audio/AudioManager.h"

using Status = CellBehaviour::CellStatus;

namespace {

// The neighbour slots a footprint can cover, besides the anchor cell itself. The loops below walk
// them in this order and test each against the layout's flags. SetLayoutStatus stops at the first
// slot it cannot tint, so there the order decides which cells get coloured.
constexpr GamePieceLayoutSlot FootprintOrder[] = {
    GamePieceLayoutSlot::Top,      GamePieceLayoutSlot::Bot,     GamePieceLayoutSlot::Right,
    GamePieceLayoutSlot::Left,     GamePieceLayoutSlot::TopRight, GamePieceLayoutSlot::TopLeft,
    GamePieceLayoutSlot::BotRight, GamePieceLayoutSlot::BotLeft};

// A reference can still resolve after a destroy request has been made, so the piece and its scene
// object are both asked. Used wherever a piece about to go must already count as gone.
bool Alive(const GamePieceObject* piece) {
    return piece && !piece->IsDestroyRequested() && !piece->GetSceneObject()->IsDestroyRequested();
}

void CountQuest(std::string_view key) {
    if (GameplayQuestsUpdater* quests = LevelManager::GetGameplayQuestsUpdater()) quests->AddQuestValue(key, 1);
}

// Accepts a null piece and a piece without a tower, so callers need not check either.
void Pause(GamePieceObject* piece, bool pause) {
    if (PieceTower* tower = piece ? piece->GetTower() : nullptr) tower->SetPause(pause);
}

MatchLinks::ITower* MatchTowerOf(GamePieceObject& piece) { return dynamic_cast<MatchLinks::ITower*>(piece.GetTower()); }

// The match controller, once it exists.
LevelManager* FindLevelManager() { return engine::FindAnyOf<LevelManager>(true); }

}  // namespace

// Copies just the three authored fields, the same ones the template list at the end names. Cells,
// subscriptions and drag state are left out, so a copied board runs its own set-up and never holds
// another board's subscription ids.
PlacementSystem::PlacementSystem(const PlacementSystem& other)
    : engine::Component(other),
      _isAiPlayer(other._isAiPlayer),
      _gridPointer(other._gridPointer),
      _mergeAudioClip(other._mergeAudioClip) {}

// ---- set-up ----

void PlacementSystem::Update() {
    if (_init) {
        // Set-up can finish before the match controller is in use, in which case the wave
        // subscription was skipped. It is tried again on each update until it has an id.
        if (_waveSubscription == 0) _SubscribeWaves();
        return;
    }
    if (!LevelManager::HasInstance() && !FindLevelManager()) return;
    SetupNow();
}

// Runs once. The player's side prepares its pointer, stage mode and refund button first, then both
// sides set up their cells, and only then is the hero placed, since placing needs the cell list.
// Later calls return at once.
void PlacementSystem::SetupNow() {
    if (_init) return;
    if (!_isAiPlayer) {
        _keepsSupportList = true;
        _supportTowers.clear();
        if (!_gridPointer) _gridPointer = engine::FindAnyOf<GridPointer>(true);
        if (GridPointer* pointer = _gridPointer.Get()) pointer->Setup();
        _stageMode = GameData::StageMode_Selected;
        if (BoardLinks::IRefundButton* button = BoardLinks::RefundButton()) button->Setup(*this);
    }
    // Raised before the cells and the hero are set up, so a call that comes back into SetupNow
    // from there does nothing.
    _init = true;
    _Setup();
    if (_isAiPlayer) {
        if (BoardLinks::IRivalPlayer* rival = _RivalPlayer()) {
            rival->Init(_cellBehaviourPointers);
            const int heroLevel = rival->GetHeroLevel();
            // A rival hero level of zero or less means that no hero is placed on this board.
            if (heroLevel > 0) {
                auto hero = PVPData::GetCurrent().Player.GetHero();
                if (hero && hero->HasGamePieceObject()) PlaceGamePieceAtRandomCell(hero, heroLevel);
            }
        }
    } else {
        auto hero = GameData::GetCurrentCharacter();
        if (hero && hero->HasGamePieceObject()) PlaceGamePieceAtRandomCell(hero, GameData::GetCharacterLevel(hero->Id));
        // A disabled board does not listen yet. As _init is already set, OnEnable makes the
        // subscription when the board is switched on.
        if (Enabled()) _SubscribePointer();
    }
    _SubscribeWaves();
    _TopUpSpares();
    _initialized.Raise();
}

void PlacementSystem::_SubscribeWaves() {
    // Spares are topped up at each wave's start, where the enemy pools fill too. Only once the
    // match controller is in use: asking for it earlier would make it the one in use.
    if (_waveSubscription != 0 || !LevelManager::HasInstance()) return;
    // The handler holds a reference and resolves it at each raise, so an event that outlives the
    // board finds null and does nothing. The pointer and drag handlers below follow the same
    // pattern.
    engine::Ref<PlacementSystem> self(this);
    _waveSubscription = LevelManager::OnProgressedWave().Add([self] {
        if (PlacementSystem* board = self.Get()) board->_TopUpSpares();
    });
}

void PlacementSystem::_Setup() {
    _cellBehaviours.clear();
    _cellBehaviourPointers = GetSceneObject()->ComponentsInChildren<CellBehaviour>(false);
    // The full list is built before the loop because each cell searches all the others for its
    // neighbours. The footprint tests depend on these neighbour links through GetCellBySlot.
    std::vector<GridCell*> gridCells(_cellBehaviourPointers.begin(), _cellBehaviourPointers.end());
    for (CellBehaviour* cell : _cellBehaviourPointers) {
        _cellBehaviours.emplace_back(cell);
        cell->IdentifyNeighbors(gridCells);
        cell->SetCellMode(_isAiPlayer);
        cell->Init(this);
    }
}

BoardLinks::IRivalPlayer* PlacementSystem::_RivalPlayer() const { return GetComponent<BoardLinks::IRivalPlayer>(); }

void PlacementSystem::OnEnable() {
    if (_init) _SubscribePointer();
}

void PlacementSystem::OnDisable() { _UnsubscribePointer(); }

void PlacementSystem::OnDestroy() {
    // The controller is asked only if one is in use, so that tearing down the board does not bring
    // one into use.
    if (_waveSubscription != 0 && LevelManager::HasInstance()) LevelManager::OnProgressedWave().Remove(_waveSubscription);
    _waveSubscription = 0;
    _keptTemplates.clear();
    _UnsubscribePointer();
    ResetCurrentDragObject();
}

void PlacementSystem::_SubscribePointer() {
    // The pointer-down id stands for all three subscriptions: they are made and dropped together,
    // and zero means not subscribed. The rival's board takes no pointer input.
    if (_isAiPlayer || _pointerDownSubscription != 0) return;
    GridPointer* pointer = _gridPointer.Get();
    if (!pointer) return;
    engine::Ref<PlacementSystem> self(this);
    _pointerClearSubscription = pointer->OnPointerClear().Add([self] {
        if (PlacementSystem* board = self.Get()) board->ClearSelection();
    });
    _pointerDownSubscription = pointer->OnPointerDown().Add([self] {
        if (PlacementSystem* board = self.Get()) board->_HandleDown();
    });
    _pointerUpSubscription = pointer->OnPointerUp().Add([self] {
        if (PlacementSystem* board = self.Get()) board->_HandleUp();
    });
}

void PlacementSystem::_UnsubscribePointer() {
    if (GridPointer* pointer = _gridPointer.Get()) {
        pointer->OnPointerClear().Remove(_pointerClearSubscription);
        pointer->OnPointerDown().Remove(_pointerDownSubscription);
        pointer->OnPointerUp().Remove(_pointerUpSubscription);
    }
    // Zeroing the ids lets a later OnEnable subscribe again; otherwise the guard in
    // _SubscribePointer would turn it away.
    _pointerClearSubscription = _pointerDownSubscription = _pointerUpSubscription = 0;
}

// ---- tints and pointer state ----

void PlacementSystem::SetLayoutStatus(CellBehaviour* cell, Status statusToSet) {
    if (!cell) return;
    cell->SetStatus(statusToSet);
    for (GamePieceLayoutSlot flag : FootprintOrder) {
        if (!EnumFlagsHelper::ContainsFlag(_currentLayout, flag)) continue;
        CellBehaviour* neighbour = cell->GetCellBySlot(flag);
        // Stops at the first covered slot that is off the board or occupied, and leaves the later
        // slots alone. For a layout of Top and Right with a piece on Top, only the given cell is
        // tinted, not Right.
        if (!neighbour || neighbour->GetGamePiece()) break;
        neighbour->SetStatus(statusToSet);
    }
}

void PlacementSystem::SetLayoutStatus(Status statusToSet) {
    for (CellBehaviour* cell : _cellBehaviourPointers) cell->SetStatus(statusToSet);
}

void PlacementSystem::_TintHover(CellBehaviour* cell) {
    if (!cell) return;
    // The whole footprint gets one colour: if any covered cell fails the match, even the cells
    // that are free show as blocked.
    const bool fits = !cell->HasInteractable() && _MatchLayout(_currentLayout, cell);
    SetLayoutStatus(cell, fits ? Status::MouseOver : Status::Blocked);
}

void PlacementSystem::SetCurrentMouseOver(CellBehaviour* cell) {
    if (_isAiPlayer || !BoardLinks::IsDragging()) return;
    // The old cell is cleared before the new one is stored and tinted. Since two footprints can
    // overlap, clearing afterwards would wipe part of the new tint.
    SetLayoutStatus(_currentMouseOver.Get(), Status::None);
    _currentMouseOver = cell;
    _TintHover(cell);
}

void PlacementSystem::SetStartingMouseOver(CellBehaviour* cellToSet, GamePieceLayoutSlot cellLayout) {
    if (_isAiPlayer) return;
    // Sets the layout before tinting, because the tint reads _currentLayout. Unlike
    // SetCurrentMouseOver it does not require a drag to be running, so it can give the first hover
    // at the start of one.
    _currentMouseOver = cellToSet;
    _currentLayout = cellLayout;
    _TintHover(cellToSet);
}

void PlacementSystem::SetSelected(CellBehaviour* cell) {
    SetLayoutStatus(_currentMouseSelected.Get(), Status::None);
    _currentMouseSelected = cell;
    if (cell && cell->GetGamePiece()) SetLayoutStatus(cell, Status::Selected);
}

void PlacementSystem::ClearSelected() {
    SetLayoutStatus(Status::None);
    _currentMouseSelected = nullptr;
}

// Hovering over null clears the old tint and forgets the cell. Outside a drag SetCurrentMouseOver
// returns early, so this then changes nothing.
void PlacementSystem::ClearSelection() { SetCurrentMouseOver(nullptr); }

GamePieceObject* PlacementSystem::GetCurrentMouseOver() const {
    const CellBehaviour* cell = _currentMouseOver.Get();
    return cell ? cell->GetGamePiece() : nullptr;
}

GamePieceObject* PlacementSystem::GetDragObject() const {
    GamePieceObject* piece = _currentDraggedObject.Get();
    // A dragged piece that is being destroyed reads as no drag at all, which keeps the drop and
    // refund paths from acting on it.
    return Alive(piece) ? piece : nullptr;
}

void PlacementSystem::_HandleDown() {
    SetLayoutStatus(Status::None);
    _currentMouseSelected = nullptr;
}

void PlacementSystem::_HandleUp() {
    // A tap that ends off the cells drops a focus on a cell object.
    if (!_currentMouseSelected && !BoardLinks::IsActionBlocked() && FocusTarget::IsCellObject()) FocusTarget::Set(nullptr);
    SetLayoutStatus(Status::None);
}

// ---- matching ----

bool PlacementSystem::_MatchLayout(GamePieceLayoutSlot layout, CellBehaviour* cell, CellBehaviour* sourceCell) const {
    // The common fit test for drops, random placement and the rival. It does not look for an
    // interactable on the anchor cell itself; _TintHover, ReleaseDrag, _FreeCellsFor and both
    // CanPlace methods test that on their own. A new caller has to do the same.
    if (!cell) return false;
    if (const GamePieceObject* piece = cell->GetGamePiece()) {
        // A piece that has not yet left its cells may stand where it is.
        if (!sourceCell || sourceCell->GetGamePiece() != piece) return false;
    }
    for (GamePieceLayoutSlot flag : FootprintOrder) {
        if (!EnumFlagsHelper::ContainsFlag(layout, flag)) continue;
        const CellBehaviour* neighbour = cell->GetCellBySlot(flag);
        // One failing slot fails the whole layout: each covered neighbour must exist, hold no
        // piece and hold no interactable. A layout without any of these flags needs just the
        // anchor cell.
        if (!neighbour || neighbour->GetGamePiece() || neighbour->HasInteractable()) return false;
    }
    return true;
}

bool PlacementSystem::_MatchLayout(GamePieceLayoutSlot layout, CellBehaviour* cell) const {
    // Uses the origin of the current drag as the source, so a piece still standing on its anchor
    // may be dropped there again. A shop piece has no origin, and then any occupied anchor is
    // refused.
    return _MatchLayout(layout, cell, _currentMouseCenter.Get());
}

bool PlacementSystem::MatchLayout(GamePieceLayoutSlot layout) const {
    return _MatchLayout(layout, _currentMouseOver.Get());
}

bool PlacementSystem::MatchLayout(GamePieceLayoutSlot layout, CellBehaviour* targetCell, CellBehaviour* sourceCell) const {
    return _MatchLayout(layout, targetCell, sourceCell);
}

bool PlacementSystem::_CanMerge(const GamePieceData* data, const GamePieceObject* piece, int level) const {
    return data && piece && piece->GetGamePieceType() == data->Id && piece->GetLevel() == level;
}

namespace {

// The player's merge rule: two different pieces of one design and level below the last.
bool CanMergePieces(const GamePieceObject* dragged, const GamePieceObject* target) {
    // Levels count from zero, so the last one is the maximum minus one. With a maximum of 5, two
    // pieces at level 3 merge, as 3 + 1 < 5, and give level 4. Two at level 4 do not, as 5 < 5 is
    // false; they are a case for _CanMergeMaxTower.
    return dragged && target && dragged != target && dragged->GetGamePieceType() == target->GetGamePieceType() &&
           dragged->GetLevel() == target->GetLevel() && dragged->GetLevel() + 1 < dragged->GetMaxLevel();
}

// Whether the ultimate's footprint fits at the target's anchor once both merged pieces have
// left their cells: otherwise the ultimate would claim cells of a third piece (or hang off the
// board), and a cell would point to one piece while another still covers it.
bool UltimateFits(const GamePieceData& ultimate, const GamePieceObject& dragged, const GamePieceObject& target) {
    const CellBehaviour* anchor = target.GetCenterCell();
    if (!anchor) return false;
    for (GamePieceLayoutSlot flag : FootprintOrder) {
        if (!EnumFlagsHelper::ContainsFlag(ultimate.Layout, flag)) continue;
        const CellBehaviour* neighbour = anchor->GetCellBySlot(flag);
        if (!neighbour || neighbour->HasInteractable()) return false;
        const GamePieceObject* holder = neighbour->GetGamePiece();
        // Cells held by either of the two merging pieces count as free, because both pieces are
        // taken off the board before the ultimate is set down.
        if (holder && holder != &target && holder != &dragged) return false;
    }
    return true;
}

const GamePieceData* UltimateAt(const GamePieceData& data, int index) {
    // Any index outside the list gives null, including the -1 that _GetUltimate returns when no
    // form is open. The pointer returned refers into data's own vector, so it is valid only while
    // that data lives.
    if (index < 0 || index >= static_cast<int>(data.UltimateUpgrades.size())) return nullptr;
    return &data.UltimateUpgrades[static_cast<std::size_t>(index)];
}

// The ultimate form of the piece's tower at that index; none for a piece without data.
const GamePieceData* UltimateOf(const GamePieceObject* piece, int index) {
    const GamePieceData* data = piece ? piece->GetGamePieceData().get() : nullptr;
    return data ? UltimateAt(*data, index) : nullptr;
}

// The index of the rival's ultimate for the piece's tower at its tower's meta level.
int RivalUltimateIndex(const GamePieceObject* piece) {
    const GamePieceData* data = piece ? piece->GetGamePieceData().get() : nullptr;
    const PieceTower* tower = piece ? piece->GetTower() : nullptr;
    // A piece without a tower is treated as meta level 0, and a piece without data has no index at
    // all.
    return data ? PlacementSystem::_GetUltimate(*data, tower ? tower->GetMetaLevel() : 0) : -1;
}

}  // namespace

bool PlacementSystem::_CanMergeMaxTower(const GamePieceObject* dragged, const GamePieceObject* target) const {
    // The counterpart of CanMergePieces with the level test turned round, so for any matching pair
    // exactly one of the two holds. With a maximum of 5, two pieces at level 4 qualify, as 4 + 1
    // >= 5.
    return dragged && target && dragged != target && dragged->GetGamePieceType() == target->GetGamePieceType() &&
           dragged->GetLevel() == target->GetLevel() && dragged->GetLevel() + 1 >= dragged->GetMaxLevel();
}

// ---- support list ----

bool PlacementSystem::_InSupportList(const GamePieceObject* piece) const {
    return std::any_of(_supportTowers.begin(), _supportTowers.end(),
                       [piece](const engine::Ref<GamePieceObject>& entry) { return entry.Get() == piece; });
}

void PlacementSystem::_AddSupportTower(GamePieceObject* piece) {
    // Only the player's board keeps this list, and only linked towers enter it. The duplicate test
    // matters because the drop paths call this without knowing whether the piece is already
    // listed.
    if (!_keepsSupportList || !piece || !piece->IsLinkedTower() || _InSupportList(piece)) return;
    _supportTowers.emplace_back(piece);
}

void PlacementSystem::_RemoveSupportTower(GamePieceObject* piece) {
    std::erase_if(_supportTowers, [piece](const engine::Ref<GamePieceObject>& entry) { return entry.Get() == piece; });
}

// ---- drag and drop ----

void PlacementSystem::SetCurrentDragObject(GamePieceObject* piece) {
    if (!piece) return;
    _currentDraggedObject = piece;
    // The layout is stored even for a shop piece, since the hover tint needs it. What follows is
    // only for a piece lifted from the board.
    _currentLayout = piece->GetGamePieceLayout();
    if (!_currentMouseCenter) return;  // a shop piece has no origin
    if (!piece->IsHeroTower()) {
        if (BoardLinks::IRefundButton* button = BoardLinks::RefundButton()) button->DisplayButton();
    }
    // The lifted piece gives up its cells at once, so its own footprint does not block a drop that
    // overlaps the old place.
    piece->ClearCells();
    // The piece leaves the support list and drops its links before CheckModifiers, so the
    // remaining towers are worked out without it. Each drop path that keeps the piece adds it
    // back.
    if (_InSupportList(piece)) {
        _RemoveSupportTower(piece);
        piece->ResetLinks();
    }
    CheckModifiers();
}

void PlacementSystem::SetFinishDragListener() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (!drag || _finishDragSubscription != 0) return;
    // Remembers which controller was subscribed to, so that ResetCurrentDragObject removes the ids
    // from that same one, even if another has become current by then.
    _subscribedDrag = drag;
    engine::Ref<PlacementSystem> self(this);
    _finishDragSubscription = drag->OnFinishedDragging().Add([self] {
        if (PlacementSystem* board = self.Get()) board->ReleaseDrag();
    });
}

void PlacementSystem::SetCancelDragListener() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    // Independent of the finish listener: each has its own id, so either can be set first, and a
    // second call for the same one does nothing.
    if (!drag || _cancelDragSubscription != 0) return;
    _subscribedDrag = drag;
    engine::Ref<PlacementSystem> self(this);
    _cancelDragSubscription = drag->OnCancelDragging().Add([self] {
        if (PlacementSystem* board = self.Get()) board->_HandleReleaseNotAvailable();
    });
}

// The last step of every completed drop: the paths below still read the origin and hovered cell,
// so they must be done with both. It can run inside the finish or cancel event itself, as
// ReleaseDrag and _HandleReleaseNotAvailable are the handlers, and thus removes a subscription
// while that event is being raised.
void PlacementSystem::ResetCurrentDragObject() {
    _currentDraggedObject = nullptr;
    _currentMouseDown = nullptr;
    _currentMouseCenter = nullptr;
    _currentMouseOver = nullptr;
    _fromGrid = false;
    // Only the controller subscribed to is asked, never a new search (this also runs at teardown).
    if (BoardLinks::IDragControl* drag = _subscribedDrag.Get()) {
        if (_finishDragSubscription != 0) drag->OnFinishedDragging().Remove(_finishDragSubscription);
        if (_cancelDragSubscription != 0) drag->OnCancelDragging().Remove(_cancelDragSubscription);
    }
    _subscribedDrag = nullptr;
    _finishDragSubscription = 0;
    _cancelDragSubscription = 0;
}

void PlacementSystem::ReleaseDrag() {
    // Routes the drop three ways: onto another piece, onto a free cell, or back to where it came
    // from when there is no usable cell or the pointer is over the interface.
    if (!GetDragObject()) return;
    CellBehaviour* cell = _currentMouseOver.Get();
    const BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    const bool overInterface = ClickInput::IsOverUI(drag ? drag->GetDragPointer() : ClickInput::GetClickPosition());
    if (cell && !cell->HasInteractable() && !overInterface) {
        // A drop on the cell that was pressed goes to the free-cell path even if a piece is still
        // there, because that piece can be the dragged one itself.
        if (cell->GetGamePiece() && cell != _currentMouseDown.Get()) {
            _HandleCurrentCellHasGamePiece();
        } else {
            _HandleCurrentCellAvailable();
        }
    } else {
        _HandleReleaseNotAvailable();
    }
}

void PlacementSystem::_HandleCurrentCellHasGamePiece() {
    GamePieceObject* dragged = GetDragObject();
    CellBehaviour* cell = _currentMouseOver.Get();
    GamePieceObject* target = cell ? cell->GetGamePiece() : nullptr;
    CellBehaviour* origin = _currentMouseCenter.Get();
    // The index comes from the dragged piece's type and the form from the target's data. The two
    // belong together only if both pieces are of one design, which _CanMergeMaxTower checks before
    // the form is used.
    const GamePieceData* ultimate =
        dragged ? UltimateOf(target, GameData::GetWeaponUltimate(dragged->GetGamePieceType())) : nullptr;
    // The order of the cases matters: two equal pieces also share a layout, so testing for the
    // swap first would turn each merge into a swap. The swap and the return both need an origin,
    // which a shop piece lacks.
    if (CanMergePieces(dragged, target)) {
        _MergeGamePieces(dragged, target);
    } else if (ultimate && _CanMergeMaxTower(dragged, target) && UltimateFits(*ultimate, *dragged, *target)) {
        _MergeMaxGamePiece(dragged, target);
    } else if (origin && dragged && target && dragged->GetGamePieceLayout() == target->GetGamePieceLayout()) {
        _SwitchGamePieces(dragged, target);
        // The links are left to the swap's settle routine.
        ResetCurrentDragObject();
        return;
    } else if (origin && dragged) {
        // No merge and no swap: the piece goes back to its origin and rejoins the support list
        // that it left when it was lifted.
        origin->SetGamePiece(dragged, false);
        _AddSupportTower(dragged);
    }
    CheckModifiers();
    ResetCurrentDragObject();
}

void PlacementSystem::_HandleCurrentCellAvailable() {
    GamePieceObject* dragged = GetDragObject();
    CellBehaviour* cell = _currentMouseOver.Get();
    CellBehaviour* origin = _currentMouseCenter.Get();
    // If the pressed cell still holds a piece, the dragged one has not left its cells yet. They
    // are cleared first, or its own footprint could make the match below fail.
    if (const CellBehaviour* pressed = _currentMouseDown.Get(); pressed && pressed->GetGamePiece()) dragged->ClearCells();
    if (_MatchLayout(dragged->GetGamePieceLayout(), cell)) {
        cell->SetGamePiece(dragged, false);
    } else if (origin) {
        // The hovered cell is free but the whole footprint does not fit around it, so the piece
        // returns to its origin.
        origin->SetGamePiece(dragged, false);
    }
    _AddSupportTower(dragged);
    // Comes after the piece is on its cell and back in the support list, so links are worked out
    // from the final position.
    CheckModifiers();
    if (BoardLinks::Hooks::PlayerMovedTowersAction) BoardLinks::Hooks::PlayerMovedTowersAction();
    SetLayoutStatus(cell, Status::None);
    if (_fromGrid) dragged->TriggerDrop();
    ResetCurrentDragObject();
}

void PlacementSystem::_HandleReleaseNotAvailable() {
    GamePieceObject* dragged = GetDragObject();
    if (_isAiPlayer || !dragged) return;
    // Also the handler for a cancelled drag. The rival's board leaves above, since its pieces are
    // moved by routines and not by dragging.
    if (CellBehaviour* origin = _currentMouseCenter.Get()) origin->SetGamePiece(dragged, false);
    _AddSupportTower(dragged);
    CheckModifiers();
    SetLayoutStatus(Status::None);
    if (_fromGrid) dragged->TriggerDrop();
    ResetCurrentDragObject();
}

// ---- merges, swap, removal ----

void PlacementSystem::_MergeFlash(GamePieceObject& piece) const {
    // The flash is optional: without a pool, or with a pool that gives no object, the sound and
    // the piece's own merge trigger still follow.
    if (ObjectPool* pool = PoolsManager::MergeEffectPool<ObjectPool>()) {
        if (PoolObject* flash = pool->Get()) {
            // The flash is placed above the piece's position base if it has one, otherwise above
            // its own transform.
            const engine::Transform* base = piece.GetPositionBase();
            const engine::Vector3 at = (base ? base->Position() : piece.GetTransform()->Position()) +
                                       engine::Vector3(0.0f, MergeFlashHeight, 0.0f);
            flash->GetTransform()->SetPosition(at);
        }
    }
    if (ABShortcuts::GameplayEffectsOn() && !_mergeAudioClip.empty()) {
        Audio::AudioManager::PlaySfx(std::string_view(_mergeAudioClip),
                                     std::string_view(_isAiPlayer ? GamePieceObject::AiAudioSource : ""));
    }
    piece.TriggerMerge();
}

void PlacementSystem::_RegisterTower(GamePieceObject& piece) const {
    // Each side keeps its own list of towers: the rival's player component for its board, the
    // match controller for the player's. _UnregisterTower mirrors this choice, so a piece is taken
    // off the same list it was put on.
    if (_isAiPlayer) {
        if (BoardLinks::IRivalPlayer* rival = _RivalPlayer()) rival->AddTower(piece);
    } else if (MatchLinks::ITower* tower = MatchTowerOf(piece); tower && (LevelManager::HasInstance() || FindLevelManager())) {
        LevelManager::AddTower(tower);
    }
}

void PlacementSystem::_UnregisterTower(GamePieceObject& piece) const {
    if (_isAiPlayer) {
        if (BoardLinks::IRivalPlayer* rival = _RivalPlayer()) rival->RemoveTower(piece);
    } else if (MatchLinks::ITower* tower = MatchTowerOf(piece); tower && (LevelManager::HasInstance() || FindLevelManager())) {
        LevelManager::RemoveTower(tower);
    }
}

// Frees the cells and the support entry before asking for destruction, so neither still leads to a
// piece that is going away. It does not take the tower off its side's list; _ClearDragObject does
// that first.
void PlacementSystem::_RemovePiece(GamePieceObject* piece) {
    if (!piece) return;
    piece->ClearCells();
    _RemoveSupportTower(piece);
    engine::Destroy(piece->GetSceneObject());
}

void PlacementSystem::_ClearDragObject(GamePieceObject* piece) {
    if (!piece) return;
    _UnregisterTower(*piece);
    _RemovePiece(piece);
}

void PlacementSystem::_MergeGamePieces(GamePieceObject* dragged, GamePieceObject* target) {
    // Kept from before the merge because the quest key names the level merged from. Two pieces at
    // level 3 count under 3, although the target is then at level 4.
    const int levelBefore = dragged->GetLevel();
    target->SetLevel(levelBefore + 1);
    _currentMouseSelected = _currentMouseOver;
    CountQuest(QuestMergedTower);
    CountQuest(std::string(QuestMergedTowerPrefix) + dragged->GetGamePieceType());
    CountQuest(std::string(QuestMergedTowerLevelPrefix) + std::to_string(levelBefore));
    // Read after the raise, so it counts a tower that has just reached its last level: with a
    // maximum of 5, that is level 4.
    if (target->GetLevel() + 1 == target->GetMaxLevel()) CountQuest(QuestMaxedTower);
    Pause(target, true);
    // The merged piece carries the price of both, so selling it later refunds on the sum: tags of
    // 100 and 150 give 250. It must be read before the dragged piece is cleared.
    target->SetPriceTag(target->GetPriceTag() + dragged->GetPriceTag());
    _ClearDragObject(dragged);
    _MergeFlash(*target);
    Pause(target, false);
    if (BoardLinks::Hooks::PlayerMergeTowerAction) BoardLinks::Hooks::PlayerMergeTowerAction();
}

void PlacementSystem::_MergeMaxGamePiece(GamePieceObject* dragged, GamePieceObject* target) {
    const std::shared_ptr<GamePieceData>& targetData = target->GetGamePieceData();
    const GamePieceData* ultimate = UltimateOf(target, GameData::GetWeaponUltimate(target->GetGamePieceType()));
    CellBehaviour* anchor = target->GetCenterCell();
    // The new piece is built before either old one is touched, so if that fails the target still
    // stands untouched and only the dragged piece has to be put back.
    GamePieceObject* piece = ultimate && anchor ? _CreatePiece(*ultimate, GetTransform()) : nullptr;
    if (!piece) {
        // No ultimate to build: the dragged piece goes back.
        if (CellBehaviour* origin = _currentMouseCenter.Get()) origin->SetGamePiece(dragged, false);
        _AddSupportTower(dragged);
        return;
    }
    // The ultimate form shares its tower's asset; keep it alive with the piece.
    std::shared_ptr<GamePieceData> ultimateData(targetData, const_cast<GamePieceData*>(ultimate));
    piece->SetAiGamePiece(false);
    piece->InitGamePiece(ultimateData, this);
    piece->SetUltimateStatus(true);
    _RegisterTower(*piece);
    // Summed while both source pieces are still whole; they are removed further down.
    const int priceTag = target->GetPriceTag() + dragged->GetPriceTag();
    // Both merged pieces leave their cells first, so that no cell is claimed by two pieces.
    target->ClearCells();
    dragged->ClearCells();
    anchor->SetGamePiece(piece, false);
    piece->SetPriceTag(priceTag);
    Pause(piece, true);
    // The same two steps as _ClearDragObject: first off the tower list, then off the board.
    _UnregisterTower(*target);
    _RemovePiece(target);
    _ClearDragObject(dragged);
    // The ultimate takes its own place in the support list if it is a linked tower. The drop
    // handler calls CheckModifiers afterwards, which works out the links.
    _AddSupportTower(piece);
    _MergeFlash(*piece);
    Pause(piece, false);
    if (BoardLinks::Hooks::PlayerMergeTowerAction) BoardLinks::Hooks::PlayerMergeTowerAction();
}

void PlacementSystem::_SwitchGamePieces(GamePieceObject* dragged, GamePieceObject* target) {
    CellBehaviour* from = _currentMouseCenter.Get();
    CellBehaviour* to = target->GetCenterCell();
    if (!from || !to) return;
    // The target leaves its cells before the dragged piece takes them; the dragged piece has
    // already left its own on being lifted. That leaves both footprints free, and as the layouts
    // are equal each piece fits where the other stood.
    target->ClearCells();
    // The target's links belong to its old place, so they are dropped before it moves. Both pieces
    // are listed again once they stand on their new cells.
    if (_InSupportList(target)) {
        _RemoveSupportTower(target);
        target->ResetLinks();
    }
    to->SetGamePiece(dragged, false);
    from->SetGamePiece(target, true);
    _AddSupportTower(dragged);
    _AddSupportTower(target);
    if (BoardLinks::Hooks::PlayerMovedTowersAction) BoardLinks::Hooks::PlayerMovedTowersAction();
}

// ---- selling ----

int PlacementSystem::GetRefundPrice() const {
    const GamePieceObject* piece = GetDragObject();
    if (!piece) return 0;
    auto price = static_cast<float>(piece->GetPriceTag());
    // In the random-weapons mode the full price tag is paid back. In the other modes it is scaled
    // by the sell factor and rounded down: a tag of 25 at a factor of 0.5 gives 12.5, so 12.
    // Without a match controller the factor is 1.
    if (_stageMode != StageMode::RandomWeapons) {
        const LevelManager* level = FindLevelManager();
        price *= level ? level->GetSellFactor() : 1.0f;
    }
    return static_cast<int>(std::floor(price));
}

void PlacementSystem::RefundObject() {
    GamePieceObject* piece = GetDragObject();
    // The hero is never sold, whatever reaches this.
    if (!piece || !_currentMouseDown || _currentMouseOver || piece->IsHeroTower()) return;
    // Worked out first, because GetRefundPrice reads the dragged piece, which is given up for
    // destruction below.
    const int price = GetRefundPrice();
    if (LevelManager::HasInstance() || FindLevelManager()) {
        const BoardLinks::IRefundButton* button = BoardLinks::RefundButton();
        const engine::Transform* rect = button ? button->GetRect() : nullptr;
        // Without a coin flight to credit it the refund is paid at once rather than lost.
        if (rect && !LevelManager::OnCashEffectUI().Empty()) {
            LevelManager::ChangeCash(price, *rect);
        } else {
            LevelManager::ChangeCash(price);
        }
    }
    CountQuest(QuestRefundTower);
    CountQuest(std::string(QuestRefundTowerPrefix) + piece->GetGamePieceType());
    // Comes after the quest counts, which still read the piece's type. The modifiers are then
    // worked out without the sold piece.
    _ClearDragObject(piece);
    CheckModifiers();
    ResetCurrentDragObject();
}

// ---- shop drop test ----

bool PlacementSystem::CanPlace(const std::string& type, int level, GamePieceLayoutSlot layout) const {
    CellBehaviour* cell = _currentMouseOver.Get();
    if (!cell || cell->HasInteractable()) return false;
    const GamePieceObject* piece = cell->GetGamePiece();
    // An empty cell only needs room for the layout. An occupied one accepts the purchase only as a
    // merge, so type and level must be equal.
    if (!piece) return _MatchLayout(layout, cell);
    if (piece->GetGamePieceType() != type || piece->GetLevel() != level) return false;
    // The drop must be one the board carries out: a merge, or an ultimate merge that fits;
    // otherwise the bought piece would be charged and placed nowhere.
    if (piece->GetLevel() + 1 < piece->GetMaxLevel()) return true;
    const GamePieceData* ultimate = UltimateOf(piece, GameData::GetWeaponUltimate(type));
    // The bought piece is not on the board yet, so the standing piece is passed for both roles:
    // its cells are the only ones the merge would free.
    return ultimate && UltimateFits(*ultimate, *piece, *piece);
}

// ---- board upkeep ----

void PlacementSystem::CheckModifiers() {
    if (!_keepsSupportList) return;
    _groupId = 0;
    // Dead entries go first, so the plain pointers gathered next are all valid for the passes
    // below.
    std::erase_if(_supportTowers, [](const engine::Ref<GamePieceObject>& entry) { return !Alive(entry.Get()); });
    std::vector<GamePieceObject*> supports;
    supports.reserve(_supportTowers.size());
    for (const auto& entry : _supportTowers) supports.push_back(entry.Get());
    // Three separate passes on purpose: each piece's group is reset before any links are checked,
    // and all links are checked before any value is calculated. In a single loop, a later reset
    // could undo what an earlier piece had just linked. The cells come last, when the towers'
    // values are in place.
    for (GamePieceObject* piece : supports) piece->ResetLinkedGroup();
    for (GamePieceObject* piece : supports) piece->CheckLinks();
    for (GamePieceObject* piece : supports) piece->CalculateValue(supports);
    for (CellBehaviour* cell : _cellBehaviourPointers) cell->CheckModifiers();
}

void PlacementSystem::KeepTemplates(const GamePieceData& data) {
    const std::uint64_t generation = engine::Assets::ContentRootGeneration();
    // Templates from an earlier content root are dropped together with their spares, since the
    // same path may now lead to other content.
    if (generation != _keptGeneration) {
        _keptTemplates.clear();
        _keptGeneration = generation;
    }
    auto keep = [this](const GamePieceData& piece, bool ultimate) {
        if (!piece.HasGamePieceObject()) return;
        // One entry per template path. If an ultimate shares its path with an entry kept earlier,
        // that entry and its spare target stay as they are.
        for (const auto& kept : _keptTemplates)
            if (kept.path == piece.GamePieceObject) return;
        try {
            if (auto tree = engine::Assets::Load<engine::SceneTemplate>(piece.GamePieceObject))
                _keptTemplates.push_back(KeptTemplate{piece.GamePieceObject, std::move(tree), ultimate, {}});
        } catch (const engine::AssetError&) {
            // Not kept: placing the piece reads the file again and reports it then.
        }
    };
    keep(data, false);
    // The ultimate forms are kept along with the tower, so the template is already loaded when a
    // merge needs one.
    for (const GamePieceData& ultimate : data.UltimateUpgrades) keep(ultimate, true);
    _TopUpSpares();
}

int PlacementSystem::SpareTarget(bool ultimate) const {
    // A board never holds more pieces than it has cells, so that many spares of each tower
    // cover every purchase until the board is full; each merge frees a cell for one purchase
    // more before the next wave's top-up, so twice that covers a wave of merging as well. An
    // ultimate takes two pieces at their last level each: a few spares cover a wave.
    const int cells = static_cast<int>(_cellBehaviourPointers.size());
    // On a board of 15 cells this gives 30 spares for an ordinary tower, and UltimateSpares for an
    // ultimate unless the board has fewer cells than that.
    return ultimate ? std::min(cells, UltimateSpares) : 2 * cells;
}

int PlacementSystem::SpareCount(std::string_view path) const {
    for (const auto& kept : _keptTemplates)
        if (kept.path == path) return static_cast<int>(kept.spares.size());
    // A path that is not kept gives zero, just like a kept one whose spares are used up.
    return 0;
}

void PlacementSystem::_TopUpSpares() {
    // A merge's flash plays about a second: a few are set aside for merges close together
    // (once the pools are in use; asking for them earlier would make the manager the one in use).
    if (PoolsManager::HasInstance()) {
        if (ObjectPool* pool = PoolsManager::MergeEffectPool<ObjectPool>()) pool->PrefillAside(MergeFlashSpares);
    }
    // Nothing is copied from templates of an old content root; KeepTemplates replaces them on its
    // next call.
    if (_keptGeneration != engine::Assets::ContentRootGeneration()) return;
    for (auto& kept : _keptTemplates) {
        // Entries that no longer hold a copy are removed first, otherwise they would count towards
        // the target.
        std::erase_if(kept.spares, [](const engine::AsideCopy& spare) { return !spare; });
        const auto target = static_cast<std::size_t>(SpareTarget(kept.ultimate));
        kept.spares.reserve(target);
        while (kept.spares.size() < target) {
            engine::AsideCopy spare = kept.tree->CloneAside();
            // A template that yields no copy ends the filling for it, as the loop would otherwise
            // never reach its target.
            if (!spare) break;
            kept.spares.push_back(std::move(spare));
        }
    }
}

GamePieceObject* PlacementSystem::_CreatePiece(const GamePieceData& data, engine::Transform* parent) {
    if (!data.HasGamePieceObject()) return nullptr;
    // The board's arsenal changes: the shots' and effects' pools set copies aside for what comes.
    PoolsManager::KeepAsideForPeaks();
    std::shared_ptr<engine::SceneTemplate> tree;
    engine::SceneObject* root = nullptr;
    // Kept templates serve only while the content root is the one they were loaded from. After a
    // change the loop passes over all of them and the template is loaded again below.
    const bool current = _keptGeneration == engine::Assets::ContentRootGeneration();
    for (auto& kept : _keptTemplates) {
        if (!current || kept.path != data.GamePieceObject) continue;
        tree = kept.tree;
        // A spare is placed as a new copy would be built now: same identities, same wake.
        while (!root && !kept.spares.empty() && parent) {
            // The spare is taken off the list whether or not placing it gives an object. If it
            // gives none, the next one is tried, until the list is empty and a fresh clone is made
            // below.
            root = kept.spares.back().Place(parent);
            kept.spares.pop_back();
        }
        break;
    }
    if (!root) {
        // Reached without a tree only if the template was not kept or the content root has
        // changed; with a kept tree, running out of spares costs a clone but no load. An
        // AssetError from this load is not caught here and passes to the caller.
        if (!tree) tree = engine::Assets::Load<engine::SceneTemplate>(data.GamePieceObject);
        if (!tree) {
            engine::Console::Error("[PlacementSystem] No piece template at '" + data.GamePieceObject + "'.");
            return nullptr;
        }
        root = tree->Clone(parent);
    }
    GamePieceObject* piece = root ? root->ComponentInChildren<GamePieceObject>(true) : nullptr;
    // A template without a piece is destroyed at once, so callers get either a usable piece or
    // null, with no stray object left on the board.
    if (!piece && root) {
        engine::Console::Error("[PlacementSystem] The template '" + data.GamePieceObject + "' has no piece.");
        engine::DestroyNow(root);
    }
    return piece;
}

std::vector<CellBehaviour*> PlacementSystem::_FreeCellsFor(GamePieceLayoutSlot layout, bool heroCellsOnly) const {
    std::vector<CellBehaviour*> cells;
    for (CellBehaviour* cell : _cellBehaviourPointers) {
        if (!cell->GetSceneObject()->ActiveInHierarchy() || (heroCellsOnly && !cell->IsHeroCell())) continue;
        // Passes no source cell, so an occupied anchor is refused in all cases. The result
        // therefore holds only cells where a new piece can stand with its whole footprint.
        if (cell->HasInteractable() || cell->GetGamePiece() || !_MatchLayout(layout, cell, nullptr)) continue;
        cells.push_back(cell);
    }
    return cells;
}

bool PlacementSystem::HasAvailableCells(const GamePieceData& gamePieceData) const {
    return !_FreeCellsFor(gamePieceData.Layout, false).empty();
}

GamePieceObject* PlacementSystem::PlaceGamePieceAtRandomCell(std::shared_ptr<GamePieceData> gamePieceData, int level,
                                                             int metaLevel) {
    if (!gamePieceData) return nullptr;
    const auto candidates = _FreeCellsFor(gamePieceData->Layout, false);
    // Checked before the piece is created, so a full board uses up no spare.
    if (candidates.empty()) return nullptr;
    GamePieceObject* piece = _CreatePiece(*gamePieceData, GetTransform());
    if (!piece) return nullptr;
    piece->SetAiGamePiece(_isAiPlayer);
    piece->InitGamePiece(gamePieceData, this);
    // The meta level goes in before SetLevel, which refreshes the tower's values; the other way
    // round they would still be those of the old meta level.
    if (PieceTower* tower = piece->GetTower()) tower->OverrideMetaLevel(metaLevel);
    piece->SetLevel(level);
    // The upper bound of Range is left out of the draw, so the size of the list is the right
    // bound: three candidates give index 0, 1 or 2.
    CellBehaviour* cell = candidates[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(candidates.size())))];
    cell->SetGamePiece(piece, false);
    _RegisterTower(*piece);
    return piece;
}

GamePieceObject* PlacementSystem::PlaceGamePieceAtRandomCell(std::shared_ptr<CharacterData> characterData, int metaLevel) {
    if (!characterData) return nullptr;
    GamePieceObject* created = _CreatePiece(*characterData, GetTransform());
    // The template has to carry a hero piece. Any other piece is destroyed again and null is
    // returned.
    auto* hero = dynamic_cast<HeroPieceObject*>(created);
    if (!hero) {
        if (created) engine::DestroyNow(created->GetSceneObject());
        return nullptr;
    }
    hero->SetAiGamePiece(_isAiPlayer);
    hero->InitGamePiece(characterData, this);
    hero->InitHeroPiece(characterData);
    hero->SetHeroStatus(characterData);
    if (_isAiPlayer) {
        // The + 1 offsets the excluded upper bound, so the draw reaches the spread on both sides.
        // With a spread of 2 and a meta level of 10 the hero gets 8 to 12. One draw serves both
        // towers, so they share a level. The player's board does not use metaLevel here.
        const int level = metaLevel + BetterRandom::Range(-RivalHeroLevelSpread, RivalHeroLevelSpread + 1);
        if (PieceTower* tower = hero->GetTower()) tower->OverrideMetaLevel(level);
        hero->OverrideHeroSpecialMetaLevel(level);
    }
    // Cells marked for the hero are preferred; the rest of the board is considered only if none of
    // them is free and fits.
    auto candidates = _FreeCellsFor(characterData->Layout, true);
    if (candidates.empty()) candidates = _FreeCellsFor(characterData->Layout, false);
    if (candidates.empty()) {
        // A board without a free cell that fits the hero: the match goes on without it.
        engine::Console::Warning("[PlacementSystem] No free cell fits the hero '" + characterData->Id + "'.");
        engine::DestroyNow(hero->GetSceneObject());
        return nullptr;
    }
    CellBehaviour* cell = candidates[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(candidates.size())))];
    cell->SetGamePiece(hero, false);
    _RegisterTower(*hero);
    return hero;
}

engine::Vector3 PlacementSystem::GetClosestPoint(const engine::Vector3& point) const {
    engine::Vector3 closest(0.0f);
    float best = std::numeric_limits<float>::infinity();
    for (const CellBehaviour* cell : _cellBehaviourPointers) {
        const engine::Vector3 at = cell->GetTransform()->Position();
        const engine::Vector3 delta = at - point;
        // Compares squared distances, which rank the cells the same way without a square root. Of
        // equally near cells the first in the list wins, and a board without cells gives the zero
        // vector.
        const float distance = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
        if (distance < best) {
            best = distance;
            closest = at;
        }
    }
    return closest;
}

// ---- rival board operations ----

int PlacementSystem::_GetUltimate(const GamePieceData& towerData, int metaLevel) {
    int index = -1;
    for (int i = 0; i < static_cast<int>(towerData.UltimateUpgrades.size()); ++i) {
        // Forms open in order, so the first closed one ends the search and the last open index is
        // returned, or -1 if there is none. With unlock stages 3, 6 and 9 and none skipped, meta
        // level 7 gives index 1 and meta level 2 gives -1. A skipped form counts as open whatever
        // its stage.
        const bool open = metaLevel >= towerData.UltimateUpgrades[static_cast<std::size_t>(i)].UnlockStage ||
                          GameData::IsWeaponUltimateSkipped(towerData.Id, i);
        if (!open) break;
        index = i;
    }
    return index;
}

bool PlacementSystem::CanPlace(const GamePieceData* data, CellBehaviour* targetCell, CellBehaviour* sourceCell) const {
    // Stricter than the shared match: any piece on the target refuses it, even the one from the
    // source cell.
    if (!targetCell || targetCell->HasInteractable() || targetCell->GetGamePiece() || !data) return false;
    return _MatchLayout(data->Layout, targetCell, sourceCell);
}

bool PlacementSystem::CanMerge(const GamePieceData* data, CellBehaviour* targetCell, CellBehaviour* sourceCell,
                               int level) const {
    if (!data || !targetCell || targetCell->HasInteractable()) return false;
    const GamePieceObject* target = targetCell->GetGamePiece();
    // A wide piece is held by several cells, so source and target can differ and still name the
    // same piece. That is no merge. A null source stands for a tower that is not on the board yet.
    if (!target || (sourceCell && sourceCell->GetGamePiece() == target)) return false;
    if (target->GetGamePieceType() != data->Id || target->GetLevel() != level) return false;
    // The same level bound as CanMergePieces, so a merge reported here is one that _PerformAction
    // carries out.
    return level + 1 < target->GetMaxLevel();
}

bool PlacementSystem::CanMaxMerge(const GamePieceData* data, CellBehaviour* targetCell, CellBehaviour* sourceCell,
                                  int level) const {
    if (!data || !targetCell || targetCell->HasInteractable()) return false;
    const GamePieceObject* target = targetCell->GetGamePiece();
    if (!target || (sourceCell && sourceCell->GetGamePiece() == target)) return false;
    if (target->GetGamePieceType() != data->Id || target->GetLevel() != level) return false;
    // The rival's form depends on the target tower's meta level, whereas the player's comes from
    // the ultimate chosen in GameData. _PerformAction looks it up the same way.
    const GamePieceData* ultimate = UltimateOf(target, RivalUltimateIndex(target));
    if (!ultimate) return false;
    // The source's piece is the one that moves, so its cells count as free.
    const GamePieceObject* moving = sourceCell ? sourceCell->GetGamePiece() : nullptr;
    // Without a moving piece the target is passed twice, as in the player's CanPlace, so only the
    // target's own cells count as free.
    if (!UltimateFits(*ultimate, moving ? *moving : *target, *target)) return false;
    return target->GetLevel() + 1 >= target->GetMaxLevel();
}

GamePieceObject* PlacementSystem::AddTower(std::shared_ptr<GamePieceData> gamePieceData, CellBehaviour* targetCell,
                                           int overrideLevel) {
    // One rival action at a time: while a piece is on its way a further request is refused with
    // null.
    if (_performingAction || !gamePieceData) return nullptr;
    GamePieceObject* piece = _CreatePiece(*gamePieceData, GetTransform());
    if (!piece) return nullptr;
    piece->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
    piece->SetAiGamePiece(true);
    piece->InitGamePiece(gamePieceData, this);
    if (PieceTower* tower = piece->GetTower()) tower->OverrideMetaLevel(overrideLevel);
    // The level set again refreshes the tower's values at the new meta level.
    piece->SetLevel(piece->GetLevel());
    // The tower stays paused on its way to the cell; _PerformAction lifts the pause on arrival.
    Pause(piece, true);
    if (BoardLinks::IRivalPlayer* rival = _RivalPlayer()) rival->AddTower(*piece);
    // Set before the routine starts, so a second request in the same frame is already refused.
    _performingAction = true;
    StartRoutine(_MoveGamePiece(piece, targetCell));
    return piece;
}

void PlacementSystem::MoveTower(GamePieceObject* gamePiece, CellBehaviour* targetCell, bool move) {
    if (_performingAction || !gamePiece) return;
    gamePiece->ClearCells();
    Pause(gamePiece, true);
    if (move) {
        _performingAction = true;
        StartRoutine(_MoveGamePiece(gamePiece, targetCell));
    } else {
        // Without the slide the action is carried out within this call, so the flag need not be
        // raised first.
        _PerformAction(gamePiece, targetCell);
    }
}

// Takes references rather than plain pointers, because the piece or the target cell may be
// destroyed between two frames of the slide.
engine::Routine PlacementSystem::_MoveGamePiece(engine::Ref<GamePieceObject> piece, engine::Ref<CellBehaviour> target) {
    _performingAction = true;
    if (!piece) {
        _performingAction = false;
        co_return;
    }
    engine::Transform* node = piece->GetTransform();
    node->SetParent(GetTransform(), true);
    const engine::Vector3 start = node->LocalPosition();
    // The goal is turned into the board's local space to match the local position being moved.
    // Without a target the piece stays where it is and only its scale changes.
    const engine::Vector3 goal = target ? GetTransform()->InverseTransformPoint(target->GetTransform()->Position()) : start;
    node->SetLocalScale(engine::Vector3(MoveStartScale));
    piece->SetSortingOrder(MoveSortingOrder);
    float t = 0.0f;
    while (t < MoveTime) {
        co_await engine::Wait::NextFrame{};
        // A piece removed on its way leaves the rival free to act again.
        if (!piece) {
            _performingAction = false;
            co_return;
        }
        t += BetterTimer::DeltaTime();
        // Clamped so that a long last frame ends exactly on the goal at full scale instead of
        // beyond it. Halfway through, a start scale of 0.5 would give 0.5 + 0.5 * 0.5 = 0.75.
        const float k = std::clamp(t / MoveTime, 0.0f, 1.0f);
        node = piece->GetTransform();
        node->SetLocalPosition(start + (goal - start) * k);
        node->SetLocalScale(engine::Vector3(MoveStartScale + (1.0f - MoveStartScale) * k));
    }
    // Leaves the raised sorting order used during the slide and takes that of the cell.
    if (CellBehaviour* cell = target.Get()) piece->SetSortingOrder(cell->GetSortingOrder());
    _PerformAction(piece.Get(), target.Get());
}

void PlacementSystem::_PerformAction(GamePieceObject* piece, CellBehaviour* target) {
    // This early return must clear the flag too, or AddTower and MoveTower would refuse all
    // further requests.
    if (!_isAiPlayer || !piece) {
        _performingAction = false;
        return;
    }
    CellBehaviour* anchor = piece->GetCenterCell();
    // The piece whose pause is lifted at the end. It is set to null when a merge uses the piece
    // up, so the last step does not touch it then.
    GamePieceObject* resumed = piece;
    // The cell may have vanished or been taken by an interactable during the slide; the piece then
    // goes back to its anchor if it has one.
    if (!target || target->HasInteractable()) {
        if (anchor) anchor->SetGamePiece(piece, false);
        piece->TriggerDrop();
    } else if (GamePieceObject* other = target->GetGamePiece(); other && target != anchor) {
        const std::shared_ptr<GamePieceData>& otherData = other->GetGamePieceData();
        const PieceTower* otherTower = other->GetTower();
        const GamePieceData* ultimate = UltimateOf(other, RivalUltimateIndex(other));
        // The same order of cases as for the player's drops: merge, ultimate merge, swap, return.
        // The levels are compared now, on arrival, not when the action was requested.
        if (CanMergePieces(piece, other)) {
            other->SetLevel(piece->GetLevel() + 1);
            Pause(other, true);
            other->SetPriceTag(other->GetPriceTag() + piece->GetPriceTag());
            _ClearDragObject(piece);
            _MergeFlash(*other);
            Pause(other, false);
            resumed = nullptr;
        } else if (ultimate && _CanMergeMaxTower(piece, other) && UltimateFits(*ultimate, *piece, *other) &&
                   other->GetCenterCell()) {
            // Built before the two old pieces are touched. If it fails, the moved piece returns to
            // its anchor and the other stays as it was.
            GamePieceObject* made = _CreatePiece(*ultimate, GetTransform());
            if (made) {
                // Shares ownership of the other piece's data while pointing at the form inside it,
                // so the form stays valid after that piece is destroyed.
                std::shared_ptr<GamePieceData> ultimateData(otherData, const_cast<GamePieceData*>(ultimate));
                made->SetAiGamePiece(true);
                made->InitGamePiece(ultimateData, this);
                // The ultimate inherits the meta level of the tower it replaces. Setting the level
                // to 0 afterwards starts it at its first level and refreshes its values at that
                // meta level.
                if (PieceTower* tower = made->GetTower()) tower->OverrideMetaLevel(otherTower ? otherTower->GetMetaLevel() : 0);
                made->SetLevel(0);
                made->SetUltimateStatus(true);
                _RegisterTower(*made);
                CellBehaviour* otherAnchor = other->GetCenterCell();
                const int priceTag = other->GetPriceTag() + piece->GetPriceTag();
                // Both old pieces leave their cells before the ultimate claims them, so the later
                // removals cannot clear a cell that already belongs to the new piece.
                other->ClearCells();
                piece->ClearCells();
                otherAnchor->SetGamePiece(made, false);
                made->SetPriceTag(priceTag);
                Pause(other, true);
                _ClearDragObject(other);
                _ClearDragObject(piece);
                _MergeFlash(*made);
                Pause(made, false);
                resumed = nullptr;
            } else if (anchor) {
                anchor->SetGamePiece(piece, false);
            }
        } else if (anchor && piece->GetGamePieceLayout() == other->GetGamePieceLayout() && other->GetCenterCell()) {
            CellBehaviour* otherAnchor = other->GetCenterCell();
            // The other piece leaves its cells first, then each takes the other's anchor. Equal
            // layouts mean that both footprints fit.
            other->ClearCells();
            otherAnchor->SetGamePiece(piece, false);
            anchor->SetGamePiece(other, true);
        } else if (anchor) {
            anchor->SetGamePiece(piece, false);
        }
    } else {
        // If the anchor still holds a piece, the moved one gives up its cells, so that its old
        // footprint does not block a target overlapping it. The match below then runs without a
        // source cell.
        if (anchor && anchor->GetGamePiece()) piece->ClearCells();
        if (_MatchLayout(piece->GetGamePieceLayout(), target, nullptr)) {
            target->SetGamePiece(piece, false);
        } else if (anchor) {
            anchor->SetGamePiece(piece, false);
        }
        piece->TriggerDrop();
    }
    // Reached on each path past the guard at the top; the flag is released last, once the board is
    // settled.
    if (resumed) Pause(resumed, false);
    _performingAction = false;
}

// These are the fields a template can set. A further authored field has to be added to the copy
// constructor as well, or copies of the board would lose it.
ENGINE_TEMPLATE_FIELDS(PlacementSystem, fields) {
    fields.Add("_isAiPlayer", &PlacementSystem::_isAiPlayer)
        .Add("_gridPointer", &PlacementSystem::_gridPointer)
        .Add("_mergeAudioClip", &PlacementSystem::_mergeAudioClip);
}
