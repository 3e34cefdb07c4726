// CoverImage: finding its canvas, camera and graphic, the cut-out in screen fractions, and the
// fades with their turn-arounds.
#include "src/services/Tutorials/CoverImage.h"

#include "engine/templates/TemplateTypes.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/render/Camera.h"
#include "src/core/BetterTimer.h"

namespace Tutorials {

void CoverImage::OnWake() {
    engine::SceneObject* object = GetSceneObject();
    engine::Canvas* canvas = object->ComponentInParents<engine::Canvas>(true);
    if (!canvas) canvas = GetTransform()->Root()->GetSceneObject()->GetComponent<engine::Canvas>();
    _canvas = canvas;
    _Camera();
    _coverT = -1.0f;
    _coverIn = false;
    _lastTarget = nullptr;
    _Show(0.0f);
}

const engine::IScreenProjector* CoverImage::_Camera() const {
    const engine::Canvas* canvas = _canvas.Get();
    if (!canvas || canvas->EffectiveRenderMode() == engine::CanvasMode::ScreenSpaceOverlay) return nullptr;
    if (engine::IScreenProjector* held = _camera.Get()) return held;
    // Looked up again while missing: the main camera may come up after the cover.
    const engine::Canvas* root = canvas->RootCanvas();
    engine::IScreenProjector* camera = root ? root->WorldCamera() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    _camera = camera;
    return camera;
}

CutoutGraphic* CoverImage::_CoverGraphic() const {
    if (CutoutGraphic* held = _coverGraphic.Get()) return held;
    CutoutGraphic* found = GetComponent<CutoutGraphic>();
    if (!found && GetSceneObject()) found = GetSceneObject()->ComponentInChildren<CutoutGraphic>(true);
    if (!found) return nullptr;
    _coverGraphic = found;
    _overlayColor = found->GetColor();
    // Work on a copy of an authored cut-out material, so that other graphics sharing it keep
    // their own cut-out.
    const std::shared_ptr<engine::Material>& current = found->GetMaterial();
    if (current && current->ShaderName() == ShaderName) {
        _overlayMaterial = std::make_shared<engine::Material>(*current);
    } else {
        _overlayMaterial = std::make_shared<engine::Material>(std::string(ShaderName));
    }
    found->SetMaterial(_overlayMaterial);
    _Apply(*found);
    return found;
}

void CoverImage::SetCover(engine::RectNode* target, float margin, const engine::Vector3& offset, float softness,
                          bool blockingRaycast) {
    _lastTarget = target;
    _lastMargin = margin;
    _lastOffset = offset;
    if (target) {
        _lastTargetPosition = target->Position();
        _lastScale = target->LocalScale();
    }
    CutoutGraphic* graphic = _CoverGraphic();
    if (graphic) {
        graphic->SetRaycastTarget(blockingRaycast);
        graphic->SetEdgeSoftness(softness);
        // Without a target there is nothing to cut out; an old hole must not stay open.
        if (!target) graphic->ClearMaskRect();
    }
    _RecomputeCutout();
    if (_overlayMaterial) _overlayMaterial->SetFloat(KEY_EdgeSoftness, softness);
}

void CoverImage::_RecomputeCutout() {
    engine::RectNode* target = _lastTarget.Get();
    if (!target) return;
    auto corners = target->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    if (glm::length(_lastOffset) > 0.01f) {
        for (auto& corner : corners) corner += _lastOffset;
    }
    const engine::IScreenProjector* camera = _Camera();
    const auto toScreen = [camera](const engine::Vector3& world) {
        return camera ? engine::Vector2(camera->WorldToScreenPoint(world)) : engine::Vector2(world);
    };
    const engine::Vector2 lowerLeft = toScreen(corners[0]);
    const engine::Vector2 upperRight = toScreen(corners[2]);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    engine::Rect rect;
    rect.x = (lowerLeft.x - _lastMargin) / width;
    rect.y = (lowerLeft.y - _lastMargin) / height;
    rect.width = (upperRight.x + _lastMargin) / width - rect.x;
    rect.height = (upperRight.y + _lastMargin) / height - rect.y;
    if (_CoverGraphic()) {
        _overlayMaterial->SetVector(KEY_CutoutRect, engine::Vector4(rect.x, rect.y, rect.width, rect.height));
        _coverGraphic->SetMaskRect(rect);
    }
}

void CoverImage::_Show(float visibility) {
    _visibility = visibility;
    if (CutoutGraphic* graphic = _CoverGraphic()) _Apply(*graphic);
}

void CoverImage::_Apply(CutoutGraphic& graphic) const {
    engine::Color color = _overlayColor;
    color.a = std::clamp(_visibility, 0.0f, 1.0f) * _overlayColor.a;
    graphic.SetColor(color);
    // Enabled from the first frame of a fade-in, so that it blocks touches at once.
    graphic.SetEnabled(_visibility > 0.0f || (_coverIn && _coverT >= 0.0f));
}

float CoverImage::_FadeStart() {
    // A running fade turns around from the visibility it has reached.
    return _coverT >= 0.0f ? _coverAppearTime - _coverT : 0.0f;
}

void CoverImage::CoverFadeIn(bool instant) {
    _coverIn = true;
    if (instant || _coverAppearTime <= 0.0f) {
        _coverT = -1.0f;
        _Show(1.0f);
        return;
    }
    _coverT = _FadeStart();
    _Show(_coverAppearCurve.Evaluate(_coverT / _coverAppearTime));
}

void CoverImage::CoverFadeOut(bool instant) {
    _lastTarget = nullptr;
    _lastMargin = 0.0f;
    _lastOffset = engine::Vector3(0.0f);
    // A hidden cover has nothing to fade: fading it out from full would flash the dimming on
    // and block touches for a whole fade.
    const bool hidden = !IsOn() && _coverT < 0.0f;
    _coverIn = false;
    if (instant || hidden || _coverAppearTime <= 0.0f) {
        _coverT = -1.0f;
        _Show(0.0f);
        return;
    }
    _coverT = _FadeStart();
    _Show(_coverAppearCurve.Evaluate(1.0f - _coverT / _coverAppearTime));
}

bool CoverImage::IsOn() const {
    const CutoutGraphic* graphic = _CoverGraphic();
    return graphic && graphic->Enabled();
}

void CoverImage::Update() {
    if (engine::RectNode* target = _lastTarget.Get()) {
        const engine::Vector3 position = target->Position();
        const engine::Vector3 scale = target->LocalScale();
        if (glm::distance(position, _lastTargetPosition) >= FollowDistance ||
            glm::length(scale - _lastScale) >= FollowScale) {
            _lastTargetPosition = position;
            _lastScale = scale;
            _RecomputeCutout();
        }
    }
    if (_coverT < 0.0f) return;
    _coverT += BetterTimer::DeltaTime();
    const float p = _coverAppearTime > 0.0f ? _coverT / _coverAppearTime : 1.0f;
    const float visibility = _coverAppearCurve.Evaluate(_coverIn ? p : 1.0f - p);
    if (_coverT >= _coverAppearTime) _coverT = -1.0f;
    _Show(visibility);
}

}  // namespace Tutorials

ENGINE_TEMPLATE_FIELDS_NAMED(Tutorials::CoverImage, "CoverImage", fields) {
    fields.AddSetter("CoverAppearTime", &Tutorials::CoverImage::SetCoverAppearTime);
}
