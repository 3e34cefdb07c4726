// FindCanvasCamera: gives its canvas the main camera, retrying each frame until there is one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

class FindCanvasCamera : public engine::Component {
public:
    // Authoring: the canvas on the same object when none is set.
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

    void OnWake() override;
    // Disables itself once the canvas has a camera (or when there is no canvas to serve).
    void Update() override;

private:
    engine::Ref<engine::Canvas> _canvas;
};
