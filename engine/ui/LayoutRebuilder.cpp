// Layout passes over the tree and the reported sizes of an element.
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {

// Works out automatic layout for RectTransform trees, one axis after the other: sizes are gathered
// from children to parents, then controllers set rectangles from parents to children. Roots can be
// rebuilt directly or collected in the static list returned here, which MarkLayoutForRebuild fills
// without duplicates and RebuildMarked empties in rounds. The LayoutUtility getters share one
// priority rule for choosing between several elements on an object. They do not run a calculation
// themselves, so what they return is as recent as the last pass over those elements.
std::vector<Ref<RectTransform>>& Marked() {
    static std::vector<Ref<RectTransform>> marked;
    return marked;
}

// The match must be active and enabled as well as of type T; a null rectangle has no match.
template <class T>
bool HasUsable(const RectTransform* rect) {
    if (!rect) return false;
    for (const auto& component : rect->GetGameObject()->Components()) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Children come first so that their inputs are ready when the parent's elements calculate. An
// inactive child cuts off its whole subtree.
void CalculatePass(RectTransform* rect, int axis) {
    for (Transform* child : rect->Children()) {
        auto* childRect = dynamic_cast<RectTransform*>(child);
        if (childRect && childRect->GetGameObject()->ActiveInHierarchy()) CalculatePass(childRect, axis);
    }
    const auto& components = rect->GetGameObject()->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* element = dynamic_cast<ILayoutElement*>(components[i].get());
        if (!element || !components[i]->IsActiveAndEnabled()) continue;
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

// The object's own controllers run before the recursion, since a child's controllers may depend on
// the rectangle the parent has just given it.
void ControlPass(RectTransform* rect, int axis) {
    const auto& components = rect->GetGameObject()->Components();
    // Self controllers first, so that a group lays out children in its final rectangle.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* controller = dynamic_cast<ILayoutController*>(components[i].get());
            if (!controller || !components[i]->IsActiveAndEnabled()) continue;
            bool self = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
            // A controller that is also a self controller passes in round 0 only, any other in
            // round 1 only.
            if (self != (round == 0)) continue;
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    }
    for (Transform* child : rect->Children()) {
        auto* childRect = dynamic_cast<RectTransform*>(child);
        if (childRect && childRect->GetGameObject()->ActiveInHierarchy()) ControlPass(childRect, axis);
    }
}

// Chooses the reported value with the highest priority, and the larger one on a tie: 20 and 35,
// both at priority 1, give 35, whatever a priority 0 element says. An element that answers below 0
// leaves best untouched, so the choice falls to the others. The fallback stands when none sets a
// value.
template <class Getter>
float LayoutProperty(const RectTransform* rect, Getter property, float fallback) {
    if (!rect) return 0.0f;
    float value = fallback;
    int best = INT_MIN;
    for (const auto& component : rect->GetGameObject()->Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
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

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->GetGameObject()->ActiveInHierarchy()) return;
    // Both sweeps of axis 0 must finish before axis 1 begins; otherwise text that wraps would
    // report its height for the old width.
    for (int axis = 0; axis < 2; ++axis) {
        CalculatePass(layoutRoot, axis);
        ControlPass(layoutRoot, axis);
    }
}

// The outermost group is marked because a changed size can shift every group up the chain. The
// climb ends at the first parent that is not a RectTransform or has no usable group.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    for (auto* parent = dynamic_cast<RectTransform*>(root->Parent()); parent && HasUsable<ILayoutGroup>(parent);
         parent = dynamic_cast<RectTransform*>(parent->Parent())) {
        root = parent;
    }
    if (root == rect && !HasUsable<ILayoutController>(rect)) return;
    auto& marked = Marked();
    for (const auto& entry : marked) {
        // One entry per root is enough, as its rebuild covers the whole active tree below it.
        if (entry.Get() == root) return;
    }
    marked.emplace_back(root);
}

void LayoutRebuilder::RebuildMarked() {
    // Runs before the list is tested for being empty, so that groups it marks are rebuilt in this
    // same call.
    LayoutGroup::MarkChangedGroups();
    auto& marked = Marked();
    // Rebuilding can mark again (text that wraps differently); a few rounds settle it.
    for (int round = 0; round < 4 && !marked.empty(); ++round) {
        // Moving the entries out leaves the shared list free to take marks made during the
        // rebuild. The four-round limit ends the loop even if layouts keep marking each other.
        auto batch = std::move(marked);
        marked.clear();
        for (auto& entry : batch) ForceRebuildLayoutImmediate(entry.Get());
    }
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred = axis == 0 ? LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                                : LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // The minimum acts as a floor: a preferred width of 30 with a minimum of 45 is reported as 45.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

// One usable ignorer that answers true is enough; those that answer false do not outvote it.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (const auto& component : rect->GetGameObject()->Components()) {
        auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        if (ignorer && component->IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
