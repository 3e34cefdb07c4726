// DragGamePieceObject: the drag visual of a board piece; while dragged the piece hides and
// every tower of its object pauses.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/board/Pieces/DragObject.h"

class PieceTower;

class DragGamePieceObject : public DragObject {
public:
    void SetDragState(bool isDragging) override;
    void OnWake() override;

private:
    // Every tower component of the object, taken at creation.
    std::vector<engine::Ref<PieceTower>> _towers;
};
