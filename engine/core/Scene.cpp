// Scene registry, loaded scenes and the queue of asynchronous loads and unloads.
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Keeps the registered scene builders, the loaded scenes and the queue of asynchronous operations
// in one shared SceneState. Both LoadScene and a finished asynchronous load go through
// _BuildScene, which makes the scene the target of new objects while its builder runs and
// activates the roots afterwards. LoadAsync and UnloadAsync queue an operation, and Tick works on
// the front of that queue, so a waiting load holds back everything behind it. An unloaded scene
// moves to a second list instead of being freed, and Reset releases both lists.
struct Registered {
    std::string name;
    Scenes::Builder builder;
};

struct PendingOperation {
    enum class Kind { Load, Unload } kind;
    int buildIndex = 0;
    SceneLoadMode mode = SceneLoadMode::Additive;
    std::shared_ptr<SceneLoad> operation;
    // Ticks spent on a load so far, compared with loadFrames; an unload does not use it.
    int framesDone = 0;
    // The scene to unload. It stays null for a load, whose scene does not exist until the load
    // finishes.
    Scene* target = nullptr;
};

struct SceneState {
    // Ordered by build number, which lets RegisteredCount read the highest one from the last
    // entry.
    std::map<int, Registered> registered;
    std::vector<std::unique_ptr<Scene>> loaded;     // in load order
    std::vector<std::unique_ptr<Scene>> unloaded;   // kept so that stale pointers stay readable
    std::unique_ptr<Scene> keep;                    // objects kept across loads
    std::unique_ptr<Scene> aside;                   // copies set aside, out of play
    Scene* active = nullptr;
    // The scene whose builder is running, or null. _CreationScene prefers it to the active scene.
    Scene* building = nullptr;
    std::deque<PendingOperation> queue;
    int loadFrames = 2;
};

// The state is constructed on the first call, so scenes can be registered even from static
// initialisers in other source files.
SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace

// Callers add an object only when it is not a root of this scene already.
void Scene::_AddRoot(SceneObject* object) {
    // Compacts once at least half the entries are holes: with 10 entries of which 5 are holes, 5 *
    // 2 >= 10 closes them before the new root is added.
    if (_rootHoles != 0 && _rootHoles * 2 >= _roots.size()) _CloseRoots();
    Transform::_PushRoot(_roots, object);
}

void Scene::_RemoveRoot(SceneObject* object) {
    // RootCount subtracts the holes from the list size, so the counter must rise only for a root
    // that was really erased.
    if (Transform::_EraseRoot(_roots, object)) ++_rootHoles;
}

void Scene::_CloseRoots() const {
    Transform::_CloseRoots(_roots);
    _rootHoles = 0;
}

void Scenes::Register(int buildIndex, std::string name, Builder builder) {
    if (buildIndex < 0) {
        Console::Error("Scene build numbers start at 0.");
        return;
    }
    // Registering a number again replaces its name and builder. Scenes already loaded keep the
    // name they copied.
    State().registered[buildIndex] = Registered{std::move(name), std::move(builder)};
}

int Scenes::RegisteredCount() {
    auto& registered = State().registered;
    // The highest number plus one, not the number of entries: with scenes 0 and 3 registered this
    // gives 4, although 1 and 2 are not registered.
    return registered.empty() ? 0 : registered.rbegin()->first + 1;
}

bool Scenes::IsRegistered(int buildIndex) { return State().registered.count(buildIndex) != 0; }

std::string Scenes::SceneNameOf(int buildIndex) {
    auto& registered = State().registered;
    auto it = registered.find(buildIndex);
    return it == registered.end() ? std::string{} : it->second.name;
}

int Scenes::SceneCount() { return static_cast<int>(State().loaded.size()); }

Scene* Scenes::SceneAt(int index) {
    auto& loaded = State().loaded;
    return index >= 0 && index < static_cast<int>(loaded.size()) ? loaded[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
}

Scene* Scenes::SceneByNumber(int buildIndex) {
    // The earliest loaded match wins when a number was loaded additively more than once. A scene
    // is found here from the moment its build starts, before its _loaded flag is set.
    for (auto& scene : State().loaded) {
        if (scene->_buildIndex == buildIndex) return scene.get();
    }
    return nullptr;
}

bool Scenes::IsLoaded(int buildIndex) { return SceneByNumber(buildIndex) != nullptr; }

Scene* Scenes::ActiveScene() { return State().active; }

bool Scenes::SetActiveScene(Scene* scene) {
    // Refuses a scene that is still being built or already unloaded, as well as the kept and
    // set-aside scenes, which are flagged as loaded but are not in the loaded list.
    if (!scene || !scene->_loaded || scene == State().keep.get() || scene == State().aside.get()) return false;
    State().active = scene;
    return true;
}

Scene* Scenes::KeptScene() {
    auto& state = State();
    if (!state.keep) {
        state.keep = std::make_unique<Scene>();
        state.keep->_name = "KeepAcrossScenes";
        state.keep->_loaded = true;
        // Marked as activated because no builder runs for this scene; without it, root objects
        // moved here would turn inactive.
        state.keep->_activated = true;
    }
    return state.keep.get();
}

Scene* Scenes::AsideScene() {
    auto& state = State();
    if (!state.aside) {
        state.aside = std::make_unique<Scene>();
        state.aside->_name = "SetAside";
        // _activated stays false here, and that is what holds the objects in this scene inactive
        // whatever their own flag says.
        state.aside->_loaded = true;
    }
    return state.aside.get();
}

Scene* Scenes::_CreationScene() {
    auto& state = State();
    // The scene being built comes first, so a builder's objects land in it even while another
    // scene is active. With no scene at all the runtime is started, and the kept scene is the last
    // resort.
    if (state.building) return state.building;
    if (!state.active) Runtime::Start();
    if (!state.active) return KeptScene();
    return state.active;
}

Scene* Scenes::_BuildScene(int buildIndex) {
    auto& state = State();
    auto it = state.registered.find(buildIndex);
    auto scene = std::make_unique<Scene>();
    scene->_buildIndex = buildIndex;
    scene->_name = it != state.registered.end() ? it->second.name : "Scene " + std::to_string(buildIndex);
    Scene* raw = scene.get();
    // Listed before the builder runs, so the builder can already find its own scene by number.
    state.loaded.push_back(std::move(scene));
    // A builder may load another scene itself; the outer scene is put back once the inner build
    // ends.
    Scene* previous = state.building;
    state.building = raw;
    if (it != state.registered.end() && it->second.builder) {
        try {
            it->second.builder(*raw);
        } catch (const std::exception& error) {
            // A failing builder is logged and the scene still finishes loading with the objects
            // made up to that point.
            Console::Exception(error);
        }
    }
    state.building = previous;
    raw->_loaded = true;
    // Must be set before the roots are updated, since a root's active state depends on this flag.
    // Until then the builder's objects stay inactive, so they wake together after all of them
    // exist.
    raw->_activated = true;
    if (!state.active) state.active = raw;
    // A copy, because waking an object may create or remove roots of this scene.
    auto roots = raw->RootSceneObjects();
    for (SceneObject* root : roots) root->_UpdateActiveInHierarchy();
    return raw;
}

void Scenes::_UnloadNow(Scene* scene) {
    auto& state = State();
    // Works on a copy so that the loop does not depend on changes made to the scene's own list
    // during destruction.
    auto roots = scene->RootSceneObjects();
    for (SceneObject* root : roots) Runtime::_DestroySceneObjectNow(root);
    scene->_roots.clear();
    scene->_rootHoles = 0;
    scene->_loaded = false;
    scene->_activated = false;
    auto it = std::find_if(state.loaded.begin(), state.loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (it != state.loaded.end()) {
        // Ownership moves to the unloaded list, which keeps a queued operation's target pointer
        // readable.
        state.unloaded.push_back(std::move(*it));
        state.loaded.erase(it);
    }
    // The earliest scene still loaded takes over, or none when this was the last.
    if (state.active == scene) state.active = state.loaded.empty() ? nullptr : state.loaded.front().get();
}

Scene* Scenes::LoadScene(int buildIndex, SceneLoadMode mode) {
    auto& state = State();
    // Number 0 passes even when unregistered and then gives an empty scene named "Scene 0".
    if (!state.registered.count(buildIndex) && buildIndex != 0) {
        Console::Error("Scene with build number " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered.");
        return nullptr;
    }
    if (mode == SceneLoadMode::Single) {
        while (!state.loaded.empty()) _UnloadNow(state.loaded.back().get());
    }
    Scene* scene = _BuildScene(buildIndex);
    // A builder that loads another scene may have left that one active, so Single mode sets the
    // active scene explicitly.
    if (mode == SceneLoadMode::Single) state.active = scene;
    return scene;
}

SceneLoadPtr Scenes::LoadAsync(int buildIndex, SceneLoadMode mode) {
    auto& state = State();
    // Unlike LoadScene, this makes no exception for number 0.
    if (!state.registered.count(buildIndex)) {
        Console::Error("Scene with build number " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoad>();
    state.queue.push_back(PendingOperation{PendingOperation::Kind::Load, buildIndex, mode, operation, 0, nullptr});
    return operation;
}

SceneLoadPtr Scenes::UnloadAsync(int buildIndex) {
    auto& state = State();
    Scene* scene = SceneByNumber(buildIndex);
    if (!scene) return nullptr;
    // Counts the loaded scenes that have no unload queued. With two scenes loaded and one already
    // queued for unloading, the count is 1 and a request for the other is refused.
    int stillLoaded = 0;
    for (auto& loaded : state.loaded) {
        bool queued = std::any_of(state.queue.begin(), state.queue.end(), [&](const PendingOperation& pending) {
            return pending.kind == PendingOperation::Kind::Unload && pending.target == loaded.get();
        });
        if (!queued) ++stillLoaded;
    }
    if (stillLoaded <= 1) {
        Console::Warning("Unloading the last loaded scene is not supported.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoad>();
    state.queue.push_back(PendingOperation{PendingOperation::Kind::Unload, buildIndex, SceneLoadMode::Additive, operation, 0, scene});
    return operation;
}

SceneLoadPtr Scenes::ReleaseUnusedAssets() {
    auto operation = std::make_shared<SceneLoad>();
    // Completed before it is returned, so a handler added by the caller runs at once.
    operation->Complete();
    return operation;
}

void Scenes::SetLoadFrames(int frames) { State().loadFrames = std::max(frames, 0); }

void Scenes::Tick() {
    auto& state = State();
    if (state.queue.empty()) return;
    PendingOperation& pending = state.queue.front();
    if (pending.kind == PendingOperation::Kind::Load) {
        // With the default of 2 frames, the first tick reports 0.45, the second 0.9, and the third
        // builds the scene if activation is allowed. With 0 frames this branch is skipped, and so
        // is the division.
        if (pending.framesDone < state.loadFrames) {
            ++pending.framesDone;
            pending.operation->SetProgress(0.9f * static_cast<float>(pending.framesDone) /
                                           static_cast<float>(state.loadFrames));
            return;
        }
        pending.operation->SetProgress(0.9f);
        if (!pending.operation->AllowSceneActivation()) return;
        // Copied out because pending refers to the queue's front element, which pop_front
        // destroys. Popping first also lets builders and handlers queue more operations.
        auto operation = pending.operation;
        int buildIndex = pending.buildIndex;
        SceneLoadMode mode = pending.mode;
        state.queue.pop_front();
        if (mode == SceneLoadMode::Single) {
            while (!state.loaded.empty()) _UnloadNow(state.loaded.back().get());
        }
        Scene* scene = _BuildScene(buildIndex);
        if (mode == SceneLoadMode::Single) state.active = scene;
        // Completed last, so handlers and waiting routines find the scene built and activated.
        operation->Complete();
    } else {
        auto operation = pending.operation;
        Scene* target = pending.target;
        state.queue.pop_front();
        // The target may have been unloaded since the request, by a Single load or an earlier
        // duplicate request. The operation completes either way.
        if (target->_loaded) _UnloadNow(target);
        operation->Complete();
    }
}

// Frees the scenes but not their objects, which a Scene holds as plain pointers. Scene pointers
// obtained earlier, including those to unloaded scenes, are invalid afterwards.
void Scenes::Reset() {
    auto& state = State();
    state.queue.clear();
    state.loaded.clear();
    state.unloaded.clear();
    state.keep.reset();
    state.aside.reset();
    state.active = nullptr;
    state.building = nullptr;
    state.registered.clear();
    state.loadFrames = 2;
}

}  // namespace engine
