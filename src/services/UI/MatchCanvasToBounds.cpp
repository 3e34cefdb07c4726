// MatchCanvasToBounds: world points to the viewport, scaled into the panel's parent rectangle.
#include "src/services/UI/MatchCanvasToBounds.h"

#include <algorithm>
#include <limits>

#include "engine/ui/Screen.h"

// Projects the world points to screen pixels, rescales them to the size of the panel's parent
// rectangle and fits the panel around their bounding box. The camera and parent rectangle are
// looked up when first needed and then kept. The panel changes only in the last two calls, so an
// early return leaves it untouched.
void MatchCanvasToBounds::FocusByBounds(std::span<const engine::Vector3> worldCorners) {
    if (!_camera) _camera = engine::Camera::Main();
    engine::Camera* camera = _camera.Get();
    engine::RectNode* panel = _parentTransform.Get();
    if (!camera || !panel) return;
    if (!_parentParent) {
        engine::Transform* parent = panel->Parent();
        _parentParent = parent ? engine::RectOf(parent) : nullptr;
    }
    engine::RectNode* area = _parentParent.Get();
    // Without points the bounds would be infinite; leave the panel as it is.
    if (!area || worldCorners.empty()) return;

    const engine::Vector2 areaSize = area->GetRect().Size();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()));
    engine::Vector2 min(std::numeric_limits<float>::max());
    engine::Vector2 max(std::numeric_limits<float>::lowest());
    for (const engine::Vector3& corner : worldCorners) {
        const engine::Vector2 viewport = engine::Vector2(camera->WorldToScreenPoint(corner)) / screen;
        // On a screen 1000 pixels wide with an area 500 wide, pixel 200 becomes 0.2 and then 100.
        const engine::Vector2 point = viewport * areaSize;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    const engine::Vector2 size = glm::max(max - min, _minSize);
    // Centred on the real extent, not the enlarged size: x from 100 to 200 with a minimum of 250
    // still centres on 150, before the offset.
    panel->SetAnchoredPosition(min + (max - min) / 2.0f + _offset);
    panel->SetSizeDelta(size);
}
