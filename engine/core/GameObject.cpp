// Game objects: creation, activation, messages, copying and destruction requests.
#include "engine/core/GameObject.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds game objects, attaches components, carries activation and messages down the transform
// tree, and clones whole trees. An object's active state is cached: it holds when the object's own
// flag is set and its parent, or for a root its activated scene, is active too. Creation,
// SetActive, cloning and the move to the persistent scene therefore go through
// _UpdateActiveInHierarchy, which tells the components about a change. Searches share
// detail::ForEachGameObject, which walks the scene manager's scenes first and the persistent scene
// last.
GameObject::GameObject(std::string name)
    : GameObject(std::move(name), std::make_unique<Transform>(), ComponentTypeOf<Transform>()) {}

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform, const ComponentType& type)
    : Object(std::move(name)) {
    // The links are set before the move into the list, because the local pointer is empty
    // afterwards.
    transform->_gameObject = this;
    transform->_type = &type;
    transform->SetName(Name());
    _components.push_back(std::move(transform));
    // Awake and OnEnable of the transform come with the object's activation like any other.
}

// Copies the plain fields only. Components, scene and the cached active state are not carried
// over; Runtime::_Instantiate sets them up once the copy exists.
GameObject::GameObject(const GameObject& other)
    : Object(other), _tag(other._tag), _layer(other._layer), _activeSelf(other._activeSelf) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return _Place(new GameObject(std::move(name))); }

// The scene must be set before the activation update: a parentless object takes its parent state
// from _scene, and with a null scene it would stay inactive.
GameObject* GameObject::_Place(GameObject* object) {
    Scene* scene = SceneManager::_CreationScene();
    object->_SetScene(scene);
    scene->_AddRoot(object);
    object->_UpdateActiveInHierarchy();
    return object;
}

GameObject* GameObject::CreateHidden(std::string name) {
    GameObject* object = Create(std::move(name));
    object->SetHideFlags(HideFlags::HideAndDontSave);
    // Works because Create returns a root; an object with a parent would be refused with a
    // warning.
    DontDestroyOnLoad(object);
    return object;
}

// On an inactive object the component gets no call here; _UpdateActiveInHierarchy reaches it
// through the list when the object becomes active.
Component* GameObject::_AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    component->_gameObject = this;
    component->_type = &type;
    component->SetName(Name());
    Component* raw = component.get();
    // Stored before the activation call, so that code run by that call already finds the component
    // on the object. The raw pointer survives growth of the list, since only the owning pointers
    // move.
    _components.push_back(std::move(component));
    if (_activeInHierarchy) Runtime::_OnActivated(*raw);
    return raw;
}

// Reads the parent's cached state rather than climbing the tree, so a parent must be updated
// before its children.
bool GameObject::_ParentActive() const {
    Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetGameObject()->_activeInHierarchy : (_scene && _scene->_activated);
}

// Notifies this object's components first, then descends. An object whose state does not change
// ends the walk for its branch: if a parent is switched off and its child was already off by its
// own flag, the child computes false, matches its cache and leaves its subtree alone.
void GameObject::_UpdateActiveInHierarchy() {
    bool now = _activeSelf && _ParentActive();
    if (now == _activeInHierarchy) return;
    // Stored before the calls below, so that a nested update compares against the new state
    // instead of starting the same pass again.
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
    auto children = GetTransform()->Children();
    for (Transform* child : children) {
        // A component call may have moved a child elsewhere during the walk; such a child now
        // follows its new parent and is skipped.
        if (child->Parent() == GetTransform()) child->GetGameObject()->_UpdateActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    // Compares the object's own flag, not the effective state. Under an inactive parent the new
    // flag is stored without any component call and takes effect once the parent becomes active.
    if (_activeSelf == active) return;
    _activeSelf = active;
    _UpdateActiveInHierarchy();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be between 0 and 31.");
        return;
    }
    _layer = layer;
}

// Descendants get the same scene, but no root list is touched; callers add or remove the root
// themselves.
void GameObject::_SetScene(Scene* scene) {
    _scene = scene;
    for (Transform* child : GetTransform()->Children()) child->GetGameObject()->_SetScene(scene);
}

// Calls at most one handler per component and returns how many were found. A handler that throws
// still counts, and its std::exception is logged so that the remaining components get the message;
// other thrown types pass through to the caller.
int GameObject::_SendMessage(std::string_view method, const std::any* value) {
    int receivers = 0;
    // The size is read again each round, so components appended by a handler are visited too.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._type) continue;
        if (const auto* target = component._type->methods.Find(method)) {
            ++receivers;
            try {
                (*target)(component, value);
            } catch (const std::exception& error) {
                Debug::LogException(error);
            }
        }
    }
    return receivers;
}

void GameObject::SendMessage(std::string_view method, std::any value, SendMessageOptions options) {
    // A message without a value reaches the handler as a null pointer. Otherwise the pointer
    // refers to this call's own parameter and is valid only until the call returns.
    int receivers = _SendMessage(method, value.has_value() ? &value : nullptr);
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view method, std::any value, SendMessageOptions options) {
    int receivers = 0;
    // A std::function lets the lambda call itself. The walk goes parent before children and
    // includes inactive objects; one receiver anywhere in the tree is enough to avoid the error.
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        receivers += object._SendMessage(method, value.has_value() ? &value : nullptr);
        auto children = object.GetTransform()->Children();
        for (Transform* child : children) visit(*child->GetGameObject());
    };
    visit(*this);
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver!");
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    // Passing false leaves inactive objects out. The visitor returns false to stop, so the first
    // match in walk order wins.
    detail::ForEachGameObject(false, [&](GameObject& object) {
        if (object.Name() != name) return true;
        found = &object;
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::ForEachGameObject(false, [&](GameObject& object) {
        if (!object.CompareTag(tag)) return true;
        found = &object;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    detail::ForEachGameObject(false, [&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
        return true;
    });
    return found;
}

namespace {

// Lists an object before its descendants: A with children B and C, where B holds D, gives A, B, D,
// C. Runtime::_Instantiate relies on the tree's root being entry 0.
void CollectOriginals(const GameObject* object, std::vector<const GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->GetTransform()->Children()) CollectOriginals(child->GetGameObject(), out);
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return Runtime::_Instantiate(original, parent, worldPositionStays);
}

// Clones in passes: collect the tree, reserve identities, copy objects and components, link the
// copies, then activate. Links and activation wait until every copy exists.
GameObject* Runtime::_Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    std::vector<const GameObject*> originals;
    CollectOriginals(original, originals);

    // Reserve every copy's identity first, so handles copied with the fields can be redirected.
    detail::CloneMap map;
    for (const GameObject* object : originals) {
        map[object->InstanceId()] = detail::ObjectTable::Reserve();
        for (const auto& component : object->Components()) map[component->InstanceId()] = detail::ObjectTable::Reserve();
    }

    std::vector<GameObject*> copies;
    // With the capacity set up front, recording a new copy below cannot fail for lack of memory
    // and lose it.
    copies.reserve(originals.size());
    const detail::CloneMap* previous = detail::ActiveCloneMap();
    // Copy constructors of Ref and Object consult this map. If the original in slot 5 has slot 9
    // reserved for its copy, a handle to slot 5 copied now points at slot 9, even before that copy
    // is built.
    detail::ActiveCloneMap() = &map;
    try {
        for (const GameObject* object : originals) {
            auto* copy = new GameObject(*object);
            copies.push_back(copy);
            const auto& components = object->Components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                const Component& source = *components[i];
                Component* made = source._type && source._type->clone ? source._type->clone(source) : nullptr;
                if (!made) {
                    Debug::LogError("Component " + (source._type ? source._type->name : std::string("?")) +
                                    " cannot be copied; the copy of " + object->Name() + " leaves it out.");
                    // The reserved slot will never be bound. Releasing it also raises its
                    // generation, so handles already redirected to it read as none.
                    detail::ObjectTable::Release(map[source.InstanceId()].first);
                    continue;
                }
                made->_gameObject = copy;
                made->_type = source._type;
                copy->_components.emplace_back(made);
            }
        }
    } catch (...) {
        // The map is a local, so the shared pointer must not outlive it; restoring the previous
        // value also lets an enclosing copy continue with its own map.
        detail::ActiveCloneMap() = previous;
        for (GameObject* copy : copies) delete copy;
        throw;
    }
    detail::ActiveCloneMap() = previous;

    // Rebuild the tree among the copies; the copies start inactive until linked.
    std::unordered_map<const GameObject*, GameObject*> copyOf;
    for (std::size_t i = 0; i < originals.size(); ++i) copyOf[originals[i]] = copies[i];
    // Starts at 1 because the root's parent lies outside the copied tree. Every later entry has
    // its parent in the list, and the list order keeps siblings in their original order.
    for (std::size_t i = 1; i < originals.size(); ++i) {
        GameObject* copy = copies[i];
        Transform* copyParent = copyOf[originals[i]->GetTransform()->Parent()->GetGameObject()]->GetTransform();
        copy->GetTransform()->_parent = copyParent;
        copyParent->_children.push_back(copy->GetTransform());
    }
    GameObject* root = copies.front();
    root->SetName(original->Name() + "(Clone)");
    // Components carry their object's name, so the root's have to follow its new one. Descendants
    // keep the names they were copied with.
    for (auto& component : root->_components) component->SetName(root->Name());
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : SceneManager::_CreationScene();
    // Runs after the linking, since it reaches the descendants through the child lists.
    root->_SetScene(scene);
    if (parent) {
        glm::vec3 position = original->GetTransform()->Position();
        glm::quat rotation = original->GetTransform()->Rotation();
        root->GetTransform()->_parent = parent;
        parent->_children.push_back(root->GetTransform());
        // With an unrotated, unscaled parent at x = 10 and an original root at x = 3, the copy
        // ends at world x = 3 when this is set. Otherwise its cloned local position counts from
        // the parent, giving x = 13.
        if (worldPositionStays) {
            root->GetTransform()->SetPosition(position);
            root->GetTransform()->SetRotation(rotation);
        }
    } else {
        scene->_AddRoot(root);
        // For a root the local and world pose coincide, so the copy of a nested original appears
        // where the original stands.
        root->GetTransform()->SetLocalPosition(original->GetTransform()->Position());
        root->GetTransform()->SetLocalRotation(original->GetTransform()->Rotation());
    }
    // Comes last, so that component calls see a tree with its links, scene and pose in place.
    root->_UpdateActiveInHierarchy();
    return root;
}

void DontDestroyOnLoad(GameObject* object) { Runtime::_DontDestroyOnLoad(object); }

void Runtime::_DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->GetTransform()->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
        return;
    }
    Scene* keep = SceneManager::DontDestroyOnLoadScene();
    if (object->GetScene() == keep) return;
    if (object->GetScene()) object->GetScene()->_RemoveRoot(object);
    object->_SetScene(keep);
    keep->_AddRoot(object);
    // A root's state depends on its scene, so changing scenes can switch it on or off.
    object->_UpdateActiveInHierarchy();
}

namespace detail {

namespace {
// Returns false once the visitor asks to stop, which ends the walk at every level. A skipped
// inactive object returns true so that its siblings are still visited; its subtree can be left out
// because nothing below it is active.
bool VisitTree(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!includeInactive && !object.ActiveInHierarchy()) return true;
    if (!visit(object)) return false;
    auto children = object.GetTransform()->Children();
    for (Transform* child : children) {
        if (!VisitTree(*child->GetGameObject(), includeInactive, visit)) return false;
    }
    return true;
}
}  // namespace

void ForEachGameObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // Gathered before any visit, so a visitor that changes the scene list does not disturb the
    // loop.
    std::vector<Scene*> scenes;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i));
    scenes.push_back(SceneManager::DontDestroyOnLoadScene());
    for (Scene* scene : scenes) {
        auto roots = scene->RootGameObjects();
        for (GameObject* root : roots) {
            if (!VisitTree(*root, includeInactive, visit)) return;
        }
    }
}

}  // namespace detail
}  // namespace engine
