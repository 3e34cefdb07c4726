// RectClip: shows its children only inside its own rectangle and lets touches reach them
// only there (the viewport of a scroll view).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/HitFilter.h"

namespace engine {

class IScreenProjector;

class RectClip : public Component, public IHitFilter {
public:
    bool IsRaycastLocationValid(const Vector2& screenPoint) const override;
    // The screen box of the mask's rectangle.
    Rect ScreenRect(const IScreenProjector* camera) const;
};

}  // namespace engine
