// DragGamePieceObject: the drag visual of a board piece; while dragged the piece hides and
// every tower of its object pauses.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/board/Pieces/DragObject.h"

class PieceTower;

class DragGamePieceObject : public DragObject {
public:
    // Room for the towers is taken as the visual is built (ahead, for a spare piece), so that
    // its wake in play allocates nothing.
    DragGamePieceObject() { _towers.reserve(TowersRoom); }
    DragGamePieceObject(const DragGamePieceObject& other) : DragObject(other), _towers(other._towers) {
        _towers.reserve(TowersRoom);
    }

    void SetDragState(bool isDragging) override;
    void OnWake() override;

private:
    // A piece has one tower; a few more fit without growing.
    static constexpr std::size_t TowersRoom = 4;

    // Every tower component of the object, taken at creation.
    std::vector<engine::Ref<PieceTower>> _towers;
};
