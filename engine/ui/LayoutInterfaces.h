// The interfaces of automatic layout: elements report minimum, preferred and flexible sizes;
// controllers (layout groups, size fitters) set the rectangles; ignorers step out of layout.
#pragma once

namespace engine {

// Sizes below 0 mean "not set": the element has no say in that value.
class ILayoutSized {
public:
    virtual ~ILayoutSized() = default;
    // Called children first, before the sizes are read (horizontal, then vertical).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Of several elements on one object, the highest priority that sets a value wins.
    virtual int LayoutPriority() const = 0;
};

class ILayoutDriver {
public:
    virtual ~ILayoutDriver() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Drives the rectangles of its children.
class IChildLayout : public ILayoutDriver {};
// Drives its own rectangle; runs before the groups on the same object.
class ILayoutSelfDriver : public ILayoutDriver {};

class ILayoutExempt {
public:
    virtual ~ILayoutExempt() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
