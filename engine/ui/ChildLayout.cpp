// Layout groups: collecting children, the start offset of aligned content, and the row
// algorithm of the horizontal and vertical groups.
#include "engine/ui/ChildLayout.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectNode.h"

namespace engine {
namespace {

// Lays out children in two stages per axis: the Calculate methods total up minimum, preferred and
// flexible sizes, then the SetLayout methods read those totals back and hand out the room. The
// horizontal calculation has to run first, because it refills the child list that the other steps
// walk. Vertical placement ends the pass by storing a signature of the rectangle's size and active
// children. This list holds the enabled groups, so that MarkChangedGroups can compare their
// signatures and request a new layout where one differs.
std::vector<Ref<ChildLayout>>& Groups() {
    static std::vector<Ref<ChildLayout>> groups;
    return groups;
}

// The result depends on the order of the calls, so swapping two children changes a signature as
// well as adding or removing one.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

std::uint64_t FloatBits(float value) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Lower bound first, so that a minimum above the maximum wins instead of being undefined.
float ClampLoose(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

// Only the settings are copied. Child pointers, totals and signature start at their defaults, so a
// copy doesn't hold the other group's children.
ChildLayout::ChildLayout(const ChildLayout& other)
    : Component(other), _padding(other._padding), _childAlignment(other._childAlignment) {}

void ChildLayout::SetPadding(const RectOffset& padding) { _Set(_padding, padding); }
void ChildLayout::SetChildAlignment(TextAlign alignment) { _Set(_childAlignment, alignment); }

RectNode* ChildLayout::_Rect() const { return RectOf(this); }

void ChildLayout::SetDirty() const {
    if (RectNode* rect = _Rect()) LayoutPass::MarkLayoutForRebuild(rect);
}

void ChildLayout::OnEnable() {
    Groups().emplace_back(this);
    SetDirty();
}

void ChildLayout::OnDisable() {
    // The same sweep drops handles whose group no longer exists.
    std::erase_if(Groups(), [this](const Ref<ChildLayout>& group) { return !group || group.Get() == this; });
    SetDirty();
}

// Zero stands for "no rectangle" and is also the initial stored value, so a group that never had a
// rectangle isn't marked. A child's own size isn't part of the hash; changing only that goes
// unnoticed here.
std::uint64_t ChildLayout::_Signature() const {
    RectNode* rect = _Rect();
    if (!rect) return 0;
    Vector2 size = rect->Size();
    std::uint64_t hash = Mix(Mix(1, FloatBits(size.x)), FloatBits(size.y));
    for (Transform* child : rect->Children()) {
        if (child->GetSceneObject()->ActiveInHierarchy()) hash = Mix(hash, child->InstanceId());
    }
    return hash;
}

void ChildLayout::MarkChangedGroups() {
    auto& groups = Groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ChildLayout* group = groups[i].Get();
        // The stored signature changes only in _FinishLayout, so a group keeps being marked on
        // each call until its layout has run.
        if (group && group->_Signature() != group->_laidOutSignature) group->SetDirty();
    }
}

void ChildLayout::CalculateLayoutInputHorizontal() {
    // Cleared before the rectangle check, so a group without one ends up with no children instead
    // of stale pointers.
    _rectChildren.clear();
    RectNode* rect = _Rect();
    if (!rect) return;
    for (Transform* child : rect->Children()) {
        auto* childRect = dynamic_cast<RectNode*>(child);
        if (!childRect || !childRect->GetSceneObject()->ActiveInHierarchy()) continue;
        if (LayoutSizes::IgnoresLayout(childRect)) continue;
        _rectChildren.push_back(childRect);
    }
}

void ChildLayout::_FinishLayout() { _laidOutSignature = _Signature(); }

void ChildLayout::_SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// The surplus may be negative. With 200 available, padding 10 on both sides and an alignment
// factor of 0.5, content of 100 starts at 10 + 80 * 0.5 = 50; content of 220 starts at 10 - 40 *
// 0.5 = -10, overflowing both ends evenly.
float ChildLayout::_GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    RectNode* rect = _Rect();
    float available = rect ? rect->Size()[axis] : 0.0f;
    float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(_childAlignment, axis);
}

void ChildLayout::_SetChildAlongAxis(RectNode* child, int axis, float position, float scaleFactor) const {
    if (!child) return;
    child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    Vector2 anchored = child->AnchoredPosition();
    float size = child->SizeDelta()[axis];
    float pivot = child->Pivot()[axis];
    // Positions count rightwards and downwards from the top-left corner, while anchored y grows
    // upwards, hence the negation. Position 10, size 40 and pivot 0.5 give x = 30 or y = -30 at
    // scale 1.
    anchored[axis] =
        axis == 0 ? position + size * pivot * scaleFactor : -position - size * (1.0f - pivot) * scaleFactor;
    child->SetAnchoredPosition(anchored);
}

void ChildLayout::_SetChildAlongAxis(RectNode* child, int axis, float position, float size,
                                     float scaleFactor) const {
    if (!child) return;
    child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    Vector2 sizeDelta = child->SizeDelta();
    // The size is stored unscaled; the scale only enters the pivot offset below.
    sizeDelta[axis] = size;
    child->SetSizeDelta(sizeDelta);
    Vector2 anchored = child->AnchoredPosition();
    float pivot = child->Pivot()[axis];
    anchored[axis] =
        axis == 0 ? position + size * pivot * scaleFactor : -position - size * (1.0f - pivot) * scaleFactor;
    child->SetAnchoredPosition(anchored);
}

// ---- rows ----

void LinearLayout::_GetChildSizes(RectNode* child, int axis, float& min, float& preferred,
                                                     float& flexible) const {
    // Without size control, minimum and preferred are both the child's current size, so shrinking
    // the group can't squeeze its cell.
    if (!_controlSize[axis]) {
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutSizes::GetMinSize(child, axis);
        preferred = LayoutSizes::GetPreferredSize(child, axis);
        flexible = LayoutSizes::GetFlexibleSize(child, axis);
    }
    // Raises flexibility to at least 1; a child that already reports 3 keeps 3. For a child
    // without size control this widens the cell, not the child.
    if (_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void LinearLayout::_CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // Across the row each child only needs to fit; along it the sizes add up.
    const bool across = isVertical != (axis == 1);
    for (RectNode* child : _rectChildren) {
        float min, preferred, flexible;
        _GetChildSizes(child, axis, min, preferred, flexible);
        if (_useScale[axis]) {
            float scale = child->LocalScale()[axis];
            min *= scale;
            preferred *= scale;
            // Flexibility is scaled because placement multiplies each cell by its scale. With
            // surplus 60 and two children of flexibility 1 at scales 0.5 and 1, the total is 1.5,
            // the multiplier 40, and the cells gain 20 + 40 = 60.
            flexible *= scale;
        }
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, but none follows the last: three children of 50 with spacing 10
    // make 180 - 10 = 170. An empty group added none and keeps just its padding.
    if (!across && !_rectChildren.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, so the interpolation range in
    // _SetChildrenAlongAxis is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    _SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void LinearLayout::_SetChildrenAlongAxis(int axis, bool isVertical) {
    RectNode* rect = _Rect();
    if (!rect) return;
    const float size = rect->Size()[axis];
    const float alignment = AlignmentOnAxis(ChildAlignment(), axis);
    // True for a row on axis 1 and a column on axis 0.
    const bool across = isVertical != (axis == 1);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const std::size_t count = _rectChildren.size();

    if (across) {
        float innerSize = size - padding;
        for (std::size_t n = 0; n < count; ++n) {
            RectNode* child = _rectChildren[_reverse ? count - 1 - n : n];
            float min, preferred, flexible;
            _GetChildSizes(child, axis, min, preferred, flexible);
            float scale = _useScale[axis] ? child->LocalScale()[axis] : 1.0f;
            // With size 100, padding 20, minimum 10 and preferred 50, a flexible child gets the
            // inner 80 and an inflexible one 50. A minimum of 90 wins over both and overflows the
            // padding.
            float required = ClampLoose(innerSize, min, flexible > 0.0f ? size : preferred);
            float start = _GetStartOffset(axis, required * scale);
            if (_controlSize[axis]) {
                _SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                _SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float position = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            // The total already includes padding and _GetStartOffset adds it again, so it is taken
            // off here.
            position = _GetStartOffset(axis, totalPreferred - padding);
        } else if (totalFlexible > 0.0f) {
            // Surplus per unit of flexibility: 90 shared by children of 1 and 2 gives 30 each
            // unit, so 30 and 60.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // The test avoids dividing by zero. Totals of 100 and 200 in a size of 150 give 0.5, so each
    // child lands halfway between its minimum and preferred size. Below the total minimum the
    // factor stays 0 and the children overflow.
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (std::size_t n = 0; n < count; ++n) {
        RectNode* child = _rectChildren[_reverse ? count - 1 - n : n];
        float min, preferred, flexible;
        _GetChildSizes(child, axis, min, preferred, flexible);
        float scale = _useScale[axis] ? child->LocalScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (_controlSize[axis]) {
            _SetChildAlongAxis(child, axis, position, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            _SetChildAlongAxis(child, axis, position + offsetInCell, scale);
        }
        // Advances by the scaled cell, even if the child inside kept a different size. Reversing
        // changes which child comes next, not the direction of travel.
        position += childSize * scale + _spacing;
    }
}

void RowLayout::CalculateLayoutInputHorizontal() {
    // The base call must come first: it collects the children that _CalcAlongAxis sums.
    ChildLayout::CalculateLayoutInputHorizontal();
    _CalcAlongAxis(0, false);
}
void RowLayout::CalculateLayoutInputVertical() { _CalcAlongAxis(1, false); }
void RowLayout::SetLayoutHorizontal() { _SetChildrenAlongAxis(0, false); }
void RowLayout::SetLayoutVertical() {
    _SetChildrenAlongAxis(1, false);
    // Runs after both axes are placed, so the signature describes the finished layout.
    _FinishLayout();
}

void ColumnLayout::CalculateLayoutInputHorizontal() {
    ChildLayout::CalculateLayoutInputHorizontal();
    _CalcAlongAxis(0, true);
}
void ColumnLayout::CalculateLayoutInputVertical() { _CalcAlongAxis(1, true); }
void ColumnLayout::SetLayoutHorizontal() { _SetChildrenAlongAxis(0, true); }
void ColumnLayout::SetLayoutVertical() {
    _SetChildrenAlongAxis(1, true);
    // Without this the stored signature would stay old and MarkChangedGroups would keep requesting
    // layouts.
    _FinishLayout();
}

}  // namespace engine
