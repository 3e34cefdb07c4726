// Pins an object to a point of a line.
#include "src/matchui/BoardEffects/AttachToLineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"

// Copies the chosen point of the line straight into the object's world position, leaving it in
// place when the line is gone or the index is out of range; the sign is tested before the cast,
// since a negative int would turn into a huge size_t.
void AttachToLineRenderer::AfterUpdate() {
    const engine::LineRenderer* line = _lineRenderer.Get();
    if (!line || _position < 0 || static_cast<std::size_t>(_position) >= line->PositionCount()) return;
    GetTransform()->SetPosition(line->positions[static_cast<std::size_t>(_position)]);
}

ENGINE_TEMPLATE_FIELDS(AttachToLineRenderer, fields) {
    fields.Add("_lineRenderer", &AttachToLineRenderer::_lineRenderer).Add("_position", &AttachToLineRenderer::_position);
}
