// ParticleSystem: an emitter of flat particles in world space, simulated on game time with or
// without a window, with its own seeded generator so that effects repeat exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderers.h"

namespace engine {

// A start value drawn per particle between two ends, both included; equal ends make a constant.
struct ValueRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ValueRange() = default;
    constexpr ValueRange(float constant) : min(constant), max(constant) {}  // a constant reads as a range
    constexpr ValueRange(float low, float high) : min(low), max(high) {}

    bool IsConstant() const { return min == max; }
    // What a template reads as the value: the constant, or the upper end of a range.
    float Constant() const { return max; }
    ValueRange operator*(float factor) const { return {min * factor, max * factor}; }
    bool operator==(const ValueRange&) const = default;
    ENGINE_JSON_RECORD(ValueRange, min, max)
};

enum class ParticleEmitShape {
    Flat = 0,    // every direction in the board plane
    Cone = 1,    // around the object's forward axis, at most coneAngle off it
    Sphere = 2,  // every direction
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        float angle;  // degrees about +y
        Color color;
    };

    float duration = 1.0f;  // one emission cycle, seconds
    bool looping = false;
    bool playOnWake = false;
    ValueRange startLifetime{1.0f};
    ValueRange startSpeed{1.0f};
    ValueRange startSize{0.2f};
    ValueRange startRotation{0.0f};
    Color startColor = Color::White;
    // When set, each particle takes the gradient's colour at a random point of it instead.
    std::optional<Gradient> startColorGradient;
    float rateOverTime = 10.0f;  // particles per second while emitting
    int burst = 0;               // particles emitted at once at the start of every cycle
    float gravity = 0.0f;        // world units per second squared along -y
    int maxParticles = 200;
    ParticleEmitShape emitShape = ParticleEmitShape::Flat;
    float coneAngle = 25.0f;  // degrees
    ShapeKind particleShape = ShapeKind::Circle;
    bool fadeOut = true;  // alpha falls to 0 over each particle's life
    // Seed of the system's own generator (0 picks a fixed one); applied at the first Play.
    std::uint32_t randomSeed = 0;

    // What one call of Emit sets apart from the system's own start values; unset, the system's
    // value applies. The emitter shapes give directions only, so with applyShapeToPosition the
    // particles still start at the given position.
    struct EmitOverrides {
        std::optional<Vector3> position;  // world position instead of the object's
        std::optional<Vector3> velocity;  // instead of the shape's direction x start speed
        std::optional<Color> startColor;
        std::optional<float> startSize;
        bool applyShapeToPosition = false;
    };
    // Emits count particles at once (none for 0 or less), whether or not the system plays.
    void Emit(int count, const EmitOverrides& overrides);

    // "Children" are the particle systems on the objects below this one. Playing a system
    // that is playing changes nothing; playing a paused one resumes it.
    void Play(bool withChildren = true);
    // Freezes emission and particles until the next Play.
    void Pause(bool withChildren = true);
    // No new particles; the live ones finish their lives, then the system stops.
    void StopEmitting(bool withChildren = true);
    // No new particles and none left: stopped at once.
    void StopAndClear(bool withChildren = true);

    // From Play until stopped, or, when not looping, until the cycle is over and its last
    // particle has died (between the two it plays without emitting).
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && !_paused && _emitting; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return !_playing && !_paused && _particles.empty(); }
    // Playing or with particles left, this system or (with children) one below it.
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return _time; }

    // A scaled object emits particles that are as much larger and faster (an explosion sized
    // by its blast radius); the start values are those of scale 1.

    // The stop notification (Component::OnParticlesStopped) reaches every component of
    // this object once per play, when the system has stopped and, when it was played with
    // its children, they have too.

    void OnWake() override;
    void Update() override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;

private:
    template <class Visit>
    void _ForEachChild(Visit&& visit) const;
    void _Emit(int count, const EmitOverrides* overrides = nullptr);
    float _Draw(const ValueRange& range);
    std::uint32_t _NextRandom();
    void _CheckStopped();
    void _NotifyStopped();

    std::vector<Particle> _particles;
    // The box around the particles (without the object's own position), taken by the update's
    // pass and widened by each particle emitted after it.
    struct ParticleBox {
        Vector3 min{0.0f}, max{0.0f};
        bool current = false;
    };
    mutable ParticleBox _box;
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    bool _withChildren = false;  // the last play included the children
    bool _stopNotified = true;   // nothing to tell before the first play
    bool _seeded = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    std::uint32_t _random[4] = {0, 0, 0, 0};
};

}  // namespace engine
