// PassthroughScrollElement: drags to the scroll view and its forwarder, clicks only outside drags.
#include "src/services/UI/PassthroughScrollElement.h"

#include "engine/core/SceneObject.h"

// Hands each drag event first to the scroll view and then to the forwarder on the scroll view's
// object, skipping whichever is absent. The dragging flag, set at drag begin and cleared at drag
// end, decides whether a tap becomes a click. The lookup here must come before the first drag,
// since the drag handlers do not search again.
void PassthroughScrollElement::OnWake() {
    if (!_scrollRect && GetSceneObject()) _scrollRect = GetSceneObject()->ComponentInParents<engine::ScrollRect>(true);
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) _eventTrigger = scrollRect->GetComponent<IEventTrigger>();
}

void PassthroughScrollElement::OnTap(engine::PointerEvent& eventData) {
    // A tap counts as part of the drag only if it arrives before OnDragEnd clears the flag.
    if (_isDragging) return;
    _onClick.Raise(eventData);
}

void PassthroughScrollElement::OnDragBegin(engine::PointerEvent& eventData) {
    // Set before forwarding, so the scroll view and forwarder already see IsDragging as true.
    _isDragging = true;
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->OnDragBegin(eventData);
    if (IEventTrigger* trigger = _eventTrigger.Get()) trigger->OnDragBegin(eventData);
}

void PassthroughScrollElement::OnDragMove(engine::PointerEvent& eventData) {
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->OnDragMove(eventData);
    if (IEventTrigger* trigger = _eventTrigger.Get()) trigger->OnDragMove(eventData);
}

void PassthroughScrollElement::OnDragEnd(engine::PointerEvent& eventData) {
    _isDragging = false;
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->OnDragEnd(eventData);
    if (IEventTrigger* trigger = _eventTrigger.Get()) trigger->OnDragEnd(eventData);
}
