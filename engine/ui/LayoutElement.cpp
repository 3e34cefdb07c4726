// LayoutElement: every change asks the surrounding layout to run again.
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Stores layout settings and marks the element's rect for a rebuild after each real change; a
// setter given the value it already has returns early and causes no layout work.
void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (_ignoreLayout == ignore) return;
    _ignoreLayout = ignore;
    _MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (_layoutPriority == priority) return;
    _layoutPriority = priority;
    _MarkDirty();
}

void LayoutElement::_Set(float& field, float value) {
    if (field == value) return;
    field = value;
    _MarkDirty();
}

void LayoutElement::_MarkDirty() const {
    // Without a rect the value is only stored.
    if (RectTransform* rect = RectOf(this)) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace engine
