// ContentSizeFitter: its rectangle follows the sizes its own object reports.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Resizes the object's own rectangle, per axis, to its reported minimum or preferred size;
// changing a mode only stores it and requests a rebuild, and setting the same mode again does
// nothing.
void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_fit[0] == mode) return;
    _fit[0] = mode;
    _MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_fit[1] == mode) return;
    _fit[1] = mode;
    _MarkDirty();
}

void ContentSizeFitter::_Fit(int axis) {
    RectTransform* rect = RectOf(this);
    if (!rect || _fit[axis] == FitMode::Unconstrained) return;
    float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    // The cast relies on the Axis values matching the indices of _fit: 0 horizontal, 1 vertical.
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::_MarkDirty() const {
    if (RectTransform* rect = RectOf(this)) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace engine
