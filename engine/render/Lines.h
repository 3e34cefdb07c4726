// Lines drawn in the world: LineRenderer, a strip through n points (support links, beams,
// strings), and TrailRenderer, the fading strip an object leaves behind as it moves.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/render/Renderers.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // else the points are in the object's space
    bool loop = false;          // joins the last point to the first
    float width = 0.1f;         // at the first point
    float endWidth = -1.0f;     // at the last point; below 0 the same as width
    Color startColor = Color::White;
    Color endColor = Color::White;
    // When set, the colour along the line (0 first point, 1 last) in place of the two colours.
    std::optional<Gradient> colorGradient;

    std::size_t PositionCount() const { return positions.size(); }
    // New points start at the origin; points beyond the count are dropped.
    void SetPositionCount(std::size_t count) { positions.resize(count, Vector3(0.0f)); }
    // Out of range indices are reported and change nothing (a zero point is read).
    void SetPosition(std::size_t index, const Vector3& position);
    Vector3 GetPosition(std::size_t index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }

    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;

private:
    mutable std::vector<Vector3> _world;  // reused buffer of world points
};

// Records the object's position each frame (after the late calls' moves) while emitting;
// each point lives `time` seconds of game time. Drawn from the object (0) to the oldest
// point (1), coloured by the gradient along it.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;               // seconds a point stays
    float minVertexDistance = 0.1f;  // a new point only after moving this far
    float width = 0.1f;              // at the object
    float endWidth = -1.0f;          // at the tail; below 0 the same as width
    bool emitting = true;
    Gradient colorGradient;          // opaque white by default

    // Forgets every point: a pooled object that jumps to a new place draws no streak.
    void Clear();
    std::size_t PositionCount() const { return _points.size(); }
    Vector3 GetPosition(std::size_t index) const;  // 0 = the oldest kept point

    void OnEnable() override;
    void AfterUpdate() override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;

private:
    struct Point {
        Vector3 position;
        double born;  // game time
    };
    void _DropExpired(double now);
    std::vector<Point> _points;             // oldest first
    mutable std::vector<Vector3> _drawn;    // reused buffer: the object, then newest to oldest
};

}  // namespace engine
