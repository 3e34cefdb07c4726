// Orthographic projection between world and screen.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Screen.h"

namespace engine {

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* transform = GetTransform();
    Vector3 local = glm::inverse(transform->Rotation()) * (world - transform->Position());
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * Aspect();
    float x = (local.x / halfWidth * 0.5f + 0.5f) * static_cast<float>(Screen::Width());
    float y = (local.y / halfHeight * 0.5f + 0.5f) * static_cast<float>(Screen::Height());
    return {x, y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform* transform = GetTransform();
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * Aspect();
    Vector3 local{(screen.x / static_cast<float>(Screen::Width()) - 0.5f) * 2.0f * halfWidth,
                  (screen.y / static_cast<float>(Screen::Height()) - 0.5f) * 2.0f * halfHeight, screen.z};
    return transform->Position() + transform->Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return Ray(ScreenToWorldPoint({screen.x, screen.y, 0.0f}), GetTransform()->Forward());
}

Vector3 Camera::ViewPosition() const { return GetTransform()->Position(); }
Quaternion Camera::ViewRotation() const { return GetTransform()->Rotation(); }

Rect Camera::ViewRect() const {
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * Aspect();
    return Rect{-halfWidth, -halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

bool Camera::SeesBox(const Vector3& min, const Vector3& max) const {
    const Transform* transform = GetTransform();
    glm::quat inverse = glm::inverse(transform->Rotation());
    Vector3 position = transform->Position();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY, maxZ = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 world{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        Vector3 local = inverse * (world - position);
        minX = std::min(minX, local.x);
        maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y);
        maxY = std::max(maxY, local.y);
        maxZ = std::max(maxZ, local.z);
    }
    Rect view = ViewRect();
    return maxZ >= 0.0f && maxX >= view.x && minX <= view.x + view.width && maxY >= view.y &&
           minY <= view.y + view.height;
}

void Camera::LookDown() { GetTransform()->SetRotation(LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1))); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->GetGameObject()->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
