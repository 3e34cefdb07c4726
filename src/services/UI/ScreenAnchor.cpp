// ScreenAnchor: the anchor's viewport point to a screen point, then along the camera's ray.
#include "src/services/UI/ScreenAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"

namespace {

// The viewport point of each screen anchor; false for None and Target.
bool ViewportPoint(ScreenAnchor::AnchorType type, engine::Vector2& point) {
    using Type = ScreenAnchor::AnchorType;
    // Fractions of the screen with the origin at the bottom left, so Top has y 1 and Bottom y 0.
    switch (type) {
        case Type::Center: point = {0.5f, 0.5f}; return true;
        case Type::Top: point = {0.5f, 1.0f}; return true;
        case Type::Bottom: point = {0.5f, 0.0f}; return true;
        case Type::Left: point = {0.0f, 0.5f}; return true;
        case Type::Right: point = {1.0f, 0.5f}; return true;
        case Type::TopRight: point = {1.0f, 1.0f}; return true;
        case Type::TopLeft: point = {0.0f, 1.0f}; return true;
        case Type::BottomRight: point = {1.0f, 0.0f}; return true;
        case Type::BottomLeft: point = {0.0f, 0.0f}; return true;
        case Type::None:
        case Type::Target: return false;
    }
    return false;
}

}  // namespace

// Keeps a camera that is already set, else takes the main one, else any that is found; returns
// whether there is one.
bool ScreenAnchor::_SetUp() {
    if (!_camera) _camera = engine::Camera::Main();
    if (!_camera) _camera = engine::FindAnyOf<engine::Camera>(true);
    return static_cast<bool>(_camera);
}

void ScreenAnchor::OnWake() {
    if (!_SetUp()) SetEnabled(false);
}

// With UpdateType::Once this is the only placement, so later changes to the distance, anchor or
// target do not move the object.
void ScreenAnchor::Start() {
    if (_anchorType != AnchorType::None) _Place();
}

void ScreenAnchor::Update() {
    if (_updateType != UpdateType::EveryFrame) return;
    // An empty camera reference is searched for again each frame, and the object stays put until
    // one is found.
    if (!_camera && !_SetUp()) return;
    _Place();
}

// Turns the anchor into a screen point in pixels and puts the object on the camera's ray through
// it. A missing camera or target, or the None anchor, leaves the position unchanged.
void ScreenAnchor::_Place() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Vector2 screenPoint;
    if (_anchorType == AnchorType::Target) {
        engine::RectNode* target = _target.Get();
        if (!target) return;
        screenPoint = engine::Vector2(target->Position());
    } else {
        engine::Vector2 viewport;
        if (!ViewportPoint(_anchorType, viewport)) return;
        // TopRight on a 1920 by 1080 screen gives (1920, 1080), Center gives (960, 540).
        screenPoint = viewport * engine::Vector2(static_cast<float>(engine::Screen::Width()),
                                                 static_cast<float>(engine::Screen::Height()));
    }
    GetTransform()->SetPosition(camera->ScreenPointToRay(screenPoint).GetPoint(_distance));
}
