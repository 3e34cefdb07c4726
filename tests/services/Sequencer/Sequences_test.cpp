// Tests of the ease curves (ends, middles and the stated shapes) and of the Sequences tweens:
// first and last values, game-time stepping by operation type, and targets that go away.
#include "src/services/Sequencer/Sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Clock.h"
#include "src/services/Sequencer/RoutineRunner.h"
#include "tests/services/Sequencer/SequencerFixture.h"

namespace {

using engine::Vector3;
using OperationType = EasySequencer::OperationType;

float Ease(EaseType type, float t) { return Sequences::GetAnimationCurve(type).Evaluate(t); }

// Two-key curves at 0.5 follow 0.5 + (leaving slope - arriving slope) / 8 from their listed
// slopes; three-key in-out curves end with middle slope 1 and pass through the middle key.
TEST(EaseCurves, EveryTypeRunsFromZeroToOneThroughItsMiddle) {
    // The sine curves use pi/2 as their steep slope, so InSine's middle is 0.5 - 1.5708 / 8, about
    // 0.304.
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    struct Case {
        EaseType type;
        // The expected value at t = 0.5. It may lie outside 0 to 1: a slope difference of -10
        // gives InExpo 0.5 - 10 / 8 = -0.75.
        float middle;
    };
    const Case cases[] = {
        {EaseType::Linear, 0.5f},
        {EaseType::InSine, 0.5f - halfPi / 8}, {EaseType::OutSine, 0.5f + halfPi / 8}, {EaseType::InOutSine, 0.5f},
        {EaseType::InQuad, 0.25f}, {EaseType::OutQuad, 0.75f}, {EaseType::InOutQuad, 0.5f},
        {EaseType::InCubic, 0.125f}, {EaseType::OutCubic, 0.875f}, {EaseType::InOutCubic, 0.5f},
        {EaseType::InQuart, 0.0f}, {EaseType::OutQuart, 1.0f}, {EaseType::InOutQuart, 0.5f},
        {EaseType::InQuint, -0.125f}, {EaseType::OutQuint, 1.125f}, {EaseType::InOutQuint, 0.5f},
        {EaseType::InExpo, -0.75f}, {EaseType::OutExpo, 1.75f}, {EaseType::InOutExpo, 0.5f},
        {EaseType::InCirc, 0.375f}, {EaseType::OutCirc, 0.625f}, {EaseType::InOutCirc, 0.5f},
        {EaseType::InElastic, 1.75f}, {EaseType::OutElastic, -0.75f}, {EaseType::InOutElastic, 0.5f},
        {EaseType::InBack, 0.95f}, {EaseType::OutBack, 0.8125f}, {EaseType::InOutBack, 0.5f},
        {EaseType::InBounce, 0.3f}, {EaseType::OutBounce, 0.7f}, {EaseType::InOutBounce, 0.5f},
    };
    // Linear plus ten families of three make 31 rows, so a dropped row fails here. The count is of
    // the rows and not of the enum: a new ease type needs its own row and a higher number.
    ASSERT_EQ(std::size(cases), 31u);
    for (const Case& c : cases) {
        const engine::Curve curve = Sequences::GetAnimationCurve(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(curve.FirstKeyTime(), 0.0f);
        EXPECT_FLOAT_EQ(curve.LastKeyTime(), 1.0f);
        EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
        // An absolute tolerance is used because some middles are 0, where EXPECT_FLOAT_EQ would
        // accept almost no rounding.
        EXPECT_NEAR(curve.Evaluate(0.5f), c.middle, 1e-5f);
        EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    }
}

// InOutQuad stands for all of these families. InOutBounce is left out because it has a shape of
// its own, tested below.
TEST(EaseCurves, InOutCurvesOfEveryFamilyAreOneCurve) {
    const EaseType inOuts[] = {EaseType::InOutSine,  EaseType::InOutCubic, EaseType::InOutQuart,   EaseType::InOutQuint,
                               EaseType::InOutExpo, EaseType::InOutCirc,  EaseType::InOutElastic, EaseType::InOutBack};
    const engine::Curve quad = Sequences::GetAnimationCurve(EaseType::InOutQuad);
    // The smoothed middle slope 1 puts the quarter points at 3/16 and 13/16.
    EXPECT_FLOAT_EQ(quad.Evaluate(0.25f), 0.1875f);
    // Worked through: halfway along the second half the straight line gives 0.75. The slopes 1 and
    // 0 over a width of 0.5 add (1 - 0) * 0.5 / 8 = 0.0625, which makes 0.8125.
    EXPECT_FLOAT_EQ(quad.Evaluate(0.75f), 0.8125f);
    EXPECT_FLOAT_EQ(quad[1].inTangent, 1.0f);
    for (EaseType type : inOuts) {
        // The step is a power of two, so t adds up without rounding and the loop includes t = 1
        // itself.
        for (float t = 0.0f; t <= 1.0f; t += 1.0f / 32) {
            EXPECT_FLOAT_EQ(Ease(type, t), quad.Evaluate(t)) << static_cast<int>(type) << " at " << t;
        }
    }
}

TEST(EaseCurves, BounceCurvesKeepTheirInnerValues) {
    EXPECT_FLOAT_EQ(Ease(EaseType::InOutBounce, 0.25f), 0.3f);
    EXPECT_FLOAT_EQ(Ease(EaseType::InOutBounce, 0.75f), 0.7f);
    // Distinct from the shared in-out curve.
    EXPECT_GT(Ease(EaseType::InOutBounce, 0.25f), Ease(EaseType::InOutQuad, 0.25f) + 0.1f);
}

// The curves are sampled along their whole length because the extremes need not lie at the middle.
// Callers must accept eased values below 0 and above 1.
TEST(EaseCurves, TwoKeyElasticAndBackCurvesLeaveTheUnitRange) {
    float inElasticMax = 0, inBackMax = 0, outElasticMin = 0;
    for (float t = 0.0f; t <= 1.0f; t += 1.0f / 64) {
        inElasticMax = std::max(inElasticMax, Ease(EaseType::InElastic, t));
        inBackMax = std::max(inBackMax, Ease(EaseType::InBack, t));
        outElasticMin = std::min(outElasticMin, Ease(EaseType::OutElastic, t));
    }
    EXPECT_GT(inElasticMax, 1.0f);
    EXPECT_GT(inBackMax, 1.0f);
    EXPECT_LT(outElasticMin, 0.0f);
    // OutBack stays below 1 through its middle and passes 1 only near its end.
    EXPECT_LT(Ease(EaseType::OutBack, 0.5f), 1.0f);
    EXPECT_GT(Ease(EaseType::OutBack, 0.9f), 1.0f);
}

TEST(EaseCurves, ValuesOutsideTheEaseTypesGiveTheLine) {
    // -1 and 31 lie just outside the list of ease types on either side, and 1000 lies far outside.
    for (int value : {-1, 31, 1000}) {
        const auto type = static_cast<EaseType>(value);
        for (float t : {0.1f, 0.25f, 0.8f}) EXPECT_FLOAT_EQ(Ease(type, t), t) << value;
    }
}

TEST(EaseCurves, EachCallBuildsANewCurve) {
    engine::Curve first = Sequences::GetAnimationCurve(EaseType::OutQuad);
    // Removing a key changes only this curve. If the curves were shared, the next call would
    // return one with a single key.
    first.RemoveKey(0);
    EXPECT_EQ(Sequences::GetAnimationCurve(EaseType::OutQuad).Length(), 2);
}

class SequencesTest : public testsupport::SequencerWorld {
protected:
    // The scale is set before the transform is handed out, because a scale tween starts from the
    // value it finds on its target.
    engine::Transform* Object(const Vector3& scale = engine::Vector3One) {
        engine::Transform* transform = engine::SceneObject::Create("target")->GetTransform();
        transform->SetLocalScale(scale);
        return transform;
    }
};

TEST_F(SequencesTest, ScaleWritesItsFirstValueAtOnceAndEndsOnTheTarget) {
    engine::Transform* target = Object({1, 1, 1});
    const engine::RoutineHandle tween = Sequences::Scale(target, {3, 5, 9}, 1.0f, EaseType::Linear);
    EXPECT_EQ(target->LocalScale(), Vector3(1, 1, 1));
    Step(4);
    // Four of eight frames are half of the 1 s tween, so each axis is midway: 1 to 3 gives 2, 1 to
    // 5 gives 3, 1 to 9 gives 5.
    EXPECT_EQ(target->LocalScale(), Vector3(2, 3, 5));
    // Seven frames in, the tween must still be running. It is done in the eighth and leaves
    // exactly the target value, with no rounding left over.
    Step(3);
    EXPECT_FALSE(tween.IsDone());
    Step();
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(target->LocalScale(), Vector3(3, 5, 9));
}

TEST_F(SequencesTest, EachOperationTypeStepsOnGameTime) {
    // With a physics step as long as a frame, the fixed-step type takes as many frames as the
    // others and fits the same table.
    engine::Clock::SetFixedDeltaTime(kFrame);  // one physics step per frame
    struct Case {
        OperationType type;
        float timescale;
        // Frames that the 1 s move takes: 1 / (0.125 * timescale), so 8 at normal speed and 4 at
        // double speed.
        int frames;
    };
    const Case cases[] = {
        {OperationType::Routine_DeltaTime, 1, 8}, {OperationType::Routine_DeltaTime, 2, 4},
        {OperationType::Routine_SmoothDeltaTime, 1, 8}, {OperationType::Routine_SmoothDeltaTime, 2, 4},
        {OperationType::Routine_FixedDeltaTime, 1, 8}, {OperationType::Routine_FixedDeltaTime, 2, 4},
        {OperationType::Tween, 1, 8}, {OperationType::Tween, 2, 4},
        {static_cast<OperationType>(9), 2, 4},  // unknown: frame steps, not a tween that never ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.timescale);
        BetterTimer::Timescale = c.timescale;
        Step(10);  // settles the smoothed frame time
        engine::Transform* target = Object({0, 0, 0});
        const engine::RoutineHandle tween = Sequences::LocalMove(target, {8, 0, 0}, 1.0f, EaseType::Linear, c.type);
        Step(c.frames / 2);
        // The middle is compared with a tolerance because a smoothed frame time need not be
        // exactly 1/8 s, while the end value below must be exact.
        EXPECT_NEAR(target->LocalPosition().x, 4.0f, 1e-4f);
        // This stops one frame before the end, so that the handle is seen both unfinished and
        // finished.
        Step(c.frames / 2 - 1);
        EXPECT_FALSE(tween.IsDone());
        Step();
        EXPECT_TRUE(tween.IsDone());
        EXPECT_EQ(target->LocalPosition(), Vector3(8, 0, 0));
    }
}

TEST_F(SequencesTest, OvershootingCurvesAreNotClamped) {
    engine::Transform* target = Object();
    Sequences::LocalMove(target, {10, 0, 0}, 1.0f, EaseType::OutBack);
    float highest = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        // The peak is gathered frame by frame, because the move ends on its target and the last
        // position shows nothing of the overshoot. Clamped progress would never pass 10.
        highest = std::max(highest, target->LocalPosition().x);
    }
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(target->LocalPosition(), Vector3(10, 0, 0));
}

TEST_F(SequencesTest, ScaleCanEaseEachAxisOnItsOwnCurve) {
    engine::Transform* target = Object({0, 0, 0});
    // The three ease types apply to x, y and z in that order. At half time they give 0.5, 0.25 and
    // 0.75.
    Sequences::Scale(target, {1, 1, 1}, 1.0f, EaseType::Linear, EaseType::InQuad, EaseType::OutQuad);
    Step(4);
    EXPECT_NEAR(target->LocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(target->LocalScale().y, 0.25f, 1e-5f);
    EXPECT_NEAR(target->LocalScale().z, 0.75f, 1e-5f);
}

TEST_F(SequencesTest, MoveDrivesTheWorldPosition) {
    engine::Transform* parent = Object();
    // The parent's offset makes world and local values differ: world x 20 is local x 10. A tween
    // that wrote the local position would end at local x 20.
    parent->SetPosition({10, 0, 0});
    engine::Transform* child = Object();
    child->SetParent(parent, false);
    Sequences::Move(child, {20, 2, 0}, 0.5f, EaseType::InOutSine);
    Step(4);
    EXPECT_NEAR(child->Position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(child->LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(child->LocalPosition().y, 2.0f, 1e-4f);
}

TEST_F(SequencesTest, ImageFadeChangesOnlyTheAlpha) {
    auto* image = engine::SceneObject::Create("image")->AddComponent<engine::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    Sequences::Fade(image, 0.0f, 1.0f, EaseType::Linear);
    Step(4);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    // Only the colour channels change here and the running alpha is kept. A tween that held on to
    // its starting colour would write 0.1, 0.2, 0.3 back over this tint.
    image->SetColor({0.9f, 0.8f, 0.7f, image->GetColor().a});  // someone else tints meanwhile
    Step(4);
    const engine::Color color = image->GetColor();
    EXPECT_FLOAT_EQ(color.r, 0.9f);
    EXPECT_FLOAT_EQ(color.g, 0.8f);
    EXPECT_FLOAT_EQ(color.b, 0.7f);
    EXPECT_FLOAT_EQ(color.a, 0.0f);
}

// A duration that is not a number must not leave the tween writing NaN for ever.
TEST_F(SequencesTest, NoPositiveDurationSetsTheTargetAtOnce) {
    // NaN is neither above nor below zero, so a check for duration <= 0 would let it through. No
    // frame is stepped in the loop: the value must be set and the handle done when Fade() returns.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto* group = engine::SceneObject::Create("group")->AddComponent<engine::CanvasGroup>();
        const engine::RoutineHandle tween = Sequences::Fade(group, 0.2f, duration, EaseType::OutBounce);
        EXPECT_FLOAT_EQ(group->Alpha(), 0.2f) << duration;
        EXPECT_TRUE(tween.IsDone()) << duration;
    }
}

TEST_F(SequencesTest, ATweenWhoseTargetIsDestroyedEnds) {
    engine::Transform* target = Object({0, 0, 0});
    const engine::RoutineHandle scale = Sequences::Scale(target, {1, 1, 1}, 1.0f, EaseType::Linear);
    auto* group = engine::SceneObject::Create("group")->AddComponent<engine::CanvasGroup>();
    const engine::RoutineHandle fade = Sequences::Fade(group, 0.0f, 1.0f, EaseType::Linear, OperationType::Tween);
    Step(2);
    engine::Destroy(target->GetSceneObject());
    // Here only the component goes while its object stays, whereas the scale tween above loses its
    // whole object. The two tweens also use different operation types.
    engine::Destroy(group);
    // Only four of the eight frames have passed, so the tweens are done because their targets are
    // gone and not because their time is up.
    Step(2);
    EXPECT_TRUE(scale.IsDone());
    EXPECT_TRUE(fade.IsDone());
}

TEST_F(SequencesTest, TweensRunOnOneHiddenRunnerAndNeedATarget) {
    EXPECT_FALSE(Sequences::Scale(nullptr, {1, 1, 1}, 1.0f, EaseType::Linear).Valid());
    // The cast picks the Image overload, since a bare nullptr would fit the CanvasGroup one just
    // as well. A null target starts no tween, and the returned handle is not valid.
    EXPECT_FALSE(Sequences::Fade(static_cast<engine::Image*>(nullptr), 1.0f, 1.0f, EaseType::Linear).Valid());
    Sequences::Scale(Object(), {2, 2, 2}, 1.0f, EaseType::Linear);
    RoutineRunner* runner = RoutineRunner::Instance();
    Sequences::Fade(engine::SceneObject::Create("group")->AddComponent<engine::CanvasGroup>(), 0, 1, EaseType::Linear);
    // A second tween on another kind of target must not create a second runner, so the instance is
    // compared with the one from before.
    EXPECT_EQ(RoutineRunner::Instance(), runner);
    EXPECT_EQ(runner->GetSceneObject()->Name(), "RoutineRunner");
    EXPECT_EQ(runner->GetSceneObject()->GetObjectFlags(), engine::ObjectFlags::Hidden);
    EXPECT_EQ(runner->GetSceneObject()->GetScene(), engine::Scenes::KeptScene());
}

}  // namespace
