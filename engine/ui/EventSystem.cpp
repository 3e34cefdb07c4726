// Pointer processing: press, release, enter/exit, drag and scroll, as one pointer.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/EventDelivery.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// Built on first use, so no static construction order matters. OnEnable appends, which makes the
// list run in the order of enabling. An entry can come to read as null, so readers test each one.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

bool IsUnder(const SceneObject* object, const SceneObject* ancestor) {
    return object && ancestor && object->GetTransform()->IsChildOf(ancestor->GetTransform());
}

}  // namespace

// The system enabled earliest wins, and null handles are passed over. When that one is disabled,
// the next in the list takes over at its next Update.
EventSystem* EventSystem::Current() {
    for (const auto& system : Systems()) {
        if (EventSystem* found = system.Get()) return found;
    }
    return nullptr;
}

void EventSystem::OnEnable() { Systems().emplace_back(this); }

void EventSystem::OnDisable() {
    // Null entries are swept out along with this system. The removal comes before the exit events
    // below, so a hover handler that asks for Current() no longer gets this system.
    std::erase_if(Systems(), [this](const Ref<EventSystem>& system) { return !system || system.Get() == this; });
    // A pointer that leaves with the system leaves its targets too.
    _EnterExit(nullptr);
    _pointer.pressTarget = nullptr;
    _pointer.dragTarget = nullptr;
    _pointer.dragging = false;
}

void EventSystem::SetSelectedObject(SceneObject* selected) {
    if (_selected.Get() == selected) return;
    if (SceneObject* old = _selected.Get()) {
        // Cleared before OnBlur runs, so a handler that reads the selection finds none, and one
        // that clears it again returns at the check above instead of blurring twice.
        _selected = nullptr;
        EventDelivery::Deliver<IBlurHandler>(old, [](IBlurHandler& handler) { handler.OnBlur(); });
    }
    _selected = selected;
    if (selected) EventDelivery::Deliver<IFocusHandler>(selected, [](IFocusHandler& handler) { handler.OnFocus(); });
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<PointerHit>& results) const {
    UI::HitTestAll(screenPoint, results);
}

void EventSystem::_Aim(const Vector2& position) {
    // The first aim has no earlier position to measure from, so its delta is zero rather than a
    // jump from the default position.
    _pointer.delta = _aimed ? position - _pointer.position : Vector2(0.0f);
    _pointer.position = position;
    _aimed = true;
    UI::HitTestAll(position, _hits);
    // The front hit is the topmost. With no hits an empty one is stored, so the target of an
    // earlier aim is not kept.
    _pointer.currentHit = _hits.empty() ? PointerHit{} : _hits.front();
}

void EventSystem::Process() {
    Canvas::ForceUpdateCanvases();
    const bool pressed = Input::PointerPressed(0);
    const bool released = Input::PointerReleased(0);
    const Vector2 position = Input::PointerPosition();
    // Press is handled before release, so a tap that goes down and up within one frame still finds
    // its press target. Down at (100, 100) and up at (130, 100): the first aim presses what lies
    // at 100, the second sets a delta of (30, 0) and releases over what lies at 130.
    if (pressed) {
        // The press lands where the pointer went down, also when it went up again or moved on
        // before this frame (a quick flick from a button starts on that button).
        _Aim(Input::MouseDownPosition(0));
        _Press();
    }
    if (released) {
        _Aim(position);
        _Release();
    }
    // In a frame with only a press the pointer stays at the down position; movement since then
    // shows up as delta in the next frame.
    if (!pressed && !released) _Aim(position);
    // A finger is over something only while it touches the screen; a mouse hovers.
    bool hovering = Input::MousePresent() || Input::PointerHeld(0);
    _EnterExit(hovering ? _pointer.currentHit.sceneObject.Get() : nullptr);
    // Runs after _Release, which clears the drag target, so no OnDragMove follows an OnDragEnd in
    // the same frame.
    _Drag();
    if (Vector2 scroll = Input::MouseScrollDelta(); scroll != Vector2(0.0f)) _Scroll(scroll);
}

void EventSystem::_Press() {
    PointerEvent& data = _pointer;
    SceneObject* over = data.currentHit.sceneObject.Get();
    data.canTap = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    // Set again for each press. While it is false, _Drag begins at the first movement, however
    // small.
    data.useDragThreshold = true;
    // _Drag measures the threshold from here, not from the last frame, so slow movement adds up.
    data.pressPosition = data.position;
    data.pressHit = data.currentHit;
    data.Reset();
    // What the pointer lands on is entered before it is pressed.
    _EnterExit(over);

    // A press outside the selected object takes its focus away.
    if (EventDelivery::HandlerOf<IFocusHandler>(over) != _selected.Get()) SetSelectedObject(nullptr);

    SceneObject* pressed = EventDelivery::DeliverUp<IPressHandler>(
        over, [&](IPressHandler& handler) { handler.OnPress(data); });
    // An object with a tap handler but no press handler still becomes the press target; _Release
    // compares against it to decide on the tap.
    if (!pressed) pressed = EventDelivery::HandlerOf<ITapHandler>(over);

    float now = static_cast<float>(Clock::RealSeconds());
    // Counts quick presses on one object. Presses at 1.0, 1.2 and 1.4 seconds count 1, 2, 3, as
    // each moves clickTime on; one at 1.8 starts at 1 again because the gap is 0.4. lastPress
    // comes from _Release and is null after a drag took the press over, which also restarts the
    // count.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < DoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pressTarget = pressed;
    data.rawPressTarget = over;
    // Only an object with a drag move handler can be dragged. Begin and end events go to this same
    // object, not to a handler of their own further up.
    data.dragTarget = EventDelivery::HandlerOf<IDragMoveHandler>(over);
    if (SceneObject* drag = data.dragTarget.Get()) {
        EventDelivery::Deliver<IDragCandidateHandler>(
            drag, [&](IDragCandidateHandler& handler) { handler.OnDragCandidate(data); });
    }
}

void EventSystem::_Release() {
    PointerEvent& data = _pointer;
    SceneObject* over = data.currentHit.sceneObject.Get();
    // OnRelease goes to the pressed object even when the pointer has since moved off it.
    if (SceneObject* pressed = data.pressTarget.Get()) {
        EventDelivery::Deliver<IReleaseHandler>(pressed,
                                                  [&](IReleaseHandler& handler) { handler.OnRelease(data); });
        SceneObject* clickHandler = EventDelivery::HandlerOf<ITapHandler>(over);
        // A tap needs the pointer to be let go over the handler that was pressed. The press target
        // is read again because OnRelease has run in between and may have changed it.
        if (data.pressTarget.Get() == clickHandler && data.canTap) {
            EventDelivery::Deliver<ITapHandler>(
                clickHandler, [&](ITapHandler& handler) { handler.OnTap(data); });
        }
    }
    data.lastPress = data.pressTarget;
    data.canTap = false;
    data.pressTarget = nullptr;
    data.rawPressTarget = nullptr;
    // An end is sent only if the drag passed the threshold; a mere candidate gets none.
    if (SceneObject* drag = data.dragTarget.Get(); drag && data.dragging) {
        EventDelivery::Deliver<IDragEndHandler>(drag, [&](IDragEndHandler& handler) { handler.OnDragEnd(data); });
    }
    data.dragging = false;
    data.dragTarget = nullptr;
}

void EventSystem::_Drag() {
    PointerEvent& data = _pointer;
    SceneObject* drag = data.dragTarget.Get();
    if (!drag || !data.IsPointerMoving() || !Input::PointerHeld(0)) return;
    if (!data.dragging) {
        Vector2 moved = data.pressPosition - data.position;
        float threshold = static_cast<float>(_dragThreshold);
        // Squared lengths are compared, which saves a root. With a threshold of 10, a move of (6,
        // 7) gives 85 and waits, while (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        data.dragging = true;
        EventDelivery::Deliver<IDragBeginHandler>(drag, [&](IDragBeginHandler& handler) { handler.OnDragBegin(data); });
        // OnDragBegin may have destroyed or replaced the target, so the old pointer must not be
        // used further.
        drag = data.dragTarget.Get();
        if (!drag) return;
    }
    // Once a drag runs, the press is over for a handler that is not the dragged one.
    if (SceneObject* pressed = data.pressTarget.Get(); data.pressTarget != data.dragTarget) {
        if (pressed)
            EventDelivery::Deliver<IReleaseHandler>(pressed, [&](IReleaseHandler& h) { h.OnRelease(data); });
        // This rules out a tap on release. When the pressed object is itself the dragged one, this
        // block is skipped and letting go over it can still tap.
        data.canTap = false;
        data.pressTarget = nullptr;
        data.rawPressTarget = nullptr;
    }
    EventDelivery::Deliver<IDragMoveHandler>(drag, [&](IDragMoveHandler& handler) { handler.OnDragMove(data); });
}

void EventSystem::_Scroll(const Vector2& delta) {
    _pointer.scrollDelta = delta;
    EventDelivery::DeliverUp<IWheelHandler>(_pointer.currentHit.sceneObject.Get(),
                                                    [&](IWheelHandler& handler) { handler.OnWheel(_pointer); });
    // The scroll amount is set only while OnWheel is delivered, so other pointer events do not
    // carry a stale one.
    _pointer.scrollDelta = Vector2(0.0f);
}

// Moves the hover from the old target to the new one. data.hovered holds the objects that were
// entered and are still owed an exit. Going from C to D, both children of B, exits C and enters D,
// while B and its parents hear nothing.
void EventSystem::_EnterExit(SceneObject* newEnter) {
    PointerEvent& data = _pointer;
    SceneObject* oldEnter = data.hoverTarget.Get();
    if (!newEnter || !oldEnter) {
        // Leaving everything: exits go out to every hovered object, innermost first.
        auto hovered = std::move(data.hovered);
        // The list is taken out before handlers run, so they can't change it during the loop. A
        // moved-from vector has no specified content, hence the clear.
        data.hovered.clear();
        for (auto& object : hovered) {
            EventDelivery::Deliver<IHoverExitHandler>(
                object.Get(), [&](IHoverExitHandler& handler) { handler.OnHoverExit(data); });
        }
        data.hoverTarget = nullptr;
        if (!newEnter) return;
    }
    if (oldEnter == newEnter) return;
    // Only the objects below the common ancestor are left and entered.
    SceneObject* common = nullptr;
    for (Transform* node = oldEnter ? oldEnter->GetTransform() : nullptr; node; node = node->Parent()) {
        if (IsUnder(newEnter, node->GetSceneObject())) {
            common = node->GetSceneObject();
            break;
        }
    }
    if (oldEnter && data.hoverTarget) {
        for (Transform* node = oldEnter->GetTransform(); node && node->GetSceneObject() != common;
             node = node->Parent()) {
            SceneObject* object = node->GetSceneObject();
            EventDelivery::Deliver<IHoverExitHandler>(
                object, [&](IHoverExitHandler& handler) { handler.OnHoverExit(data); });
            std::erase_if(data.hovered,
                          [object](const Ref<SceneObject>& entry) { return !entry || entry.Get() == object; });
        }
    }
    data.hoverTarget = newEnter;
    // Handles are collected before any handler runs, since a handler may move or destroy objects
    // and break a walk up the parents.
    std::vector<Ref<SceneObject>> entering;
    for (Transform* node = newEnter->GetTransform(); node && node->GetSceneObject() != common; node = node->Parent())
        entering.emplace_back(node->GetSceneObject());
    for (auto& object : entering) {
        EventDelivery::Deliver<IHoverEnterHandler>(
            object.Get(), [&](IHoverEnterHandler& handler) { handler.OnHoverEnter(data); });
        // An object destroyed by its own OnHoverEnter is not recorded.
        if (object) data.hovered.push_back(object);
    }
}

// The interface's pointer events in scenes authored as templates.
ENGINE_TEMPLATE_FIELDS(EventSystem, fields) { fields.AddSetter("PixelDragThreshold", &EventSystem::SetPixelDragThreshold); }

}  // namespace engine
