// Pointer processing: press, release, enter/exit, drag and scroll, as one pointer.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    return object && ancestor && object->GetTransform()->IsChildOf(ancestor->GetTransform());
}

}  // namespace

EventSystem* EventSystem::Current() {
    for (const auto& system : Systems()) {
        if (EventSystem* found = system.Get()) return found;
    }
    return nullptr;
}

void EventSystem::OnEnable() { Systems().emplace_back(this); }

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& system) { return !system || system.Get() == this; });
    // A pointer that leaves with the system leaves its targets too.
    _EnterExit(nullptr);
    _pointer.pointerPress = nullptr;
    _pointer.pointerDrag = nullptr;
    _pointer.dragging = false;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (_selected.Get() == selected) return;
    if (GameObject* old = _selected.Get()) {
        _selected = nullptr;
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    }
    _selected = selected;
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    UI::HitTestAll(screenPoint, results);
}

void EventSystem::_Aim(const Vector2& position) {
    _pointer.delta = _aimed ? position - _pointer.position : Vector2(0.0f);
    _pointer.position = position;
    _aimed = true;
    UI::HitTestAll(position, _hits);
    _pointer.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
}

void EventSystem::Process() {
    Canvas::ForceUpdateCanvases();
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    const Vector2 position = Input::MousePosition();
    if (pressed) {
        // A tap that went down and up between two frames is pressed where it went down.
        _Aim(released ? Input::MouseDownPosition(0) : position);
        _Press();
    }
    if (released) {
        _Aim(position);
        _Release();
    }
    if (!pressed && !released) _Aim(position);
    // A finger is over something only while it touches the screen; a mouse hovers.
    bool hovering = Input::MousePresent() || Input::GetMouseButton(0);
    _EnterExit(hovering ? _pointer.pointerCurrentRaycast.gameObject.Get() : nullptr);
    _Drag();
    if (Vector2 scroll = Input::MouseScrollDelta(); scroll != Vector2(0.0f)) _Scroll(scroll);
}

void EventSystem::_Press() {
    PointerEventData& data = _pointer;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.Reset();
    // What the pointer lands on is entered before it is pressed.
    _EnterExit(over);

    // A press outside the selected object takes its focus away.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != _selected.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    float now = static_cast<float>(Time::RealtimeSinceStartup());
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < DoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::_Release() {
    PointerEventData& data = _pointer;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* pressed = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                clickHandler, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    data.lastPress = data.pointerPress;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::_Drag() {
    PointerEventData& data = _pointer;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving() || !Input::GetMouseButton(0)) return;
    if (!data.dragging) {
        Vector2 moved = data.pressPosition - data.position;
        float threshold = static_cast<float>(_dragThreshold);
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        drag = data.pointerDrag.Get();
        if (!drag) return;
    }
    // Once a drag runs, the press is over for a handler that is not the dragged one.
    if (GameObject* pressed = data.pointerPress.Get(); data.pointerPress != data.pointerDrag) {
        if (pressed)
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::_Scroll(const Vector2& delta) {
    _pointer.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(_pointer.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& handler) { handler.OnScroll(_pointer); });
    _pointer.scrollDelta = Vector2(0.0f);
}

void EventSystem::_EnterExit(GameObject* newEnter) {
    PointerEventData& data = _pointer;
    GameObject* oldEnter = data.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Leaving everything: exits go out to every hovered object, innermost first.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& object : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                object.Get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
        }
        data.pointerEnter = nullptr;
        if (!newEnter) return;
    }
    if (oldEnter == newEnter) return;
    // Only the objects below the common ancestor are left and entered.
    GameObject* common = nullptr;
    for (Transform* node = oldEnter ? oldEnter->GetTransform() : nullptr; node; node = node->Parent()) {
        if (IsUnder(newEnter, node->GetGameObject())) {
            common = node->GetGameObject();
            break;
        }
    }
    if (oldEnter && data.pointerEnter) {
        for (Transform* node = oldEnter->GetTransform(); node && node->GetGameObject() != common;
             node = node->Parent()) {
            GameObject* object = node->GetGameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(
                object, [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
            std::erase_if(data.hovered,
                          [object](const Ref<GameObject>& entry) { return !entry || entry.Get() == object; });
        }
    }
    data.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> entering;
    for (Transform* node = newEnter->GetTransform(); node && node->GetGameObject() != common; node = node->Parent())
        entering.emplace_back(node->GetGameObject());
    for (auto& object : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object.Get(), [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        if (object) data.hovered.push_back(object);
    }
}

}  // namespace engine
