// FitToContent: sizes its own rectangle to the minimum or preferred size of its content
// (a text, or the layout group on the same object).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class FitToContent : public Component, public ILayoutSelfDriver {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { _Fit(0); }
    void SetLayoutVertical() override { _Fit(1); }

    void OnEnable() override { _MarkDirty(); }
    void OnDisable() override { _MarkDirty(); }

private:
    void _Fit(int axis);
    void _MarkDirty() const;

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
