// Layout passes over the tree and the reported sizes of an element.
#include "engine/ui/LayoutPass.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ChildLayout.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {

// Lays out a tree of rectangles in two sweeps per axis: CalculatePass works from the leaves up so
// that sizes are known, then ControlPass goes down so that a rectangle is set before those beneath
// it. The horizontal axis finishes before the vertical one starts, so a height that depends on a
// width can use the width just set. Callers rebuild at once or queue a root through
// MarkLayoutForRebuild, and RebuildMarked drains that queue, the static list returned here. The
// LayoutSizes getters only read what the components report at that moment.
std::vector<Ref<RectNode>>& Marked() {
    static std::vector<Ref<RectNode>> marked;
    return marked;
}

// Disabled components do not count, so a switched-off group neither extends the climb in
// MarkLayoutForRebuild nor makes its object worth marking.
template <class T>
bool HasUsable(const RectNode* rect) {
    if (!rect) return false;
    for (const auto& component : rect->GetSceneObject()->Components()) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Recurses before calling its own components, because a group's size can depend on what its
// children have just calculated. A child with a plain transform or an inactive object is skipped
// together with everything beneath it.
void CalculatePass(RectNode* rect, int axis) {
    for (Transform* child : rect->Children()) {
        auto* childRect = dynamic_cast<RectNode*>(child);
        if (childRect && childRect->GetSceneObject()->ActiveInHierarchy()) CalculatePass(childRect, axis);
    }
    const auto& components = rect->GetSceneObject()->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* element = dynamic_cast<ILayoutSized*>(components[i].get());
        if (!element || !components[i]->IsActiveAndEnabled()) continue;
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void ControlPass(RectNode* rect, int axis) {
    const auto& components = rect->GetSceneObject()->Components();
    // Self controllers first, so that a group lays out children in its final rectangle.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* controller = dynamic_cast<ILayoutDriver*>(components[i].get());
            if (!controller || !components[i]->IsActiveAndEnabled()) continue;
            bool self = dynamic_cast<ILayoutSelfDriver*>(controller) != nullptr;
            // Round 0 admits the self drivers and round 1 the rest, so a controller runs once per
            // axis.
            if (self != (round == 0)) continue;
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    }
    for (Transform* child : rect->Children()) {
        auto* childRect = dynamic_cast<RectNode*>(child);
        if (childRect && childRect->GetSceneObject()->ActiveInHierarchy()) ControlPass(childRect, axis);
    }
}

// Picks one value among the usable elements of the object: a higher priority replaces the value,
// an equal one can only raise it. Negative candidates are skipped before best moves, so they do
// not block lower priorities: 50 at priority 0, -1 at 2 and 30 at 1 give 30.
template <class Getter>
float LayoutProperty(const RectNode* rect, Getter property, float fallback) {
    if (!rect) return 0.0f;
    float value = fallback;
    int best = INT_MIN;
    for (const auto& component : rect->GetSceneObject()->Components()) {
        auto* element = dynamic_cast<const ILayoutSized*>(component.get());
        if (!element || !component->IsActiveAndEnabled()) continue;
        int priority = element->LayoutPriority();
        if (priority < best) continue;
        float candidate = property(*element);
        if (candidate < 0.0f) continue;
        if (priority > best) {
            value = candidate;
            best = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace

void LayoutPass::ForceRebuildLayoutImmediate(RectNode* layoutRoot) {
    if (!layoutRoot || !layoutRoot->GetSceneObject()->ActiveInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculatePass(layoutRoot, axis);
        ControlPass(layoutRoot, axis);
    }
}

// Climbs only through an unbroken chain of parents with a usable group. For a label in group A,
// inside group B, inside a plain panel, the root is B; a group above the panel is not reached.
void LayoutPass::MarkLayoutForRebuild(RectNode* rect) {
    if (!rect) return;
    RectNode* root = rect;
    for (auto* parent = dynamic_cast<RectNode*>(root->Parent()); parent && HasUsable<IChildLayout>(parent);
         parent = dynamic_cast<RectNode*>(parent->Parent())) {
        root = parent;
    }
    // Without a group above it, the rectangle is worth a rebuild only if it has a controller of
    // its own.
    if (root == rect && !HasUsable<ILayoutDriver>(rect)) return;
    auto& marked = Marked();
    for (const auto& entry : marked) {
        if (entry.Get() == root) return;
    }
    marked.emplace_back(root);
}

void LayoutPass::RebuildMarked() {
    ChildLayout::MarkChangedGroups();
    auto& marked = Marked();
    // Rebuilding can mark again (text that wraps differently); a few rounds settle it.
    for (int round = 0; round < 4 && !marked.empty(); ++round) {
        // The batch is taken out first because a rebuild may append to the marked list, which
        // would invalidate a loop running over it. New marks go to the next round; any left after
        // the fourth stay queued for the next call.
        auto batch = std::move(marked);
        marked.clear();
        for (auto& entry : batch) ForceRebuildLayoutImmediate(entry.Get());
    }
}

float LayoutSizes::GetMinSize(const RectNode* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutSized& e) { return e.MinWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutSized& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutSizes::GetPreferredSize(const RectNode* rect, int axis) {
    float preferred = axis == 0 ? LayoutProperty(
                                      rect, [](const ILayoutSized& e) { return e.PreferredWidth(); }, 0.0f)
                                : LayoutProperty(
                                      rect, [](const ILayoutSized& e) { return e.PreferredHeight(); }, 0.0f);
    // Preferred never falls below minimum, even when the two come from different components:
    // minimum 80 and preferred 50 give 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutSizes::GetFlexibleSize(const RectNode* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutSized& e) { return e.FlexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutSized& e) { return e.FlexibleHeight(); }, 0.0f);
}

bool LayoutSizes::IgnoresLayout(const RectNode* rect) {
    // A null rectangle counts as outside the layout, so callers can skip it like an ignored one.
    if (!rect) return true;
    for (const auto& component : rect->GetSceneObject()->Components()) {
        auto* ignorer = dynamic_cast<const ILayoutExempt*>(component.get());
        if (ignorer && component->IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
