// The interface events a component receives by implementing their handler interface.
// Events go to the nearest object up the tree whose active, enabled component handles them.
#pragma once

#include "engine/ui/EventData.h"

namespace engine {

class IEventTarget {
public:
    virtual ~IEventTarget() = default;
};

class IHoverEnterHandler : public virtual IEventTarget {
public:
    virtual void OnHoverEnter(PointerEvent& eventData) = 0;
};
class IHoverExitHandler : public virtual IEventTarget {
public:
    virtual void OnHoverExit(PointerEvent& eventData) = 0;
};
class IPressHandler : public virtual IEventTarget {
public:
    virtual void OnPress(PointerEvent& eventData) = 0;
};
class IReleaseHandler : public virtual IEventTarget {
public:
    virtual void OnRelease(PointerEvent& eventData) = 0;
};
// A press and release on the same handler, without a drag in between.
class ITapHandler : public virtual IEventTarget {
public:
    virtual void OnTap(PointerEvent& eventData) = 0;
};
// Sent at the press to the handler that may receive a drag, before the threshold is passed.
class IDragCandidateHandler : public virtual IEventTarget {
public:
    virtual void OnDragCandidate(PointerEvent& eventData) = 0;
};
class IDragBeginHandler : public virtual IEventTarget {
public:
    virtual void OnDragBegin(PointerEvent& eventData) = 0;
};
class IDragMoveHandler : public virtual IEventTarget {
public:
    virtual void OnDragMove(PointerEvent& eventData) = 0;
};
class IDragEndHandler : public virtual IEventTarget {
public:
    virtual void OnDragEnd(PointerEvent& eventData) = 0;
};
class IWheelHandler : public virtual IEventTarget {
public:
    virtual void OnWheel(PointerEvent& eventData) = 0;
};
// The selected object changed: keyboard focus for input fields.
class IFocusHandler : public virtual IEventTarget {
public:
    virtual void OnFocus() = 0;
};
class IBlurHandler : public virtual IEventTarget {
public:
    virtual void OnBlur() = 0;
};

}  // namespace engine
