// The spinner: its speed on the engine's frame time (not the game speed), about its own
// or the world's axes.
#include "src/core/SceneTools/AutoRotate.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "src/core/BetterTimer.h"
#include "tests/engine/math/MathTestSupport.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::AngleAxis;
using engine::Euler;
using engine::SceneObject;
using engine::Quaternion;
namespace mt = engine::testing;

class AutoRotateTest : public testsupport::HeadlessWorld {
protected:
    // The time scale is static, so the value 3 set below would otherwise carry over into later
    // tests.
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }
};

TEST_F(AutoRotateTest, TurnsByItsSpeedAboutItsOwnOrTheWorldsAxes) {
    // The tilt is what makes the two cases differ. Starting from no rotation, a turn about the
    // object's own axis and one about the world's axis would give the same result.
    const Quaternion tilt = Euler(90, 0, 0);
    struct Case {
        engine::Space space;
        Quaternion expected;
    };
    // A turn multiplied on the right is about the object's own axis, one on the left about the
    // world's.
    const Case cases[] = {{engine::Space::Self, tilt * AngleAxis(90, engine::Vector3Up)},
                          {engine::Space::World, AngleAxis(90, engine::Vector3Up) * tilt}};
    BetterTimer::Timescale = 3.0f;  // the game speed does not drive it
    for (const Case& c : cases) {
        SceneObject* spinner = SceneObject::Create("Spinner");
        spinner->GetTransform()->SetRotation(tilt);
        auto* rotate = spinner->AddComponent<AutoRotate>();
        rotate->SetTarget(spinner->GetTransform());
        rotate->SetSpace(c.space);
        rotate->SetSpeed({0, 45, 0});
        // 100 steps of 0.02 seconds at 45 degrees per second make 90 degrees. If the time scale of
        // 3 counted, it would be 270.
        Step(100, 0.02f);  // two seconds
        EXPECT_TRUE(mt::SameRotation(spinner->GetTransform()->Rotation(), c.expected, 1e-4f));
        engine::Destroy(spinner);
    }
    SceneObject* still = SceneObject::Create("Still");
    still->AddComponent<AutoRotate>()->SetTarget(still->GetTransform());
    Step(10);
    EXPECT_TRUE(mt::SameRotation(still->GetTransform()->Rotation(), engine::QuaternionIdentity)) << "zero speed";
    // Nothing is checked after this; the steps only have to run through without a target.
    still->AddComponent<AutoRotate>()->SetSpeed({10, 0, 0});  // no transform set: nothing to turn
    Step(10);
}

}  // namespace
