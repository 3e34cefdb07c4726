// Scenes numbered by build order, each made by the code registered for it, loaded and
// unloaded additively over frames; scene 0 is loaded when the runtime starts.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    // True once its objects exist and were activated, until it is unloaded.
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& RootGameObjects() const { return _roots; }
    std::size_t RootCount() const { return _roots.size(); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;
    friend class Transform;

    void _AddRoot(GameObject* object);
    void _RemoveRoot(GameObject* object);

    int _buildIndex = -1;
    std::string _name;
    bool _loaded = false;
    bool _activated = false;  // objects of a scene still being built stay inactive
    std::vector<GameObject*> _roots;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // One place per scene: the code that creates its objects.
    static void Register(int buildIndex, std::string name, Builder builder);
    static int SceneCountInBuildSettings();
    static std::string SceneNameOf(int buildIndex);

    // Loaded scenes, in load order (the scene of objects kept across loads is not counted).
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByBuildIndex(int buildIndex);  // none when not loaded
    static bool IsLoaded(int buildIndex);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* DontDestroyOnLoadScene();

    // Loads at once; Single unloads every other scene first.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over frames; progress stops at 0.9 until activation is allowed.
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    // Destroys the scene's objects over frames; none when it is not loaded or the last one.
    static AsyncOperationPtr UnloadSceneAsync(int buildIndex);
    // The request to free unreferenced memory: nothing to free here, done at once.
    static AsyncOperationPtr UnloadUnusedAssets();

    // Frames a simulated asynchronous load takes before it reaches 0.9 (default 2).
    static void SetLoadFrames(int frames);

    // Advances queued loads and unloads; the runtime calls it once per frame.
    static void Tick();
    static void Reset();

private:
    friend class Runtime;
    friend class GameObject;
    static Scene* _CreationScene();
    static Scene* _BuildScene(int buildIndex);
    static void _UnloadNow(Scene* scene);
};

}  // namespace engine
