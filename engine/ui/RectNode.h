// RectNode: the transform of an interface element, a rectangle placed by anchors in its
// parent's rectangle, with a pivot, a size and the usual rotation and scale.
//
// The anchored position is kept as the truth and written through to the local position, and
// a change of an element's rectangle moves the children anchored in it at once. A local
// position written through the plain transform (tweens, world moves) is taken back into the
// anchored position the next time the rectangle is read.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class IScreenProjector;

class RectNode : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectNode() = default;
    RectNode(const RectNode& other) = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax);
    // The pivot's offset from the point the anchors give in the parent's rectangle.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);
    // Size minus the distance between the anchors (the size itself when the anchors meet).
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in its own space: the pivot is the origin.
    engine::Rect GetRect() const;
    Vector2 Size() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the element inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;

    // Where a screen point falls on this rectangle's plane, in its own space; false when the
    // view ray misses the plane. The projector is the canvas's event camera (none for overlay).
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, const IScreenProjector* camera, Vector2& localPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint, const IScreenProjector* camera) const;
    // The same for a plane given by its local-to-world matrix (walks of the tree carry it).
    static bool ScreenPointToLocalPoint(const glm::mat4& localToWorld, const Vector2& screenPoint,
                                        const IScreenProjector* camera, Vector2& localPoint);
    // Brings the placement up to date after the tree changed under it (reads do this too).
    void SyncPlacement() const { _Sync(); }

    // Takes back outside writes of the local position and places the element again.
    void ForceUpdateRectNodes();

    void OnEnable() override;

private:
    void _Sync() const;
    void _Apply(bool forceChildren);
    void _OnParentRectChanged();
    Vector2 _ComputeReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};

    // What was last written to the local position, and from which anchor point and parent.
    mutable bool _synced = false;
    mutable Vector2 _writtenLocal{0.0f, 0.0f};
    mutable Vector2 _reference{0.0f, 0.0f};
    mutable Ref<Transform> _syncedParent;
    Vector2 _childrenSize{-1.0f, -1.0f};  // own size when the children were last placed
};

// The rectangle of an object, or none when its transform is a plain one.
RectNode* RectOf(const SceneObject* object);
RectNode* RectOf(const Component* component);

}  // namespace engine
