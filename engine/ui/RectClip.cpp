// RectClip: the mask's rectangle on screen.
#include "engine/ui/RectClip.h"

#include <algorithm>
#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace engine {

// Tests touches against the rectangle itself, through the canvas's event camera, and separately
// computes its bounding box on screen. Without a RectNode no touch is valid and the box is the
// default one.
bool RectClip::IsRaycastLocationValid(const Vector2& screenPoint) const {
    RectNode* rect = RectOf(this);
    return rect && rect->ContainsScreenPoint(screenPoint, Canvas::EventCameraOf(rect));
}

Rect RectClip::ScreenRect(const IScreenProjector* camera) const {
    RectNode* rect = RectOf(this);
    if (!rect) return Rect();
    // Starting from inverted extremes lets the first corner set both bounds.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : rect->WorldCorners()) {
        Vector2 screen = camera ? Vector2(camera->WorldToScreenPoint(corner)) : Vector2(corner);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace engine
