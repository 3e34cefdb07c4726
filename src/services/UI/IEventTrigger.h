// IEventTrigger: a component on a scroll view's object that wants the drags which clickable
// children pass on to the scroll view as well.
#pragma once

#include "engine/ui/EventHandlers.h"

class IEventTrigger : public virtual engine::IDragBeginHandler,
                      public virtual engine::IDragMoveHandler,
                      public virtual engine::IDragEndHandler {};
