// Single-particle emission: zero values leave the system's own start values, the count is at
// least one, and the shared overrides of one call do not leak into the next.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/matchui/BoardEffects/ParticlesManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class ParticlesManagerTest : public testsupport::HeadlessWorld {
protected:
    // The start values differ from those the test passes in, so a particle shows whether it took
    // an override or fell back: size 0.5 against 2, green against orange and red, position (1, 0,
    // 2) against (4, 0, 5).
    engine::ParticleSystem* System() {
        auto* object = engine::SceneObject::Create("Sparks");
        object->GetTransform()->SetPosition({1.0f, 0.0f, 2.0f});
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->startSpeed = 3.0f;
        system->startSize = 0.5f;
        system->startColor = engine::Color::Green;
        return system;
    }
};

TEST_F(ParticlesManagerTest, OverridesApplyPerCallAndZeroKeepsTheSystemsValue) {
    ParticlesManager::EmitParticle({});  // no system: nothing, no crash
    engine::ParticleSystem* system = System();
    ParticlesManager::EmitParticle({.TargetSystem = system,
                                    .Position = {4.0f, 0.0f, 5.0f},
                                    .Direction = {0.0f, 0.0f, 1.0f},
                                    .Size = 2.0f,
                                    .Color = {1.0f, 0.5f, 0.0f, 1.0f},
                                    .Count = 0});
    ASSERT_EQ(system->ParticleCount(), 1u) << "a count of 0 emits one";
    const auto& first = system->Particles()[0];
    EXPECT_EQ(first.position, engine::Vector3(4.0f, 0.0f, 5.0f));
    EXPECT_EQ(first.velocity, engine::Vector3(0.0f, 0.0f, 3.0f)) << "direction x the start speed";
    EXPECT_FLOAT_EQ(first.size, 2.0f);
    // 0.5 x 255 = 127.5 is stored as 128, which reads back as about 0.50196, so a comparison with
    // 0.5 itself would fail at this tolerance.
    EXPECT_NEAR(first.color.g, 128.0f / 255.0f, 1e-6f) << "8-bit channels";

    // Position and Direction are left out, so the values of the call above must not carry over.
    // Two more particles bring the total to three.
    ParticlesManager::EmitParticle({.TargetSystem = system, .Size = 0.0f, .Color = {1.0f, 0.0f, 0.0f, 1.0f}, .Count = 2});
    ASSERT_EQ(system->ParticleCount(), 3u);
    // Index 0 still holds the first call's particle, so the check starts at 1.
    for (int i = 1; i < 3; ++i) {
        const auto& particle = system->Particles()[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(particle.size, 0.5f) << "size 0 after size 2: the system's start size";
        EXPECT_EQ(particle.color, engine::Color::Red) << "the colour of the same call applies";
        EXPECT_EQ(particle.position, engine::Vector3(1.0f, 0.0f, 2.0f)) << "zero position: the system's own";
        // Only the length is compared, because the shape picks the direction; it must still equal
        // the start speed of 3.
        EXPECT_NEAR(glm::length(particle.velocity), 3.0f, 1e-4f) << "zero direction: the shape's";
    }
    // back() is the newest particle; red here would mean the previous call's colour had stayed.
    ParticlesManager::EmitParticle({.TargetSystem = system});
    EXPECT_EQ(system->Particles().back().color, engine::Color::Green) << "a zero colour: the system's start colour";
}

}  // namespace
