// Scenes numbered by build order, each made by the code registered for it, loaded and
// unloaded additively over frames; scene 0 is loaded when the runtime starts.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneLoad.h"

namespace engine {

class SceneObject;

enum class SceneLoadMode { Single, Additive };

class Scene {
public:
    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    // True once its objects exist and were activated, until it is unloaded.
    bool IsLoaded() const { return _loaded; }
    const std::vector<SceneObject*>& RootSceneObjects() const {
        if (_rootHoles != 0) _CloseRoots();
        return _roots;
    }
    std::size_t RootCount() const { return _roots.size() - _rootHoles; }

private:
    friend class Scenes;
    friend class SceneObject;
    friend class Runtime;
    friend class Transform;

    void _AddRoot(SceneObject* object);
    void _RemoveRoot(SceneObject* object);
    void _CloseRoots() const;

    int _buildIndex = -1;
    std::string _name;
    bool _loaded = false;
    bool _activated = false;  // objects of a scene still being built stay inactive
    // A removed root leaves a hole (so removing one is not linear in the roots), closed before
    // the list is read, or once holes are most of it.
    mutable std::vector<SceneObject*> _roots;
    mutable std::size_t _rootHoles = 0;
};

class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    // One place per scene: the code that creates its objects.
    static void Register(int buildIndex, std::string name, Builder builder);
    static int RegisteredCount();
    static bool IsRegistered(int buildIndex);
    static std::string SceneNameOf(int buildIndex);

    // Loaded scenes, in load order (the scene of objects kept across loads is not counted).
    static int SceneCount();
    static Scene* SceneAt(int index);
    static Scene* SceneByNumber(int buildIndex);  // none when not loaded
    static bool IsLoaded(int buildIndex);
    static Scene* ActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* KeptScene();
    // The scene of copies set aside ahead of their use: never active, left out of every search
    // and tree walk, its objects destroyed with the rest at shutdown.
    static Scene* AsideScene();

    // Loads at once; Single unloads every other scene first.
    static Scene* LoadScene(int buildIndex, SceneLoadMode mode = SceneLoadMode::Single);
    // Loads over frames; progress stops at 0.9 until activation is allowed.
    static SceneLoadPtr LoadAsync(int buildIndex, SceneLoadMode mode = SceneLoadMode::Additive);
    // Destroys the scene's objects over frames; none when it is not loaded or the last one.
    static SceneLoadPtr UnloadAsync(int buildIndex);
    // The request to free unreferenced memory: nothing to free here, done at once.
    static SceneLoadPtr ReleaseUnusedAssets();

    // Frames a simulated asynchronous load takes before it reaches 0.9 (default 2).
    static void SetLoadFrames(int frames);

    // Advances queued loads and unloads; the runtime calls it once per frame.
    static void Tick();
    static void Reset();

private:
    friend class Runtime;
    friend class SceneObject;
    static Scene* _CreationScene();
    static Scene* _BuildScene(int buildIndex);
    static void _UnloadNow(Scene* scene);
};

}  // namespace engine
