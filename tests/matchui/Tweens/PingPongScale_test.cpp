// The endless motions: the pulse on engine time, the back-and-forth and the spin on game time.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/Tweens/PingPongScale.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Checks the pulse through its phase function alone, and the rect move and the spin by stepping
// frames at doubled game speed, where a motion on engine time would land on different values.
TEST(PingPongScalePhase, ASinePulseOverTheCycle) {
    struct Case {
        double t;
        float phase;
    };
    // The values fit (sin(2πt) + 1) / 2 for a 1 s cycle: 0.25 gives the peak, 0.75 the low point,
    // and 1.25 repeats 0.25.
    const Case cases[] = {{0.0, 0.5f}, {0.25, 1.0f}, {0.5, 0.5f}, {0.75, 0.0f}, {1.25, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(PingPongScale::Phase(c.t, 1.0f), c.phase, 1e-5f) << c.t;
}

class MotionsTest : public testsupport::HeadlessWorld {
protected:
    // Puts the static timescale back so that the doubled speed does not reach later tests.
    ~MotionsTest() override { BetterTimer::Timescale = 1.0f; }
};

TEST_F(MotionsTest, BackAndForthTurnsAtItsEndsAndFollowsTheGameSpeed) {
    BetterTimer::Timescale = 2.0f;
    auto* object = engine::UI::CreateElementAt("Hand", nullptr, {0, 0}, {10, 10});
    object->SetActive(false);
    auto* rect = engine::RectOf(object);
    // Starting away from zero shows that the distance is an offset: the far end is 10 + 100 = 110.
    rect->SetAnchoredPosition({10.0f, 0.0f});
    auto* move = object->AddComponent<AutoRectMove>();
    move->_moveDistance = {100.0f, 0.0f};
    move->_moveCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    object->SetActive(true);
    Step(2, 0.125f);  // 0.5 s of game time
    EXPECT_NEAR(rect->AnchoredPosition().x, 60.0f, 1e-3f);
    Step(2, 0.125f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 110.0f, 1e-3f);
    // One frame is 0.25 s of game time, a quarter of the way back: 110 - 25 = 85.
    Step(1, 0.125f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 85.0f, 1e-3f) << "on the way back";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, 1e-3f) << "a later enable starts from the start";

    auto* spinner = engine::SceneObject::Create("Spinner")->AddComponent<SpriteRotator>();
    Step(1, 0.125f);  // 0.25 s of game time at 100 degrees a second
    // glm::eulerAngles returns radians, so the result is converted before it is compared with
    // degrees.
    const engine::Vector3 angles = glm::degrees(glm::eulerAngles(spinner->GetTransform()->LocalRotation()));
    EXPECT_NEAR(angles.z, 25.0f, 1e-2f);
}

}  // namespace
