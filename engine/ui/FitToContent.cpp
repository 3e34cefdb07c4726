// FitToContent: its rectangle follows the sizes its own object reports.
#include "engine/ui/FitToContent.h"

#include "engine/ui/LayoutPass.h"

namespace engine {

void FitToContent::SetHorizontalFit(FitMode mode) {
    // Setting the mode already in use asks for no new layout run.
    if (_fit[0] == mode) return;
    _fit[0] = mode;
    _MarkDirty();
}

void FitToContent::SetVerticalFit(FitMode mode) {
    if (_fit[1] == mode) return;
    _fit[1] = mode;
    _MarkDirty();
}

// The axis number is both the index into _fit and the RectNode::Axis value, so 0 must mean
// horizontal and 1 vertical in both. An unconstrained axis keeps whatever size it has.
void FitToContent::_Fit(int axis) {
    RectNode* rect = RectOf(this);
    if (!rect || _fit[axis] == FitMode::Unconstrained) return;
    float size = _fit[axis] == FitMode::MinSize ? LayoutSizes::GetMinSize(rect, axis)
                                                : LayoutSizes::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectNode::Axis>(axis), size);
}

void FitToContent::_MarkDirty() const {
    if (RectNode* rect = RectOf(this)) LayoutPass::MarkLayoutForRebuild(rect);
}

}  // namespace engine
