// The Sequences tween calls and the keys of the ease curves.
#include "src/services/Sequencer/Sequences.h"

#include <numbers>
#include <vector>

#include "src/services/Sequencer/TweenRoutine.h"

namespace {

using Property = TweenRoutine::Property;
using engine::Keyframe;

// A list with one curve, for the tweens that use the same ease throughout; only the Scale with
// three ease types builds a longer list.
std::vector<engine::Curve> OneCurve(EaseType easeType) { return {Sequences::GetAnimationCurve(easeType)}; }

// The slope of each polynomial family; the In, Out and InOut shapes follow from it.
float FamilySlope(int family) {
    // Indexed by family, 0 to 6. Keys passes only values 1 to 21, which give exactly these
    // indexes, so a new family needs a new entry here.
    static constexpr float slopes[] = {std::numbers::pi_v<float> / 2.0f, 2.0f, 3.0f, 4.0f, 5.0f, 10.0f, 1.0f};
    return slopes[family];
}

// Gives the keys as time, value, incoming slope and outgoing slope. In the family range the value
// splits into family and shape: 8 gives family (8 - 1) / 3 = 2 with slope 3, and shape (8 - 1) % 3
// = 1, the Out shape, which leaves the start at slope 3 and arrives flat. This relies on the enum
// keeping its three shapes per family in a row.
std::vector<Keyframe> Keys(EaseType easeType) {
    const int value = static_cast<int>(easeType);
    // Sine (1) to Circ (21): three shapes per family.
    if (value >= static_cast<int>(EaseType::InSine) && value <= static_cast<int>(EaseType::InOutCirc)) {
        const int family = (value - 1) / 3;
        const float k = FamilySlope(family);
        switch ((value - 1) % 3) {
            case 0: return {{0, 0, 0, 0}, {1, 1, k, k}};
            case 1: return {{0, 0, 0, k}, {1, 1, 0, 0}};
            default: return {{0, 0, 0, 0}, {0.5f, 0.5f, 2 * k, 2 * k}, {1, 1, 0, 0}};
        }
    }
    switch (easeType) {
        case EaseType::InElastic: return {{0, 0, 0, 0}, {1, 1, -10, 10}};
        case EaseType::OutElastic: return {{0, 0, 10, -10}, {1, 1, 0, 0}};
        case EaseType::InOutElastic: return {{0, 0, 0, 0}, {0.5f, 0.5f, -20, 20}, {1, 1, 0, 0}};
        case EaseType::InBack: return {{0, 0, 1.8f, 2.8f}, {1, 1, -0.8f, 0}};
        case EaseType::OutBack: return {{0, 0, 0, 1.5f}, {1, 1, -1, 0.5f}};
        case EaseType::InOutBack: return {{0, 0, 0, 0}, {0.5f, 0.5f, -4, 4}, {1, 1, 0, 0}};
        // The inner key's value sets the bounce curves apart, 0.3 here against 0.7 for OutBounce;
        // its slopes are replaced in GetAnimationCurve.
        case EaseType::InBounce: return {{0, 0, 0, 0}, {0.5f, 0.3f, 1, 1}, {1, 1, 0, 0}};
        case EaseType::OutBounce: return {{0, 0, 0, 0}, {0.5f, 0.7f, -1, -1}, {1, 1, 0, 0}};
        case EaseType::InOutBounce:
            return {{0, 0, 0, 0}, {0.25f, 0.3f, 1, 1}, {0.75f, 0.7f, -1, -1}, {1, 1, 0, 0}};
        default: return {{0, 0, 1, 1}, {1, 1, 1, 1}};  // Linear and anything unknown
    }
}

}  // namespace

// Builds a new curve on each call. Curves with two keys skip the loop, as 1 + 1 < 2 is false, and
// keep their listed slopes; with the four keys of InOutBounce, indexes 1 and 2 are smoothed. The
// first and last keys are left alone, so the listed end slopes hold for every ease.
engine::Curve Sequences::GetAnimationCurve(EaseType easeType) {
    engine::Curve curve(Keys(easeType));
    // The inner keys take smoothed slopes, which overrides the listed ones; this is what makes
    // the three-key in-out curves of every family the same curve.
    for (int index = 1; index + 1 < curve.Length(); ++index) curve.SmoothTangents(index, 0.5f);
    return curve;
}

engine::RoutineHandle Sequences::Scale(engine::Transform* target, const engine::Vector3& targetScale, float duration,
                                       EaseType easeType, OperationType operationType) {
    // Without a target no routine starts and the caller gets a default handle; the other calls
    // below do the same.
    if (!target) return {};
    return TweenRoutine::Start(target, Property::LocalScale, targetScale, duration, OneCurve(easeType), operationType);
}

engine::RoutineHandle Sequences::Scale(engine::Transform* target, const engine::Vector3& targetScale, float duration,
                                       EaseType easeTypeX, EaseType easeTypeY, EaseType easeTypeZ,
                                       OperationType operationType) {
    if (!target) return {};
    // One curve per axis, in the order x, y, z; the axes share the duration and differ only in
    // their ease.
    std::vector<engine::Curve> curves{GetAnimationCurve(easeTypeX), GetAnimationCurve(easeTypeY),
                                               GetAnimationCurve(easeTypeZ)};
    return TweenRoutine::Start(target, Property::LocalScale, targetScale, duration, std::move(curves), operationType);
}

engine::RoutineHandle Sequences::Move(engine::Transform* target, const engine::Vector3& targetPosition, float duration,
                                      EaseType easeType, OperationType operationType) {
    if (!target) return {};
    // Drives Position, where LocalMove drives LocalPosition; a target value meant for one is wrong
    // for the other once a parent is moved.
    return TweenRoutine::Start(target, Property::Position, targetPosition, duration, OneCurve(easeType), operationType);
}

engine::RoutineHandle Sequences::LocalMove(engine::Transform* target, const engine::Vector3& targetPosition,
                                           float duration, EaseType easeType, OperationType operationType) {
    if (!target) return {};
    return TweenRoutine::Start(target, Property::LocalPosition, targetPosition, duration, OneCurve(easeType),
                               operationType);
}

engine::RoutineHandle Sequences::Fade(engine::CanvasGroup* target, float targetAlpha, float duration,
                                      EaseType easeType, OperationType operationType) {
    if (!target) return {};
    // Start takes a vector for every property, so the opacity travels in x and the other two are
    // filler: 0.5 becomes (0.5, 0, 0).
    return TweenRoutine::Start(target, Property::GroupAlpha, {targetAlpha, 0.0f, 0.0f}, duration, OneCurve(easeType),
                               operationType);
}

engine::RoutineHandle Sequences::Fade(engine::Image* target, float targetAlpha, float duration, EaseType easeType,
                                      OperationType operationType) {
    if (!target) return {};
    // The property has to match the kind of target: ImageAlpha for an Image, GroupAlpha for a
    // CanvasGroup.
    return TweenRoutine::Start(target, Property::ImageAlpha, {targetAlpha, 0.0f, 0.0f}, duration, OneCurve(easeType),
                               operationType);
}
