// The path's direction arrows, step by step.
#include "src/matchui/Tweens/DirectionIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/match/Level/LevelManager.h"

// Lights a row of child objects one more at a time while the match plays. OnWake collects the
// children in order, Start looks up the level manager, and Update advances _step on game time and
// shows the arrows whose index lies below it.
void DirectionIndicator::OnWake() {
    _arrows.clear();
    for (engine::Transform* child : GetTransform()->Children()) _arrows.emplace_back(child->GetSceneObject());
    _step = _skip;
}

void DirectionIndicator::Start() {
    _levelManager = engine::FindAnyOf<LevelManager>(true);
    if (_levelManager && LevelManager::IsPlaying()) _ShowArrows();
}

void DirectionIndicator::_ShowArrows() {
    for (std::size_t i = 0; i < _arrows.size(); ++i)
        if (engine::SceneObject* arrow = _arrows[i].Get()) arrow->SetActive(static_cast<int>(i) < _step);
}

void DirectionIndicator::Update() {
    if (!_levelManager || !LevelManager::IsPlaying()) return;
    _timer += BetterTimer::DeltaTime();
    if (_timer >= _stepTime) {
        // Keeps the remainder, so the steps do not drift with the frame time.
        _timer -= _stepTime;
        ++_step;
    }
    // With three arrows, the full row stays for one step; _step 4 starts over.
    if (_step > static_cast<int>(_arrows.size())) {
        _step = _skip;
        // With _iterations at 3, the fourth completed pass switches the object off.
        if (++_passes > _iterations) {
            GetSceneObject()->SetActive(false);
            return;
        }
    }
    _ShowArrows();
}

ENGINE_TEMPLATE_FIELDS(DirectionIndicator, fields) {
    fields.Add("_stepTime", &DirectionIndicator::_stepTime)
        .Add("_skip", &DirectionIndicator::_skip)
        .Add("_iterations", &DirectionIndicator::_iterations);
}
