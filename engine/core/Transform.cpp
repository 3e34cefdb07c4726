// Transform math and the parent/child tree.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"

namespace engine {

// Keeps a node's local position, rotation and scale as the truth and derives its world pose on
// demand. Setters write local values and mark this node and those below it stale; reads go through
// _World or _WorldInverse, which bring the parents up to date first and cache the result. A pure
// move takes a cheaper path, as only the translation column of the nodes below changes. Parent
// links, child lists and the scene's root lists change together in SetParent, and each node
// remembers its index in its list. A copy takes only the local pose, not the place in the tree.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the node itself, so this also refuses making a transform its own parent.
    if (parent && parent->IsChildOf(this)) {
        Console::Error("A transform cannot become a child of its own descendant.");
        return;
    }
    // The world pose is captured only when it is to be kept.
    glm::vec3 position{0.0f}, scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (worldPositionStays) {
        // Must be read before the links change, as these values come from the old parent chain.
        position = Position();
        rotation = Rotation();
        scale = LossyScale();
    }

    SceneObject* object = GetSceneObject();
    if (_parent) {
        _parent->_RemoveChild(this);
    } else if (object && object->GetScene()) {
        object->GetScene()->_RemoveRoot(object);
    }
    _parent = parent;
    if (parent) {
        parent->_AddChild(this);
        // The object follows its new parent into that parent's scene.
        if (object) object->_SetScene(parent->GetSceneObject()->GetScene());
    } else if (object && object->GetScene()) {
        object->GetScene()->_AddRoot(object);
    }
    _MarkDirty();
    if (worldPositionStays) {
        // The pose was just marked stale, so this only works out the new local position; the world
        // matrix is rebuilt at the next read.
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of 0
        // no local value can restore it, so the world value is stored as it is.
        for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        _MarkDirty();
    }
    // Comes after the links are set, since whether the object is active in the tree depends on its
    // new parents.
    if (object) object->_UpdateActiveInHierarchy();
}

Transform* Transform::Root() const {
    const Transform* node = this;
    while (node->_parent) node = node->_parent;
    return const_cast<Transform*>(node);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

// Child lists and root lists keep each member's index, so that finding and removing a member
// needs no search; an index is checked before it is trusted.
struct Transform::SiblingList {
    static Transform* NodeOf(Transform* node) { return node; }
    static Transform* NodeOf(SceneObject* object) { return object->GetTransform(); }

    // Returns items.size() when the item is absent, which callers use as "not found". A stale
    // index costs only the linear search.
    template <class T>
    static std::size_t IndexIn(const std::vector<T*>& items, const T* item) {
        std::size_t hint = NodeOf(const_cast<T*>(item))->_siblingIndex;
        if (hint < items.size() && items[hint] == item) return hint;
        return static_cast<std::size_t>(std::find(items.begin(), items.end(), item) - items.begin());
    }

    template <class T>
    static void Reindex(std::vector<T*>& items, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < items.size(); ++i) NodeOf(items[i])->_siblingIndex = i;
    }

    template <class T>
    static void EraseFrom(std::vector<T*>& items, T* item) {
        std::size_t index = IndexIn(items, item);
        if (index >= items.size()) return;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        Reindex(items, index, items.size());  // nothing to do for the last one, which pools take
    }

    // The target index counts positions after the item is taken out. Moving A to 2 in [A, B, C, D]
    // gives [B, C, D], then [B, C, A, D]; only slots 0 to 2 are renumbered, as D keeps 3.
    template <class T>
    static void MoveWithin(std::vector<T*>& items, T* item, std::size_t index) {
        std::size_t from = IndexIn(items, item);
        if (from >= items.size()) return;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
        index = std::min(index, items.size());
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
        Reindex(items, std::min(from, index), std::max(from, index) + 1);
    }
};

std::size_t Transform::GetSiblingIndex() const {
    if (_parent) return SiblingList::IndexIn(_parent->_children, this);
    SceneObject* object = GetSceneObject();
    // An object outside any scene has no siblings and reports 0.
    if (!object || !object->GetScene()) return 0;
    return SiblingList::IndexIn(object->GetScene()->RootSceneObjects(), static_cast<const SceneObject*>(object));
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (_parent) {
        SiblingList::MoveWithin(_parent->_children, this, index);
    } else if (SceneObject* object = GetSceneObject(); object && object->GetScene()) {
        object->GetScene()->RootSceneObjects();  // closed up, so that indices count roots only
        SiblingList::MoveWithin(object->GetScene()->_roots, object, index);
    }
}

void Transform::_PushRoot(std::vector<SceneObject*>& roots, SceneObject* object) {
    object->GetTransform()->_siblingIndex = roots.size();
    roots.push_back(object);
}

// Leaves a null hole instead of shifting the list, so the other roots keep valid indices until
// _CloseRoots removes the holes.
bool Transform::_EraseRoot(std::vector<SceneObject*>& roots, SceneObject* object) {
    std::size_t index = SiblingList::IndexIn(roots, object);
    if (index >= roots.size()) return false;
    roots[index] = nullptr;
    return true;
}

// Compacts in place and keeps the order: [A, null, C] becomes [A, C] and C's index goes from 2 to
// 1. Writing never overtakes reading, as out is at most the position being read.
void Transform::_CloseRoots(std::vector<SceneObject*>& roots) {
    std::size_t out = 0;
    for (SceneObject* root : roots) {
        if (!root) continue;
        root->GetTransform()->_siblingIndex = out;
        roots[out++] = root;
    }
    roots.resize(out);
}

// The largest index is clamped to the end of the list by MoveWithin.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

// Walks one direct child per path part, active or not, and an empty path gives this node. The
// first child of a matching name is taken without backtracking: with two children "a" of which
// only the second holds "b", "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->_children) {
            if (child->GetSceneObject()->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* node = this; node; node = node->_parent) {
        if (node == other) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // A copy, because each SetParent erases the child from _children.
    auto children = _children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::_RemoveChild(Transform* child) { SiblingList::EraseFrom(_children, child); }

void Transform::_AddChild(Transform* child) {
    // The flag claims that all children are stale already. A newcomer may have a fresh pose, and
    // with the flag left set a later move would skip it.
    _childrenStale = false;
    child->_siblingIndex = _children.size();
    _children.push_back(child);
}

// ---- the cached world pose ----

void Transform::_MarkSubtreeDirty() {
    _stale = Stale::All;
    _inverseDirty = true;
    _MarkChildrenDirty();
}

// Does not stop at _childrenStale: that flag also holds when children are stale in translation
// only, and here they need a full recompute.
void Transform::_MarkChildrenDirty() {
    for (Transform* child : _children) child->_MarkDirty();
    _childrenStale = true;
}

// Everything below a moved node is moved or wholly stale, so the walk stops at either.
void Transform::_MarkChildrenMoved() {
    if (_childrenStale) return;
    for (Transform* child : _children) {
        // A stale child already has everything below it stale, and one marked All must not be
        // lowered to Translation.
        if (child->_stale != Stale::None) continue;
        child->_stale = Stale::Translation;
        child->_inverseDirty = true;
        if (!child->_children.empty()) child->_MarkChildrenMoved();
    }
    _childrenStale = true;
}

namespace {

// Products of matrices whose last row is (0, 0, 0, 1), in the same order of terms as the
// general product, so the results are the same to the bit.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 result;
    // The last row of b is 0 in these columns, so a's translation drops out; it enters only in
    // column 3, where that entry is 1.
    for (int column = 0; column < 3; ++column)
        result[column] = a[0] * b[column][0] + a[1] * b[column][1] + a[2] * b[column][2];
    result[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return result;
}

glm::vec3 AffinePoint(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

}  // namespace

void Transform::_Refresh() const {
    if (_stale == Stale::All) {
        _Recompute();
        return;
    }
    // Only a parent's translation changed (a root is never left in this state): the last column
    // of the product, term by term as AffineProduct, with this node's rotation and scale kept.
    const glm::mat4& parent = _parent->_World();
    _world[3] = parent[0] * _localPosition.x + parent[1] * _localPosition.y + parent[2] * _localPosition.z + parent[3];
    _stale = Stale::None;
    // This child is fresh now, so the parent's next move must walk its children again.
    _parent->_childrenStale = false;
    _inverseDirty = true;
    ++_worldVersion;
}

void Transform::_Recompute() const {
    // Translation, rotation and scale composed directly (columns of the rotation times the scale).
    glm::mat3 rotation = glm::mat3_cast(_localRotation);
    glm::mat4 local(glm::vec4(rotation[0] * _localScale.x, 0.0f), glm::vec4(rotation[1] * _localScale.y, 0.0f),
                    glm::vec4(rotation[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f));
    if (_parent) {
        // Goes first: _World() brings the parent up to date, and the next two lines read its
        // cached rotation and scale directly.
        _world = AffineProduct(_parent->_World(), local);
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Multiplied axis by axis, so the skew of a rotated child under an unevenly scaled parent
        // shows only in the matrix.
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    // Tells SetPosition of a child that some world points cannot be reached through this node.
    _flattened = _worldScale.x == 0.0f || _worldScale.y == 0.0f || _worldScale.z == 0.0f;
    _stale = Stale::None;
    if (_parent) _parent->_childrenStale = false;
    _inverseDirty = true;
    ++_worldVersion;
}

const glm::mat4& Transform::_WorldInverse() const {
    // Must precede the flag test, because refreshing a stale pose sets _inverseDirty.
    _World();
    if (!_inverseDirty) return _worldInverse;
    // The inverse of scale, rotation and translation, each undone on its own; a scale of 0
    // on an axis has no inverse there and maps that axis to 0.
    glm::vec3 inverseScale;
    for (int i = 0; i < 3; ++i) inverseScale[i] = _localScale[i] != 0.0f ? 1.0f / _localScale[i] : 0.0f;
    // The transpose of a rotation matrix is its inverse.
    glm::mat3 undo = glm::transpose(glm::mat3_cast(_localRotation));
    // Scales the rows, so the rotation is undone first and the scale after it. With scale 2, no
    // rotation and x position 10, a parent-space 14 maps to 0.5 * 14 - 5 = 2.
    for (int column = 0; column < 3; ++column) undo[column] *= inverseScale;
    glm::mat4 local(glm::vec4(undo[0], 0.0f), glm::vec4(undo[1], 0.0f), glm::vec4(undo[2], 0.0f),
                    glm::vec4(-(undo * _localPosition), 1.0f));
    // The order is reversed against _Recompute: the parent is undone first, then this node.
    _worldInverse = _parent ? AffineProduct(local, _parent->_WorldInverse()) : local;
    _inverseDirty = false;
    return _worldInverse;
}

void Transform::SetPosition(const glm::vec3& position) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local 2. This also
    // refreshes the parent, so its _world can be read directly below.
    _localPosition = _parent ? AffinePoint(_parent->_WorldInverse(), position) : position;
    // Nodes below a stale node are stale as well, so nothing more needs marking.
    if (_stale != Stale::None) return;  // worked out when next read
    // Only the translation changed: move the cached pose instead of recomputing it. Under a
    // parent with an axis scaled to 0 the point may be out of reach: then where the parent puts it.
    _world[3] = glm::vec4(_parent && _parent->_flattened ? AffinePoint(_parent->_world, _localPosition) : position, 1.0f);
    _inverseDirty = true;
    ++_worldVersion;
    _MarkChildrenMoved();
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Takes the parent's turn out: 120 degrees about y under a parent turned 90 leaves a local 30.
    // Normalizing keeps rounding errors from building up over repeated turns.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    _MarkDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = Euler(degrees);
    _MarkDirty();
}

// The three axes come from the rotation alone, so scale does not change their length; forward is
// +z.
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return AffinePoint(_World(), point);
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return AffinePoint(_WorldInverse(), point);
}
// Directions are only rotated, vectors are rotated and scaled, and points are moved as well.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    // The fourth component 0 cancels the translation column.
    return glm::vec3(_World() * glm::vec4(vector, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(_WorldInverse() * glm::vec4(vector, 0.0f));
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    // Self turns the step by the node's rotation but does not scale it: after a 90 degree turn
    // about y, a step of (0, 0, 1) goes along world +x.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat delta = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // On the right, the turn is about the node's own axes; on the left, as in the world case
        // below, it is about the world's axes.
        _localRotation = glm::normalize(_localRotation * delta);
        _MarkDirty();
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo) {
    // The axis may have any length except 0, as it is normalized here.
    glm::quat delta = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (relativeTo == Space::Self) {
        _localRotation = glm::normalize(_localRotation * delta);
        _MarkDirty();
    } else {
        SetRotation(delta * Rotation());
    }
}

// Swings the offset from the point and turns the node by the same angle, keeping its distance.
// Around the origin, 90 degrees about y takes (1, 0, 0) to (0, 0, -1).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees) {
    glm::quat delta = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    glm::vec3 forward = worldPosition - Position();
    // A target at the node's own position gives no direction, so the rotation stays as it was.
    if (glm::length(forward) < 1e-6f) return;
    SetRotation(LookRotation(forward, worldUp));
}

}  // namespace engine
