// Line and trail renderers: their points, bounds and draw items.
#include "engine/render/Lines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/render/RendererFields.h"

namespace engine {
namespace {

// Turns the points of lines and trails into world boxes and into draw items of the line kind. A
// line's points are set from outside, whereas a trail records its object's position in
// AfterUpdate, after dropping expired points, and builds its strip only when drawn. The items hold
// pointers into the renderer's own vectors and gradient, so the renderer must stay alive and
// unchanged until the draw list has been used.
void GrowBounds(const Vector3& point, float margin, Vector3& min, Vector3& max) {
    min = glm::min(min, point - Vector3(margin));
    max = glm::max(max, point + Vector3(margin));
}

// A negative end width stands for the start width, and taking the larger gives just that: 0.1 and
// -1 give 0.1.
float Widest(float width, float endWidth) { return std::max(width, endWidth); }

}  // namespace

void LineRenderer::SetPosition(std::size_t index, const Vector3& position) {
    // The list never grows here: with 3 points, index 3 is already refused, so the count has to be
    // set first.
    if (index >= positions.size()) {
        Console::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(positions.size()) + " points)");
        return;
    }
    positions[index] = position;
}

Vector3 LineRenderer::GetPosition(std::size_t index) const {
    if (index >= positions.size()) {
        Console::Error("LineRenderer::GetPosition: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(positions.size()) + " points)");
        return Vector3(0.0f);
    }
    return positions[index];
}

void LineRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    min = Vector3(INFINITY);
    max = Vector3(-INFINITY);
    float margin = Widest(width, endWidth);
    for (const auto& point : positions) {
        GrowBounds(useWorldSpace ? point : GetTransform()->TransformPoint(point), margin, min, max);
    }
    // With no points the loop leaves the box inverted, from +infinity to -infinity, so it
    // collapses onto the object's position instead.
    if (positions.empty()) min = max = GetTransform()->Position();
}

void LineRenderer::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    if (positions.size() < 2) return;
    const std::vector<Vector3>* points = &positions;
    // World points are handed on without a copy. Local ones go through _world, a member rather
    // than a local because the item keeps its address after this returns.
    if (!useWorldSpace) {
        _world.resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) _world[i] = GetTransform()->TransformPoint(positions[i]);
        points = &_world;
    }
    WorldDrawItem item;
    item.kind = WorldDrawItem::Kind::Line;
    item.sortingOrder = SortingOrder();
    item.points = points;
    item.width = width;
    item.endWidth = endWidth;
    item.startColor = startColor;
    item.endColor = endColor;
    item.colors = colorGradient ? &*colorGradient : nullptr;
    item.loop = loop;
    out.push_back(item);
}

void TrailRenderer::Clear() { _points.clear(); }

Vector3 TrailRenderer::GetPosition(std::size_t index) const {
    return index < _points.size() ? _points[index].position : Vector3(0.0f);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Room for a typical trail, so that a steady one allocates nothing.
    if (_points.capacity() == 0) _points.reserve(64);
}

// Points are stored in order of birth, so counting stops at the first one young enough. With time
// 0.5, a point born at 10.0 goes once now reaches 10.5.
void TrailRenderer::_DropExpired(double now) {
    std::size_t expired = 0;
    while (expired < _points.size() && now - _points[expired].born >= static_cast<double>(time)) ++expired;
    if (expired > 0) _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
}

void TrailRenderer::AfterUpdate() {
    // The frame's game time at its end: points born this frame are 0 s old.
    double now = Clock::ElapsedTime() + static_cast<double>(Clock::DeltaTime());
    // Comes before the emitting test, so that a trail that has stopped recording still shrinks
    // away.
    _DropExpired(now);
    if (!emitting) return;
    Vector3 here = GetTransform()->Position();
    // Measured straight from the last recorded point, so slow movement adds up over several frames
    // until it reaches the distance.
    if (_points.empty() || glm::length(here - _points.back().position) >= minVertexDistance) {
        _points.push_back(Point{here, now});
    }
}

void TrailRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    Vector3 here = GetTransform()->Position();
    float margin = Widest(width, endWidth);
    min = here - Vector3(margin);
    max = here + Vector3(margin);
    for (const Point& point : _points) GrowBounds(point.position, margin, min, max);
}

void TrailRenderer::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    if (_points.empty()) return;
    _drawn.clear();
    Vector3 here = GetTransform()->Position();
    _drawn.push_back(here);
    for (std::size_t i = _points.size(); i-- > 0;) {
        // A newest point lying where the object stands would make a segment without length, so it
        // is skipped. Once a second point is in, the remaining ones are all kept.
        if (_drawn.size() == 1 && glm::length(_points[i].position - here) < 1e-5f) continue;
        _drawn.push_back(_points[i].position);
    }
    if (_drawn.size() < 2) return;
    WorldDrawItem item;
    item.kind = WorldDrawItem::Kind::Line;
    item.sortingOrder = SortingOrder();
    item.points = &_drawn;
    item.width = width;
    item.endWidth = endWidth;
    item.colors = &colorGradient;
    out.push_back(item);
}

}  // namespace engine

// The fields scene templates may set on a line.
namespace engine {

ENGINE_TEMPLATE_FIELDS(LineRenderer, fields) {
    AddRendererFields(fields);
    fields.Add("positions", &LineRenderer::positions)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("loop", &LineRenderer::loop)
        .Add("width", &LineRenderer::width)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("startColor", &LineRenderer::startColor)
        .Add("endColor", &LineRenderer::endColor);
}

}  // namespace engine
