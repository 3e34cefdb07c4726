// HardFollow: a scene component that puts a transform on a target's world position (and, if
// asked, its world rotation) late in every frame, after everything has moved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class HardFollow : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }

    // Set in the scene.
    void SetFollower(engine::Transform* transform) { _transform = transform; }
    void SetFollowPosition(bool follow) { _followPosition = follow; }
    void SetFollowRotation(bool follow) { _followRotation = follow; }

    void AfterUpdate() override;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _target;
    bool _followPosition = true;
    bool _followRotation = false;
};
