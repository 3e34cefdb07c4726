// What the event system hands to handlers: the hit under a point, and the state of the
// pointer (position, movement, press, drag, and the objects it pressed, drags and is over).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;  // the object of the graphic that was hit
    Ref<Graphic> graphic;
    Vector2 screenPosition{0.0f};
    Vector3 worldPosition{0.0f};
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw order across all canvases; higher is on top

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 the mouse or primary pointer
    InputButton button = InputButton::Left;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // movement since the last frame
    Vector2 pressPosition{0.0f};  // where the current press began
    Vector2 scrollDelta{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;  // real time of the last press

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the handler that took the press
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the handler of the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // the pointer-enter targets, innermost first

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
