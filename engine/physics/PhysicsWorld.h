// The physics world: every collider in play, placed on a uniform grid over the board plane,
// with the ray and overlap queries and the contact-enter events of each physics step.
//
// Order of results: the multi-hit ray and the overlaps report colliders by distance (along the
// ray; from the query's centre point or segment to the collider, 0 when it lies inside), then
// by the collider's instance id. A buffer too small for every result keeps the first ones in
// that order, so a truncated result is the same in every run. The single-hit ray reports the
// first of that order. A ray that starts inside a collider passes through it; touching counts
// as overlapping.
//
// Queries see the colliders as the latest physics step (or SyncTransforms) placed them; a
// collider enabled or reshaped since is seen at once. Queries run on the main thread, call no
// game code and write only into the caller's buffer, so a query made from a contact or damage
// handler leaves an outer caller's buffer and iteration untouched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // The most hits the match asks of one multi-hit ray.
    static constexpr std::size_t MaxRayHits = 10;

    // The first collider on the layers that the ray enters within maxDistance (unlimited by default).
    static bool CastRay(const Ray& ray, RayHit& hit, std::uint32_t layerMask,
                        float maxDistance = Collider::Unlimited);
    // Every collider the ray enters, in result order, as many as the buffer holds; the count written.
    static int CastRayHits(const Ray& ray, std::span<RayHit> hits, std::uint32_t layerMask,
                           float maxDistance = Collider::Unlimited);
    // The colliders on the layers that touch the sphere, in result order; the count written.
    static int SphereOverlap(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                             std::uint32_t layerMask);
    // The same for the capsule around the segment a-b.
    static int CapsuleOverlap(const Vector3& a, const Vector3& b, float radius, std::span<Ref<Collider>> results,
                              std::uint32_t layerMask);

    // Places every collider at its transform's current pose now, between physics steps.
    static void SyncTransforms();
    // One physics step: colliders follow their transforms, the grid is rebuilt, new contacts are
    // raised (ordered by the pair's enable order). The runtime calls it after the per-step calls.
    // Only pairs in which a collider has a contact receiver are followed (see ContactReceiver).
    static void Step();

    static std::size_t ColliderCount();
    // Rays and overlaps asked since the program started, for benchmarks.
    static std::uint64_t QueryCount();
    // Shape pairs the contact passes tested exactly since the program started, for benchmarks.
    static std::uint64_t PairTestCount();
    // The grid's cell edge chosen at the latest rebuild (twice the median collider extent).
    static float CellSize();

private:
    friend class Collider;
    friend class PhysicsBody;

    static void _Sync();
    static void _Add(Collider& collider);
    static void _Remove(Collider& collider);
    static void _Reshape(Collider& collider);
    static void _BodiesChanged();
    static const PlacedShape& _Placed(std::int32_t slot);
};

}  // namespace engine
