// DepthTextureModeChanger: a scene component that asks a camera (the main camera when none is
// set) for a depth-texture mode, when enabled and then each frame until it has once found a
// camera to ask.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class DepthTextureModeChanger : public engine::Component {
public:
    // Set in the scene. _runInEditor matters only to the design editor: at run time the
    // request is always made.
    void SetRunInEditor(bool run) { _runInEditor = run; }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void SetMode(engine::DepthTextureMode mode) { _mode = mode; }
    bool WasSet() const { return _wasSet; }

    void OnEnable() override { _Apply(); }
    void Update() override {
        if (!_wasSet) _Apply();
    }

private:
    void _Apply() {
        if (!_camera) _camera = engine::Camera::Main();
        if (!_camera) return;
        _camera->SetDepthTextureMode(_mode);
        _wasSet = true;
    }

    bool _runInEditor = false;
    engine::Ref<engine::Camera> _camera;
    engine::DepthTextureMode _mode = engine::DepthTextureMode::None;
    bool _wasSet = false;
};
