// LayoutHints: every change asks the surrounding layout to run again.
#include "engine/ui/LayoutHints.h"

#include "engine/ui/LayoutPass.h"

namespace engine {

// Stores the sizes and flags a layout reads and marks the element's rect for a rebuild when one
// changes; setting an equal value does nothing.
void LayoutHints::SetIgnoreLayout(bool ignore) {
    if (_ignoreLayout == ignore) return;
    _ignoreLayout = ignore;
    _MarkDirty();
}

void LayoutHints::SetLayoutPriority(int priority) {
    if (_layoutPriority == priority) return;
    _layoutPriority = priority;
    _MarkDirty();
}

void LayoutHints::_Set(float& field, float value) {
    if (field == value) return;
    field = value;
    _MarkDirty();
}

// Also runs on enable and disable, when no value has changed.
void LayoutHints::_MarkDirty() const {
    if (RectNode* rect = RectOf(this)) LayoutPass::MarkLayoutForRebuild(rect);
}

}  // namespace engine
