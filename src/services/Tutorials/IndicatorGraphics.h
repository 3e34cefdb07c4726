// IndicatorGraphics: the authored hint graphic of a tutorial step, which can move to a point
// over and over or back and forth, and glides home when stopped.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace Tutorials {

class IndicatorGraphics : public engine::Component {
public:
    // Shows or hides the graphics' scene object.
    void SetVisibility(bool visible);
    // isLocal: the target is in the graphics' own local space; otherwise a world point.
    void SetMovement(const engine::Vector3& target, bool isLocal, bool pingPong);
    // Shown graphics glide home at double speed; hidden ones are put home at once.
    void StopMovement();
    bool IsOn() const;
    bool IsMoving() const { return _moveT >= 0.0f; }

    // Authoring.
    float MoveTime() const { return _moveTime; }
    void SetMoveTime(float seconds) { _moveTime = seconds; }
    void SetMoveCurve(engine::Curve curve) { _moveCurve = std::move(curve); }

    void Update() override;

private:
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _targetPosition{0.0f};
    float _moveT = -1.0f;
    bool _pingPong = false;
    bool _goBack = false;
    bool _stop = false;
    float _moveTime = 1.0f;
    engine::Curve _moveCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace Tutorials
