// LayoutRebuilder: runs automatic layout (sizes bottom-up, then rectangles top-down, first
// horizontally, then vertically); LayoutUtility: the sizes an element reports.
#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    // Lays out the tree under the rectangle at once.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Marks the outermost layout containing the rectangle for the next rebuild (nothing when
    // no layout controls it).
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds what was marked, and groups whose children or size changed since their last
    // layout. Canvas::ForceUpdateCanvases calls it.
    static void RebuildMarked();
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    // True when an enabled ignorer on the object steps it out of its parent's layout.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
