// PassthroughScrollElement: a clickable element inside a scroll view that hands its drags on
// to the scroll view, so that touching it does not stop the view from scrolling.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "src/services/UI/IEventTrigger.h"

class PassthroughScrollElement : public engine::Component,
                                 public engine::IPointerClickHandler,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler {
public:
    // Raised by a click that ends no drag.
    engine::UIEvent<engine::PointerEventData&>& OnClick() { return _onClick; }
    bool IsDragging() const { return _isDragging; }

    // Authoring: the scroll view among the parents when none is set.
    void SetScrollRect(engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // Taken so that the element is the press target (and so gets the click); nothing else.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

    // Finds the scroll view and the forwarder on its object.
    void Awake() override;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<IEventTrigger> _eventTrigger;
    bool _isDragging = false;
    engine::UIEvent<engine::PointerEventData&> _onClick;
};
