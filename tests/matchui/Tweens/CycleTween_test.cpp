// The looping interface tweens: their cycles on engine time, the finish event, and which
// kinds may overshoot their target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/Tweens/CycleTween.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Cycle = CycleTween::CycleType;

// Each case builds a widget through Make, steps the clock by fixed amounts and reads the image or
// transform the tween writes to. Make replaces the object and image members, so checks after a
// second call look at the newest widget, while the earlier one stays in the scene. Linear easing
// keeps the expected values plain fractions of the cycle; OutBack is used where overshoot is the
// point.
class CycleTweenTest : public testsupport::HeadlessWorld {
protected:
    // The timescale is static and outlives the fixture, so the doubled speed one test sets would
    // otherwise carry over into later tests.
    ~CycleTweenTest() override { BetterTimer::Timescale = 1.0f; }

    // The widget as a template builds it: values first, then the object wakes.
    template <class T, class Configure>
    T* Make(Configure configure) {
        object = engine::UI::CreateElement("Widget", static_cast<engine::Transform*>(nullptr));
        // Components added to an inactive object do not wake yet, which lets configure fill in the
        // fields before the tween starts from them.
        object->SetActive(false);
        image = object->AddComponent<engine::Image>();
        T* tween = object->AddComponent<T>();
        configure(*tween);
        object->SetActive(true);
        return tween;
    }

    engine::SceneObject* object = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(CycleTweenTest, OnceFillReachesOneAndKeepsRaisingFinishedUnlessStopped) {
    for (const bool stopOnFinish : {false, true}) {
        int finished = 0;
        auto* fill = Make<FillTween>([&](FillTween& t) {
            t._cycleType = Cycle::Once;
            t._easeType = EaseType::Linear;
            t._stopOnFinish = stopOnFinish;
            t.Finished = [&] { ++finished; };
        });
        Step(5, 0.1f);
        EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);
        Step(5, 0.1f);
        EXPECT_NEAR(image->FillAmount(), 1.0f, 1e-4f);
        EXPECT_EQ(finished, 1);
        Step(3, 0.1f);
        // The cycle completes at 1.0 s. Without the stop, each of the three further frames raises
        // the event again: 1 + 3 = 4.
        EXPECT_EQ(finished, stopOnFinish ? 1 : 4);
        EXPECT_EQ(fill->IsRunning(), !stopOnFinish);
        // The callback captures this pass's counter by reference and the unstopped widget lives on
        // into the next pass, so it must be cleared before the counter goes out of scope.
        fill->Finished = nullptr;
    }
}

TEST_F(CycleTweenTest, PingPongReachesTargetAtHalfAndStartAtTheFullCycle) {
    int finished = 0;
    Make<MoveTween>([&](MoveTween& t) {
        t._easeType = EaseType::Linear;
        t._targetValue = {100.0f, 0.0f};  // an offset from where it stands
        t.Finished = [&] { ++finished; };
    });
    auto* rect = object->GetComponent<engine::RectNode>();
    // Steps of 0.125 s land exactly on the turn.
    const std::vector<float> expected{25, 50, 75, 100, 75, 50, 25, 0, 25};
    // One frame covers 25 of the 100 units, so the target is reached after 4 frames (0.5 s) and
    // the start again after 8 (1 s).
    for (float x : expected) {
        Step(1, 0.125f);
        EXPECT_NEAR(rect->AnchoredPosition().x, x, 1e-3f);
    }
    EXPECT_EQ(finished, 1) << "only the update landing on the target";
}

TEST_F(CycleTweenTest, BackEaseOvershootsInScaleOnlyAndRunsOnEngineTime) {
    BetterTimer::Timescale = 2.0f;  // double speed changes nothing for these widgets
    Make<ScaleTween>([](ScaleTween& t) {
        t._cycleType = Cycle::Once;
        t._easeType = EaseType::OutBack;
        t._targetValueUniform = 2.0f;
    });
    float largest = 0.0f;
    // The peak is kept across frames because the overshoot shows only on the way; by 1.0 s the
    // scale has settled back on the target.
    for (int i = 0; i < 10; ++i) {
        Step(1, 0.1f);
        largest = std::max(largest, object->GetTransform()->LocalScale().x);
    }
    EXPECT_GT(largest, 2.0f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 2.0f, 1e-3f);

    Make<MoveTween>([](MoveTween& t) {
        t._cycleType = Cycle::Once;
        t._easeType = EaseType::OutBack;
        t._targetValue = {100.0f, 0.0f};
    });
    auto* rect = object->GetComponent<engine::RectNode>();
    // Timescale is still 2 here, so these four frames would count as 0.8 s if the tween followed
    // the game speed.
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.1f);
        EXPECT_LE(rect->AnchoredPosition().x, 100.0f + 1e-3f);
    }
    EXPECT_LT(rect->AnchoredPosition().x, 100.0f) << "0.4 s of a 1 s tween, whatever the game speed";
}

TEST_F(CycleTweenTest, FadeWritesAlphaOnlyAndSwitchesOffWithoutImage) {
    Make<FadeTween>([](FadeTween& t) {
        t._cycleType = Cycle::Once;
        t._easeType = EaseType::Linear;
    });
    // The channels get distinct values after the tween has woken, so an update that wrote the
    // whole colour would show up in the red.
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Step(1, 0.25f);
    Step(1, 0.25f);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);

    // Built by hand because Make always adds an Image; the tween switches itself off on waking,
    // before any frame is stepped.
    auto* bare = engine::SceneObject::Create("Bare");
    bare->SetActive(false);
    auto* fade = bare->AddComponent<FadeTween>();
    bare->SetActive(true);
    EXPECT_FALSE(fade->Enabled());
}

}  // namespace
