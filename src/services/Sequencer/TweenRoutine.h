// TweenRoutine: the one routine behind every tween of the sequencer package, from the current
// value of a property to a target along ease curves.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "src/services/Sequencer/EasySequencer.h"

class TweenRoutine {
public:
    // Which value of which component kind a tween drives; the alphas use the x component.
    enum class Property { LocalScale, Position, LocalPosition, GroupAlpha, ImageAlpha };

    // Runs on the routine runner; an empty handle when there is no target. One curve drives
    // every component, three drive x, y and z apart.
    static engine::RoutineHandle Start(engine::Component* target, Property property, const engine::Vector3& to,
                                       float duration, std::vector<engine::Curve> curves,
                                       EasySequencer::OperationType operationType);

private:
    static engine::Routine _Run(engine::Ref<engine::Component> target, Property property, engine::Vector3 to,
                                float duration, std::vector<engine::Curve> curves,
                                EasySequencer::OperationType operationType);
};
