// CanvasCameraLookAt: turns a world canvas so that it faces away from its camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

class CanvasCameraLookAt : public engine::Component {
public:
    // Authoring: an axis that is ignored keeps the angle 0 about it.
    bool IgnoreX() const { return _ignoreX; }
    void SetIgnoreX(bool ignore) { _ignoreX = ignore; }
    bool IgnoreY() const { return _ignoreY; }
    void SetIgnoreY(bool ignore) { _ignoreY = ignore; }

    void OnWake() override;
    void Update() override;

private:
    engine::Ref<engine::Canvas> _canvas;
    bool _ignoreX = false;
    bool _ignoreY = false;
};
