// A board piece's drag visual: its towers pause while it is dragged.
#include "src/board/Pieces/DragGamePieceObject.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/services/Haptics/HapticsManager.h"

void DragGamePieceObject::OnWake() {
    // The towers of the whole piece, wherever on it the drag visual sits.
    const auto* piece = GetSceneObject()->ComponentInParents<GamePieceObject>(true);
    const engine::SceneObject* root = piece ? piece->GetSceneObject() : GetSceneObject();
    _towers.clear();
    root->ForEachComponentInChildren<PieceTower>(true, [this](PieceTower* tower) { _towers.emplace_back(tower); });
}

void DragGamePieceObject::SetDragState(bool isDragging) {
    DragObject::SetDragState(isDragging);
    // Towers added after creation (a piece built in code) are found on first use.
    if (_towers.empty()) OnWake();
    for (const auto& tower : _towers) {
        if (PieceTower* live = tower.Get()) live->SetPause(isDragging);
    }
    if (ABShortcuts::GameplayEffectsOn()) HapticsManager::LightImpact();
}

ENGINE_TEMPLATE_FIELDS(DragGamePieceObject, fields) { fields.Inherit<DragObject>(); }
