// Tweens: the small tween package an EasySequencer hands its intros to with the Tween
// operation type: scale, local move and group opacity along a given curve.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"

// Advanced once per frame by BetterTimer::DeltaTime on the routine runner, so a tween follows
// the game-speed factor and outlives the object that started it. No target: nothing happens.
class Tweens {
public:
    static engine::RoutineHandle Scale(engine::Transform* target, const engine::Vector3& to, float duration,
                                       engine::Curve ease);
    static engine::RoutineHandle LocalMove(engine::Transform* target, const engine::Vector3& to, float duration,
                                           engine::Curve ease);
    static engine::RoutineHandle Fade(engine::CanvasGroup* target, float to, float duration,
                                      engine::Curve ease);
};
