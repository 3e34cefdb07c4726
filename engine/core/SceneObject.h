// SceneObject: a named node of the scene tree that carries components; plus the free
// functions to create, copy, find and destroy engine objects.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

enum class CallByNameOptions { RequireReceiver, DontRequireReceiver };

class SceneObject final : public Object {
public:
    // A new active object at the root of the scene being built, else of the active scene.
    static SceneObject* Create(std::string name = "SceneObject");
    // A hidden helper object that survives scene loads.
    static SceneObject* CreateHidden(std::string name);
    // A new object whose transform is of a derived kind (the interface's rect transform).
    template <class TTransform>
    static SceneObject* CreateWithTransform(std::string name);

    ~SceneObject() override;

    Transform* GetTransform() const { return static_cast<Transform*>(_components.front().get()); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // First component that is a T (a class or an interface), or none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* ComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> ComponentsInChildren(bool includeInactive = false) const;
    // The same components in the same order, each handed to visit(T*), gathering no list.
    template <class T, class Visit>
    void ForEachComponentInChildren(bool includeInactive, Visit&& visit) const;
    // This object first, then up the tree.
    template <class T>
    T* ComponentInParents(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> ComponentsInParents(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Changes whenever a component is added to or removed from the object. Stamps are unique
    // across objects, so a cache keyed by a stamp never takes a new object for an old one.
    std::uint64_t ComponentsStamp() const { return _componentsStamp; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Deactivating leaves the object where it is in the tree (parent, sibling index, scene),
    // so a pool may keep idle objects in place instead of moving them under its own node.
    void SetActive(bool active);

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Scene* GetScene() const { return _scene; }

    // Calls the method of that name on every component of this object that registered it.
    void CallByName(std::string_view method, std::any value = {},
                     CallByNameOptions options = CallByNameOptions::RequireReceiver);
    void CallByName(std::string_view method, CallByNameOptions options) { CallByName(method, {}, options); }
    // The same on this object and every object below it.
    void CallByNameInTree(std::string_view method, std::any value = {},
                          CallByNameOptions options = CallByNameOptions::RequireReceiver);

    // First active object with that name in the loaded scenes, or none.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    friend class Scenes;
    friend SceneObject* Clone(const SceneObject*, Transform*, bool);

    explicit SceneObject(std::string name);
    SceneObject(std::string name, std::unique_ptr<Transform> transform, const ComponentType& type);
    SceneObject(const SceneObject& other);
    static SceneObject* _Place(SceneObject* object);

    Component* _AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    void _UpdateActiveInHierarchy();
    void _SetScene(Scene* scene);
    bool _ParentActive() const;
    int _CallByName(std::string_view method, const std::any* value);

    static std::uint64_t _NextComponentsStamp();

    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    std::uint64_t _componentsStamp = _NextComponentsStamp();
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;
};

// Copies an object tree with all its components under a parent (or at the root of the active
// scene). Handles inside the copied tree point to the copies; handles outside stay as they are.
SceneObject* Clone(const SceneObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// Copies the object of the component and returns the copy's matching component.
template <class T>
T* Clone(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

// Destruction takes effect at the end of the frame (or after the delay in game time).
void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyNow(Object* object);
// Keeps a root object (and its tree) alive across scene loads.
void KeepAcrossScenes(SceneObject* object);
// Moves a root object (and its tree) to the scene of copies set aside (Scenes::AsideScene):
// inactive, out of every search, until a node of a live scene becomes its parent.
void SetAside(SceneObject* object);

namespace detail {
// Visits every scene object of the loaded scenes depth first, scenes in load order.
void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit);
}  // namespace detail

template <class T>
T* FindAnyOf(bool includeInactive = false);
template <class T>
std::vector<T*> FindAllOf(bool includeInactive = false);

// ---- templates ----

template <class TTransform>
SceneObject* SceneObject::CreateWithTransform(std::string name) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "the transform kind derives from engine::Transform");
    return _Place(new SceneObject(std::move(name), std::make_unique<TTransform>(), ComponentTypeOf<TTransform>()));
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_same_v<T, Transform>, "every object has its transform already");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(_AttachComponent(std::move(component), ComponentTypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = detail::ComponentAs<T>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = detail::ComponentAs<T>(component.get())) result.push_back(match);
    }
    return result;
}

template <class T>
T* SceneObject::ComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : GetTransform()->Children()) {
        if (auto* match = child->GetSceneObject()->ComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::ComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    ForEachComponentInChildren<T>(includeInactive, [&result](T* match) { result.push_back(match); });
    return result;
}

template <class T, class Visit>
void SceneObject::ForEachComponentInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = detail::ComponentAs<T>(component.get())) visit(match);
    }
    for (Transform* child : GetTransform()->Children()) child->GetSceneObject()->ForEachComponentInChildren<T>(includeInactive, visit);
}

template <class T>
T* SceneObject::ComponentInParents(bool includeInactive) const {
    for (const Transform* node = GetTransform(); node; node = node->Parent()) {
        const SceneObject* object = node->GetSceneObject();
        if (!includeInactive && !object->_activeInHierarchy) continue;
        if (auto* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::ComponentsInParents(bool includeInactive) const {
    std::vector<T*> result;
    for (const Transform* node = GetTransform(); node; node = node->Parent()) {
        const SceneObject* object = node->GetSceneObject();
        if (!includeInactive && !object->_activeInHierarchy) continue;
        auto own = object->GetComponents<T>();
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

template <class T>
T* Component::GetComponent() const {
    return _sceneObject ? _sceneObject->GetComponent<T>() : nullptr;
}

template <class T>
T* Clone(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    const SceneObject* source = original->GetSceneObject();
    const auto& components = source->Components();
    std::size_t index = 0;
    while (index < components.size() && components[index].get() != original) ++index;
    SceneObject* copy = Clone(source, parent, worldPositionStays);
    if (!copy || index >= copy->Components().size()) return nullptr;
    return dynamic_cast<T*>(copy->Components()[index].get());
}

template <class T>
T* FindAnyOf(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachSceneObject(includeInactive, [&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (!includeInactive && !component->Enabled()) continue;
            if (auto* match = detail::ComponentAs<T>(component.get())) {
                found = match;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> FindAllOf(bool includeInactive) {
    std::vector<T*> found;
    detail::ForEachSceneObject(includeInactive, [&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (!includeInactive && !component->Enabled()) continue;
            if (auto* match = detail::ComponentAs<T>(component.get())) found.push_back(match);
        }
        return true;
    });
    return found;
}

}  // namespace engine
