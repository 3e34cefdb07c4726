// DirectionIndicator: the arrows along a path that light up one more per step while the match
// plays, start over after the last, and switch the indicator off after its passes. Game time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LevelManager;
namespace engine {
class SceneObject;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class DirectionIndicator : public engine::Component {
public:
    int Step() const { return _step; }

    void OnWake() override;
    void Start() override;
    void Update() override;

    // ---- Design values ----
    float _stepTime = 0.5f;
    int _skip = 0;
    int _iterations = 3;

private:
    friend struct engine::TemplateFieldsOf<DirectionIndicator>;
    void _ShowArrows();

    engine::Ref<LevelManager> _levelManager;
    std::vector<engine::Ref<engine::SceneObject>> _arrows;
    int _step = 0;
    int _passes = 0;
    float _timer = 0.0f;
};
