// PassthroughScrollElement: drags to the scroll view and its forwarder, clicks only outside drags.
#include "src/services/UI/PassthroughScrollElement.h"

#include "engine/core/GameObject.h"

void PassthroughScrollElement::Awake() {
    if (!_scrollRect && GetGameObject()) _scrollRect = GetGameObject()->GetComponentInParent<engine::ScrollRect>(true);
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) _eventTrigger = scrollRect->GetComponent<IEventTrigger>();
}

void PassthroughScrollElement::OnPointerClick(engine::PointerEventData& eventData) {
    if (_isDragging) return;
    _onClick.Invoke(eventData);
}

void PassthroughScrollElement::OnBeginDrag(engine::PointerEventData& eventData) {
    _isDragging = true;
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->OnBeginDrag(eventData);
    if (IEventTrigger* trigger = _eventTrigger.Get()) trigger->OnBeginDrag(eventData);
}

void PassthroughScrollElement::OnDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->OnDrag(eventData);
    if (IEventTrigger* trigger = _eventTrigger.Get()) trigger->OnDrag(eventData);
}

void PassthroughScrollElement::OnEndDrag(engine::PointerEventData& eventData) {
    _isDragging = false;
    if (engine::ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->OnEndDrag(eventData);
    if (IEventTrigger* trigger = _eventTrigger.Get()) trigger->OnEndDrag(eventData);
}
