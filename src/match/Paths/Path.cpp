// Path: the waypoint path's set-up and queries.
#include "src/match/Paths/Path.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

using engine::Vector3;

// Takes the direct children in child order, which is the walking order for every query below. An
// object without children still gets a list, an empty one, so the queries take their zero-count
// exits.
void Path::_Setup() {
    // A set node marks the set-up as done, so a repeated call changes nothing; GetWaypoints must
    // clear it before it can rebuild.
    if (_node) return;
    _node = GetTransform();
    _waypoints.emplace();
    for (engine::Transform* child : _node->Children()) _waypoints->emplace_back(child);
}

// Compares the number of children and looks for dead references, not the order of the children. An
// empty list also counts as stale, so GetWaypoints tries the set-up again on each call until
// children exist.
bool Path::_IsStale() const {
    if (!_node || !_waypoints || _waypoints->empty()) return true;
    if (_node->ChildCount() != _waypoints->size()) return true;
    return std::any_of(_waypoints->begin(), _waypoints->end(),
                       [](const engine::Ref<engine::Transform>& waypoint) { return !waypoint; });
}

std::optional<std::vector<engine::Transform*>> Path::GetWaypoints() {
    if (_IsStale()) {
        _node = nullptr;
        _waypoints.reset();
        _Setup();
    }
    // An override of _Setup may leave the list unset; an empty vector instead means a waypoint
    // path without children.
    if (!_waypoints) return std::nullopt;
    std::vector<engine::Transform*> copy;
    copy.reserve(_waypoints->size());
    for (const auto& waypoint : *_waypoints) copy.push_back(waypoint.Get());
    return copy;
}

// Waypoints stay for the whole match; one removed meanwhile reads as the origin until
// GetWaypoints sets the path up again, rather than failing the query.
Vector3 Path::_Waypoint(std::size_t index) const {
    const engine::Transform* waypoint = (*_waypoints)[index].Get();
    return waypoint ? waypoint->Position() : Vector3(0.0f);
}

float Path::GetTotalDistance() {
    const std::size_t count = _WaypointCount();
    // Tested before the cache is filled, so an empty path is not stored as length 0 and can still
    // be measured once it has waypoints. A negative cached value means not measured yet.
    if (count == 0) return 0.0f;
    if (_totalDistance >= 0.0f) return _totalDistance;
    float total = 0.0f;
    for (std::size_t i = 1; i < count; ++i) total += glm::distance(_Waypoint(i - 1), _Waypoint(i));
    _totalDistance = total;
    return total;
}

// Walks the segments until the one holding the distance. With waypoints at x = 0, 4 and 10,
// distance 7 passes the first segment (walked = 4) and gives t = 3 / 6 = 0.5 on the second, so x =
// 7. A negative distance gives the first waypoint, one beyond the end the last.
Vector3 Path::GetPointByDistance(float distance) {
    const std::size_t count = _WaypointCount();
    if (count == 0) return Vector3(0.0f);
    float walked = 0.0f;
    // Each waypoint read once: a segment's end is the next one's start.
    Vector3 start = _Waypoint(0);
    for (std::size_t i = 1; i < count; ++i) {
        const Vector3 end = _Waypoint(i);
        const float length = glm::distance(start, end);
        if (distance <= walked + length) {
            // Two waypoints at the same place make a segment of length 0, which must not be
            // divided by.
            const float t = length > 0.0f ? std::clamp((distance - walked) / length, 0.0f, 1.0f) : 0.0f;
            return start + (end - start) * t;
        }
        walked += length;
        start = end;
    }
    return start;
}

Vector3 Path::GetPointByNormalizedDistance(float normalizedDistance) {
    if (_WaypointCount() == 0) return Vector3(0.0f);
    return GetPointByDistance(std::clamp(normalizedDistance, 0.0f, 1.0f) * GetTotalDistance());
}

// Projects the point onto the line and clamps to the ends. For a = (0,0,0), b = (4,0,0) and point
// (3,2,0), the factor is 12 / 16 = 0.75 and the foot (3,0,0).
Vector3 Path::_GetClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;
    return a + ab * std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
}

Vector3 Path::_GetSegmentDirection(const Vector3& a, const Vector3& b) { return b - a; }

void Path::_GetPointsOnSegment(const Vector3& a, const Vector3& b, std::vector<Vector3>& out) {
    const float length = glm::distance(a, b);
    if (length <= 0.0f) return;
    const Vector3 direction = (b - a) / length;
    // Spacing restarts at each segment: a length of 2 gives points at 0.6, 1.2 and 1.8, a length
    // of 0.5 none.
    for (int k = 1; static_cast<float>(k) * PointsSpacing < length; ++k)
        out.push_back(a + direction * (static_cast<float>(k) * PointsSpacing));
}

Vector3 Path::GetClosestPoint(const Vector3& point) {
    const std::size_t count = _WaypointCount();
    if (count == 0) return Vector3(0.0f);
    Vector3 best = _Waypoint(0);
    float bestSquared = glm::dot(point - best, point - best);
    for (std::size_t i = 1; i < count; ++i) {
        const Vector3 candidate = _GetClosestPointOnSegment(_Waypoint(i - 1), _Waypoint(i), point);
        const float squared = glm::dot(point - candidate, point - candidate);
        // Strictly nearer only: of equally near points the earlier wins.
        if (squared < bestSquared) {
            best = candidate;
            bestSquared = squared;
        }
    }
    return best;
}

Vector3 Path::GetClosestPointDirection(const Vector3& point) {
    const std::size_t count = _WaypointCount();
    if (count == 0) return Vector3(0.0f);
    const Vector3 first = _Waypoint(0);
    float bestSquared = glm::dot(point - first, point - first);
    // The search starts from the first waypoint's distance, and a foot exactly there is not
    // strictly nearer, so the first segment's direction has to be preset. At a corner shared by
    // two segments the earlier one's direction stays.
    Vector3 direction = count > 1 ? _GetSegmentDirection(first, _Waypoint(1)) : Vector3(0.0f);
    for (std::size_t i = 1; i < count; ++i) {
        const Vector3 start = _Waypoint(i - 1);
        const Vector3 end = _Waypoint(i);
        const Vector3 candidate = _GetClosestPointOnSegment(start, end, point);
        const float squared = glm::dot(point - candidate, point - candidate);
        if (squared < bestSquared) {
            bestSquared = squared;
            direction = _GetSegmentDirection(start, end);
        }
    }
    return direction;
}

float Path::GetDistanceByPoint(const Vector3& point) {
    const std::size_t count = _WaypointCount();
    if (count < 2) return 0.0f;
    float best = FLT_MAX;
    float walked = 0.0f;
    float result = 0.0f;
    Vector3 start = _Waypoint(0);
    for (std::size_t i = 1; i < count; ++i) {
        const Vector3 end = _Waypoint(i);
        const Vector3 foot = _GetClosestPointOnSegment(start, end, point);
        const float away = glm::distance(point, foot);
        if (away < best) {
            // Here walked is the length before this segment. For waypoints (0,0,0), (4,0,0),
            // (4,6,0) and point (5,3,0), the second segment's foot (4,3,0) is nearest, giving 4 +
            // 3 = 7.
            result = walked + glm::distance(start, foot);
            best = away;
        }
        walked += glm::distance(start, end);
        start = end;
    }
    return result;
}

float Path::GetNormalizedDistanceByPoint(const Vector3& point) {
    if (_WaypointCount() == 0) return 0.0f;
    const float total = GetTotalDistance();
    // A single waypoint, or several at one place, has length 0 and would otherwise divide by zero.
    if (total == 0.0f) return 0.0f;
    return GetDistanceByPoint(point) / total;
}

std::vector<Vector3> Path::GetPointsInRange(const Vector3& point, float range) {
    std::vector<Vector3> samples;
    const std::size_t count = _WaypointCount();
    for (std::size_t i = 1; i < count; ++i) _GetPointsOnSegment(_Waypoint(i - 1), _Waypoint(i), samples);
    // Samples exactly at the range are kept, and the erase preserves path order.
    std::erase_if(samples, [&](const Vector3& sample) { return glm::distance(sample, point) > range; });
    return samples;
}

ENGINE_TEMPLATE_FIELDS(Path, fields) {}
