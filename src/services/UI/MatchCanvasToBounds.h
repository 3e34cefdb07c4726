// MatchCanvasToBounds: sizes and centres a panel over the part of the screen that a set of
// world points covers (a highlight around something in the world).
#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectNode.h"

class MatchCanvasToBounds : public engine::Component {
public:
    // Nothing happens without a camera, a panel with a parent rectangle, or points.
    void FocusByBounds(std::span<const engine::Vector3> worldCorners);

    // Authoring. No camera: the main camera, kept once found.
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void SetParentTransform(engine::RectNode* panel) { _parentTransform = panel; }
    const engine::Vector2& Offset() const { return _offset; }
    void SetOffset(const engine::Vector2& offset) { _offset = offset; }
    const engine::Vector2& MinSize() const { return _minSize; }
    void SetMinSize(const engine::Vector2& size) { _minSize = size; }

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectNode> _parentTransform;
    engine::Ref<engine::RectNode> _parentParent;
    engine::Vector2 _offset{0.0f, 0.0f};
    engine::Vector2 _minSize{250.0f, 250.0f};
};
