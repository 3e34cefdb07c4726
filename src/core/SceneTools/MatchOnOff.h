// MatchOnOff: a scene component that mirrors its own enabled state onto another scene object:
// enabling it switches the target on, disabling it switches the target off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"

class MatchOnOff : public engine::Component {
public:
    // Set in the scene.
    void SetTarget(engine::SceneObject* target) { _target = target; }

    void OnEnable() override {
        if (_target) _target->SetActive(true);
    }
    void OnDisable() override {
        if (_target) _target->SetActive(false);
    }

private:
    engine::Ref<engine::SceneObject> _target;
};
