// Indicator: the tutorial's pointer, which glides (or jumps) to a corner or the centre of the
// step's target, follows it when it moves, and can be mirrored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectNode.h"
#include "src/services/Tutorials/Instructions.h"

namespace Tutorials {

class Indicator : public engine::Component {
public:
    void SetIndicator(engine::RectNode* target, TargetAlign targetAlign, const engine::Vector2& offset,
                      bool instant);
    void SetIndicatorFlip(bool x, bool y);
    // A glide that was set up but has not advanced yet does not count.
    bool IsMoving() const { return _moveT > 0.0f; }

    // Authoring.
    float MoveTime() const { return _moveTime; }
    void SetMoveTime(float seconds) { _moveTime = seconds; }
    void SetMoveCurve(engine::Curve curve) { _moveCurve = std::move(curve); }

    void Update() override;

private:
    engine::Vector3 _TargetPoint() const;
    void _Glide();

    float _moveTime = 0.5f;
    engine::Curve _moveCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _targetPosition{0.0f};
    engine::Vector3 _startScale{1.0f};
    engine::Vector3 _targetScale{1.0f};
    float _moveT = -1.0f;
    engine::Ref<engine::RectNode> _lastTarget;
    engine::Vector3 _lastPosition{0.0f};
    engine::Vector3 _lastScale{0.0f};
    engine::Vector2 _lastOffset{0.0f};
    TargetAlign _lastAlign = TargetAlign::Center;
};

}  // namespace Tutorials
