// Path: a line enemies walk, through the child nodes of its scene object (the waypoints) in
// child order, straight between neighbours; answers the positional questions of enemies, the
// rival, skills and projectiles in world positions.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

class Path : public engine::Component {
public:
    // Spacing of the sample points that GetPointsInRange offers along each segment.
    static constexpr float PointsSpacing = 0.6f;

    void OnWake() override { _Setup(); }

    virtual engine::Vector3 GetPointByNormalizedDistance(float normalizedDistance);
    virtual engine::Vector3 GetPointByDistance(float distance);
    virtual float GetTotalDistance();
    virtual engine::Vector3 GetClosestPoint(const engine::Vector3& point);
    // The vector of the nearest segment (not a unit vector).
    virtual engine::Vector3 GetClosestPointDirection(const engine::Vector3& point);
    // Sample points within range, in path order.
    virtual std::vector<engine::Vector3> GetPointsInRange(const engine::Vector3& point, float range);
    // The distance along the path to the foot of the nearest segment.
    virtual float GetDistanceByPoint(const engine::Vector3& point);

    // The waypoints, set up again first when the children changed; none for a path without a
    // waypoint list (a spline path). The cached length stays as it was.
    std::optional<std::vector<engine::Transform*>> GetWaypoints();
    float GetNormalizedDistanceByPoint(const engine::Vector3& point);

    bool IsAiPath() const { return _aiPath; }
    void SetPathMode(bool aiPath) { _aiPath = aiPath; }

protected:
    // Caches the node and, unless it is cached already, takes the children as waypoints.
    virtual void _Setup();

    static engine::Vector3 _GetClosestPointOnSegment(const engine::Vector3& a, const engine::Vector3& b,
                                                     const engine::Vector3& point);
    static engine::Vector3 _GetSegmentDirection(const engine::Vector3& a, const engine::Vector3& b);
    // Points every PointsSpacing from a, neither a nor b, appended to out.
    static void _GetPointsOnSegment(const engine::Vector3& a, const engine::Vector3& b,
                                    std::vector<engine::Vector3>& out);

    engine::Ref<engine::Transform> _node;
    // None for a path that takes no waypoints.
    std::optional<std::vector<engine::Ref<engine::Transform>>> _waypoints;
    float _totalDistance = -1.0f;
    bool _aiPath = false;

private:
    bool _IsStale() const;
    std::size_t _WaypointCount() const { return _waypoints ? _waypoints->size() : 0; }
    engine::Vector3 _Waypoint(std::size_t index) const;
};
