// CutoutGraphic: the tutorial cover's image, with the cut-out around the step's target.
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Image.h"

namespace Tutorials {

// The toolkit image draws the frame around the hole and lets touches inside it through
// (edges included), so the mask rectangle is handed to it as its cut-out.
class CutoutGraphic : public engine::Image {
public:
    // x, y, width, height in fractions of the screen's width and height, from the bottom left.
    void SetMaskRect(const engine::Rect& rect);
    const engine::Rect& MaskRect() const { return _maskRect; }
    // No hole: the whole cover blocks.
    void ClearMaskRect() {
        _hasMask = false;
        ClearCutout();
    }
    bool HasMask() const { return _hasMask; }
    // The softness of the hole's edge as drawn.
    void SetEdgeSoftness(float softness);

private:
    engine::Rect _maskRect;
    float _softness = 0.0f;
    bool _hasMask = false;  // no hole before the first mask: the whole cover blocks
};

}  // namespace Tutorials
