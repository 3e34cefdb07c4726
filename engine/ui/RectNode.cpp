// Rectangle placement: anchors, pivot and size written through to the transform.
#include "engine/ui/RectNode.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/ScreenProjector.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {

// Keeps a rectangle's anchored position and its transform's local position in step. Setters and
// the placement reads first call _Sync, which takes in a local position written from outside or a
// new parent; setters then change their field and call _Apply, which writes the local position and
// re-places children when needed. Size and GetRect are computed up the parent chain on each call
// and need no sync. Hit tests turn a screen point into the same pivot-centred space that GetRect
// uses.
RectNode* RectOf(const SceneObject* object) {
    return object ? dynamic_cast<RectNode*>(object->GetTransform()) : nullptr;
}

RectNode* RectOf(const Component* component) { return component ? RectOf(component->GetSceneObject()) : nullptr; }

// Finds the point the anchored position is measured from, in the parent's space. With a 200 x 100
// parent pivoted at its centre, anchors (0, 0) to (1, 0) and an own pivot of (0.5, 0.5), low is
// (-100, -50), high is (100, -50) and the result (0, -50).
Vector2 RectNode::_ComputeReference() const {
    auto* parent = dynamic_cast<const RectNode*>(Parent());
    if (!parent) return Vector2(0.0f);
    engine::Rect area = parent->GetRect();
    Vector2 low = area.Min() + area.Size() * _anchorMin;
    Vector2 high = area.Min() + area.Size() * _anchorMax;
    return low + (high - low) * _pivot;
}

void RectNode::_Sync() const {
    Transform* parent = Parent();
    Vector2 local(LocalPosition());
    if (!_synced || _syncedParent.Get() != parent) {
        // An untouched local position means the anchored position still holds and is applied under
        // the new parent. On the first sync, or after an outside write, the local position wins
        // instead.
        bool keepAnchored = _synced && local == _writtenLocal;
        _synced = true;
        _syncedParent = parent;
        if (keepAnchored) {
            // Moved under a new parent with its local values kept: place it there.
            const_cast<RectNode*>(this)->_Apply(true);
        } else {
            _reference = _ComputeReference();
            const_cast<RectNode*>(this)->_anchoredPosition = local - _reference;
            _writtenLocal = local;
        }
        return;
    }
    if (local != _writtenLocal) {
        // Measured from the stored reference, the one the last write used, so only the outside
        // movement enters the anchored position.
        const_cast<RectNode*>(this)->_anchoredPosition = local - _reference;
        _writtenLocal = local;
    }
}

void RectNode::_Apply(bool forceChildren) {
    _reference = _ComputeReference();
    Vector2 local = _reference + _anchoredPosition;
    Vector3 current = LocalPosition();
    // Only x and y belong to the anchors; z passes through unchanged.
    if (current.x != local.x || current.y != local.y) SetLocalPosition(Vector3(local, current.z));
    _writtenLocal = local;
    Vector2 size = Size();
    // Children depend on this rectangle's size and pivot, not on its position, so a plain move
    // stops here. A pivot change keeps the size but shifts the rectangle's minimum, which is why
    // SetPivot forces the walk.
    if (!forceChildren && size == _childrenSize) return;
    _childrenSize = size;
    for (Transform* child : Children()) {
        if (auto* rect = dynamic_cast<RectNode*>(child)) rect->_OnParentRectChanged();
    }
}

void RectNode::_OnParentRectChanged() {
    // Has to precede _Apply, which would otherwise overwrite a local position written from
    // outside.
    _Sync();
    _Apply(false);
}

void RectNode::OnEnable() {
    _Sync();
    _Apply(false);
}

void RectNode::ForceUpdateRectNodes() {
    _Sync();
    _Apply(true);
}

// Anchored position and size delta keep their values, so new anchors move or resize the element.
// The sync comes first so that an outside write is measured against the old anchors.
void RectNode::SetAnchorMin(const Vector2& anchor) {
    _Sync();
    if (_anchorMin == anchor) return;
    _anchorMin = anchor;
    _Apply(true);
}

void RectNode::SetAnchorMax(const Vector2& anchor) {
    _Sync();
    if (_anchorMax == anchor) return;
    _anchorMax = anchor;
    _Apply(true);
}

void RectNode::SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax) {
    _Sync();
    if (_anchorMin == anchorMin && _anchorMax == anchorMax) return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _Apply(true);
}

Vector2 RectNode::AnchoredPosition() const {
    _Sync();
    return _anchoredPosition;
}

void RectNode::SetAnchoredPosition(const Vector2& position) {
    _Sync();
    if (_anchoredPosition == position) return;
    _anchoredPosition = position;
    _Apply(false);
}

Vector3 RectNode::AnchoredPosition3D() const { return Vector3(AnchoredPosition(), LocalPosition().z); }

void RectNode::SetAnchoredPosition3D(const Vector3& position) {
    _Sync();
    Vector3 local = LocalPosition();
    // Writes z alone; _Apply then sets x and y and carries this z along.
    SetLocalPosition(Vector3(local.x, local.y, position.z));
    _anchoredPosition = Vector2(position);
    _Apply(false);
}

void RectNode::SetSizeDelta(const Vector2& size) {
    _Sync();
    if (_sizeDelta == size) return;
    _sizeDelta = size;
    _Apply(false);
}

void RectNode::SetPivot(const Vector2& pivot) {
    _Sync();
    if (_pivot == pivot) return;
    _pivot = pivot;
    _Apply(true);
}

Vector2 RectNode::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }

// Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size delta 100
// and position 0, raising the offset from -50 to -30 gives delta 80 and position 10, so the other
// offset stays 50.
void RectNode::SetOffsetMin(const Vector2& offset) {
    _Sync();
    Vector2 change = offset - (_anchoredPosition - _sizeDelta * _pivot);
    _sizeDelta -= change;
    _anchoredPosition += change * (Vector2(1.0f) - _pivot);
    _Apply(false);
}

Vector2 RectNode::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vector2(1.0f) - _pivot); }

// The mirror case: going from 50 to 70 with the same start gives delta 120 and position 10, and
// the lower offset stays -50.
void RectNode::SetOffsetMax(const Vector2& offset) {
    _Sync();
    Vector2 change = offset - (_anchoredPosition + _sizeDelta * (Vector2(1.0f) - _pivot));
    _sizeDelta += change;
    _anchoredPosition += change * _pivot;
    _Apply(false);
}

// A parent 200 wide, anchors 0 to 1 and a delta of -20 give 180. Under a plain transform the delta
// is the whole size.
Vector2 RectNode::Size() const {
    auto* parent = dynamic_cast<const RectNode*>(Parent());
    Vector2 parentSize = parent ? parent->Size() : Vector2(0.0f);
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

engine::Rect RectNode::GetRect() const {
    Vector2 size = Size();
    return engine::Rect(-_pivot * size, size);
}

void RectNode::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    auto* parent = dynamic_cast<const RectNode*>(Parent());
    float parentSize = parent ? parent->Size()[i] : 0.0f;
    Vector2 delta = _sizeDelta;
    // Solves Size for the delta: 160 wanted in a 200 parent with anchors 0.25 to 0.75 needs 60.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectNode::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    _Sync();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The pivot's distance from the edge, negative from the far end. Right with inset 10, size 40
    // and pivot 0.5 gives -30, putting the right side at -10. The other axis is untouched.
    _anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    _Apply(true);
}

std::array<Vector3, 4> RectNode::LocalCorners() const {
    engine::Rect area = GetRect();
    return {Vector3(area.XMin(), area.YMin(), 0.0f), Vector3(area.XMin(), area.YMax(), 0.0f),
            Vector3(area.XMax(), area.YMax(), 0.0f), Vector3(area.XMax(), area.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectNode::WorldCorners() const {
    _Sync();
    auto corners = LocalCorners();
    glm::mat4 toWorld = LocalToWorldMatrix();
    for (auto& corner : corners) corner = Vector3(toWorld * glm::vec4(corner, 1.0f));
    return corners;
}

bool RectNode::ScreenPointToLocalPoint(const Vector2& screenPoint, const IScreenProjector* camera,
                                            Vector2& localPoint) const {
    // The sync may rewrite the local position, so it must come before the matrix is read.
    _Sync();
    return ScreenPointToLocalPoint(LocalToWorldMatrix(), screenPoint, camera, localPoint);
}

bool RectNode::ScreenPointToLocalPoint(const glm::mat4& toWorld, const Vector2& screenPoint,
                                            const IScreenProjector* camera, Vector2& localPoint) {
    // An overlay's view looks along +z from in front of every element.
    Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray(Vector3(screenPoint, -100000.0f), Vector3Forward);
    // Solved on the element's own x and y axes, so that a flat scale (z = 0) still hits.
    Vector3 origin(toWorld[3]);
    Vector3 axisX(glm::column(toWorld, 0));
    Vector3 axisY(glm::column(toWorld, 1));
    Vector3 normal = glm::cross(axisX, axisY);
    if (glm::length(normal) < 1e-12f) return false;  // collapsed: nothing to hit
    normal = glm::normalize(normal);
    float facing = glm::dot(ray.direction, normal);
    // The ray runs along the plane and has no usable crossing point; a negative distance below
    // means the plane lies behind the ray's start.
    if (std::abs(facing) < 1e-8f) return false;
    float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (distance < 0.0f) return false;
    Vector3 offset = ray.GetPoint(distance) - origin;
    float xx = glm::dot(axisX, axisX), xy = glm::dot(axisX, axisY), yy = glm::dot(axisY, axisY);
    float determinant = xx * yy - xy * xy;
    if (std::abs(determinant) < 1e-20f) return false;
    float px = glm::dot(axisX, offset), py = glm::dot(axisY, offset);
    // Solves for the weights of both axes, which also works when they are not perpendicular. Axes
    // (2, 0, 0) and (0, 1, 0) with offset (6, 3, 0) give px 12, py 3, determinant 4 and the local
    // point (3, 3).
    localPoint = Vector2((px * yy - py * xy) / determinant, (py * xx - px * xy) / determinant);
    return true;
}

bool RectNode::ContainsScreenPoint(const Vector2& screenPoint, const IScreenProjector* camera) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, camera, local)) return false;
    engine::Rect area = GetRect();
    // Closed on every edge, so that a touch on an element's border counts.
    return local.x >= area.XMin() && local.x <= area.XMax() && local.y >= area.YMin() && local.y <= area.YMax();
}

}  // namespace engine

// The fields scene templates may set on a rect transform (an interface object's transform).
namespace engine {
// Templates go through the setters, so a value set this way also syncs and places the element.
ENGINE_TEMPLATE_FIELDS(RectNode, fields) {
    fields.AddSetter("AnchorMin", &RectNode::SetAnchorMin)
        .AddSetter("AnchorMax", &RectNode::SetAnchorMax)
        .AddSetter("Pivot", &RectNode::SetPivot)
        .AddSetter("SizeDelta", &RectNode::SetSizeDelta)
        .AddSetter("AnchoredPosition", &RectNode::SetAnchoredPosition);
}
}  // namespace engine
