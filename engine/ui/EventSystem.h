// EventSystem: each frame reads the primary pointer from Input, finds what it is over, and
// sends enter/exit, down/up/click, drag (after a threshold in pixels) and scroll events to
// the nearest handlers up the tree. It also keeps the selected object (keyboard focus).
// Put one on an object of the interface's scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem : public Component {
public:
    static constexpr float DoubleClickSeconds = 0.3f;

    // The first enabled event system, or none.
    static EventSystem* Current();

    int PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    SceneObject* CurrentSelectedSceneObject() const { return _selected.Get(); }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedObject(SceneObject* selected);

    // Whether the pointer was over an interface element when the input was last processed.
    bool IsPointerOverSceneObject() const { return static_cast<bool>(_pointer.hoverTarget); }
    const PointerEvent& Pointer() const { return _pointer; }
    // Every hit at the point, the top one first.
    void RaycastAll(const Vector2& screenPoint, std::vector<PointerHit>& results) const;

    // Reads the input of this frame and sends the events; Update calls it.
    void Process();
    // Only the current system reads the input, so that a second one sends nothing twice.
    void Update() override {
        if (Current() == this) Process();
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void _Aim(const Vector2& position);
    void _Press();
    void _Release();
    void _Drag();
    void _Scroll(const Vector2& delta);
    void _EnterExit(SceneObject* newEnter);

    PointerEvent _pointer;
    std::vector<PointerHit> _hits;  // reused every frame
    Ref<SceneObject> _selected;
    int _dragThreshold = 10;
    bool _aimed = false;
};

}  // namespace engine
