// AttachToLineRenderer: pins its object to one point of a line, each late frame; a point the
// line does not have leaves the object where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

class AttachToLineRenderer : public engine::Component {
public:
    void AfterUpdate() override;

    // ---- Scene-set values ----
    engine::Ref<engine::LineRenderer> _lineRenderer;
    int _position = 0;  // the point's index
};
