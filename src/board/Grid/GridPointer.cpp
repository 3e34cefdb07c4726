// The pointer over the cells: one ray per frame while the pointer is pressed or held.
#include "src/board/Grid/GridPointer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/GridCell.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/WorldRaycast.h"

// The start cell, current cell and collider begin empty, so a copy sends no exit to a cell the
// original is hovering.
GridPointer::GridPointer(const GridPointer& other)
    : engine::Component(other), _active(other._active), _pointerOffset(other._pointerOffset), _camera(other._camera) {}

// Update does nothing until this has run or SetActive switches it on; without a camera each cast
// counts as a miss.
void GridPointer::Setup() {
    _camera = engine::Camera::Main();
    _active = true;
}

// These forwarders call the hook alone: they neither change the tracked cells nor raise the
// pointer events.
void GridPointer::OnPointerEnter(GridCell* cell) {
    if (cell) cell->TriggerEnter();
}
void GridPointer::OnPointerDownCell(GridCell* cell) {
    if (cell) cell->TriggerDown();
}
void GridPointer::OnPointerExit(GridCell* cell) {
    if (cell) cell->TriggerExit();
}
void GridPointer::OnPointerUpCell(GridCell* cell) {
    if (cell) cell->TriggerUp();
}
void GridPointer::OnPointerClick(GridCell* cell) {
    if (cell) cell->TriggerClick();
}
void GridPointer::OnPointerNull() { _onPointerClear.Raise(); }

// True means a collider was hit, even one without a GridCell, in which case cell comes back empty.
// On a miss both outputs are left untouched.
bool GridPointer::_Cast(const engine::Vector2& point, engine::Ref<engine::Component>& collider,
                        engine::Ref<GridCell>& cell) const {
    const engine::Camera* camera = _camera.Get();
    if (!camera) return false;
    WorldRayHit hit;
    if (!WorldRaycast::Raycast(camera->ScreenPointToRay(point), WorldRaycast::Unlimited, CellLayerMask, hit)) return false;
    engine::Component* hitCollider = hit.collider.Get();
    if (!hitCollider) return false;
    collider = hitCollider;
    cell = hitCollider->GetComponent<GridCell>();
    return true;
}

void GridPointer::_Reset() {
    if (GridCell* current = _currentCell.Get()) current->TriggerExit();
    _currentCollider = nullptr;
    _currentCell = nullptr;
    _onPointerClear.Raise();
}

void GridPointer::Update() {
    if (!_active) return;
    const engine::Vector2 point = ClickInput::GetClickPosition() + _pointerOffset;
    // This test comes before the button states, so a release over the interface sends no click or
    // up and raises no OnPointerUp. The clear event is raised on every such frame, pressed or not.
    if (ClickInput::IsOverUI(point)) {
        _Reset();
        return;
    }
    if (ClickInput::IsDown()) {
        engine::Ref<engine::Component> collider;
        engine::Ref<GridCell> cell;
        if (_Cast(point, collider, cell)) {
            _currentCollider = collider;
            _currentCell = cell;
            _startCell = cell;
            if (GridCell* entered = cell.Get()) {
                entered->TriggerEnter();
                entered->TriggerDown();
            }
        }
        // Raised even when the press hit no cell, and after the cell's own hooks have run.
        _onPointerDown.Raise();
    } else if (ClickInput::IsUp()) {
        // The release casts no new ray; it goes to the cell last hovered. Pressing A, sliding to B
        // and releasing gives B exit and then up, while A gets only the exit from the slide.
        // Releasing on A itself gives exit and then click.
        GridCell* current = _currentCell.Get();
        if (_currentCollider && current) {
            current->TriggerExit();
            if (current != _startCell.Get()) {
                current->TriggerUp();
            } else {
                current->TriggerClick();
            }
        } else {
            _Reset();
        }
        // Cleared before the event, so OnPointerUp handlers already find no start or current cell.
        _startCell = nullptr;
        _currentCollider = nullptr;
        _currentCell = nullptr;
        _onPointerUp.Raise();
    } else if (ClickInput::IsHolding()) {
        engine::Ref<engine::Component> collider;
        engine::Ref<GridCell> cell;
        if (_Cast(point, collider, cell)) {
            // Comparing colliders keeps enter and exit to one call per change instead of one per
            // frame.
            if (collider.Get() != _currentCollider.Get()) {
                if (GridCell* current = _currentCell.Get()) current->TriggerExit();
                _currentCollider = collider;
                _currentCell = cell;
                if (GridCell* entered = cell.Get()) entered->TriggerEnter();
            }
        } else if (_currentCollider && _currentCell) {
            // Resetting empties both references, so holding over empty space raises the clear
            // event once, not each frame.
            _Reset();
        }
    }
}

ENGINE_TEMPLATE_FIELDS(GridPointer, fields) { fields.Add("_pointerOffset", &GridPointer::_pointerOffset); }
