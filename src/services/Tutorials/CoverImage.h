// CoverImage: the tutorial's dimming cover with a soft-edged cut-out that follows the step's
// target, and its fades on game time.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenProjector.h"
#include "src/services/Tutorials/CutoutGraphic.h"

namespace Tutorials {

class CoverImage : public engine::Component {
public:
    static constexpr std::string_view ShaderName = "Falkrim/Tutorials/UICutout";
    static inline const int KEY_CutoutRect = engine::Material::PropertyToId("_CutoutRect");
    static inline const int KEY_EdgeSoftness = engine::Material::PropertyToId("_EdgeSoftness");

    // A target that moves less than this (world units) or rescales less than the scale step
    // keeps its cut-out, so that small jitters do not redraw it.
    static constexpr float FollowDistance = 1.0f;
    static constexpr float FollowScale = 0.01f;

    // Remembers the target and places the cut-out around it; blockingRaycast makes the cover
    // take the touches outside the cut-out.
    void SetCover(engine::RectNode* target, float margin, const engine::Vector3& offset, float softness,
                  bool blockingRaycast);
    void CoverFadeIn(bool instant);
    // Also forgets the target.
    void CoverFadeOut(bool instant);
    bool IsOn() const;
    bool IsFading() const { return IsOn() && _coverT >= 0.0f; }

    // Authoring.
    float CoverAppearTime() const { return _coverAppearTime; }
    void SetCoverAppearTime(float seconds) { _coverAppearTime = seconds; }
    void SetCoverAppearCurve(engine::Curve curve) { _coverAppearCurve = std::move(curve); }

    CutoutGraphic* GetCutoutGraphic() const { return _CoverGraphic(); }
    // The cut-out material the cover graphic draws with (none before a graphic was found).
    const std::shared_ptr<engine::Material>& GetOverlayMaterial() const { return _overlayMaterial; }
    engine::RectNode* LastTarget() const { return _lastTarget.Get(); }

    void OnWake() override;
    void Update() override;

private:
    CutoutGraphic* _CoverGraphic() const;
    const engine::IScreenProjector* _Camera() const;
    void _RecomputeCutout();
    void _Show(float visibility);
    void _Apply(CutoutGraphic& graphic) const;
    float _FadeStart();

    mutable engine::Ref<engine::Canvas> _canvas;
    mutable engine::Ref<engine::IScreenProjector> _camera;
    mutable engine::Ref<CutoutGraphic> _coverGraphic;
    mutable std::shared_ptr<engine::Material> _overlayMaterial;
    mutable engine::Color _overlayColor;  // its alpha is the full dimming
    float _coverAppearTime = 0.5f;
    engine::Curve _coverAppearCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool _coverIn = false;
    float _coverT = -1.0f;
    float _visibility = 0.0f;  // what was last shown, for a graphic found late
    engine::Ref<engine::RectNode> _lastTarget;
    float _lastMargin = 0.0f;
    engine::Vector3 _lastOffset{0.0f};
    engine::Vector3 _lastTargetPosition{0.0f};
    engine::Vector3 _lastScale{0.0f};
};

}  // namespace Tutorials
