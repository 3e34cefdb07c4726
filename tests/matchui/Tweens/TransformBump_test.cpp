// The bump out and back: by its own amount, by a one-off amount, and back at rest at the end.
#include <gtest/gtest.h>

#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/matchui/Tweens/TransformBump.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Moves a UI element placed away from the origin, so that returning to rest means returning to y =
// 30 and not to zero.
class TransformBumpTest : public testsupport::HeadlessWorld {};

TEST_F(TransformBumpTest, AOneOffAmountMovesByItselfAndTheNextBumpByTheStoredOne) {
    auto* object = engine::UI::CreateElementAt("Slot", nullptr, {0, 0}, {100, 100});
    auto* rect = engine::RectOf(object);
    rect->SetAnchoredPosition({20.0f, 30.0f});
    auto* bump = object->AddComponent<TransformBump>();
    bump->_bumpAmount = {0.0f, 10.0f};
    bump->_bumpCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bump->Init();

    struct Case {
        bool oneOff;
        float expectedY;  // half-way through the 1 s bump
    };
    // On the linear curve half the amount is applied at 0.5 s: 40 gives 20, 10 gives 5. The
    // one-off case runs first, so the second would show a stored amount it had overwritten.
    const Case cases[] = {{true, 30.0f + 20.0f}, {false, 30.0f + 5.0f}};
    for (const Case& c : cases) {
        if (c.oneOff)
            bump->Bump({0.0f, 40.0f});
        else
            bump->Bump();
        Step(4, 0.125f);
        EXPECT_NEAR(rect->AnchoredPosition().y, c.expectedY, 1e-3f);
        // Nine steps in total make 1.125 s, just past the end.
        Step(5, 0.125f);
        EXPECT_FALSE(bump->IsBumping());
        EXPECT_NEAR(rect->AnchoredPosition().y, 30.0f, 1e-4f) << "back at rest";
    }

    bump->Bump({0.0f, 40.0f});
    // Stops at 0.25 s, while the element is still displaced.
    Step(2, 0.125f);
    bump->ResetBumpState();
    EXPECT_NEAR(rect->AnchoredPosition().y, 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bump->_bumpAmount.y, 10.0f);
}

}  // namespace
