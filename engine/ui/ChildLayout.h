// Layout groups that place their children: the shared base, and the horizontal and vertical
// rows (children one after another, sized between their minimum and preferred sizes, with
// the surplus shared by flexible sizes).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectNode;

class ChildLayout : public Component, public ILayoutSized, public IChildLayout {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAlign ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAlign alignment);

    // Collects the children that take part: active, with a rectangle, not ignoring layout.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    // Asks for a layout before the next frame is drawn.
    void SetDirty() const;

    void OnEnable() override;
    void OnDisable() override;

    // Marks every enabled group whose children or rectangle changed since its last layout.
    static void MarkChangedGroups();

protected:
    ChildLayout() = default;
    ChildLayout(const ChildLayout& other);

    RectNode* _Rect() const;
    void _SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where the children start along an axis when they need that much room (without padding).
    float _GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the group's top-left corner and places it along the axis.
    void _SetChildAlongAxis(RectNode* child, int axis, float position, float scaleFactor = 1.0f) const;
    void _SetChildAlongAxis(RectNode* child, int axis, float position, float size, float scaleFactor) const;

    // Remembers what the layout was made for, so that a change of it is noticed.
    void _FinishLayout();

    std::vector<RectNode*> _rectChildren;  // valid during a layout pass only

    template <class T>
    void _Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::uint64_t _Signature() const;

    RectOffset _padding;
    TextAlign _childAlignment = TextAlign::UpperLeft;
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
    std::uint64_t _laidOutSignature = 0;
};

class LinearLayout : public ChildLayout {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _Set(_spacing, spacing); }
    // Children share the surplus even without flexible sizes of their own.
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { _Set(_forceExpand[0], value); }
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { _Set(_forceExpand[1], value); }
    // The group sets the children's sizes (else it only places them, keeping their size).
    bool ChildControlWidth() const { return _controlSize[0]; }
    void SetChildControlWidth(bool value) { _Set(_controlSize[0], value); }
    bool ChildControlHeight() const { return _controlSize[1]; }
    void SetChildControlHeight(bool value) { _Set(_controlSize[1], value); }
    // The children's scale counts in their size.
    bool ChildScaleWidth() const { return _useScale[0]; }
    void SetChildScaleWidth(bool value) { _Set(_useScale[0], value); }
    bool ChildScaleHeight() const { return _useScale[1]; }
    void SetChildScaleHeight(bool value) { _Set(_useScale[1], value); }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool value) { _Set(_reverse, value); }

protected:
    void _CalcAlongAxis(int axis, bool isVertical);
    void _SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void _GetChildSizes(RectNode* child, int axis, float& min, float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    bool _forceExpand[2] = {true, true};
    bool _controlSize[2] = {true, true};
    bool _useScale[2] = {false, false};
    bool _reverse = false;
};

class RowLayout : public LinearLayout {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class ColumnLayout : public LinearLayout {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
