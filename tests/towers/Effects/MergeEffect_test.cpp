// The merge flash goes back to its pool by itself when its particles are done; one handed back
// early stops and clears them. The stop relay raises its event when its effect ends.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Particles.h"
#include "src/towers/Effects/MergeEffect.h"
#include "src/towers/Effects/ParticleCallbackProxy.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// A small pool is built around a prototype whose particle timing is fixed in code, so the step
// counts in the tests follow from those numbers. Flashes taken from it are either left to run out
// or handed back early, and both ways must end with one idle flash in the pool. The stop relay is
// tested on a particle system of its own, without a pool.
class MergeEffectTest : public testsupport::HeadlessWorld {
protected:
    MergeEffectPool* MakePool() {
        auto* proto = engine::SceneObject::Create("FlashPrototype");
        // Kept inactive because it only serves as the pool's template and must not play itself.
        proto->SetActive(false);
        auto* particles = proto->AddComponent<engine::ParticleSystem>();
        particles->duration = 0.2f;
        particles->burst = 5;
        // With no steady rate the burst of 5 is the only source, so the last particle dies about
        // 0.3 s after the start.
        particles->rateOverTime = 0.0f;
        particles->startLifetime = engine::ValueRange(0.3f);
        auto* flash = proto->AddComponent<MergeEffect>();
        auto* pool = engine::SceneObject::Create("FlashPool")->AddComponent<MergeEffectPool>();
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(flash)));
        return pool;
    }
};

TEST_F(MergeEffectTest, AFlashReturnsToItsPoolWhenItsParticlesHaveFinished) {
    MergeEffectPool* pool = MakePool();
    MergeEffect* flash = pool->Get({1, 0, 2});
    ASSERT_NE(flash, nullptr);
    auto* particles = flash->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(flash->GetTransform()->Position(), engine::Vector3(1, 0, 2));
    Step(12);  // 0.2 s
    // The 0.2 s duration is up, but the particles live for 0.3 s, and the flash waits for them.
    EXPECT_TRUE(flash->IsInUse());
    Step(30);  // past the last particle's life
    EXPECT_FALSE(flash->IsInUse());
    EXPECT_EQ(pool->CountInactive(), 1);
    // The next merge takes the same flash and plays it again.
    EXPECT_EQ(pool->Get({0, 0, 0}), flash);
    EXPECT_TRUE(particles->IsPlaying());
}

TEST_F(MergeEffectTest, AFlashHandedBackEarlyStopsAndClearsItsParticles) {
    MergeEffectPool* pool = MakePool();
    MergeEffect* flash = pool->Get({0, 0, 0});
    // Lets the burst come out first; with no particles alive the clearing below would prove
    // nothing.
    Step(2);
    auto* particles = flash->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_GT(particles->ParticleCount(), 0u);
    flash->ReturnToPool();
    EXPECT_FALSE(flash->IsInUse());
    EXPECT_TRUE(particles->IsStopped());
    EXPECT_EQ(particles->ParticleCount(), 0u);
    // One and not two: stopping the particles during the hand-back does not return the flash a
    // second time.
    EXPECT_EQ(pool->CountInactive(), 1);
}

TEST_F(MergeEffectTest, TheStopRelayRaisesItsEventOncePerPlayWhenItsEffectEnds) {
    auto* object = engine::SceneObject::Create("Explosion");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->duration = 0.1f;
    particles->burst = 1;
    particles->rateOverTime = 0.0f;
    particles->startLifetime = engine::ValueRange(0.1f);
    auto* relay = object->AddComponent<ParticleCallbackProxy>();
    int stops = 0;
    relay->OnStop().AddHandler([&stops] { ++stops; });
    particles->Play();
    // Well past the 0.1 s duration plus the 0.1 s lifetime, so a repeated event would be counted
    // too.
    Step(30);
    EXPECT_EQ(stops, 1);
    particles->Play();
    // Cutting the effect short raises the event as well, within this call and without a step.
    particles->StopAndClear();
    EXPECT_EQ(stops, 2);
}

}  // namespace
