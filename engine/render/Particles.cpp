// Particle systems: emission, ageing, the play states and the stop notification.
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RendererFields.h"

namespace engine {
namespace {

// Simulates the particles an object emits and turns each into a shape draw item. Play seeds the
// generator once and emits the first burst; Update then ages and moves the particles, emits what
// the rate owes and checks whether the system has come to a stop. A paused system skips the whole
// update. Random draws happen in a fixed sequence, so adding, removing or reordering one changes
// the particles that follow. A box around the living particles is kept beside the list and has to
// follow its changes.
constexpr std::uint32_t FixedSeed = 0x9E3779B9u;
constexpr float DegreesToRadians = 0.0174532925f;

// Visits the particle systems on the active objects below an object, depth first.
// By index, because a stop handler below may deactivate or reparent objects as it returns
// itself to its pool.
template <class Visit>
void VisitBelow(const SceneObject& object, Visit& visit) {
    const auto& children = object.GetTransform()->Children();
    for (std::size_t c = 0; c < children.size(); ++c) {
        const SceneObject* below = children[c]->GetSceneObject();
        // An inactive object is passed over with its whole subtree, so systems there are neither
        // played, stopped nor waited for.
        if (!below->ActiveInHierarchy()) continue;
        const auto& components = below->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (auto* system = dynamic_cast<ParticleSystem*>(components[i].get())) visit(*system);
        }
        // The visit may have moved this object elsewhere, so the descent happens only if it still
        // stands at this index.
        if (c < children.size() && children[c]->GetSceneObject() == below) VisitBelow(*below, visit);
    }
}

}  // namespace

template <class Visit>
void ParticleSystem::_ForEachChild(Visit&& visit) const {
    VisitBelow(*GetSceneObject(), visit);
}

std::uint32_t ParticleSystem::_NextRandom() {
    // xorshift128, as the engine's generator, but with state of its own: effects neither
    // read nor disturb the game's draws.
    std::uint32_t t = _random[0] ^ (_random[0] << 11);
    _random[0] = _random[1];
    _random[1] = _random[2];
    _random[2] = _random[3];
    // The right-hand side still reads the old _random[3], which the line above has already saved
    // in _random[2]; swapping the two would lose it.
    _random[3] = _random[3] ^ (_random[3] >> 19) ^ t ^ (t >> 8);
    return _random[3];
}

float ParticleSystem::_Draw(const ValueRange& range) {
    // A constant uses up no random number, so turning a start value into a range shifts the draws
    // after it.
    if (range.IsConstant()) return range.min;
    // 24 bits fit a float exactly, so the share runs from 0 to 1 with both ends reachable.
    float share = static_cast<float>(_NextRandom() & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
    return range.min + (range.max - range.min) * share;
}

void ParticleSystem::OnWake() {
    if (playOnWake) Play();
}

void ParticleSystem::Play(bool withChildren) {
    if (!_seeded) {
        _seeded = true;
        std::uint32_t seed = randomSeed != 0 ? randomSeed : FixedSeed;
        _random[0] = seed;
        for (int i = 1; i < 4; ++i) _random[i] = _random[i - 1] * 1812433253u + 1u;
        // From a state of four zeros the generator would return zero forever.
        if ((_random[0] | _random[1] | _random[2] | _random[3]) == 0) _random[3] = 1;
    }
    // Resuming keeps the cycle time and emits no burst. A system paused when only leftover
    // particles remained lets those go on, without starting a new cycle.
    if (_paused) {
        _paused = false;
    } else if (!_playing) {
        _playing = true;
        _emitting = true;
        _stopNotified = false;
        _time = 0.0f;
        _emitDebt = 0.0f;
        _Emit(burst);
    }
    _withChildren = withChildren;
    // The visit already reaches every depth, so each child is told to leave its own children
    // alone.
    if (withChildren) _ForEachChild([](ParticleSystem& child) { child.Play(false); });
}

void ParticleSystem::Pause(bool withChildren) {
    if (_playing || !_particles.empty()) _paused = true;
    if (withChildren) _ForEachChild([](ParticleSystem& child) { child.Pause(false); });
}

void ParticleSystem::StopEmitting(bool withChildren) {
    _playing = false;
    _paused = false;
    _emitting = false;
    // Children come first, because the check below may wait for them and would otherwise still
    // find them playing.
    if (withChildren) _ForEachChild([](ParticleSystem& child) { child.StopEmitting(false); });
    _CheckStopped();
}

void ParticleSystem::StopAndClear(bool withChildren) {
    _particles.clear();
    // An outdated box would be widened by the next emission and go on covering the cleared
    // particles.
    _box.current = false;
    if (withChildren) _ForEachChild([](ParticleSystem& child) { child.StopAndClear(false); });
    StopEmitting(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    bool alive = false;
    _ForEachChild([&alive](const ParticleSystem& child) { alive = alive || child.IsAlive(false); });
    return alive;
}

void ParticleSystem::_CheckStopped() {
    if (_stopNotified || _playing || !_particles.empty()) return;
    // This system itself is finished by now, so the answer depends on the children alone. While
    // one is alive, Update asks again each frame.
    if (_withChildren && IsAlive(true)) return;  // waits for the children's last particles
    _NotifyStopped();
}

void ParticleSystem::_NotifyStopped() {
    _stopNotified = true;  // first: a handler that stops the system again is not told twice
    SceneObject* object = GetSceneObject();
    Ref<SceneObject> alive(object);
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size() && alive; ++i) components[i]->OnParticlesStopped();
}

void ParticleSystem::Emit(int count, const EmitOverrides& overrides) { _Emit(count, &overrides); }

void ParticleSystem::_Emit(int count, const EmitOverrides* overrides) {
    if (count <= 0) return;
    if (_particles.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0))) {
        _particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    }
    const Transform* transform = GetTransform();
    Vector3 origin = transform->Position();
    // Effects are sized by scaling their object (an explosion by its blast radius): the
    // particles it emits grow and fly out with its scale in the board plane.
    Vector3 lossy = transform->LossyScale();
    // The larger horizontal factor counts and y is ignored: a scale of (2, 5, -3) gives 3, so a
    // start size of 0.2 becomes 0.6.
    float scale = std::max(std::abs(lossy.x), std::abs(lossy.z));
    // Particles beyond maxParticles are dropped, not owed to a later frame.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Vector3 direction;
        float turn = static_cast<float>(_NextRandom() % 36000u) * 0.01f * DegreesToRadians;
        switch (emitShape) {
            case ParticleEmitShape::Flat: direction = {std::sin(turn), 0.0f, std::cos(turn)}; break;
            case ParticleEmitShape::Sphere: {
                // Drawing the height evenly spreads the directions evenly over the sphere; drawing
                // the angle from the pole would crowd them there.
                float up = _Draw({-1.0f, 1.0f});
                float across = std::sqrt(std::max(0.0f, 1.0f - up * up));
                direction = {across * std::sin(turn), up, across * std::cos(turn)};
                break;
            }
            case ParticleEmitShape::Cone: {
                float off = _Draw({0.0f, std::clamp(coneAngle, 0.0f, 180.0f)}) * DegreesToRadians;
                Vector3 local{std::sin(off) * std::sin(turn), std::sin(off) * std::cos(turn), std::cos(off)};
                direction = transform->TransformDirection(local);
                float length = glm::length(direction);
                // A direction shrunk to almost nothing cannot be normalised, so world +z takes its
                // place.
                direction = length > 1e-5f ? direction / length : Vector3(0.0f, 0.0f, 1.0f);
                break;
            }
        }
        Particle particle;
        particle.position = origin;
        particle.velocity = direction * (_Draw(startSpeed) * scale);
        particle.age = 0.0f;
        particle.lifetime = _Draw(startLifetime);
        particle.size = _Draw(startSize) * scale;
        particle.angle = _Draw(startRotation);
        particle.color = startColorGradient ? startColorGradient->Evaluate(_Draw({0.0f, 1.0f})) : startColor;
        // Applied after the draws, so the generator advances the same way with or without
        // overrides. An overriding velocity or size is taken as given, without the object's scale.
        if (overrides) {
            if (overrides->position) particle.position = *overrides->position;
            if (overrides->velocity) particle.velocity = *overrides->velocity;
            if (overrides->startColor) particle.color = *overrides->startColor;
            if (overrides->startSize) particle.size = *overrides->startSize;
        }
        _particles.push_back(particle);
        if (_box.current) {
            const float half = 0.5f * particle.size;
            _box.min = glm::min(_box.min, particle.position - Vector3(half));
            _box.max = glm::max(_box.max, particle.position + Vector3(half));
        }
    }
}

void ParticleSystem::Update() {
    if (_paused) return;
    float dt = Clock::DeltaTime();
    // One pass: each particle aged and moved, the dead ones closed up (in order), and the box
    // of the living ones taken while they are at hand.
    std::size_t kept = 0;
    Vector3 low{INFINITY}, high{-INFINITY};
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        particle.age += dt;
        // Gravity changes the velocity before the move, so the position already uses this frame's
        // speed.
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
        if (particle.age >= particle.lifetime) continue;
        const float half = 0.5f * particle.size;
        low = glm::min(low, particle.position - Vector3(half));
        high = glm::max(high, particle.position + Vector3(half));
        if (kept != i) _particles[kept] = particle;
        ++kept;
    }
    _particles.resize(kept);
    // With none alive the box is inverted, from +infinity to -infinity, so the next particle
    // emitted sets both corners. WorldBounds does not read it while the list is empty.
    _box = {low, high, true};
    if (_playing && _emitting) {
        _time += dt;
        if (_time >= duration && !looping) {
            _emitting = false;
        } else {
            // The fraction of a particle is carried over: at 10 per second and 0.04 s a frame, the
            // debt goes 0.4, 0.8, 1.2, which emits one and leaves 0.2.
            _emitDebt += std::max(rateOverTime, 0.0f) * dt;
            int whole = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(whole);
            _Emit(whole);
            // The overshoot is kept, so cycles do not drift: with duration 1, a time of 1.02
            // becomes 0.02. A zero duration must not reach fmod, which would give NaN.
            if (looping && duration > 0.0f && _time >= duration) {
                _time = std::fmod(_time, duration);
                _Emit(burst);
            }
        }
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;
    // Also needed after StopEmitting, when the last particle may have died in this pass.
    _CheckStopped();
}

void ParticleSystem::WorldBounds(Vector3& min, Vector3& max) const {
    // The object's own position is always inside the result, even when its particles have flown
    // far off.
    min = max = GetTransform()->Position();
    if (_particles.empty()) return;
    if (!_box.current) {
        Vector3 low{INFINITY}, high{-INFINITY};
        for (const auto& particle : _particles) {
            float half = 0.5f * particle.size;
            low = glm::min(low, particle.position - Vector3(half));
            high = glm::max(high, particle.position + Vector3(half));
        }
        _box = {low, high, true};
    }
    min = glm::min(min, _box.min);
    max = glm::max(max, _box.max);
}

void ParticleSystem::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    // Written in place: a burst is many items, and each is a large record to copy.
    const int order = SortingOrder();
    for (const auto& particle : _particles) {
        // A particle of lifetime 2 at age 0.5 keeps 0.75 of its alpha. A lifetime of 0 gives 0
        // rather than a division by zero.
        float fade = !fadeOut ? 1.0f : particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
        WorldDrawItem& item = out.emplace_back();
        item.sortingOrder = order;
        item.shape.kind = particleShape;
        item.shape.center = particle.position;
        item.shape.size = Vector2(particle.size);
        item.shape.angle = particle.angle;
        item.shape.color = Color{particle.color.r, particle.color.g, particle.color.b, particle.color.a * fade};
    }
}

}  // namespace engine

// The fields scene templates may set on a particle system.
namespace engine {

ENGINE_TEMPLATE_FIELDS(ParticleSystem, fields) {
    AddRendererFields(fields);
    fields.Add("duration", &ParticleSystem::duration)
        .Add("looping", &ParticleSystem::looping)
        .Add("playOnWake", &ParticleSystem::playOnWake)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("rateOverTime", &ParticleSystem::rateOverTime)
        .Add("burst", &ParticleSystem::burst)
        .Add("gravity", &ParticleSystem::gravity)
        .Add("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace engine
