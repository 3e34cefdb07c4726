// RVInteractable: the blocker's layout over its cells, the tap, the rewarded ad and removal.
#include "src/board/CellObjects/RVInteractable.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/Input/ClickInput.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"

namespace {

// A negative value means no override. Zero is a real override and turns the blockers off.
int g_blockersModeForTests = -1;

using Slot = GamePieceLayoutSlot;

// A layout row: the flags it needs and the extra cells it covers, first matching row wins.
struct LayoutRow {
    GamePieceLayoutSlot flags;
    std::array<GamePieceLayoutSlot, 3> cells;
    // How many entries of cells count. The rest of the array is only filler and must not be read
    // as slots.
    int cellCount;
};

// The order matters twice. Wider layouts come before the single ones: Top with Right also contains
// Top, so with the Top row first the right cell would stay open. The row number is also the index
// into the art, collider and icon lists of the template, so moving a row means moving their
// entries too.
const std::array<LayoutRow, 7> LayoutRows = {{
    {Slot::TopRight, {Slot::Top, Slot::Right, Slot::TopRight}, 3},
    {Slot::Top | Slot::Right, {Slot::Top, Slot::Right}, 2},
    {Slot::Top | Slot::Left, {Slot::Top, Slot::Left}, 2},
    {Slot::Bot | Slot::Right, {Slot::Bot, Slot::Right}, 2},
    {Slot::Bot | Slot::Left, {Slot::Bot, Slot::Left}, 2},
    {Slot::Top, {Slot::Top}, 1},
    {Slot::Right, {Slot::Right}, 1},
}};

}  // namespace

// Lists the authored members by hand, so a new one must be added here. The covered cells and check
// colliders are rebuilt by InitLayout, since the source's would point at another blocker's cells
// and nodes.
RVInteractable::RVInteractable(const RVInteractable& other)
    : InteractableBase(other),
      _interactableLayout(other._interactableLayout),
      _baseArt(other._baseArt),
      _artObjects(other._artObjects),
      _rbObjects(other._rbObjects),
      _videoIcon(other._videoIcon),
      _iconPositions(other._iconPositions) {}

void RVInteractable::SetBlockersModeForTests(int mode) { g_blockersModeForTests = mode; }

int RVInteractable::_BlockersMode() {
    return g_blockersModeForTests >= 0 ? g_blockersModeForTests : ABShortcuts::InGameBlockersMode();
}

bool RVInteractable::_ShouldRemove() const {
    const int mode = _BlockersMode();
    // Mode 0 removes each blocker, mode 1 only one whose cell id is stored as cleared, and mode 2
    // or more keeps it without asking the store.
    return mode <= 0 || (mode == 1 && GameData::GetBlockingInteractableStatus(_cellId));
}

int RVInteractable::LayoutIndex(GamePieceLayoutSlot layout) {
    for (std::size_t i = 0; i < LayoutRows.size(); ++i) {
        if (EnumFlagsHelper::ContainsFlag(layout, LayoutRows[i].flags)) return static_cast<int>(i);
    }
    return -1;
}

void RVInteractable::InitLayout(GamePieceLayoutSlot layout) {
    const CellBehaviour* cell = _cell.Get();
    // Built before the check below, which looks the id up in mode 1. Stage 3 and the cell at
    // sibling index 12 give "3_12".
    _cellId = std::to_string(GameData::Stage_Selected()) + "_" +
              std::to_string(cell ? cell->GetTransform()->GetSiblingIndex() : 0);
    if (_ShouldRemove()) {
        _Remove();
        return;
    }
    _interactableLayout = layout;
    _BuildLayout();
    // Only a blocker that stays gets a camera; Update ignores taps without one.
    _camera = engine::Camera::Main();
}

void RVInteractable::_BuildLayout() {
    _checkColliders.clear();
    _layoutCells.clear();
    // The object's own collider takes taps for any layout, including one that matches no row.
    if (auto* own = GetSceneObject()->GetComponent<engine::Collider>()) _checkColliders.emplace_back(own);
    const int index = LayoutIndex(_interactableLayout);
    // With no matching row the blocker covers just its own cell and keeps its base art.
    if (index < 0) return;
    const LayoutRow& row = LayoutRows[static_cast<std::size_t>(index)];
    if (CellBehaviour* cell = _cell.Get()) {
        for (int i = 0; i < row.cellCount; ++i) {
            CellBehaviour* covered = cell->GetCellBySlot(row.cells[static_cast<std::size_t>(i)]);
            // A cell that carries its own object keeps it: freeing it later would strand that object.
            if (!covered || covered->HasInteractable()) continue;
            // Marks the cell as occupied, and the list remembers it so that _Remove frees exactly
            // the cells taken here.
            covered->AddInteractable(std::string(CoveredCellType));
            _layoutCells.emplace_back(covered);
        }
    }
    if (engine::SceneObject* base = _baseArt.Get()) base->SetActive(false);
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= _artObjects.size()) return;
    if (engine::SceneObject* art = _artObjects[slot].Get()) art->SetActive(true);
    // The three lists may differ in length, so the bodies and the icon positions are each checked
    // against their own size.
    engine::SceneObject* bodies = slot < _rbObjects.size() ? _rbObjects[slot].Get() : nullptr;
    if (bodies) bodies->SetActive(true);
    if (engine::Transform* icon = _videoIcon.Get(); icon && slot < _iconPositions.size())
        icon->SetLocalPosition(engine::Vector3(_iconPositions[slot].x, _iconPositions[slot].y, 0.0f));
    if (bodies) {
        // The colliders of the chosen bodies widen the tap area from the blocker's own cell to the
        // covered ones.
        for (engine::Collider* collider : bodies->ComponentsInChildren<engine::Collider>(true)) _checkColliders.emplace_back(collider);
    }
}

void RVInteractable::Start() {
    if (IsRemoved()) return;
    // Asked again before the offer is reported, so that analytics count only blockers that stay on
    // the board.
    if (_ShouldRemove()) {
        _Remove();
        return;
    }
    AnalyticsManager::RewardedOffered(RewardedPlacement);
}

void RVInteractable::Update() {
    // While an ad is pending, further taps are dropped; otherwise a second one would request
    // another ad.
    if (!_init || IsRemoved() || _waitingForAd) return;
    if (!ClickInput::IsDown() || ClickInput::IsOverUI()) return;
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(ClickInput::GetClickPosition());
    for (const auto& entry : _checkColliders) {
        const engine::Collider* collider = entry.Get();
        engine::RayHit hit;
        // Collider state is tested at tap time, since a collected collider can be switched off
        // later.
        if (collider && collider->IsActiveAndEnabled() && collider->CastRay(ray, hit, TapDistance)) {
            if (GetSceneObject()->ActiveInHierarchy()) _RequestAd();
            // The first hit ends the search, so one tap on overlapping colliders makes a single
            // request.
            return;
        }
    }
}

void RVInteractable::_RequestAd() {
    // Set before the ad is requested, because OnAdFinished clears it and may run before
    // ShowRewarded returns.
    _waitingForAd = true;
    LevelManager::WatchInGameRV(true);
    LevelManager::Pause(true);
    // The ad can outlast the blocker, so the callback tests the reference before using it.
    engine::Ref<RVInteractable> self(this);
    const bool taken = AdsManager::ShowRewarded(RewardedPlacement, [self](bool watched) {
        if (RVInteractable* blocker = self.Get()) blocker->OnAdFinished(watched);
    });
    // Without an ad the after-call never comes: the match must not stay paused.
    if (!taken) OnAdFinished(false);
}

void RVInteractable::OnAdFinished(bool watched) {
    // The waiting flag, the pause and the ad state are undone first, for a watched and an
    // unwatched ad alike. A blocker that was not cleared can then be tapped again.
    _waitingForAd = false;
    LevelManager::Pause(false);
    LevelManager::WatchInGameRV(false);
    // The blocker may have been removed while the ad was showing; the check prevents a second
    // death action.
    if (!watched || IsRemoved()) return;
    OnDeath();
    _Remove();
    // Stored whatever the mode, though only mode 1 reads it. A death through lost health does not
    // pass here and stores nothing.
    GameData::UnlockBlockingInteractable(_cellId);
}

void RVInteractable::_Remove() {
    for (const auto& entry : _layoutCells) {
        if (CellBehaviour* covered = entry.Get()) covered->RemoveInteractable();
    }
    // The list is emptied because this override has no removed check of its own: a second call
    // would otherwise free cells that may hold something new.
    _layoutCells.clear();
    // The base comes last: it frees the blocker's own cell and switches the object off.
    InteractableBase::_Remove();
}

ENGINE_TEMPLATE_FIELDS(RVInteractable, fields) {
    fields.Inherit<InteractableBase>()
        .Add("_baseArt", &RVInteractable::_baseArt)
        .Add("_artObjects", &RVInteractable::_artObjects)
        .Add("_rbObjects", &RVInteractable::_rbObjects)
        .Add("_videoIcon", &RVInteractable::_videoIcon)
        .Add("_iconPositions", &RVInteractable::_iconPositions);
}
