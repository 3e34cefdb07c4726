// DragObject: the drag visual of something the player drags: its visuals and extra objects
// are hidden while it is dragged. DragGamePieceObject, the one of a board piece, also pauses
// the piece's towers meanwhile.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PieceTower;
namespace engine {
class SceneObject;
}

class DragObject : public engine::Component {
public:
    virtual void SetDragState(bool isDragging);

    engine::Ref<engine::SceneObject> _visualsParent;
    std::vector<engine::Ref<engine::SceneObject>> _extraObjects;
};
