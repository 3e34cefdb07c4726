// FindCanvasCamera: the main camera into the canvas's world camera.
#include "src/services/UI/FindCanvasCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void FindCanvasCamera::OnWake() {
    if (!_canvas) _canvas = GetComponent<engine::Canvas>();
    engine::Canvas* canvas = _canvas.Get();
    // Without a main camera yet, a camera the canvas was authored with is kept.
    if (engine::Camera* main = engine::Camera::Main(); canvas && main) canvas->SetWorldCamera(main);
}

void FindCanvasCamera::Update() {
    engine::Canvas* canvas = _canvas.Get();
    if (canvas && !canvas->WorldCamera()) canvas->SetWorldCamera(engine::Camera::Main());
    if (!canvas || canvas->WorldCamera()) SetEnabled(false);
}
