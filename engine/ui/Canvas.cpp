// Canvas registry, fitting of screen-space canvases and the canvas point conversions.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {
namespace {

// Keeps a registry of enabled canvases, fits root canvases to the screen or to their camera's
// view, and converts points between canvas, screen and world. Enabling a canvas registers and fits
// it; after that, setters and the once-per-frame update fit it again. Nested canvases are not
// fitted and take their scale factor, render mode and camera from the topmost enabled canvas above
// them. Conversions go through that root's camera, or treat world units as pixels when there is
// none.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

std::uint64_t& Sequence() {
    static std::uint64_t sequence = 0;
    return sequence;
}

// The tolerance grows with the size of a: 0.00001 up to 1, but 0.0054 at 540.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::abs(a)); }
bool Near(const Vector3& a, const Vector3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

}  // namespace

void Canvas::SetRenderMode(CanvasMode mode) {
    _renderMode = mode;
    // On a disabled or nested canvas this does nothing and the mode is only stored; OnEnable fits
    // it later.
    _FitRoot();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return root ? root->_scaleFactor : _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // The fit divides by the factor, so zero, negatives and NaN become 1. An enabled CanvasScale
    // on the same object overwrites the value during the fit.
    _scaleFactor = factor > 0.0f ? factor : 1.0f;
    _FitRoot();
}

void Canvas::SetWorldCamera(IScreenProjector* camera) {
    _worldCamera = camera;
    _FitRoot();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    _FitRoot();
}

bool Canvas::IsRootCanvas() const {
    const Transform* transform = GetTransform();
    // The walk starts at the parent, and disabled canvases do not count, so disabling an outer
    // canvas can make this one a root.
    for (const Transform* node = transform ? transform->Parent() : nullptr; node; node = node->Parent()) {
        if (auto* canvas = node->GetSceneObject()->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    const Transform* transform = GetTransform();
    for (const Transform* node = transform ? transform->Parent() : nullptr; node; node = node->Parent()) {
        // Does not stop at the first match, so the topmost enabled canvas wins. With none above,
        // the result is this canvas, never null.
        if (auto* canvas = node->GetSceneObject()->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            root = canvas;
    }
    return const_cast<Canvas*>(root);
}

CanvasMode Canvas::EffectiveRenderMode() const { return RootCanvas()->_renderMode; }

const IScreenProjector* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->_renderMode) {
        case CanvasMode::ScreenSpaceOverlay: return nullptr;
        // Null when no camera is set, which matches _FitRoot placing such a canvas as an overlay.
        case CanvasMode::ScreenSpaceCamera: return root->_worldCamera.Get();
        case CanvasMode::WorldSpace:
            // A world canvas without its own camera is seen through the main one.
            if (IScreenProjector* camera = root->_worldCamera.Get()) return camera;
            return Camera::Main();
    }
    return nullptr;
}

bool Canvas::ScreenToCanvasPoint(const Vector2& screenPoint, Vector2& canvasPoint) const {
    RectNode* rect = RectOf(this);
    // Without a rectangle this returns false and leaves canvasPoint untouched.
    return rect && rect->ScreenPointToLocalPoint(screenPoint, EventCamera(), canvasPoint);
}

Vector2 Canvas::CanvasToScreenPoint(const Vector2& canvasPoint) const {
    return WorldToScreenPoint(GetTransform()->TransformPoint(Vector3(canvasPoint, 0.0f)));
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& worldPoint) const {
    const IScreenProjector* camera = EventCamera();
    // With no camera, world x and y are already screen pixels and z is dropped.
    return camera ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

Vector3 Canvas::ScreenToWorldPoint(const Vector2& screenPoint) const {
    Vector2 local;
    // When the screen point cannot be mapped to the canvas, it is returned as a world point at z
    // 0.
    if (!ScreenToCanvasPoint(screenPoint, local)) return Vector3(screenPoint, 0.0f);
    return GetTransform()->TransformPoint(Vector3(local, 0.0f));
}

void Canvas::_FitRoot() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    RectNode* rect = RectOf(this);
    if (!rect) return;
    // Done before the world-space return below, so a world canvas also takes its scaler's factor,
    // though its rectangle is left alone.
    if (auto* scaler = GetComponent<CanvasScale>(); scaler && scaler->IsActiveAndEnabled())
        _scaleFactor = scaler->ComputeScaleFactor();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const IScreenProjector* camera = _worldCamera.Get();
    if (_renderMode == CanvasMode::WorldSpace) return;

    Vector3 position;
    Quaternion rotation = QuaternionIdentity;
    float scale = _scaleFactor;
    if (_renderMode == CanvasMode::ScreenSpaceCamera && camera) {
        rotation = camera->ViewRotation();
        position = camera->ViewPosition() + rotation * (Vector3Forward * _planeDistance);
        // Makes the canvas fill the view's height at that distance. With a screen 1080 high,
        // factor 2 and view height 10, the rectangle is 540 high and the scale 20/1080, which
        // gives 10 world units.
        scale = camera->ViewHeightAtDistance(_planeDistance) * _scaleFactor / height;
    } else {
        // World units of an overlay are screen pixels.
        position = Vector3(width * 0.5f, height * 0.5f, 0.0f);
    }
    rect->SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rect->SetPivot(Vector2(0.5f));
    // The size is in canvas units: 1920x1080 at factor 2 gives 960x540, which an overlay's scale
    // of 2 brings back to full size.
    rect->SetSizeDelta(Vector2(width, height) / _scaleFactor);
    // Divides out the parent's scale so that the world scale comes out as computed: under a parent
    // scaled by 2, a wanted 1 becomes 0.5.
    Vector3 parentScale = rect->Parent() ? rect->Parent()->LossyScale() : Vector3(1.0f);
    Vector3 localScale(scale / parentScale.x, scale / parentScale.y, scale / parentScale.z);
    // Scale, rotation and position are written only when they differ beyond a tolerance, so
    // refitting each frame leaves a settled canvas alone.
    if (!Near(rect->LocalScale(), localScale)) rect->SetLocalScale(localScale);
    // A quaternion and its negative are the same rotation, hence the absolute value. The threshold
    // lets through differences of up to about 0.16 degrees.
    if (std::abs(glm::dot(rect->Rotation(), rotation)) < 0.999999f) rect->SetRotation(rotation);
    if (!Near(rect->Position(), position)) {
        rect->SetPosition(position);
        rect->ForceUpdateRectNodes();
    }
}

void Canvas::ForceUpdateCanvases() {
    auto& canvases = Registry();
    // Indexing and rereading the size keep the loop valid if a fit causes another canvas to
    // register.
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (Canvas* canvas = canvases[i].Get()) canvas->_FitRoot();
    }
    // Runs after the fits, so layouts are rebuilt against the new canvas sizes.
    LayoutPass::RebuildMarked();
}

// This is the live list: it changes as canvases are enabled or disabled, and callers must expect
// empty references.
const std::vector<Ref<Canvas>>& Canvas::EnabledCanvases() { return Registry(); }

Canvas* Canvas::CanvasOf(const Transform* transform) {
    // Unlike RootCanvas, starts at the transform itself and stops at the nearest match.
    for (const Transform* node = transform; node; node = node->Parent()) {
        if (auto* canvas = node->GetSceneObject()->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            return canvas;
    }
    return nullptr;
}

const IScreenProjector* Canvas::EventCameraOf(const Transform* transform) {
    const Canvas* canvas = CanvasOf(transform);
    return canvas ? canvas->EventCamera() : nullptr;
}

void Canvas::OnEnable() {
    // Numbers start at 1, so 0 means never enabled. Enabling again takes a new number and a place
    // at the end of the registry.
    _enableSequence = ++Sequence();
    Registry().emplace_back(this);
    _FitRoot();
}

void Canvas::AfterUpdate() {
    // The frame's number and clock together, so that a restarted runtime is a new frame.
    static std::uint64_t updatedFrame = 0;
    static double updatedTime = -1.0;
    // These statics are shared by all canvases: the first one called in a frame updates every
    // canvas, and the others return here.
    if (updatedFrame == Clock::FrameCount() && updatedTime == Clock::UnscaledTime()) return;
    updatedFrame = Clock::FrameCount();
    updatedTime = Clock::UnscaledTime();
    ForceUpdateCanvases();
}

void Canvas::OnDisable() {
    // Also drops references whose canvas is gone.
    std::erase_if(Registry(), [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

float CanvasScale::ComputeScaleFactor() const {
    if (_mode == ScaleRule::ConstantPixelSize) return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    // Guards the divisions and logarithms below against a reference side of zero or less.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(static_cast<float>(Screen::Width()) / _referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::Height()) / _referenceResolution.y);
    float match = std::clamp(_match, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: with width ratio 2, height ratio 1 and match
    // 0.5, the exponent is 0.5 and the factor about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine

// The fields scene templates may set on a canvas and on its scaler.
namespace engine {
ENGINE_TEMPLATE_FIELDS(Canvas, fields) {
    // Goes through SetRenderMode, so a mode set by a template also triggers a fit.
    fields.AddSetter("RenderMode", &Canvas::SetRenderMode)
        .AddSetter("SortingOrder", &Canvas::SetSortingOrder)
        .AddSetter("OverrideSorting", &Canvas::SetOverrideSorting);
}
ENGINE_TEMPLATE_FIELDS(CanvasScale, fields) {
    // These setters only store their values, which take effect at the canvas's next fit.
    fields.AddSetter("ScaleMode", &CanvasScale::SetScaleMode)
        .AddSetter("ScaleFactor", &CanvasScale::SetScaleFactor)
        .AddSetter("ReferenceResolution", &CanvasScale::SetReferenceResolution)
        .AddSetter("MatchWidthOrHeight", &CanvasScale::SetMatchWidthOrHeight);
}
}  // namespace engine
