// The range circle's size from a world radius.
#include "src/board/Drag/MatchWorldSize.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

// Measures a world radius on screen by projecting its two ends, then makes the rectangle a square
// of twice that length. The second end lies along the camera's right, so the radius is measured
// across the view, not into its depth.
void MatchWorldSize::UpdateSize(const engine::Vector3& refPosition, float radius) {
    const engine::Canvas* canvas = _canvas.Get();
    engine::RectNode* rect = engine::RectOf(this);
    if (!canvas || !rect) return;
    const engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 edge = refPosition + radius * camera->GetTransform()->Right();
    const engine::Vector3 a = camera->WorldToScreenPoint(refPosition);
    const engine::Vector3 b = camera->WorldToScreenPoint(edge);
    // A scale of zero or less counts as 1. Ends 100 pixels apart at scale 2 give d = 50 and a 100
    // by 100 rectangle.
    const float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const float d = glm::length(engine::Vector2{b.x - a.x, b.y - a.y}) / scale;
    rect->SetSizeDelta({2.0f * d, 2.0f * d});
}

ENGINE_TEMPLATE_FIELDS(MatchWorldSize, fields) {
    fields.Add("_canvas", &MatchWorldSize::_canvas).Add("_camera", &MatchWorldSize::_camera);
}
