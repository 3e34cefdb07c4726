// UI: creating interface elements, hit tests at a screen point, and the draw list the
// renderer asks for each frame. Draw order: canvases by render mode (camera and world below
// overlay), then sorting order, then the order they were enabled; within a canvas a parent
// before its children and earlier siblings before later ones. Hit tests go the other way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectNode.h"

namespace engine {

class UI {
public:
    // A new active object with a rectangle (100 x 100, centred), under the parent when given.
    static SceneObject* CreateElement(std::string name, Transform* parent = nullptr);
    static SceneObject* CreateElement(std::string name, SceneObject* parent) {
        return CreateElement(std::move(name), parent ? parent->GetTransform() : nullptr);
    }
    // A new element placed by its bottom-left corner, in units of the parent's rectangle measured
    // from the parent's bottom-left corner (screen pixels on an overlay canvas).
    static SceneObject* CreateElementAt(std::string name, SceneObject* parent, const Vector2& bottomLeft,
                                       const Vector2& size);
    // A new element with the component T on it.
    template <class T, class... Args>
    static T* Create(std::string name, SceneObject* parent, Args&&... args) {
        return CreateElement(std::move(name), parent)->AddComponent<T>(std::forward<Args>(args)...);
    }
    // A root canvas filling the screen.
    static Canvas* CreateCanvas(std::string name, CanvasMode mode = CanvasMode::ScreenSpaceOverlay);

    // The top element whose graphic takes a touch at the point, or none.
    static SceneObject* HitTest(const Vector2& screenPoint);
    // Every hit at the point, the top one first (results is cleared first).
    static void HitTestAll(const Vector2& screenPoint, std::vector<PointerHit>& results);
    static bool IsOverElement(const Vector2& screenPoint) { return HitTest(screenPoint) != nullptr; }

    // Every visible item in draw order (out is cleared first, its capacity kept).
    static void CollectDrawList(std::vector<UIDrawItem>& out);
};

}  // namespace engine
