// MatchWorldSize: sizes an interface rectangle (the drag's range circle) so that it covers a
// world radius around a point as the camera shows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class MatchWorldSize : public engine::Component {
public:
    // The camera (the main camera when unset) projects the point and the point plus radius
    // along the camera's right; their screen distance over the canvas scale is d, and the
    // rectangle becomes (2d, 2d). Without a canvas nothing happens.
    void UpdateSize(const engine::Vector3& refPosition, float radius);

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _camera;
};
