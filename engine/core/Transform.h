// Transform: position, rotation and scale of a scene object and its place in the tree.
// The vertical axis is y; the boards lie in the x-z plane.
//
// The world pose (matrix, its inverse, rotation and scale) is cached: a local write marks the
// transform and everything below it stale, stopping where a node is stale already (everything
// below a stale node is stale too), and a read recomputes only the stale nodes above it. A
// world position write marks what is below it as moved only: their rotation and scale stand,
// and a read works out their translation alone (the same terms as the whole product).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    // Copies take the local values only; the tree is rebuilt by whoever copies.
    Transform(const Transform& other);
    ~Transform() override;

    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names joined by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    void DetachChildren();

    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        _localPosition = position;
        _MarkDirty();
    }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) {
        _localRotation = glm::normalize(rotation);
        _MarkDirty();
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        _MarkDirty();
    }

    glm::vec3 Position() const { return glm::vec3(_World()[3]); }
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const {
        _World();
        return _worldRotation;
    }
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The world scale as the product of the scales up the tree (exact without rotations).
    glm::vec3 LossyScale() const {
        _World();
        return _worldScale;
    }
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    glm::mat4 LocalToWorldMatrix() const { return _World(); }
    // Inverted node by node, so an axis scaled to 0 maps to 0 instead of to not-a-number.
    glm::mat4 WorldToLocalMatrix() const { return _WorldInverse(); }
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& translation, Space relativeTo = Space::Self);
    // Euler angles in degrees, applied z, x, y as the engine's Euler convention.
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees);
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Changes whenever the world pose is recomputed or moved, so that values derived from it
    // (a renderer's placement) can be kept until it changes.
    std::uint32_t WorldVersion() const {
        _World();
        return _worldVersion;
    }
    // Starts fetching the cached world pose, for passes over many transforms.
    void Prefetch() const {
        __builtin_prefetch(&_world[3]);
        __builtin_prefetch(&_children);
    }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Scene;
    friend SceneObject* Clone(const SceneObject*, Transform*, bool);

    struct SiblingList;
    void _RemoveChild(Transform* child);
    void _AddChild(Transform* child);
    // A scene's root list, kept with each root's index like a child list; a removed root leaves
    // a hole in its place (true when it was there), which closing up removes.
    static void _PushRoot(std::vector<SceneObject*>& roots, SceneObject* object);
    static bool _EraseRoot(std::vector<SceneObject*>& roots, SceneObject* object);
    static void _CloseRoots(std::vector<SceneObject*>& roots);

    // How much of the cached world pose is out of date.
    enum class Stale : std::uint8_t { None, Translation, All };
    void _MarkDirty() {
        if (_stale != Stale::All) _MarkSubtreeDirty();
    }
    void _MarkSubtreeDirty();
    void _MarkChildrenDirty();
    // Below a transform whose world position alone changed.
    void _MarkChildrenMoved();
    const glm::mat4& _World() const {
        if (_stale != Stale::None) _Refresh();
        return _world;
    }
    void _Refresh() const;
    void _Recompute() const;
    const glm::mat4& _WorldInverse() const;

    // Index among the parent's children (or the scene's roots); checked before it is trusted.
    std::size_t _siblingIndex = 0;
    mutable glm::mat4 _worldInverse{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // What moving a node and reading its place touch, side by side, so that the passes over
    // many transforms (a moved stack's children, the renderers' boxes) take few cache lines:
    // the translation column, the world scale, the flags and version, the parent, the local
    // position and the children. A world write under a parent reads the parent's flags and
    // inverse, and writes its own flags and translation.
    mutable glm::mat4 _world{1.0f};
    mutable glm::vec3 _worldScale{1.0f};
    // How much of the cached world pose is out of date.
    mutable Stale _stale = Stale::All;
    mutable bool _inverseDirty = true;
    mutable bool _flattened = false;  // an axis of the world scale is 0: the matrix has no inverse
    // Every child is stale (in part or wholly): a move needs no walk below. Cleared as a child
    // is refreshed or added, so that children left unread cost a moved parent nothing.
    mutable bool _childrenStale = false;
    mutable std::uint32_t _worldVersion = 0;
    Transform* _parent = nullptr;
    glm::vec3 _localPosition{0.0f};
    std::vector<Transform*> _children;

    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace engine
