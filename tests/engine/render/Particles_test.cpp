// Particle systems stepped headless: the play states, the stop notification that pooled
// effects return themselves on, children, pausing, start values and the seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/render/Particles.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::ParticleSystem;

// A pooled effect: when its particles stop it goes back to its pool, which stops and clears
// the system and deactivates the object (as the pools do on return).
struct PooledEffect : engine::Component {
    int stopped = 0;
    // The handler stops the very system that is reporting, so it relies on that nested
    // StopAndClear raising no second notification; another one would re-enter this method and push
    // the counter past one per round.
    void OnParticlesStopped() override {
        ++stopped;
        GetSceneObject()->GetComponent<ParticleSystem>()->StopAndClear();
        // The object goes inactive from within its own particle system's notification, so whoever
        // wants to play the effect again has to activate the object first.
        GetSceneObject()->SetActive(false);
    }
};

// Counts notifications and leaves the system alone, so a count of one here comes from the system
// itself and not from a handler that has already cleaned up.
struct StopProbe : engine::Component {
    int stopped = 0;
    void OnParticlesStopped() override { ++stopped; }
};

// Fixture whose helper fixes the emission settings the tests depend on; whatever the helper leaves
// unset, such as speed, size, shape and looping, keeps the default of ParticleSystem.
class Particles : public testsupport::HeadlessWorld {
protected:
    // A burst of `count` particles living `lifetime` seconds, no continuous emission.
    static ParticleSystem* Burst(engine::SceneObject* object, int count, engine::ValueRange lifetime,
                                 float duration = 0.1f) {
        auto* system = object->AddComponent<ParticleSystem>();
        system->burst = count;
        // With no continuous emission the particle count right after Play equals the burst, which
        // is what lets the tests compare exact counts. Tests that want a rate set it after this
        // call.
        system->rateOverTime = 0.0f;
        system->startLifetime = lifetime;
        system->duration = duration;
        return system;
    }
};

TEST_F(Particles, APooledEffectReturnsItselfOnceWhenItsParticlesEndAndAgainAfterEachPlay) {
    auto* object = engine::SceneObject::Create("hex break");
    auto* system = Burst(object, 12, 0.5f);
    auto* effect = object->AddComponent<PooledEffect>();
    for (int round = 1; round <= 2; ++round) {
        // Needed from the second round on, because the handler left the object inactive when the
        // first round ended.
        object->SetActive(true);
        system->Play();
        ASSERT_TRUE(system->IsPlaying());
        // No frame has run yet, so the burst is emitted by Play itself and not by the first
        // update.
        ASSERT_EQ(system->ParticleCount(), 12u);
        Step(20, 0.02f);  // 0.4 s: the particles still live
        EXPECT_TRUE(system->IsPlaying()) << round;
        EXPECT_FALSE(system->IsEmitting()) << "the 0.1 s cycle is over";
        // The count runs across rounds: still 0 here in round 1, and still 1 in round 2 from the
        // round before. The end of the emission cycle alone must not raise it.
        EXPECT_EQ(effect->stopped, round - 1);
        Step(10, 0.02f);  // 0.6 s: the last particle died
        EXPECT_EQ(effect->stopped, round) << "told once, though the return stops and clears it again";
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_TRUE(system->IsStopped());
    }
}

// Both ways of stopping go through the same steps; they differ in when the notification comes.
// StopEmitting lets living particles finish and reports after the last one dies, while
// StopAndClear has nothing left to wait for.
TEST_F(Particles, EachWayOfStoppingEndsInOneNotification) {
    struct Case {
        const char* what;
        void (*stop)(ParticleSystem&);
        bool particlesRemain;  // right after the stop
    };
    const Case cases[] = {
        {"stop emitting", [](ParticleSystem& s) { s.StopEmitting(); }, true},
        {"stop and clear", [](ParticleSystem& s) { s.StopAndClear(); }, false},
    };
    for (const Case& c : cases) {
        auto* object = engine::SceneObject::Create(c.what);
        // A looping 10 s cycle cannot run out within the 71 frames (1.42 s) stepped here, so the
        // notification can be due only to the explicit stop.
        auto* system = Burst(object, 5, 1.0f, 10.0f);
        system->looping = true;
        system->rateOverTime = 20.0f;
        auto* probe = object->AddComponent<StopProbe>();
        system->Play();
        Step(10, 0.02f);
        c.stop(*system);
        // An explicit stop ends IsPlaying at once, even while particles remain. That differs from
        // a cycle running out, after which the system still counts as playing until its particles
        // are dead.
        EXPECT_FALSE(system->IsPlaying()) << c.what;
        EXPECT_FALSE(system->IsEmitting()) << c.what;
        EXPECT_EQ(system->ParticleCount() > 0, c.particlesRemain) << c.what;
        // Taken after the stop and compared with "at most", since old particles may die during the
        // next frame but at a rate of 20 per second no new one may join them.
        std::size_t left = system->ParticleCount();
        Step(1, 0.02f);
        EXPECT_LE(system->ParticleCount(), left) << c.what << ": nothing new is emitted";
        EXPECT_EQ(probe->stopped, c.particlesRemain ? 0 : 1) << c.what;
        // 60 frames are 1.2 s, longer than the 1 s lifetime, so even a particle born in the last
        // frame before the stop is dead by now.
        Step(60, 0.02f);
        EXPECT_EQ(probe->stopped, 1) << c.what;
        c.stop(*system);
        EXPECT_EQ(probe->stopped, 1) << c.what << ": stopping a stopped system tells nobody";
    }
    auto* idle = engine::SceneObject::Create("never played");
    auto* probe = idle->AddComponent<StopProbe>();
    idle->AddComponent<ParticleSystem>()->StopAndClear();
    EXPECT_EQ(probe->stopped, 0) << "a system that never played has nothing to report";
}

TEST_F(Particles, APlayWithChildrenRunsTheSystemsBelowAndWaitsForThem) {
    auto* root = engine::SceneObject::Create("flame");
    // The root's particles live 0.2 s and the child's 0.6 s, so there is a stretch in which the
    // root has none of its own but the effect below it still shows.
    auto* base = Burst(root, 4, 0.2f);
    auto* rootProbe = root->AddComponent<StopProbe>();
    auto* child = engine::SceneObject::Create("sparks");
    child->GetTransform()->SetParent(root->GetTransform());
    auto* sub = Burst(child, 3, 0.6f);
    auto* childProbe = child->AddComponent<StopProbe>();

    // Play without an argument includes the systems below in the hierarchy, and their bursts too
    // are out before any frame has run.
    base->Play();
    EXPECT_TRUE(sub->IsPlaying());
    EXPECT_EQ(sub->ParticleCount(), 3u);
    Step(20, 0.02f);  // 0.4 s: the base's own particles are gone, the child's live on
    EXPECT_EQ(base->ParticleCount(), 0u);
    // IsAlive(true) counts the systems below, IsAlive(false) looks at this system's own particles.
    // The root's stop notification follows the first of the two.
    EXPECT_TRUE(base->IsAlive(true));
    EXPECT_FALSE(base->IsAlive(false));
    EXPECT_EQ(rootProbe->stopped, 0) << "the effect as a whole still shows";
    // 0.8 s in total, past the child's 0.6 s: the child reports its own end, and the root, which
    // was waiting for it, reports as well.
    Step(20, 0.02f);
    EXPECT_EQ(childProbe->stopped, 1);
    EXPECT_EQ(rootProbe->stopped, 1);

    base->Play(false);
    EXPECT_FALSE(sub->IsPlaying()) << "without children only the system itself plays";
    base->StopAndClear();
    // Checked without a frame in between, so StopAndClear notifies before it returns. The child
    // was not playing in this run and its count stays at 1.
    EXPECT_EQ(rootProbe->stopped, 2);

    base->Play();
    base->StopAndClear();
    EXPECT_EQ(sub->ParticleCount(), 0u);
    EXPECT_EQ(rootProbe->stopped, 3);
    // The child ran twice, in the first play and in this last one; the play without children adds
    // nothing, hence 2 against the root's 3.
    EXPECT_EQ(childProbe->stopped, 2) << "every system tells its own object";
}

TEST_F(Particles, PausingFreezesParticlesAndTimeUntilTheNextPlay) {
    auto* object = engine::SceneObject::Create("glow");
    auto* system = Burst(object, 6, 0.3f);
    auto* probe = object->AddComponent<StopProbe>();
    // A speed other than zero gives the position check below its meaning: a particle at rest would
    // stay in place whether or not the pause worked.
    system->startSpeed = 2.0f;
    system->Play();
    Step(5, 0.02f);
    system->Pause();
    EXPECT_TRUE(system->IsPaused());
    EXPECT_FALSE(system->IsEmitting());
    // A copy, because auto drops any reference: later frames change the system's own particles but
    // not this snapshot.
    auto frozen = system->Particles();
    // One second of frames, more than three times the 0.3 s lifetime. If age went on during the
    // pause, the particles would be gone.
    Step(50, 0.02f);
    ASSERT_EQ(system->ParticleCount(), frozen.size());
    EXPECT_EQ(system->Particles()[0].age, frozen[0].age);
    EXPECT_EQ(system->Particles()[0].position, frozen[0].position);
    EXPECT_EQ(probe->stopped, 0);
    system->Play();
    EXPECT_FALSE(system->IsPaused());
    EXPECT_EQ(system->ParticleCount(), frozen.size()) << "resuming emits no second burst";
    // 0.1 s before the pause plus 0.3 s after it exceeds the 0.3 s lifetime, as the paused second
    // does not count.
    Step(15, 0.02f);
    EXPECT_EQ(probe->stopped, 1);
}

TEST_F(Particles, PlayingAPlayingSystemDoesNotRestartIt) {
    auto* system = Burst(engine::SceneObject::Create("pop"), 5, 1.0f, 0.5f);
    system->Play();
    Step(10, 0.02f);
    system->Play();
    // A restart would show in one of two ways: a second burst on top of the first 5, or a cycle
    // time back at 0 instead of the 10 * 0.02 = 0.2 s already run.
    EXPECT_EQ(system->ParticleCount(), 5u);
    EXPECT_NEAR(system->CycleTime(), 0.2f, 1e-4f);
}

TEST_F(Particles, StartValuesComeFromTheirRangesAndSetTheMotion) {
    auto* object = engine::SceneObject::Create("burst");
    object->GetTransform()->SetPosition({1, 0, 2});
    auto* system = Burst(object, 100, {0.5f, 1.5f});
    system->maxParticles = 100;
    system->startSpeed = {1.0f, 3.0f};
    system->startSize = 0.25f;
    system->Play();
    const auto& born = system->Particles();
    ASSERT_EQ(born.size(), 100u);
    auto [shortest, longest] = std::minmax_element(born.begin(), born.end(),
                                                   [](const auto& a, const auto& b) { return a.lifetime < b.lifetime; });
    EXPECT_GE(shortest->lifetime, 0.5f);
    EXPECT_LE(longest->lifetime, 1.5f);
    // The range is 1 s wide, and 100 even draws cover more than half of it with near certainty. A
    // generator stuck on one value would pass the two limits above but fail here.
    EXPECT_GT(longest->lifetime - shortest->lifetime, 0.5f) << "lifetimes spread over the range";
    for (const auto& particle : born) {
        EXPECT_EQ(particle.size, 0.25f);
        EXPECT_EQ(particle.velocity.y, 0.0f) << "a flat emitter stays in the board plane";
        float speed = glm::length(particle.velocity);
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
    }
    // Copied before stepping, since born refers to the live particles. The shortest lifetime is
    // 0.5 s, so after 0.2 s none has died and index 0 is still the same particle.
    engine::Vector3 velocity = born[0].velocity;
    Step(10, 0.02f);
    EXPECT_LT(glm::length(system->Particles()[0].position - (engine::Vector3(1, 0, 2) + velocity * 0.2f)), 1e-4f);

    auto* cone = Burst(engine::SceneObject::Create("cone"), 50, 1.0f);
    cone->emitShape = engine::ParticleEmitShape::Cone;
    cone->coneAngle = 20.0f;
    cone->GetTransform()->SetEulerAngles({0, 90, 0});  // forward is +x
    cone->Play();
    for (const auto& particle : cone->Particles()) {
        // The dot product of two unit vectors is the cosine of the angle between them, so a value
        // of at least cos 20°, about 0.94, puts the direction within 20° of the axis.
        float cosine = glm::dot(glm::normalize(particle.velocity), engine::Vector3(1, 0, 0));
        EXPECT_GE(cosine, std::cos(glm::radians(20.0f)) - 1e-4f);
    }

    auto* blast = Burst(engine::SceneObject::Create("explosion"), 10, 1.0f);
    blast->startSpeed = 2.0f;
    blast->startSize = 0.5f;
    blast->GetTransform()->SetLocalScale(engine::Vector3(3.0f));  // a blast radius of 3
    blast->Play();
    // Scale multiplies both size and speed: 0.5 * 3 = 1.5 and 2 * 3 = 6. The result is written to
    // the particles, not back to the start values, or a second play would scale twice.
    for (const auto& particle : blast->Particles()) {
        EXPECT_FLOAT_EQ(particle.size, 1.5f);
        EXPECT_NEAR(glm::length(particle.velocity), 6.0f, 1e-4f);
    }
    EXPECT_EQ(blast->startSize.Constant(), 0.5f) << "the template values stay those of scale 1";

    auto* capped = Burst(engine::SceneObject::Create("capped"), 500, 1.0f);
    capped->maxParticles = 40;
    capped->Play();
    EXPECT_EQ(capped->ParticleCount(), 40u);
}

TEST_F(Particles, EmissionFollowsTheRateAndABurstOpensEveryLoopedCycle) {
    auto* system = Burst(engine::SceneObject::Create("smoke"), 3, 10.0f, 0.5f);
    system->looping = true;
    system->rateOverTime = 10.0f;
    system->Play();
    // 26 frames at 10 per second make 5.2, so 5 whole particles. The cycle wraps at 0.5 s and
    // opens with another burst, and the 10 s lifetime keeps all 11 alive for the count.
    Step(26, 0.02f);  // 0.52 s: 5 from the rate, and the second cycle's burst
    EXPECT_EQ(system->ParticleCount(), 3u + 5u + 3u);
    EXPECT_TRUE(system->IsEmitting());
}

TEST_F(Particles, TheSeededGeneratorRepeatsAndLeavesTheGameDrawsAlone) {
    // Each call builds a new system, so a repeated seed starts from the same generator state. The
    // lambda returns by value, which gives each caller its own particles to compare.
    auto emit = [](std::uint32_t seed) {
        auto* system = engine::SceneObject::Create("fx")->AddComponent<ParticleSystem>();
        system->burst = 20;
        system->startLifetime = {0.2f, 2.0f};
        system->startSpeed = {0.5f, 4.0f};
        system->randomSeed = seed;
        system->Play();
        return system->Particles();
    };
    engine::Random::InitState(7);
    auto before = engine::Random::GetState();
    auto first = emit(11);
    EXPECT_EQ(engine::Random::GetState(), before) << "effects do not consume the game's random draws";
    auto second = emit(11);
    auto other = emit(12);
    ASSERT_EQ(first.size(), second.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].velocity, second[i].velocity);
        EXPECT_EQ(first[i].lifetime, second[i].lifetime);
        differs = differs || first[i].velocity != other[i].velocity;
    }
    EXPECT_TRUE(differs) << "another seed, another pattern";
}

TEST_F(Particles, ParticlesDrawAsTheirShapeAndFadeOverTheirLife) {
    auto* system = Burst(engine::SceneObject::Create("fragments"), 2, 1.0f);
    system->particleShape = engine::ShapeKind::HexFlat;
    system->startColor = {1, 0, 0, 1};
    system->startSpeed = 0.0f;
    system->Play();
    // The start alpha is 1, so after 0.5 s of a 1 s life the drawn alpha is expected at 0.5.
    Step(25, 0.02f);  // half their life
    std::vector<engine::WorldDrawItem> items;
    engine::RenderWorld::Collect(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].shape.kind, engine::ShapeKind::HexFlat);
    EXPECT_NEAR(items[0].shape.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(items[0].renderer, system);

    // In Fixed mode a key's colour holds up to its time without blending: draws up to 0.5 give
    // red, later ones blue. Any mixed colour would leave the sum below short of 200.
    engine::Gradient fixed({{engine::Color::Red, 0.5f}, {engine::Color::Blue, 1.0f}}, {{1.0f, 0.0f}},
                           engine::GradientMode::Fixed);
    auto* coloured = Burst(engine::SceneObject::Create("fireworks"), 200, 1.0f);
    coloured->startColorGradient = fixed;
    coloured->Play();
    int red = 0, blue = 0;
    for (const auto& particle : coloured->Particles()) {
        red += particle.color == engine::Color::Red;
        blue += particle.color == engine::Color::Blue;
    }
    EXPECT_EQ(red + blue, 200) << "every particle takes one of the gradient's stepped colours";
    // Each colour is due about 100 times in 200 draws, so 60 leaves wide room for chance while
    // still catching a one-sided pick.
    EXPECT_GT(red, 60);
    EXPECT_GT(blue, 60);
}

}  // namespace

namespace {

// The box as a walk over the particles works it out, from the object's position.
void PlainBounds(const ParticleSystem& system, engine::Vector3& min, engine::Vector3& max) {
    // Starting from the object's position means a system without particles yields a single point,
    // and that the position lies in the box even when the particles are elsewhere.
    min = max = system.GetTransform()->Position();
    for (const auto& particle : system.Particles()) {
        // A particle counts as a cube of its size: at x = 2 with size 0.5 it reaches from 1.75 to
        // 2.25. With size 0 it still stretches the box to its centre.
        const float half = 0.5f * particle.size;
        min = glm::min(min, particle.position - engine::Vector3(half));
        max = glm::max(max, particle.position + engine::Vector3(half));
    }
}

}  // namespace

// The box kept from the update's pass against the plain walk, frame by frame, through
// emission by rate and burst, deaths, emits between frames (inside and far outside the box, a
// particle of size 0), moves of the object, a pause, clearing and a fresh play.
TEST_F(Particles, TheBoxIsThatOfTheParticlesAliveAfterEveryKindOfChange) {
    auto* object = engine::SceneObject::Create("sparks");
    // Lifetimes of 0.05 to 0.4 s mean deaths in most stretches of the run, so the box has to
    // shrink as well as grow.
    auto* system = Burst(object, 6, {0.05f, 0.4f}, 0.3f);
    system->looping = true;
    system->rateOverTime = 40.0f;
    system->gravity = 3.0f;
    system->startSpeed = {0.5f, 4.0f};
    system->startSize = {0.0f, 0.6f};
    system->emitShape = engine::ParticleEmitShape::Sphere;
    system->Play();
    ParticleSystem::EmitOverrides far;
    far.position = engine::Vector3(40.0f, -3.0f, 12.0f);
    far.startSize = 0.0f;
    ParticleSystem::EmitOverrides near;
    near.velocity = engine::Vector3(0.0f);
    // The steps of 9 frames also fall into the pause: frame 31 emits and frame 33 moves the object
    // while the system stands still between frames 30 and 34.
    for (int frame = 0; frame < 90; ++frame) {
        switch (frame % 9) {
            case 2: system->Emit(1, far); break;
            case 4: system->Emit(3, near); break;
            case 6: object->GetTransform()->SetPosition({0.3f * frame, 0.0f, -0.1f * frame}); break;
            default: break;
        }
        if (frame == 30) system->Pause();
        if (frame == 34) system->Play();
        if (frame == 50) {
            system->StopAndClear();
            system->Emit(2, far);  // before any update: the box of these two alone
        }
        if (frame == 52) system->Emit(2, far);
        if (frame == 55) system->Play();
        // The first read sees the emits and moves made since the last update, the second the state
        // right after one. Equality is exact, so a box that is merely close or too large fails.
        for (int read = 0; read < 2; ++read) {  // before and after the frame
            engine::Vector3 min, max, plainMin, plainMax;
            system->WorldBounds(min, max);
            PlainBounds(*system, plainMin, plainMax);
            ASSERT_EQ(min, plainMin) << "frame " << frame << ", " << system->ParticleCount() << " particles";
            ASSERT_EQ(max, plainMax) << "frame " << frame;
            if (read == 0) Step(1, 0.02f);
        }
    }
}
