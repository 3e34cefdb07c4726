// The pointer as a player uses it in a headless match: screen points of board cells (through
// the match camera) and of interface elements, and a press-drag-release over a few frames.
#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectNode.h"

namespace testsupport {

// The screen point of a scene object's position through the camera.
inline engine::Vector2 ScreenOfWorld(const engine::Camera& camera, const engine::SceneObject& object) {
    const engine::Vector3 point = camera.WorldToScreenPoint(object.GetTransform()->Position());
    return {point.x, point.y};
}

// The centre of an element of a screen-space canvas.
inline engine::Vector2 ScreenOfElement(const engine::SceneObject& element) {
    const auto corners = element.GetComponent<engine::RectNode>()->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

// Presses at `from`, moves to `to` over a few frames (so a drag starts and the cells see the
// pointer pass) and releases there; `step` runs one frame.
inline void DragWithPointer(const engine::Vector2& from, const engine::Vector2& to, const std::function<void()>& step) {
    engine::Input::PointerDown(from);
    step();
    constexpr int Frames = 4;
    for (int i = 1; i <= Frames; ++i) {
        engine::Input::SetPointerPosition(from + (to - from) * (static_cast<float>(i) / Frames));
        step();
    }
    engine::Input::PointerUp(to);
    step();
    step();  // removals take effect at the end of the frame
}

// Presses and releases at one point, a frame apart (a tap on a button).
inline void TapWithPointer(const engine::Vector2& point, const std::function<void()>& step) {
    engine::Input::SetPointerPosition(point);
    engine::Input::PointerDown(point);
    step();
    engine::Input::PointerUp(point);
    step();
}

}  // namespace testsupport
