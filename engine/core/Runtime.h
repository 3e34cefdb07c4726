// The main loop: one frame = queued main-thread work, scene loads, the physics steps due,
// per-frame calls, routines and delayed calls, late calls, rendering, end of frame and
// the destruction of what was destroyed during the frame. A displayed frame runs as many
// frames of the fixed simulation step as its real time covers; the platform draws it once.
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
class Scene;
class SceneObject;
class Transform;

class Runtime {
public:
    // Loads scene 0 (an empty one when none is registered) and marks this thread as main.
    static void Start();
    static bool IsStarted();
    // Runs one frame whose unscaled frame time is the given seconds.
    static void Frame(float unscaledDeltaSeconds);
    // The simulation of one displayed frame of the main loop, whatever the frame-rate cap: its
    // real seconds (at most the clock's maximum frame time, so a stall does not snowball) join
    // the time not yet simulated, the frames of Clock::SimulationStep that it covers run (none
    // when less than a step is due), and the rest waits for the next displayed frame. Input fed
    // before it is seen by its first frame only. Returns the frames run.
    static int DisplayFrame(float realSeconds);
    // Sends the quit notification, destroys every object and unloads every scene.
    static void Shutdown();
    // Shutdown plus a clean slate for the next test: time, scenes registered, layers kept.
    static void Reset();

    // Application pause and focus notifications, sent to every active component.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Called after the late per-frame calls, once per frame (the render backends hook here).
    // Simulated frames run them all: the game reads what they find (what the camera sees).
    using FrameHook = std::function<void()>;
    static std::uint64_t AddRenderHook(FrameHook hook);
    static void RemoveRenderHook(std::uint64_t id);

    // Called once per physics step, after the per-step calls (the physics world hooks here).
    using PhysicsStepHook = void (*)();
    static void SetPhysicsStepHook(PhysicsStepHook hook);

    // Counts for tests and benchmarks.
    static std::size_t RunningRoutineCount();
    static std::size_t PendingDestroyCount();

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend class Scenes;
    friend SceneObject* Clone(const SceneObject*, Transform*, bool);
    friend void Destroy(Object*, float);
    friend void DestroyNow(Object*);
    friend void KeepAcrossScenes(SceneObject*);
    friend void SetAside(SceneObject*);

    // Lifecycle plumbing used by SceneObject and Component.
    static void _OnActivated(Component& component);    // object became active (OnWake/OnEnable)
    static void _OnDeactivated(Component& component);  // object became inactive
    static void _EnableChanged(Component& component);
    static void _IdleChanged(Component& component);
    static void _AddToLists(Component& component);
    static void _RemoveFromLists(Component& component);

    static RoutineHandle _StartRoutine(Component& owner, Routine routine);
    static void _StopRoutine(const RoutineHandle& handle);
    static void _StopRoutineAt(std::uint32_t slot);
    static void _StopAllRoutines(Component& owner);
    static void _FileRoutine(std::uint32_t slot);

    static void _CallLater(Component& owner, std::string_view method, float delay, float repeat);
    static void _CancelCall(const Component& owner, std::string_view method, bool all);
    static bool _IsInvoking(const Component& owner, std::string_view method, bool any);

    static void _DestroySceneObjectNow(SceneObject* object);
    static void _DestroyComponentNow(Component* component);

    static SceneObject* _Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays);
    // Makes a root object a root of `scene` (`what` names the caller in the warning for a child).
    static void _MoveRootTo(SceneObject* object, Scene* scene, const char* what);

    struct Impl;
};

}  // namespace engine
