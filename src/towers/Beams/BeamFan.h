// BeamFan: the fan of beams that the lasers and rail lasers share: the beam lines and the muzzle
// and hit glow copies made for the current beam count, the order in which beams take their
// candidates, their sideways offsets, and the ray of one beam that may end on, or turn to,
// whatever stands in front of its target.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/math/Vector.h"

class Health;
class BeamFan {
public:
    // Beam ends reach past the point hit; lines start above the origin.
    static constexpr float EndPastHit = 0.3f;
    static constexpr float LineLift = 0.2f;

    // The models the copies are made from and where the new objects hang (none: the root).
    struct Models {
        engine::LineRenderer* line = nullptr;
        engine::ParticleSystem* muzzle = nullptr;
        engine::ParticleSystem* hit = nullptr;
        engine::Transform* lineParent = nullptr;
        engine::Transform* muzzleParent = nullptr;
        engine::Transform* hitParent = nullptr;
    };

    // What one beam's ray found.
    struct Trace {
        engine::Vector3 end{0.0f};
        Health* target = nullptr;  // the beam's target after any turn to a blocker with health
        engine::SceneObject* lastHit = nullptr;  // the object the last ray hit; none without a hit
    };

    BeamFan() = default;
    // A copied tower makes its own beams.
    BeamFan(const BeamFan&) {}
    BeamFan& operator=(const BeamFan&) = delete;

    // The permutation of 0..n-1 that spreads candidates over the beams, centre first.
    static void ShotOrder(int n, std::vector<int>& order);
    // The sideways offset of beam i of n, in spacings.
    static float Offset(int i, int n);
    // The sideways axis of a fan from a barrel: its up axis crossed with world up.
    static engine::Vector3 SideAxis(const engine::Transform* barrel);
    // The ray from the origin toward the target (layer mask 64); a body with health in front of
    // the target turns the beam to it (ai: the weapon's side, for the registry's look-up).
    static Trace TraceBeam(const engine::Vector3& origin, Health* target, bool ai);
    // The health of an object: the enemy of that side the registry knows by it, else its own.
    static Health* HealthOf(const engine::SceneObject* object, bool ai);

    // Makes n beam lines and effect copies when the counts differ; lines keep their looks and
    // points, new ones start hidden; the actual targets keep their entries.
    void Build(int n, const Models& models, const char* lineName);
    // Destroys every object the fan made.
    void DestroyAll();
    // A beam weapon's refresh: the authored models are hidden once (the fan draws copies of
    // them), and every copy's effects stop.
    void HideModelsAndStopEffects(bool& modelsHidden, const Models& models);

    int Count() const { return static_cast<int>(_lines.size()); }
    // The candidate index of beam i among count candidates.
    int CandidateOf(int i, int count) const;
    engine::LineRenderer* Line(int i) const;
    engine::ParticleSystem* Muzzle(int i) const;
    engine::ParticleSystem* HitGlow(int i) const;
    Health* ActualTarget(int i) const;
    void SetActualTarget(int i, Health* target);

    // Places beam i from the shifted origin to the shifted end and shows it; true when an
    // effect copy had to be started.
    bool Draw(int i, const engine::Vector3& origin, const engine::Vector3& end, const engine::Vector3& shift,
              bool moveGeometry = true);
    // Hides line i, stops and clears its copies, clears its target; true when a copy was playing.
    bool TurnOff(int i);
    bool TurnOffAll();

private:
    std::vector<engine::Ref<engine::SceneObject>> _lineObjects;
    std::vector<engine::Ref<engine::LineRenderer>> _lines;
    std::vector<engine::Ref<engine::ParticleSystem>> _muzzles;
    std::vector<engine::Ref<engine::ParticleSystem>> _hits;
    std::vector<engine::Ref<Health>> _actualTargets;
    std::vector<int> _order;
};
