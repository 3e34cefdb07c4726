// CutoutGraphic: the mask rectangle handed on to the image's cut-out.
#include "src/services/Tutorials/CutoutGraphic.h"

#include "engine/templates/TemplateTypes.h"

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

// The cover's image takes the toolkit image's fields (colour, sprite, touches).
ENGINE_TEMPLATE_FIELDS_NAMED(Tutorials::CutoutGraphic, "CutoutGraphic", fields) { fields.Inherit<engine::Image>(); }
