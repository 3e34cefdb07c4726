// Orthographic and perspective projection between world and screen, and the main camera.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Screen.h"

namespace engine {

// Maps world positions to screen pixels and back, and decides which world boxes are in view. The
// conversions build on ViewHeightAtDistance and Aspect, which read the camera settings and screen
// size at each call. BoxTest copies those values once and then answers for many boxes, so it has
// to be rebuilt after a change. Separately, enabling and disabling maintain a static list of
// cameras that Main searches.
float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

// Distance matters only in perspective, where the height grows linearly from zero at the eye: 60
// degrees at distance 10 gives 2 * 10 * tan(30°), about 11.55.
float Camera::ViewHeightAtDistance(float distance) const {
    if (_orthographic) return 2.0f * _orthographicSize;
    return 2.0f * distance * std::tan(glm::radians(_fieldOfView) * 0.5f);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* transform = GetTransform();
    // Position is subtracted before the rotation is undone, and the transform's scale plays no
    // part.
    Vector3 local = glm::inverse(transform->Rotation()) * (world - transform->Position());
    float halfHeight = ViewHeightAtDistance(local.z) * 0.5f;
    float halfWidth = halfHeight * Aspect();
    // Must come before the divisions below, as halfWidth is a multiple of halfHeight and vanishes
    // with it.
    if (std::abs(halfHeight) < 1e-12f) return {0.0f, 0.0f, local.z};  // the eye of a perspective view
    // With orthographic size 5 on a 200 by 100 screen, halfWidth is 10, so local x 5 becomes 0.75
    // * 200 = pixel 150.
    float x = (local.x / halfWidth * 0.5f + 0.5f) * static_cast<float>(Screen::Width());
    float y = (local.y / halfHeight * 0.5f + 0.5f) * static_cast<float>(Screen::Height());
    return {x, y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform* transform = GetTransform();
    float halfHeight = ViewHeightAtDistance(screen.z) * 0.5f;
    float halfWidth = halfHeight * Aspect();
    // Undoes WorldToScreenPoint step by step; screen.z must be the view depth, since it sets the
    // perspective scale.
    Vector3 local{(screen.x / static_cast<float>(Screen::Width()) - 0.5f) * 2.0f * halfWidth,
                  (screen.y / static_cast<float>(Screen::Height()) - 0.5f) * 2.0f * halfHeight, screen.z};
    return transform->Position() + transform->Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    if (_orthographic) return Ray(ScreenToWorldPoint({screen.x, screen.y, 0.0f}), GetTransform()->Forward());
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _near});
    // The direction runs from the eye to the near-plane point, so _near must not be zero in
    // perspective.
    return Ray(nearPoint, nearPoint - GetTransform()->Position());
}

Vector3 Camera::ViewPosition() const { return GetTransform()->Position(); }
Quaternion Camera::ViewRotation() const { return GetTransform()->Rotation(); }

Rect Camera::ViewRect(float distance) const {
    float halfHeight = ViewHeightAtDistance(distance) * 0.5f;
    float halfWidth = halfHeight * Aspect();
    // Corner first, then size: half extents 10 and 5 give {-10, -5, 20, 10}.
    return Rect{-halfWidth, -halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

bool Camera::SeesBox(const Vector3& min, const Vector3& max) const { return BoxTest(*this).Sees(min, max); }

// Members initialise in declaration order, so _inverse has to stay declared before _toView, which
// is built from it. The view rectangle stays default in perspective, where Sees works from the
// tangent instead.
Camera::BoxTest::BoxTest(const Camera& camera)
    : _orthographic(camera._orthographic),
      _near(camera._near),
      _tanHalfAngle(std::tan(glm::radians(camera._fieldOfView) * 0.5f)),
      _aspect(camera.Aspect()),
      _position(camera.GetTransform()->Position()),
      _inverse(glm::inverse(camera.GetTransform()->Rotation())),
      _toView(glm::mat3_cast(_inverse)),
      _view(camera._orthographic ? camera.ViewRect() : Rect{}) {}

bool Camera::BoxTest::Sees(const Vector3& min, const Vector3& max) const {
    if (_orthographic) {
        // The box's extent in view space is the rotated half-size through the absolute
        // rotation, which spans the same as its eight corners without turning each.
        Vector3 center = _toView * ((min + max) * 0.5f - _position);
        Vector3 half = (max - min) * 0.5f;
        // Column i of _toView is world axis i seen in view space. A unit half-size box turned 45
        // degrees about the view axis reaches 0.707 + 0.707 = 1.414 sideways.
        Vector3 reach = glm::abs(_toView[0]) * half.x + glm::abs(_toView[1]) * half.y + glm::abs(_toView[2]) * half.z;
        const Rect& view = _view;
        // Touching an edge counts as in view. Depth is tested against the camera's own plane, not
        // _near, and there is no far limit.
        return center.z + reach.z >= 0.0f && center.x + reach.x >= view.x && center.x - reach.x <= view.x + view.width &&
               center.y + reach.y >= view.y && center.y - reach.y <= view.y + view.height;
    }
    // Corners in view space, compared at their own distance as fractions of the half view
    // there (-1 to 1 is in view).
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY, maxZ = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks max or min on one axis: corner 5 (binary 101) takes max.x,
        // min.y, max.z.
        Vector3 world{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        Vector3 local = _inverse * (world - _position);
        maxZ = std::max(maxZ, local.z);
        if (local.z <= _near) continue;
        // ViewRect(local.z) of a perspective camera, term by term.
        const float halfHeight = 2.0f * local.z * _tanHalfAngle * 0.5f;
        const float halfWidth = halfHeight * _aspect;
        local.x /= 2.0f * halfWidth * 0.5f;
        local.y /= 2.0f * halfHeight * 0.5f;
        minX = std::min(minX, local.x);
        maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y);
        maxY = std::max(maxY, local.y);
    }
    if (maxZ <= _near || minX == INFINITY) return false;
    // Compares ranges rather than single corners, so a box spanning -3 to 3 passes although every
    // corner is off screen.
    return maxX >= -1.0f && minX <= 1.0f && maxY >= -1.0f && minY <= 1.0f;
}

Camera::BoxTest::Placing Camera::BoxTest::Place(const Vector3& min, const Vector3& max, float margin) const {
    if (!_orthographic) return Placing::Across;
    // The same extent as Sees takes; the view's rotation is a pure turn, so a box inside this
    // one reaches no further than it along any view axis.
    Vector3 center = _toView * ((min + max) * 0.5f - _position);
    Vector3 half = (max - min) * 0.5f;
    Vector3 reach = glm::abs(_toView[0]) * half.x + glm::abs(_toView[1]) * half.y + glm::abs(_toView[2]) * half.z;
    const Rect& view = _view;
    // With view edges at -10 and 10 and margin 0.5, a box ending at -10.6 is Outside, one spanning
    // -9.5 to 9.5 can be Inside, and one ending at -10.2 is Across.
    if (center.z + reach.z < -margin || center.x + reach.x < view.x - margin ||
        center.x - reach.x > view.x + view.width + margin || center.y + reach.y < view.y - margin ||
        center.y - reach.y > view.y + view.height + margin)
        return Placing::Outside;
    if (center.z - reach.z >= margin && center.x - reach.x >= view.x + margin &&
        center.x + reach.x <= view.x + view.width - margin && center.y - reach.y >= view.y + margin &&
        center.y + reach.y <= view.y + view.height - margin)
        return Placing::Inside;
    return Placing::Across;
}

bool Camera::BoxTest::SameAs(const BoxTest& other) const {
    // Comparing bytes differs from == on floats: 0.0 and -0.0 count as different, while identical
    // NaN patterns count as equal.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return _orthographic == other._orthographic && same(_near, other._near) && same(_tanHalfAngle, other._tanHalfAngle) &&
           same(_aspect, other._aspect) && same(_position, other._position) && same(_inverse, other._inverse) &&
           same(_toView, other._toView) && same(_view, other._view);
}

// The up vector is +z because +y would be parallel to the view direction and leave the roll
// undetermined.
void Camera::LookDown() { GetTransform()->SetRotation(LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1))); }

namespace {

// The enabled cameras in the order they were enabled, so that finding the main camera each
// frame does not walk the scene.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

void Camera::OnEnable() { EnabledCameras().emplace_back(this); }

void Camera::OnDisable() {
    // Also drops references that no longer resolve. The remaining cameras keep their order, which
    // Main's fallback depends on.
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const auto& held : EnabledCameras()) {
        Camera* camera = held.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // A tagged camera wins even when it was enabled after untagged ones, so the first untagged
        // one is only remembered until the list ends.
        if (camera->GetSceneObject()->HasTag(MainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine

// The fields scene templates may set on a camera.
namespace engine {
ENGINE_TEMPLATE_FIELDS(Camera, fields) {
    // Values go through the setters, so a template's OrthographicSize of 0 becomes 0.01.
    fields.AddSetter("Orthographic", &Camera::SetOrthographic)
        .AddSetter("FieldOfView", &Camera::SetFieldOfView)
        .AddSetter("NearClipPlane", &Camera::SetNearClipPlane)
        .AddSetter("OrthographicSize", &Camera::SetOrthographicSize)
        .AddSetter("BackgroundColor", &Camera::SetBackgroundColor)
        .AddSetter("Depth", &Camera::SetDepth);
}
}  // namespace engine
