// The drag visual: hidden while dragged.
#include "src/board/Pieces/DragObject.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

// Sets the visuals parent and each extra object active to the opposite of the drag state, so a
// drag hides them and its end shows them again.
void DragObject::SetDragState(bool isDragging) {
    if (engine::SceneObject* visuals = _visualsParent.Get()) visuals->SetActive(!isDragging);
    for (const auto& extra : _extraObjects) {
        if (engine::SceneObject* object = extra.Get()) object->SetActive(!isDragging);
    }
}

ENGINE_TEMPLATE_FIELDS(DragObject, fields) {
    fields.Add("_visualsParent", &DragObject::_visualsParent).Add("_extraObjects", &DragObject::_extraObjects);
}
