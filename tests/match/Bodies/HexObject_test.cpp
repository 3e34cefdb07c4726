// Hexes and break bursts: the colour effect's blend there and back and its end on the stored
// colour, the interruption rule, the hex pool's white return and last-in-first-out hand-out, and
// a burst that returns to its pool once its fragments are gone.
#include <gtest/gtest.h>

#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Bodies/HexObject.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

const engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};

void ExpectColor(const engine::Color& actual, const engine::Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}

class HexObjectTest : public BodiesWorld {
protected:
    HexObject* TakeHex(const engine::Color& color) {
        HexObject* hex = PoolsManager::HexPool()->Get(color);
        hex->GetSceneObject()->SetActive(true);
        return hex;
    }
};

TEST_F(HexObjectTest, AColourEffectBlendsThereAndBackOrOneWayThenEndsOnTheStoredColour) {
    const engine::Curve linear = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case {
        bool pingPong;
        engine::Color at005, at015;  // after 0.05 s and 0.15 s of a 0.2 s effect from red to white
    };
    const Case cases[] = {
        {true, {1.0f, 0.5f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.5f, 1.0f}},     // half way out, then half way back
        {false, {1.0f, 0.25f, 0.25f, 1.0f}, {1.0f, 0.75f, 0.75f, 1.0f}},  // a quarter, then three quarters
    };
    for (const Case& c : cases) {
        HexObject* hex = TakeHex(Red);
        hex->ModifyColor(White, 0.2f, linear, c.pingPong);
        Step(1, 0.05f);
        ExpectColor(hex->CurrentColor(), c.at005, c.pingPong ? "ping-pong at 0.05 s" : "one way at 0.05 s");
        Step(2, 0.05f);
        ExpectColor(hex->CurrentColor(), c.at015, c.pingPong ? "ping-pong at 0.15 s" : "one way at 0.15 s");
        Step(2, 0.05f);
        EXPECT_FALSE(hex->IsEffectRunning());
        ExpectColor(hex->CurrentColor(), Red, "ends on the stored colour");
        hex->ReturnToPool();
    }
}

TEST_F(HexObjectTest, AFlashAfterAFinishedOrStoppedOneRunsWhole) {
    const engine::Curve linear = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    HexObject* hex = TakeHex(Red);
    hex->ModifyColor(White, 0.2f, linear, true);
    Step(5, 0.05f);  // played out
    ASSERT_FALSE(hex->IsEffectRunning());
    hex->ModifyColor(White, 0.2f, linear, true);
    Step(3, 0.05f);  // stopped on its way back
    hex->StopEffect();
    hex->ModifyColor(White, 0.2f, linear, true);
    Step(1, 0.05f);
    EXPECT_TRUE(hex->IsEffectRunning());
    ExpectColor(hex->CurrentColor(), {1.0f, 0.5f, 0.5f, 1.0f}, "half way out again");
}

// Most hexes have nothing to do: they leave the frame's calls until a flash starts, which
// then plays whole, and leave them again once it has ended.
TEST_F(HexObjectTest, AHexIsCalledEachFrameOnlyWhileAnEffectRuns) {
    const engine::Curve linear = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    HexObject* hex = TakeHex(Red);
    Step(1, 0.05f);
    EXPECT_TRUE(hex->IsIdle()) << "no effect";
    for (int flash = 0; flash < 2; ++flash) {
        hex->ModifyColor(White, 0.2f, linear, true);
        EXPECT_FALSE(hex->IsIdle()) << "a flash wakes it";
        Step(1, 0.05f);
        ExpectColor(hex->CurrentColor(), {1.0f, 0.5f, 0.5f, 1.0f}, "half way out");
        Step(5, 0.05f);
        EXPECT_FALSE(hex->IsEffectRunning());
        ExpectColor(hex->CurrentColor(), Red, "ended");
        EXPECT_TRUE(hex->IsIdle()) << "idle again after flash " << flash;
    }
}

TEST_F(HexObjectTest, ARunningEffectIsCutShortOnlyWhenTheHexAllowsIt) {
    const engine::Curve linear = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    for (bool interrupt : {false, true}) {
        HexObject* hex = TakeHex(Red);
        hex->_interruptEffect = interrupt;
        hex->ModifyColor(White, 0.2f, linear, false);
        Step(1, 0.05f);
        hex->ModifyColor(Blue, 0.2f, linear, false);
        Step(1, 0.1f);
        // Interrupted: a new effect towards blue, half way after 0.1 s. Not: the first, at 0.15 s.
        ExpectColor(hex->CurrentColor(), interrupt ? engine::Color{0.5f, 0.0f, 0.5f, 1.0f} : engine::Color{1.0f, 0.75f, 0.75f, 1.0f},
                    interrupt ? "interrupted" : "kept");
        hex->ReturnToPool();
    }
}

TEST_F(HexObjectTest, TheHexPoolTakesHexesBackWhiteAndHandsOutTheLastOneFirst) {
    HexObject* first = TakeHex(Red);
    HexObject* second = TakeHex(Red);
    second->ModifyColor(Blue, 1.0f, engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f), false);
    first->ReturnToPool();
    second->ReturnToPool();
    EXPECT_FALSE(second->IsEffectRunning()) << "the return stops the effect";
    ExpectColor(second->CurrentColor(), White, "and paints it white");
    EXPECT_EQ(PoolsManager::HexPool()->CountInactive(), 2);

    HexObject* again = PoolsManager::HexPool()->Get(Blue);
    EXPECT_EQ(again, second);
    ExpectColor(again->CurrentColor(), Blue, "painted as asked");
    EXPECT_FALSE(again->GetSceneObject()->ActiveSelf()) << "handed out inactive";
}

TEST_F(HexObjectTest, ABurstGoesBackToItsPoolWhenItsFragmentsAreGoneOrWhenReturnedEarly) {
    HexBreakEffectPool* pool = PoolsManager::HexBreakEffectPool();
    HexBreakEffect* burst = pool->Get(Blue);
    auto* particles = burst->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(particles->startColor, Blue);
    burst->GetSceneObject()->SetActive(true);
    burst->Play();
    Step(1, 0.05f);
    EXPECT_GT(particles->ParticleCount(), 0u);
    Step(20, 0.05f);
    EXPECT_FALSE(burst->IsInUse());
    EXPECT_EQ(pool->CountInactive(), 1);

    HexBreakEffect* early = pool->Get(Red);
    early->GetSceneObject()->SetActive(true);
    early->Play();
    Step(1, 0.05f);
    early->ReturnToPool();
    EXPECT_EQ(early->GetSceneObject()->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0u)
        << "the pool's return stops and clears it";
    EXPECT_EQ(pool->CountInactive(), 1);
}

}  // namespace
