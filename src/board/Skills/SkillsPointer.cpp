// The skill pointer's ray, snap and events.
#include "src/board/Skills/SkillsPointer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/GridPointer.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/PathManager.h"

// Turns the pointer's screen position into a snapped point and a flag telling whether the hit was
// near enough to it. While active, Update aims on press and hold and raises the events; a release
// does not aim again but uses the result of the last aim. SetActive must come first, as it chooses
// between path and board snapping.
void SkillsPointer::OnWake() { _Find(); }

// Each reference is looked up only while empty, so repeated calls are cheap once all are found,
// and objects that appear later are still picked up.
void SkillsPointer::_Find() {
    if (!_camera) _camera = engine::Camera::Main();
    if (!_placementSystem) {
        for (PlacementSystem* board : engine::FindAllOf<PlacementSystem>(true)) {
            if (!board->IsAiPlayer()) {
                _placementSystem = board;
                break;
            }
        }
    }
    // The player's board pointer: the one on the player's board, else the scene's.
    if (!_gridPointer && _placementSystem) _gridPointer = _placementSystem->GetSceneObject()->ComponentInChildren<GridPointer>(true);
    if (!_gridPointer) _gridPointer = engine::FindAnyOf<GridPointer>(true);
}

void SkillsPointer::SetActive(bool active, SkillData::SkillType mode) {
    _Find();
    _active = active;
    _skillType = mode;
    if (GridPointer* grid = _gridPointer.Get()) grid->SetActive(!active);
    PathManager::SetBlinking(active);
}

// Works on a copy, so repeated calls do not add the height offset twice.
engine::Vector3 SkillsPointer::GetCurrentPoint() const {
    engine::Vector3 point = _currentPoint;
    point.y += PathManager::GetPathOffset().y;
    return point;
}

bool SkillsPointer::_Aim(const engine::Vector2& pointer) {
    _Find();
    const engine::Camera* camera = _camera.Get();
    if (!camera) return false;
    WorldRayHit hit;
    if (!WorldRaycast::Raycast(camera->ScreenPointToRay(pointer), WorldRaycast::Unlimited, SkillSurfaceMask, hit)) {
        return false;
    }
    _pointerPosition = hit.point;
    engine::Vector3 snapped = hit.point;
    bool found = false;
    if (_skillType == SkillData::SkillType::Path) {
        if (Path* path = PathManager::GetClosestPath(hit.point, false)) {
            snapped = path->GetClosestPoint(hit.point);
            found = true;
        }
    } else if (const PlacementSystem* board = _placementSystem.Get()) {
        snapped = board->GetClosestPoint(hit.point);
        found = true;
    }
    // Only x and z are snapped; the height stays that of the surface hit.
    _currentPoint = engine::Vector3(snapped.x, hit.point.y, snapped.z);
    const float dx = hit.point.x - snapped.x;
    const float dz = hit.point.z - snapped.z;
    // Without a path or board the distance is 0, so found must be tested too. Offsets of 0.6 and
    // 0.7 give about 0.92, on the point; 0.8 and 0.8 give about 1.13, off it.
    _onPoint = found && std::sqrt(dx * dx + dz * dz) < MaxSnapDistance;
    return true;
}

void SkillsPointer::Update() {
    if (!_active) return;
    const BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    const engine::Vector2 pointer = drag ? drag->GetDragPointer() : ClickInput::GetClickPosition();
    // Over the UI the whole frame is skipped, so neither a press nor a release there raises an
    // event.
    if (ClickInput::IsOverUI(pointer)) return;
    if (ClickInput::IsDown()) {
        _Aim(pointer);
        _onPointerDown.Raise();
    } else if (ClickInput::IsUp()) {
        // Clear is raised before up, so its listeners run before those that end the aim on
        // release.
        if (!_onPoint) _onPointerClear.Raise();
        _onPointerUp.Raise();
    } else if (ClickInput::IsHolding()) {
        if (!_Aim(pointer)) _onPointerClear.Raise();
    }
}

ENGINE_TEMPLATE_FIELDS(SkillsPointer, fields) { (void)fields; }
