// CanvasCameraLookAt: the canvas's forward axis follows the line from its camera.
#include "src/services/UI/CanvasCameraLookAt.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/ScreenProjector.h"

void CanvasCameraLookAt::OnWake() { _canvas = GetComponent<engine::Canvas>(); }

void CanvasCameraLookAt::Update() {
    engine::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    const engine::IScreenProjector* camera = canvas->WorldCamera();
    if (!camera) return;
    engine::Transform* transform = GetTransform();
    // Normalized gives zero for a camera (nearly) on the canvas, and the look rotation of zero
    // is the identity.
    const engine::Vector3 direction = engine::Normalized(transform->Position() - camera->ViewPosition());
    engine::Vector3 euler = engine::EulerAngles(engine::LookRotation(direction));
    if (_ignoreX) euler.x = 0.0f;
    if (_ignoreY) euler.y = 0.0f;
    transform->SetEulerAngles(euler);
}
