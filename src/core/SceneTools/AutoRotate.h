// AutoRotate: a scene component that spins a transform at a steady speed (degrees per second
// about each axis) on the engine's frame time, about the object's own axes or the world's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

class AutoRotate : public engine::Component {
public:
    void SetSpeed(const engine::Vector3& degreesPerSecond) { _speed = degreesPerSecond; }

    // Set in the scene.
    void SetTarget(engine::Transform* transform) { _transform = transform; }
    void SetSpace(engine::Space space) { _space = space; }
    const engine::Vector3& Speed() const { return _speed; }

    void Update() override;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _speed{0.0f};
    engine::Space _space = engine::Space::Self;
};
