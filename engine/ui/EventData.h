// What the event system hands to handlers: the hit under a point, and the state of the
// pointer (position, movement, press, drag, and the objects it pressed, drags and is over).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

struct PointerHit {
    Ref<SceneObject> sceneObject;  // the object of the graphic that was hit
    Ref<Graphic> graphic;
    Vector2 screenPosition{0.0f};
    Vector3 worldPosition{0.0f};
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw order across all canvases; higher is on top

    bool IsValid() const { return static_cast<bool>(sceneObject); }
};

class PointerEvent {
public:
    enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 the mouse or primary pointer
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // movement since the last frame
    Vector2 pressPosition{0.0f};  // where the current press began
    Vector2 scrollDelta{0.0f};
    bool dragging = false;
    bool canTap = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;  // real time of the last press

    Ref<SceneObject> hoverTarget;     // the object the pointer is over
    Ref<SceneObject> pressTarget;     // the handler that took the press
    Ref<SceneObject> rawPressTarget;  // the object under the pointer at the press
    Ref<SceneObject> lastPress;
    Ref<SceneObject> dragTarget;  // the handler of the drag
    PointerHit currentHit;
    PointerHit pressHit;
    std::vector<Ref<SceneObject>> hovered;  // the pointer-enter targets, innermost first

    // A handler marks the event used; the system does not read it, other handlers may.
    void Use() { _used = true; }
    bool Used() const { return _used; }
    void Reset() { _used = false; }

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
    bool IsScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.0f; }

private:
    bool _used = false;
};

}  // namespace engine
