// LayoutPass: runs automatic layout (sizes bottom-up, then rectangles top-down, first
// horizontally, then vertically); LayoutSizes: the sizes an element reports.
#pragma once

#include "engine/ui/RectNode.h"

namespace engine {

class LayoutPass {
public:
    // Lays out the tree under the rectangle at once.
    static void ForceRebuildLayoutImmediate(RectNode* layoutRoot);
    // Marks the outermost layout containing the rectangle for the next rebuild (nothing when
    // no layout controls it).
    static void MarkLayoutForRebuild(RectNode* rect);
    // Rebuilds what was marked, and groups whose children or size changed since their last
    // layout. Canvas::ForceUpdateCanvases calls it.
    static void RebuildMarked();
};

class LayoutSizes {
public:
    static float GetMinSize(const RectNode* rect, int axis);
    static float GetPreferredSize(const RectNode* rect, int axis);
    static float GetFlexibleSize(const RectNode* rect, int axis);
    static float GetMinWidth(const RectNode* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectNode* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectNode* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectNode* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectNode* rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectNode* rect) { return GetFlexibleSize(rect, 1); }
    // True when an enabled ignorer on the object steps it out of its parent's layout.
    static bool IgnoresLayout(const RectNode* rect);
};

}  // namespace engine
