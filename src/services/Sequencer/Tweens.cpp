// The tween package over the shared tween routine, stepping one frame at a time.
#include "src/services/Sequencer/Tweens.h"

#include <utility>
#include <vector>

#include "src/services/Sequencer/TweenRoutine.h"

namespace {

using Property = TweenRoutine::Property;
// Makes _Run add BetterTimer::DeltaTime and resume at the next frame instead of at the frame's
// end.
constexpr auto kFrameSteps = EasySequencer::OperationType::Tween;

// A list of one makes _Run use the same curve for every component, and it is never empty, so Start
// returns an empty handle only for a missing target.
std::vector<engine::Curve> Curves(engine::Curve ease) { return {std::move(ease)}; }

}  // namespace

engine::RoutineHandle Tweens::Scale(engine::Transform* target, const engine::Vector3& to, float duration,
                                    engine::Curve ease) {
    return TweenRoutine::Start(target, Property::LocalScale, to, duration, Curves(std::move(ease)), kFrameSteps);
}

engine::RoutineHandle Tweens::LocalMove(engine::Transform* target, const engine::Vector3& to, float duration,
                                        engine::Curve ease) {
    return TweenRoutine::Start(target, Property::LocalPosition, to, duration, Curves(std::move(ease)), kFrameSteps);
}

// The opacity goes in x. The zeros equal what the routine reads for y and z of an alpha, so those
// components have no change.
engine::RoutineHandle Tweens::Fade(engine::CanvasGroup* target, float to, float duration, engine::Curve ease) {
    return TweenRoutine::Start(target, Property::GroupAlpha, {to, 0.0f, 0.0f}, duration, Curves(std::move(ease)),
                               kFrameSteps);
}
