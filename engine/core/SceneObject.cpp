// Game objects: creation, activation, messages, copying and destruction requests.
#include "engine/core/SceneObject.h"

#include <atomic>
#include <functional>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Creates objects around a transform, files them in a scene and keeps their active state in step
// with their parents and scene. Creation, cloning and moves between scenes follow one order: set
// the scene, link the object as a root or child, then call _UpdateActiveInHierarchy, which reads
// both. That method passes changes to Runtime for the components and then down to the children.
// Clone copies a whole tree while a map from old to new identities is in force, and the searches
// share one depth-first walk over the loaded scenes and the kept scene.
SceneObject::SceneObject(std::string name)
    : SceneObject(std::move(name), std::make_unique<Transform>(), ComponentTypeOf<Transform>()) {}

SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform, const ComponentType& type)
    : Object(std::move(name)) {
    // The pointers are set before the move below empties the unique_ptr. The transform has to be
    // the first component, because _Instantiate treats the first copied component as the copy's
    // transform.
    transform->_sceneObject = this;
    transform->_transform = transform.get();
    transform->_type = &type;
    transform->SetName(Name());
    _components.push_back(std::move(transform));
    // OnWake and OnEnable of the transform come with the object's activation like any other.
}

// Copies the object's own settings but no components; _Instantiate adds those one by one and links
// the copy into a scene.
SceneObject::SceneObject(const SceneObject& other)
    : Object(other), _tag(other._tag), _layer(other._layer), _activeSelf(other._activeSelf) {}

SceneObject::~SceneObject() = default;

// Gives a different number on each call, starting at 1, across all objects. Relaxed ordering is
// enough because only the uniqueness of the number matters.
std::uint64_t SceneObject::_NextComponentsStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

SceneObject* SceneObject::Create(std::string name) { return _Place(new SceneObject(std::move(name))); }

// Outside a scene build the object can become active within this call. While a builder runs, the
// scene is not activated yet and the object waits for _BuildScene.
SceneObject* SceneObject::_Place(SceneObject* object) {
    Scene* scene = Scenes::_CreationScene();
    object->_SetScene(scene);
    scene->_AddRoot(object);
    object->_UpdateActiveInHierarchy();
    return object;
}

SceneObject* SceneObject::CreateHidden(std::string name) {
    SceneObject* object = Create(std::move(name));
    object->SetObjectFlags(ObjectFlags::Hidden);
    // Moving to the kept scene also activates an object created during a scene build, since the
    // kept scene counts as activated from the start.
    KeepAcrossScenes(object);
    return object;
}

Component* SceneObject::_AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    // The links, type and name are filled in before activation, because the calls made on
    // activation may use them.
    component->_sceneObject = this;
    component->_transform = GetTransform();
    component->_type = &type;
    component->SetName(Name());
    Component* raw = component.get();
    _components.push_back(std::move(component));
    _componentsStamp = _NextComponentsStamp();
    // On an inactive object the component waits; _UpdateActiveInHierarchy activates it along with
    // the others.
    if (_activeInHierarchy) Runtime::_OnActivated(*raw);
    return raw;
}

bool SceneObject::_ParentActive() const {
    Transform* parent = GetTransform()->Parent();
    // A root takes its state from its scene: it is inactive with no scene, in a scene still being
    // built, and in the set-aside scene.
    return parent ? parent->GetSceneObject()->_activeInHierarchy : (_scene && _scene->_activated);
}

void SceneObject::_UpdateActiveInHierarchy() {
    // Both conditions must hold: an object whose own flag is true under an inactive parent still
    // comes out inactive.
    bool now = _activeSelf && _ParentActive();
    // When the result is unchanged the children's input is unchanged too, so the whole subtree can
    // be skipped.
    if (now == _activeInHierarchy) return;
    // Stored before any call is made, so that components and children read the new state.
    _activeInHierarchy = now;
    // Index loops: a call may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_activeInHierarchy != now) return;  // a call changed the state again
        Component& component = *_components[i];
        if (now) {
            Runtime::_OnActivated(component);
        } else {
            Runtime::_OnDeactivated(component);
        }
    }
    // By index, without a copy: a call that takes a child out shifts the next one into its place.
    const auto& children = GetTransform()->_children;
    // Children work out their state from the current _activeInHierarchy, so a change made by the
    // last component call is still taken into account.
    for (std::size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->GetSceneObject()->_UpdateActiveInHierarchy();
        // The size is checked first because the call may have shortened the list to i entries or
        // fewer.
        if (i < children.size() && children[i] == child) ++i;
    }
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent this only records the flag; it takes effect when the parent becomes
    // active.
    _activeSelf = active;
    _UpdateActiveInHierarchy();
}

void SceneObject::SetLayer(int layer) {
    // An out-of-range value is reported and the previous layer stays.
    if (layer < 0 || layer > 31) {
        Console::Error("A layer must be between 0 and 31.");
        return;
    }
    _layer = layer;
}

void SceneObject::_SetScene(Scene* scene) {
    // A tree shares its root's scene, so an object already in the scene has its tree there.
    if (_scene == scene) return;
    _scene = scene;
    for (Transform* child : GetTransform()->Children()) child->GetSceneObject()->_SetScene(scene);
}

// Returns how many components have the method. Inactive objects are not filtered out, and a null
// value stands for a call without an argument.
int SceneObject::_CallByName(std::string_view method, const std::any* value) {
    int receivers = 0;
    // Looped by index because a called method may add components, which can reallocate the list.
    // Those added are reached in the same pass.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._type) continue;
        if (const auto* target = component._type->methods.Find(method)) {
            // Counted before the call, so a receiver that throws still counts as one. Its
            // exception is logged and the remaining components are called.
            ++receivers;
            try {
                (*target)(component, value);
            } catch (const std::exception& error) {
                Console::Exception(error);
            }
        }
    }
    return receivers;
}

void SceneObject::CallByName(std::string_view method, std::any value, CallByNameOptions options) {
    // An empty std::any is passed on as null, so receivers can tell "no argument" from a value.
    int receivers = _CallByName(method, value.has_value() ? &value : nullptr);
    if (receivers == 0 && options == CallByNameOptions::RequireReceiver)
        Console::Error("CallByName " + std::string(method) + " has no receiver!");
}

void SceneObject::CallByNameInTree(std::string_view method, std::any value, CallByNameOptions options) {
    int receivers = 0;
    // A std::function, because the lambda has to call itself by name. Receivers are summed over
    // the whole tree, so the error appears only when no object in it has the method.
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        receivers += object._CallByName(method, value.has_value() ? &value : nullptr);
        // Copied so that a called method can move children without disturbing this loop.
        auto children = object.GetTransform()->Children();
        for (Transform* child : children) visit(*child->GetSceneObject());
    };
    visit(*this);
    if (receivers == 0 && options == CallByNameOptions::RequireReceiver)
        Console::Error("CallByNameInTree " + std::string(method) + " has no receiver!");
}

SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    // The visitor returns true to go on and false to stop. Inactive objects are left out, and with
    // several matches the first in walk order is returned.
    detail::ForEachSceneObject(false, [&](SceneObject& object) {
        if (object.Name() != name) return true;
        found = &object;
        return false;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    detail::ForEachSceneObject(false, [&](SceneObject& object) {
        if (!object.HasTag(tag)) return true;
        found = &object;
        return false;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    // Returns true throughout to visit every active object, so results follow scene load order,
    // with kept objects last.
    detail::ForEachSceneObject(false, [&](SceneObject& object) {
        if (object.HasTag(tag)) found.push_back(&object);
        return true;
    });
    return found;
}

namespace {

// Depth first, each with the index of its parent among those before it.
void CollectOriginals(const SceneObject* object, std::size_t parent, std::vector<const SceneObject*>& out,
                      std::vector<std::size_t>& parents) {
    // Taken before the push, so it is this object's own position. A root with two children, the
    // first of which has one child, gives parents 0, 0, 1, 0; the root's own 0 is just a filler.
    std::size_t index = out.size();
    out.push_back(object);
    parents.push_back(parent);
    for (Transform* child : object->GetTransform()->Children())
        CollectOriginals(child->GetSceneObject(), index, out, parents);
}

}  // namespace

SceneObject* Clone(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    return Runtime::_Instantiate(original, parent, worldPositionStays);
}

SceneObject* Runtime::_Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Console::Error("The object to clone is null.");
        return nullptr;
    }
    std::vector<const SceneObject*> originals;
    std::vector<std::size_t> parents;
    CollectOriginals(original, 0, originals, parents);

    // Reserve every copy's identity first, so handles copied with the fields can be redirected.
    detail::CloneMap map;
    std::size_t identities = 0;
    // One identity for the object and one for each component: two objects with three components
    // each need 8.
    for (const SceneObject* object : originals) identities += 1 + object->Components().size();
    map.Reserve(identities);
    // A copy placed from a set-aside one is still named by its set-aside identity in the handles
    // made before: those handles are redirected too.
    auto add = [&map](const Object& original) {
        const auto copy = detail::ObjectTable::Reserve();
        map.Add(original.InstanceId(), copy);
        if (original._aliasSlot != 0) map.Add(original._aliasSlot, copy);
    };
    for (const SceneObject* object : originals) {
        add(*object);
        for (const auto& component : object->Components()) add(*component);
    }
    map.Seal();

    std::vector<SceneObject*> copies;
    copies.reserve(originals.size());
    // Saved and restored so that a clone made while another is copying its components does not
    // leave the outer one without its map.
    const detail::CloneMap* previous = detail::ActiveCloneMap();
    detail::ActiveCloneMap() = &map;
    try {
        for (const SceneObject* object : originals) {
            auto* copy = new SceneObject(*object);
            // Copies are added in the same order as the originals, so the indices in parents are
            // valid for both lists.
            copies.push_back(copy);
            const auto& components = object->Components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                const Component& source = *components[i];
                Component* made = source._type && source._type->clone ? source._type->clone(source) : nullptr;
                if (!made) {
                    Console::Error("Component " + (source._type ? source._type->name : std::string("?")) +
                                    " cannot be copied; the copy of " + object->Name() + " leaves it out.");
                    // No copy will take up this reserved identity, so it is given back.
                    detail::ObjectTable::Release(map.Find(source.InstanceId())->first);
                    continue;
                }
                made->_sceneObject = copy;
                // The transform is copied first, when the copy has no components yet and
                // GetTransform cannot supply it; later components get it from the copy.
                made->_transform = copy->_components.empty() ? static_cast<Transform*>(made) : copy->GetTransform();
                made->_type = source._type;
                copy->_components.emplace_back(made);
            }
        }
    } catch (...) {
        detail::ActiveCloneMap() = previous;
        // Nothing is linked into a scene or parent yet, so deleting the copies undoes the work
        // before the exception goes on to the caller.
        for (SceneObject* copy : copies) delete copy;
        throw;
    }
    detail::ActiveCloneMap() = previous;

    // Rebuild the tree among the copies; the copies start inactive until linked.
    for (std::size_t i = 1; i < originals.size(); ++i) {
        SceneObject* copy = copies[i];
        Transform* copyParent = copies[parents[i]]->GetTransform();
        copy->GetTransform()->_parent = copyParent;
        copyParent->_AddChild(copy->GetTransform());
    }
    SceneObject* root = copies.front();
    root->SetName(original->Name() + "(Clone)");
    for (auto& component : root->_components) component->SetName(root->Name());
    Scene* scene = parent ? parent->GetSceneObject()->GetScene() : Scenes::_CreationScene();
    // Done after the tree is linked, since _SetScene reaches the descendants through the children.
    root->_SetScene(scene);
    if (parent) {
        glm::vec3 position = original->GetTransform()->Position();
        glm::quat rotation = original->GetTransform()->Rotation();
        root->GetTransform()->_parent = parent;
        parent->_AddChild(root->GetTransform());
        // Without this the copied local values stay, so the copy sits relative to the new parent
        // as the original did to its own.
        if (worldPositionStays) {
            root->GetTransform()->SetPosition(position);
            root->GetTransform()->SetRotation(rotation);
        }
    } else {
        scene->_AddRoot(root);
        // A root has no parent to be relative to, so the original's world position and rotation
        // become the copy's local ones. The copy of a nested object thus appears where the
        // original is.
        root->GetTransform()->SetLocalPosition(original->GetTransform()->Position());
        root->GetTransform()->SetLocalRotation(original->GetTransform()->Rotation());
    }
    // Comes last, so that waking components find names, parent, scene and position settled.
    root->_UpdateActiveInHierarchy();
    return root;
}

void KeepAcrossScenes(SceneObject* object) { Runtime::_MoveRootTo(object, Scenes::KeptScene(), "KeepAcrossScenes"); }

void SetAside(SceneObject* object) { Runtime::_MoveRootTo(object, Scenes::AsideScene(), "SetAside"); }

void Runtime::_MoveRootTo(SceneObject* object, Scene* scene, const char* what) {
    if (!object) return;
    if (object->GetTransform()->Parent()) {
        Console::Warning(std::string(what) + " only works for root objects.");
        return;
    }
    // Returns early because _AddRoot must not receive an object that is already a root of that
    // scene.
    if (object->GetScene() == scene) return;
    // Has to come before _SetScene, which overwrites the pointer to the old scene.
    if (object->GetScene()) object->GetScene()->_RemoveRoot(object);
    object->_SetScene(scene);
    scene->_AddRoot(object);
    // Moving to the set-aside scene deactivates the tree. Moving from there to the kept scene
    // activates it again if the root's own flag is set.
    object->_UpdateActiveInHierarchy();
}

namespace detail {

namespace {
// Returns false only when the visitor asked to stop. A skipped inactive object returns true, which
// leaves out its subtree but lets its siblings be visited.
bool VisitTree(SceneObject& object, bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    if (!includeInactive && !object.ActiveInHierarchy()) return true;
    if (!visit(object)) return false;
    auto children = object.GetTransform()->Children();
    for (Transform* child : children) {
        if (!VisitTree(*child->GetSceneObject(), includeInactive, visit)) return false;
    }
    return true;
}
}  // namespace

void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    // The scenes are listed before the first visit, and each scene's roots are copied in turn, so
    // a visitor may create objects without upsetting the loops. The set-aside scene is never in
    // the list.
    std::vector<Scene*> scenes;
    for (int i = 0; i < Scenes::SceneCount(); ++i) scenes.push_back(Scenes::SceneAt(i));
    scenes.push_back(Scenes::KeptScene());
    for (Scene* scene : scenes) {
        auto roots = scene->RootSceneObjects();
        for (SceneObject* root : roots) {
            // A stop requested in one tree ends the walk over the remaining roots and scenes as
            // well.
            if (!VisitTree(*root, includeInactive, visit)) return;
        }
    }
}

}  // namespace detail
}  // namespace engine
