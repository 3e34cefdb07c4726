// Sequences: the static tween calls of the sequencer package (scale, move, local move and the
// fades) and the ease curves of the ease types.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/services/Sequencer/EaseType.h"
#include "src/services/Sequencer/EasySequencer.h"

// Every tween runs on the routine runner, so it survives the scene that started it, and steps
// on game time as its operation type says. A tween without a target does nothing and returns
// an empty handle. Tweens of the same target do not stop each other.
class Sequences {
public:
    using OperationType = EasySequencer::OperationType;

    // Local scale.
    static engine::RoutineHandle Scale(engine::Transform* target, const engine::Vector3& targetScale, float duration,
                                       EaseType easeType,
                                       OperationType operationType = OperationType::Routine_DeltaTime);
    // Local scale, one curve per axis.
    static engine::RoutineHandle Scale(engine::Transform* target, const engine::Vector3& targetScale, float duration,
                                       EaseType easeTypeX, EaseType easeTypeY, EaseType easeTypeZ,
                                       OperationType operationType = OperationType::Routine_DeltaTime);
    // World position.
    static engine::RoutineHandle Move(engine::Transform* target, const engine::Vector3& targetPosition, float duration,
                                      EaseType easeType,
                                      OperationType operationType = OperationType::Routine_DeltaTime);
    static engine::RoutineHandle LocalMove(engine::Transform* target, const engine::Vector3& targetPosition,
                                           float duration, EaseType easeType,
                                           OperationType operationType = OperationType::Routine_DeltaTime);
    // The group's opacity.
    static engine::RoutineHandle Fade(engine::CanvasGroup* target, float targetAlpha, float duration,
                                      EaseType easeType,
                                      OperationType operationType = OperationType::Routine_DeltaTime);
    // The alpha of the image's colour; red, green and blue stay.
    static engine::RoutineHandle Fade(engine::Image* target, float targetAlpha, float duration, EaseType easeType,
                                      OperationType operationType = OperationType::Routine_DeltaTime);

    // A new curve over [0, 1] on each call; a value outside the ease types gives the line.
    static engine::Curve GetAnimationCurve(EaseType easeType);
};
