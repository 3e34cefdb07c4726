// CutoutGraphic: the mask rectangle handed on to the image's cut-out.
#include "src/services/Tutorials/CutoutGraphic.h"

namespace Tutorials {

void CutoutGraphic::SetMaskRect(const engine::Rect& rect) {
    _maskRect = rect;
    _hasMask = true;
    SetCutout(_maskRect, _softness);
}

void CutoutGraphic::SetEdgeSoftness(float softness) {
    _softness = softness;
    if (_hasMask) SetCutout(_maskRect, _softness);
}

}  // namespace Tutorials
