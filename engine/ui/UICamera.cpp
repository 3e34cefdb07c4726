// Pinhole projection of the interface camera and the list of enabled cameras.
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

std::vector<Ref<UICamera>>& Cameras() {
    static std::vector<Ref<UICamera>> cameras;
    return cameras;
}

}  // namespace

// Cameras are searched in the order they were enabled, so the earliest enabled one with the tag
// wins; null when there is none.
UICamera* UICamera::Main() {
    for (const auto& camera : Cameras()) {
        UICamera* found = camera.Get();
        if (found && found->GetGameObject()->CompareTag(MainCameraTag)) return found;
    }
    return nullptr;
}

void UICamera::OnEnable() { Cameras().emplace_back(this); }

void UICamera::OnDisable() {
    auto& cameras = Cameras();
    std::erase_if(cameras, [this](const Ref<UICamera>& camera) { return !camera || camera.Get() == this; });
}

float UICamera::_Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Vector3 UICamera::ViewPosition() const { return GetTransform()->Position(); }
Quaternion UICamera::ViewRotation() const { return GetTransform()->Rotation(); }

float UICamera::ViewHeightAtDistance(float distance) const {
    if (_orthographic) return 2.0f * _orthographicSize;
    // At 60 degrees and distance 10 this is 2 * 10 * tan(30°), about 11.55 units. A negative
    // distance gives a negative height.
    return 2.0f * distance * std::tan(glm::radians(_fieldOfView) * 0.5f);
}

Vector3 UICamera::WorldToScreenPoint(const Vector3& world) const {
    // Into camera space, where z is the depth along the view direction.
    Vector3 local = glm::inverse(ViewRotation()) * (world - ViewPosition());
    float halfHeight = ViewHeightAtDistance(local.z) * 0.5f;
    float halfWidth = halfHeight * _Aspect();
    // At zero depth a perspective view has no height, and the divisions below would have a zero
    // divisor.
    if (std::abs(halfHeight) < 1e-12f) return {0.0f, 0.0f, local.z};
    // A point halfway from the centre to the right edge gives 0.5 * 0.5 + 0.5 = 0.75, or pixel
    // 1440 of 1920.
    float x = (local.x / halfWidth * 0.5f + 0.5f) * static_cast<float>(Screen::Width());
    float y = (local.y / halfHeight * 0.5f + 0.5f) * static_cast<float>(Screen::Height());
    return {x, y, local.z};
}

// Inverse of WorldToScreenPoint: screen.z is depth along the view direction, not distance along
// the ray.
Vector3 UICamera::ScreenToWorldPoint(const Vector3& screen) const {
    float halfHeight = ViewHeightAtDistance(screen.z) * 0.5f;
    float halfWidth = halfHeight * _Aspect();
    float nx = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    Vector3 local{nx * halfWidth, ny * halfHeight, screen.z};
    return ViewPosition() + ViewRotation() * local;
}

Ray UICamera::ScreenPointToRay(const Vector2& screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _near});
    // Orthographic rays are all parallel to the view direction; perspective ones fan out from the
    // camera's position, which needs a nonzero _near to give a direction.
    if (_orthographic) return Ray(nearPoint, ViewRotation() * Vector3Forward);
    return Ray(nearPoint, nearPoint - ViewPosition());
}

}  // namespace engine
