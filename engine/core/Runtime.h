// The main loop: one frame = queued main-thread work, scene loads, the physics steps due,
// per-frame calls, routines and delayed calls, late calls, rendering, end of frame and
// the destruction of what was destroyed during the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Transform;

class Runtime {
public:
    // Loads scene 0 (an empty one when none is registered) and marks this thread as main.
    static void Start();
    static bool IsStarted();
    // Runs one frame whose unscaled frame time is the given seconds.
    static void Frame(float unscaledDeltaSeconds);
    // Sends the quit notification, destroys every object and unloads every scene.
    static void Shutdown();
    // Shutdown plus a clean slate for the next test: time, scenes registered, layers kept.
    static void Reset();

    // Application pause and focus notifications, sent to every active component.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Called after the late per-frame calls, once per frame (the render backends hook here).
    using FrameHook = std::function<void()>;
    static std::uint64_t AddRenderHook(FrameHook hook);
    static void RemoveRenderHook(std::uint64_t id);

    // Counts for tests and benchmarks.
    static std::size_t RunningRoutineCount();
    static std::size_t PendingDestroyCount();

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject*, Transform*, bool);
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);

    // Lifecycle plumbing used by GameObject and Component.
    static void _OnActivated(Component& component);    // object became active (Awake/OnEnable)
    static void _OnDeactivated(Component& component);  // object became inactive
    static void _EnableChanged(Component& component);
    static void _AddToLists(Component& component);
    static void _RemoveFromLists(Component& component);

    static RoutineHandle _StartRoutine(Component& owner, Routine routine);
    static void _StopRoutine(const std::shared_ptr<RoutineEntry>& entry);
    static void _StopAllRoutines(Component& owner);
    static void _FileRoutine(const std::shared_ptr<RoutineEntry>& entry);

    static void _Invoke(Component& owner, std::string_view method, float delay, float repeat);
    static void _CancelInvoke(const Component& owner, std::string_view method, bool all);
    static bool _IsInvoking(const Component& owner, std::string_view method, bool any);

    static void _DestroyGameObjectNow(GameObject* object);
    static void _DestroyComponentNow(Component* component);

    static GameObject* _Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);
    static void _DontDestroyOnLoad(GameObject* object);

    struct Impl;
};

}  // namespace engine
