// The tween routine: reading and writing the animated property, stepping by the operation type.
#include "src/services/Sequencer/TweenRoutine.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/core/BetterTimer.h"
#include "src/services/Sequencer/RoutineRunner.h"

namespace {

using Property = TweenRoutine::Property;
using OperationType = EasySequencer::OperationType;

// The casts are unchecked, so the caller of Start must pair each property with a component of the
// matching type. An alpha travels in x with y and z at zero, which lets _Run treat it like any
// other vector.
engine::Vector3 Read(engine::Component& target, Property property) {
    switch (property) {
        case Property::LocalScale: return static_cast<engine::Transform&>(target).LocalScale();
        case Property::Position: return static_cast<engine::Transform&>(target).Position();
        case Property::LocalPosition: return static_cast<engine::Transform&>(target).LocalPosition();
        case Property::GroupAlpha: return {static_cast<engine::CanvasGroup&>(target).Alpha(), 0.0f, 0.0f};
        case Property::ImageAlpha: return {static_cast<engine::Image&>(target).GetColor().a, 0.0f, 0.0f};
    }
    return engine::Vector3Zero;
}

// Mirrors Read: a property needs a case in both, with the same use of the components, or a tween
// would start from one value and write another.
void Write(engine::Component& target, Property property, const engine::Vector3& value) {
    switch (property) {
        case Property::LocalScale: static_cast<engine::Transform&>(target).SetLocalScale(value); break;
        case Property::Position: static_cast<engine::Transform&>(target).SetPosition(value); break;
        case Property::LocalPosition: static_cast<engine::Transform&>(target).SetLocalPosition(value); break;
        case Property::GroupAlpha: static_cast<engine::CanvasGroup&>(target).SetAlpha(value.x); break;
        case Property::ImageAlpha: {
            // Red, green and blue as they are now, so that other writers of them are kept.
            auto& image = static_cast<engine::Image&>(target);
            engine::Color color = image.GetColor();
            color.a = value.x;
            image.SetColor(color);
            break;
        }
    }
}

// Routine_DeltaTime and Tween both take the default; they differ only in the wait at the end of
// each step in _Run.
float StepTime(OperationType operationType) {
    switch (operationType) {
        case OperationType::Routine_SmoothDeltaTime: return BetterTimer::SmoothedDeltaTime();
        case OperationType::Routine_FixedDeltaTime: return BetterTimer::FixedDeltaTime();
        default: return BetterTimer::DeltaTime();
    }
}

// A reference may still resolve after destruction was requested, so the component and its object
// are both asked. A component without an object counts as gone too.
bool Gone(const engine::Component& target) {
    const engine::SceneObject* object = target.GetSceneObject();
    return target.IsDestroyRequested() || !object || object->IsDestroyRequested();
}

}  // namespace

engine::RoutineHandle TweenRoutine::Start(engine::Component* target, Property property, const engine::Vector3& to,
                                          float duration, std::vector<engine::Curve> curves,
                                          OperationType operationType) {
    // _Run reads curves[0] without a check, so an empty list has to be turned away here.
    if (!target || curves.empty()) return {};
    return RoutineRunner::Instance()->Run(
        _Run(engine::Ref<engine::Component>(target), property, to, duration, std::move(curves), operationType));
}

// The parameters are taken by value because the coroutine outlives the call to Start; a reference
// to the caller's vector could dangle after the first wait.
engine::Routine TweenRoutine::_Run(engine::Ref<engine::Component> target, Property property, engine::Vector3 to,
                                   float duration, std::vector<engine::Curve> curves,
                                   OperationType operationType) {
    engine::Component* current = target.Get();
    if (!current) co_return;
    const engine::Vector3 start = Read(*current, property);
    // Start and change are fixed once, so whatever else writes the property during the tween is
    // overwritten at the next step. From 2 to 6 the change is 4: an eased value of 0.5 gives 4,
    // and 1.1 gives 6.4.
    const engine::Vector3 change = to - start;
    // Two curves count as one: only the first is used then.
    const bool perAxis = curves.size() >= 3;
    float elapsed = 0.0f;
    while (true) {
        // Resolved again after every wait, since the target can disappear while the routine is
        // suspended.
        current = target.Get();
        if (!current) co_return;
        // Written as "not below" so that a duration that is not a number ends at once too.
        if (!(elapsed < duration) || Gone(*current)) {
            // The exact target is written, so the end value does not depend on where the curve
            // ends. A duration of 0 gets here on the first pass, without any wait.
            Write(*current, property, to);
            co_return;
        }
        // The check above keeps the duration greater than elapsed, which starts at 0, so there is
        // no division by zero. With 0.125 of 0.5 seconds elapsed, t is 0.25.
        const float t = elapsed / duration;
        engine::Vector3 eased;
        if (perAxis) {
            eased = {curves[0].Evaluate(t), curves[1].Evaluate(t), curves[2].Evaluate(t)};
        } else {
            eased = engine::Vector3(curves[0].Evaluate(t));
        }
        // Not clamped: overshooting curves overshoot the target.
        Write(*current, property, start + change * eased);
        // Added after the write, so the first step evaluates the curves at 0.
        elapsed += StepTime(operationType);
        // The wait has to match the clock in StepTime: fixed time is added once per physics step,
        // the other times once per frame.
        switch (operationType) {
            case OperationType::Routine_FixedDeltaTime: co_await engine::Wait::PhysicsStep{}; break;
            case OperationType::Tween: co_await engine::Wait::NextFrame{}; break;
            default: co_await engine::Wait::FrameEnd{}; break;
        }
    }
}
