// IHitFilter: a component on an element or one of its parents that can refuse a hit test at
// a screen point (an opacity group that lets touches through, a cover with a cut-out).
#pragma once

#include "engine/math/Vector.h"

namespace engine {

class IHitFilter {
public:
    virtual ~IHitFilter() = default;
    // False lets the point through to whatever lies below. Screen pixels from the bottom left.
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint) const = 0;
};

}  // namespace engine
