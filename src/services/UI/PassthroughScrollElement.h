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
                                 public engine::ITapHandler,
                                 public engine::IDragBeginHandler,
                                 public engine::IDragMoveHandler,
                                 public engine::IDragEndHandler,
                                 public engine::IPressHandler,
                                 public engine::IReleaseHandler {
public:
    // Raised by a click that ends no drag.
    engine::UIEvent<engine::PointerEvent&>& OnClick() { return _onClick; }
    bool IsDragging() const { return _isDragging; }

    // Authoring: the scroll view among the parents when none is set.
    void SetScrollRect(engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }

    void OnTap(engine::PointerEvent& eventData) override;
    void OnDragBegin(engine::PointerEvent& eventData) override;
    void OnDragMove(engine::PointerEvent& eventData) override;
    void OnDragEnd(engine::PointerEvent& eventData) override;
    // Taken so that the element is the press target (and so gets the click); nothing else.
    void OnPress(engine::PointerEvent&) override {}
    void OnRelease(engine::PointerEvent&) override {}

    // Finds the scroll view and the forwarder on its object.
    void OnWake() override;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<IEventTrigger> _eventTrigger;
    bool _isDragging = false;
    engine::UIEvent<engine::PointerEvent&> _onClick;
};
