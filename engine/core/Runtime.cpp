// The main loop and the per-frame bookkeeping of components, routines, delayed calls
// and destruction.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <deque>

#include "engine/assets/Assets.h"
#include "engine/core/App.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Clock.h"

namespace engine {
namespace {

enum Phase { UpdatePhase = 0, LatePhase = 1, FixedPhase = 2 };

// A delayed call in firing order (so in order of sequence numbers). Its owner's own list holds
// the sequence numbers of its pending calls; cancelling marks the call here too, found by its
// number, so the per-frame pass touches an owner only when one of its calls fires.
struct Invocation {
    Ref<Component> owner;
    std::uint64_t sequence = 0;
    std::uint32_t method = 0;
    double due = 0.0;
    float repeat = 0.0f;
    bool cancelled = false;
};

struct PendingDestroy {
    Ref<Object> object;
    double due = 0.0;
};

// The cold part of a routine's record, beside its hot state at the same slot.
struct RoutineExtra {
    std::coroutine_handle<RoutinePromise> root;
    Ref<Component> owner;
    std::function<bool()> predicate;
    SceneLoadPtr operation;
    RoutineHandle awaited;
    std::uint32_t generation = 0;  // raised when the slot is given back, so old handles read done
};

inline constexpr std::uint64_t NoFrame = ~std::uint64_t{0};

// A list lent from the runtime's spares for one pass (a destruction, a stop of every routine of
// a component) and handed back emptied; one per nested pass.
template <class T>
class SpareList {
public:
    explicit SpareList(std::vector<std::vector<T>>& spares) : _spares(spares) {
        if (!spares.empty()) {
            _list = std::move(spares.back());
            spares.pop_back();
        }
    }
    ~SpareList() {
        _list.clear();
        _spares.push_back(std::move(_list));
    }
    SpareList(const SpareList&) = delete;
    SpareList& operator=(const SpareList&) = delete;
    std::vector<T>& operator*() { return _list; }

private:
    std::vector<std::vector<T>>& _spares;
    std::vector<T> _list;
};

struct RuntimeState {
    bool started = false;
    std::vector<Component*> lists[3];
    bool dirty[3] = {false, false, false};
    // The first place emptied in each list since it was last closed up: the entries before it
    // keep their places, and compacting leaves them untouched.
    std::size_t firstHole[3] = {~std::size_t{0}, ~std::size_t{0}, ~std::size_t{0}};
    // Places emptied since then. Closing up rewrites the index of every component after the
    // first hole (a miss each), so the frame's end does it only once holes are a good share.
    std::size_t holes[3] = {0, 0, 0};
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> startSpare;  // the drained batch's storage, for the next one

    // Slots of routines: the hot states (reached through detail::routineStates), the side
    // table, and the slots free for reuse. A slot stays taken while a wait list names it. The
    // side table does not move as it grows, as a predicate may start routines while it runs.
    std::vector<RoutineState> routineStates;
    std::deque<RoutineExtra> routineExtras;
    std::vector<std::uint32_t> freeRoutineSlots;
    std::vector<std::uint32_t> frameWaiters;
    // Routines are appended to the frame list as they are filed, so those filed in the
    // current frame (which its pass must leave for the next) are the ones from this index on.
    std::uint64_t frameListFiledIn = NoFrame;
    std::size_t frameListFirstNew = 0;
    std::vector<std::uint32_t> fixedWaiters;
    std::vector<std::uint32_t> endWaiters;
    std::size_t runningRoutines = 0;

    std::vector<Invocation> invocations;
    std::uint64_t nextInvocation = 1;
    std::vector<PendingDestroy> destroyQueue;
    std::vector<PendingDestroy> destroySpare;  // the drained batch's storage, for the next one
    std::vector<PendingDestroy> delayedDestroys;
    // Lists of the destroy pass kept for the next destruction; one per nested destruction (an
    // OnDestroy handler may destroy another tree at once).
    std::vector<std::vector<SceneObject*>> spareTrees;
    std::vector<std::vector<Ref<SceneObject>>> spareHandles;
    // The same for stopping a component's routines (a stopped routine's frames may stop others).
    std::vector<std::vector<std::uint32_t>> spareSlots;

    // In the order they were added; a removed hook keeps its place (id 0) until no pass runs,
    // and a deque keeps a running hook where it is when another is added.
    struct Hook {
        std::uint64_t id;
        Runtime::FrameHook call;
    };
    std::deque<Hook> renderHooks;
    bool hookHoles = false;
    bool runningHooks = false;
    std::uint64_t nextHookId = 1;
    Runtime::PhysicsStepHook physicsStepHook = nullptr;

    // Time of displayed frames not yet simulated, in steps (less than one between them).
    double unsimulated = 0.0;
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

// The routines being resumed, innermost first, each entry on its resumer's stack: a routine
// may start (and so run) another, and one asked to stop while it runs ends once it suspends.
struct RunningRoutine {
    std::uint32_t slot;
    const RunningRoutine* outer;
};
const RunningRoutine* runningRoutine = nullptr;

bool IsRunning(std::uint32_t slot) {
    for (const RunningRoutine* entry = runningRoutine; entry; entry = entry->outer) {
        if (entry->slot == slot) return true;
    }
    return false;
}

template <class Call>
void Guarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Console::Exception(error);
    }
}

bool HasPhase(const ComponentType& type, int phase) {
    switch (phase) {
        case UpdatePhase: return type.hasUpdate;
        case LatePhase: return type.hasAfterUpdate;
        default: return type.hasPhysicsUpdate;
    }
}

// Calling through each component's table misses the cache once per component; fetching a few
// components ahead lets those misses overlap with the calls before them (a prefetch of a slot
// emptied meanwhile is harmless).
inline constexpr std::size_t ListPrefetchAhead = 6;

// A list is closed up at the frame's end once one in this many of its places is a hole.
inline constexpr std::size_t CompactShare = 4;

// An idle component's place holds its address with the lowest bit set (components are
// aligned), so that the passes step over it without reaching the component.
inline Component* IdleEntry(Component* component) {
    return reinterpret_cast<Component*>(reinterpret_cast<std::uintptr_t>(component) | 1u);
}
inline Component* EntryComponent(Component* entry) {
    return reinterpret_cast<Component*>(reinterpret_cast<std::uintptr_t>(entry) & ~std::uintptr_t{1});
}
// Neither a hole nor an idle component.
inline bool Callable(Component* entry) {
    const auto bits = reinterpret_cast<std::uintptr_t>(entry);
    return bits != 0 && (bits & 1u) == 0;
}

template <int phase>
void RunList() {
    auto& list = State().lists[phase];
    const std::size_t count = list.size();  // components added during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ListPrefetchAhead < count && Callable(list[i + ListPrefetchAhead])) __builtin_prefetch(list[i + ListPrefetchAhead]);
        Component* component = list[i];
        if (!Callable(component)) continue;
        try {
            if constexpr (phase == UpdatePhase) {
                component->Update();
            } else if constexpr (phase == LatePhase) {
                component->AfterUpdate();
            } else {
                component->PhysicsUpdate();
            }
        } catch (const std::exception& error) {
            Console::Exception(error);
        }
    }
}

// Whether a routine of the frame list may resume; waits that end no earlier than the frame
// after the one they were filed in hold while it is that frame still.
bool RoutineReady(const RoutineState& routine, const RoutineExtra& extra, bool filedThisFrame) {
    const bool later = !filedThisFrame;
    switch (routine.wait) {
        case RoutineWait::None: return true;
        case RoutineWait::NextFrame: return later;
        case RoutineWait::GameSeconds: return later && Clock::ElapsedTime() >= routine.waitUntil;
        case RoutineWait::RealSeconds: return later && Clock::RealSeconds() >= routine.waitUntil;
        case RoutineWait::Until: return later && extra.predicate && extra.predicate();
        case RoutineWait::While: return later && !(extra.predicate && extra.predicate());
        case RoutineWait::Routine: return extra.awaited.IsDone();
        case RoutineWait::Operation: return !extra.operation || extra.operation->IsDone();
        case RoutineWait::Condition: return !extra.predicate || extra.predicate();
        case RoutineWait::EndOfFrame:
        case RoutineWait::PhysicsStep: return true;  // their own passes decide
    }
    return true;
}

}  // namespace

struct Runtime::Impl {
    // The passes skip holes, so leaving some costs only their walk; `all` closes every one.
    static void Compact(bool all = false) {
        auto& state = State();
        for (int phase = 0; phase < 3; ++phase) {
            if (!state.dirty[phase]) continue;
            auto& list = state.lists[phase];
            if (!all && state.holes[phase] * CompactShare < list.size()) continue;
            std::size_t out = std::min(state.firstHole[phase], list.size());
            for (std::size_t i = out; i < list.size(); ++i) {
                Component* entry = list[i];
                if (!entry) continue;
                EntryComponent(entry)->_listIndex[phase] = static_cast<std::int32_t>(out);
                list[out++] = entry;
            }
            list.resize(out);
            state.dirty[phase] = false;
            state.firstHole[phase] = ~std::size_t{0};
            state.holes[phase] = 0;
        }
    }

    static void FlushStarts() {
        auto& state = State();
        while (!state.startQueue.empty()) {
            // The batch takes the queue's storage and leaves the spare's in its place, so that a
            // frame's new components reuse two buffers instead of growing a fresh one each frame.
            std::vector<Ref<Component>> batch = std::move(state.startSpare);
            batch.clear();
            batch.swap(state.startQueue);
            for (auto& handle : batch) {
                Component* component = handle.Get();
                if (!component) continue;
                component->_startQueued = false;
                if (component->_started || !component->IsActiveAndEnabled()) continue;
                component->_started = true;
                Guarded([&] { component->Start(); });
                if (handle.Get() && component->IsActiveAndEnabled() && component->_enableCalled)
                    Runtime::_AddToLists(*component);
            }
            batch.clear();
            state.startSpare = std::move(batch);
        }
    }

    static void CallEnable(Component& component) {
        component._enableCalled = true;
        Guarded([&] { component.OnEnable(); });
        if (!component._enableCalled) return;  // OnEnable disabled it again
        if (component._started) {
            Runtime::_AddToLists(component);
        } else if (!component._startQueued) {
            component._startQueued = true;
            State().startQueue.emplace_back(&component);
        }
    }

    static void CallDisable(Component& component) {
        component._enableCalled = false;
        Runtime::_RemoveFromLists(component);
        Guarded([&] { component.OnDisable(); });
    }

    static std::uint32_t AcquireSlot() {
        auto& state = State();
        if (!state.freeRoutineSlots.empty()) {
            const std::uint32_t slot = state.freeRoutineSlots.back();
            state.freeRoutineSlots.pop_back();
            state.routineStates[slot] = RoutineState{};
            return slot;
        }
        const auto slot = static_cast<std::uint32_t>(state.routineStates.size());
        state.routineStates.emplace_back();
        state.routineExtras.emplace_back();
        detail::routineStates = state.routineStates.data();
        return slot;
    }

    // Only once no wait list names the slot any more.
    static void ReleaseSlot(std::uint32_t slot) {
        auto& state = State();
        RoutineExtra& extra = state.routineExtras[slot];
        extra.owner = nullptr;
        ++extra.generation;
        state.freeRoutineSlots.push_back(slot);
    }

    static void RemoveOwned(Component& owner, std::uint32_t slot) {
        auto& routines = owner._routines;
        auto it = std::find(routines.begin(), routines.end(), slot);
        if (it != routines.end()) routines.erase(it);
    }

    // Ends the routine and destroys its frames; its slot stays taken until its wait list lets go.
    static void Finish(std::uint32_t slot) {
        auto& state = State();
        RoutineState& routine = state.routineStates[slot];
        if (routine.Is(RoutineState::Done)) return;
        routine.End(RoutineState::Done);
        routine.current = {};
        RoutineExtra& extra = state.routineExtras[slot];
        auto root = std::exchange(extra.root, {});
        extra.predicate = nullptr;
        extra.operation.reset();
        extra.awaited = {};
        if (Component* owner = extra.owner.Get()) RemoveOwned(*owner, slot);
        --state.runningRoutines;
        if (root) root.destroy();
    }

    // Drops what the routine's last wait carried in the side table.
    static void ClearWaitData(std::uint32_t slot, RoutineWait wait) {
        switch (wait) {
            case RoutineWait::Until:
            case RoutineWait::While:
            case RoutineWait::Condition: State().routineExtras[slot].predicate = nullptr; break;
            case RoutineWait::Operation: State().routineExtras[slot].operation.reset(); break;
            case RoutineWait::Routine: State().routineExtras[slot].awaited = {}; break;
            default: break;
        }
    }

    // Runs the routine to its next wait, named running by the given entry (of the innermost
    // resumer), which the caller clears before it runs any other code that may stop a routine.
    // The last wait's side-table data goes first unless the caller knows it had none.
    template <bool MayCarryData = true>
    [[gnu::always_inline]] static void RunTo(RunningRoutine& entry, std::uint32_t slot) {
        const RoutineState& routine = detail::routineStates[slot];
        if constexpr (MayCarryData) {
            if (routine.wait > RoutineWait::NextFrame) ClearWaitData(slot, routine.wait);
            // A routine whose hot state reads the next frame has it in its promise already.
            if (routine.wait != RoutineWait::NextFrame) routine.current.promise().wait = RoutineWait::NextFrame;
        }
        entry.slot = slot;
        routine.current.resume();
    }

    // After a resume: false when the routine ended (and was finished); else its hot state
    // takes the wait the innermost routine suspended on (a nested one may have taken the
    // parent's place).
    static bool TakeWait(std::uint32_t slot) {
        RoutineState& routine = detail::routineStates[slot];  // a routine started meanwhile may have moved the array
        if (routine.ending != 0) [[unlikely]] {
            Finish(slot);
            return false;
        }
        const RoutineWait wait = routine.current.promise().wait;
        if (routine.wait != wait) routine.wait = wait;
        return true;
    }

    // Runs one routine outside a pass; false when it ended.
    static bool Resume(std::uint32_t slot) {
        RunningRoutine entry{detail::NoRoutineSlot, runningRoutine};
        runningRoutine = &entry;
        RunTo(entry, slot);
        runningRoutine = entry.outer;
        return TakeWait(slot);
    }

    // Puts a routine that has just suspended in its wait's list.
    static void File(RuntimeState& state, std::uint32_t slot) {
        auto& list = ListFor(state, detail::routineStates[slot].wait);
        if (&list == &state.frameWaiters && state.frameListFiledIn != detail::routineFrame) {
            state.frameListFiledIn = detail::routineFrame;
            state.frameListFirstNew = list.size();
        }
        list.push_back(slot);
    }

    static std::vector<std::uint32_t>& ListFor(RoutineWait wait) { return ListFor(State(), wait); }
    static std::vector<std::uint32_t>& ListFor(RuntimeState& state, RoutineWait wait) {
        switch (wait) {
            case RoutineWait::PhysicsStep: return state.fixedWaiters;
            case RoutineWait::EndOfFrame: return state.endWaiters;
            default: return state.frameWaiters;
        }
    }

    // Resuming chases the frame and the owner; fetching both a few routines early lets those
    // misses overlap with the resumes before them.
    static constexpr std::size_t PrefetchAhead = 8;
    static void Prefetch(const RoutineState& routine) {
        // Where a derived component's own fields begin.
        __builtin_prefetch(static_cast<const char*>(routine.ownerHint) + sizeof(Component));
        __builtin_prefetch(routine.current.address());
    }

    // Resumes the ready routines of one wait list; routines filed during the pass wait for the
    // next one. Routines that go on waiting in this list keep their place, so the common pass
    // writes nothing to the list; resuming may append to it (a routine starting another), which
    // is why the list is indexed afresh after every resume.
    template <RoutineWait Kind>
    static void Pass(std::vector<std::uint32_t>& list) {
        const std::size_t count = list.size();
        if (count == 0) return;
        auto& state = State();
        // One running entry for the whole pass, naming each routine while it runs.
        RunningRoutine entry{detail::NoRoutineSlot, runningRoutine};
        runningRoutine = &entry;
        // Only the frame list's pass tells routines filed this frame (from this place on) from
        // the others.
        const std::size_t firstNew = Kind == RoutineWait::NextFrame && state.frameListFiledIn == detail::routineFrame
                                         ? std::min(state.frameListFirstNew, count)
                                         : count;
        std::size_t kept = 0;
        std::size_t i = 0;
        // Most of the pass: routines filed before this frame with others far enough behind them
        // to fetch ahead, visited without checking either.
        const std::size_t plainEnd = std::min(firstNew, count > PrefetchAhead ? count - PrefetchAhead : 0);
        for (; i < plainEnd; ++i) {
            Prefetch(detail::routineStates[list[i + PrefetchAhead]]);
            if (Visit<Kind, true>(state, entry, list[i], false)) {
                if (kept != i) list[kept] = list[i];
                ++kept;
            }
        }
        for (; i < count; ++i) {
            if (i + PrefetchAhead < count) Prefetch(detail::routineStates[list[i + PrefetchAhead]]);
            if (Visit<Kind, false>(state, entry, list[i], i >= firstNew)) {
                if (kept != i) list[kept] = list[i];
                ++kept;
            }
        }
        runningRoutine = entry.outer;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
    }

    // One routine of a pass: resumes it when it is ready; false when it leaves the pass's list.
    template <RoutineWait Kind, bool FiledEarlier>
    [[gnu::always_inline]] static bool Visit(RuntimeState& state, RunningRoutine& entry, std::uint32_t slot,
                                             bool filedThisFrame) {
        const RoutineState& routine = detail::routineStates[slot];
        if (Kind == RoutineWait::NextFrame && routine.wait == RoutineWait::NextFrame) [[likely]] {
            // The common case, a routine waiting for the next frame (never an ended one, as
            // ending clears the wait), which mostly waits for the next frame again and so
            // leaves its hot state and its place as they are. Nothing but the resume runs
            // between two of these, so the entry keeps naming the last one meanwhile.
            if (FiledEarlier || !filedThisFrame) {
                RunTo<false>(entry, slot);
                const RoutineState& after = detail::routineStates[slot];
                if (after.current.promise().wait != after.wait) [[unlikely]] return Refile<Kind>(state, entry, slot);
            }
            return true;
        }
        entry.slot = detail::NoRoutineSlot;
        if (routine.Is(RoutineState::Done)) [[unlikely]] {
            ReleaseSlot(slot);
            return false;
        }
        // The frame list holds every wait its own pass does not decide.
        if constexpr (Kind == RoutineWait::NextFrame) {
            if (!RoutineReady(routine, state.routineExtras[slot], !FiledEarlier && filedThisFrame)) return true;
        }
        RunTo(entry, slot);
        return Refile<Kind>(state, entry, slot);
    }

    // After a resume in a pass: true when the routine keeps its place in the pass's list; an
    // ended one gives its slot back, one that turned to another pass's wait moves there.
    template <RoutineWait Kind>
    static bool Refile(RuntimeState& state, RunningRoutine& entry, std::uint32_t slot) {
        entry.slot = detail::NoRoutineSlot;
        if (!TakeWait(slot)) {
            ReleaseSlot(slot);
            return false;
        }
        const RoutineWait wait = detail::routineStates[slot].wait;
        const RoutineWait home = wait == RoutineWait::PhysicsStep || wait == RoutineWait::EndOfFrame
                                     ? wait
                                     : RoutineWait::NextFrame;
        if (home == Kind) return true;
        File(state, slot);
        return false;
    }

    static void MarkCancelled(std::uint64_t sequence) {
        auto& invocations = State().invocations;
        auto it = std::lower_bound(invocations.begin(), invocations.end(), sequence,
                                   [](const Invocation& invocation, std::uint64_t s) { return invocation.sequence < s; });
        if (it != invocations.end() && it->sequence == sequence) it->cancelled = true;
    }

    static void DropPending(Component& owner, std::uint64_t sequence) {
        auto& calls = owner._pendingCalls;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].sequence != sequence) continue;
            calls.erase(calls.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    static void RunInvocations() {
        auto& state = State();
        const std::size_t count = state.invocations.size();
        for (std::size_t i = 0; i < count && i < state.invocations.size(); ++i) {
            Invocation& invocation = state.invocations[i];
            if (invocation.cancelled) continue;
            Component* owner = invocation.owner.Get();
            if (!owner) {
                invocation.cancelled = true;
                continue;
            }
            if (Clock::ElapsedTime() < invocation.due) continue;
            const std::uint32_t id = invocation.method;
            const auto* method = owner->_type ? owner->_type->methods.Find(id) : nullptr;
            if (invocation.repeat > 0.0f && method) {
                invocation.due += invocation.repeat;
            } else {
                invocation.cancelled = true;
                DropPending(*owner, invocation.sequence);
            }
            if (!method) {
                Console::Error("Trying to call method: " + owner->_type->name + "." + MethodNames::NameOf(id) +
                                " couldn't be called.");
                continue;
            }
            Guarded([&] { (*method)(*owner, nullptr); });
        }
        std::erase_if(state.invocations, [](const Invocation& invocation) { return invocation.cancelled; });
    }

    static void ProcessDestroys() {
        auto& state = State();
        double now = Clock::ElapsedTime();
        for (auto& delayed : state.delayedDestroys) {
            if (delayed.due <= now && delayed.object) {
                delayed.object->_destroyRequested = true;
                state.destroyQueue.push_back(delayed);
                delayed.object = nullptr;
            }
        }
        std::erase_if(state.delayedDestroys, [](const PendingDestroy& pending) { return !pending.object; });
        // Destroying may request more destruction (OnDestroy handlers); run until none is left.
        while (!state.destroyQueue.empty()) {
            // The batch takes the queue's storage and leaves the spare's in its place.
            std::vector<PendingDestroy> batch = std::move(state.destroySpare);
            batch.clear();
            batch.swap(state.destroyQueue);
            for (auto& pending : batch) {
                Object* object = pending.object.Get();
                if (!object) continue;
                if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
                    Runtime::_DestroySceneObjectNow(sceneObject);
                } else if (auto* component = dynamic_cast<Component*>(object)) {
                    Runtime::_DestroyComponentNow(component);
                }
            }
            batch.clear();
            state.destroySpare = std::move(batch);
        }
    }

    static void CollectTree(SceneObject* object, std::vector<SceneObject*>& out) {
        out.push_back(object);
        for (Transform* child : object->GetTransform()->Children()) CollectTree(child->GetSceneObject(), out);
    }

    static void TearDownComponent(Component& component) {
        if (component._enableCalled) CallDisable(component);
        Runtime::_RemoveFromLists(component);
        Runtime::_StopAllRoutines(component);
    }

    // Hooks added during the pass run from the next frame on; hooks removed during it do not run.
    static void RunRenderHooks() {
        auto& state = State();
        state.runningHooks = true;
        const std::size_t count = state.renderHooks.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (state.renderHooks[i].id != 0) Guarded(state.renderHooks[i].call);
        }
        state.runningHooks = false;
        if (state.hookHoles) {
            std::erase_if(state.renderHooks, [](const RuntimeState::Hook& hook) { return hook.id == 0; });
            state.hookHoles = false;
        }
    }

    static void SendToAll(const std::function<void(Component&)>& call) {
        std::vector<Ref<Component>> targets;
        detail::ForEachSceneObject(false, [&](SceneObject& object) {
            for (auto& component : object.Components()) {
                if (component->_enableCalled) targets.emplace_back(component.get());
            }
            return true;
        });
        for (auto& target : targets) {
            if (Component* component = target.Get()) Guarded([&] { call(*component); });
        }
    }
};

void Runtime::Start() {
    auto& state = State();
    if (state.started) return;
    state.started = true;
    App::SetMainThread(std::this_thread::get_id());
    Scenes::LoadScene(0, SceneLoadMode::Single);
}

bool Runtime::IsStarted() { return State().started; }

void Runtime::Frame(float unscaledDeltaSeconds) {
    auto& state = State();
    if (!state.started) Start();
    Clock::_BeginFrame(unscaledDeltaSeconds);
    detail::routineFrame = Clock::FrameCount();
    MainThreadQueue::Drain();
    Scenes::Tick();
    Impl::FlushStarts();

    while (Clock::_FixedStepDue()) {
        Clock::_BeginFixedStep();
        Impl::FlushStarts();
        RunList<FixedPhase>();
        if (state.physicsStepHook) Guarded(state.physicsStepHook);
        Impl::Pass<RoutineWait::PhysicsStep>(state.fixedWaiters);
        Clock::_EndFixedStep();
    }

    Impl::FlushStarts();
    RunList<UpdatePhase>();
    Impl::Pass<RoutineWait::NextFrame>(state.frameWaiters);
    Impl::RunInvocations();
    RunList<LatePhase>();

    Impl::RunRenderHooks();

    Impl::Pass<RoutineWait::EndOfFrame>(state.endWaiters);
    Impl::ProcessDestroys();
    Impl::Compact();
}

int Runtime::DisplayFrame(float realSeconds) {
    auto& state = State();
    if (!state.started) Start();
    // A bound below the step would leave the game standing still.
    const float most = std::max(Clock::MaximumDeltaTime(), Clock::SimulationStep());
    // Counted in steps of exactly 1/rate s: the float step is not, and a cap that divides the
    // rate must not lose a frame to the difference after a few minutes.
    state.unsimulated += static_cast<double>(std::clamp(realSeconds, 0.0f, most)) * Clock::SimulationRate();
    // Displayed times that add up to whole steps only up to rounding still make them.
    constexpr double Slack = 1e-6;
    int due = 0;
    while (state.unsimulated + Slack >= 1.0) {
        state.unsimulated -= 1.0;
        ++due;
    }
    for (int i = 0; i < due; ++i) Frame(Clock::SimulationStep());
    return due;
}

void Runtime::Shutdown() {
    // Worker threads end first: they write the asset cache and post to the main-thread queue,
    // which the teardown below and the exit after it take down. The engine has no other workers.
    Assets::StopLoading();
    auto& state = State();
    if (!state.started) return;
    App::SetQuitting(true);
    Impl::SendToAll([](Component& component) { component.OnAppQuit(); });
    for (int i = Scenes::SceneCount() - 1; i >= 0; --i) {
        Scene* scene = Scenes::SceneAt(i);
        auto roots = scene->RootSceneObjects();
        for (SceneObject* root : roots) _DestroySceneObjectNow(root);
    }
    auto kept = Scenes::KeptScene()->RootSceneObjects();
    for (SceneObject* root : kept) _DestroySceneObjectNow(root);
    auto aside = Scenes::AsideScene()->RootSceneObjects();
    for (SceneObject* root : aside) _DestroySceneObjectNow(root);
    for (auto* list : {&state.frameWaiters, &state.fixedWaiters, &state.endWaiters}) {
        auto entries = std::move(*list);
        list->clear();
        for (std::uint32_t slot : entries) {
            Impl::Finish(slot);
            Impl::ReleaseSlot(slot);
        }
    }
    state.frameListFiledIn = NoFrame;  // frame numbers start again after a reset
    state.startQueue.clear();
    for (auto& invocation : state.invocations) {
        if (Component* owner = invocation.owner.Get()) owner->_pendingCalls.clear();
    }
    state.invocations.clear();
    state.destroyQueue.clear();
    state.delayedDestroys.clear();
    Impl::Compact(true);
    state.started = false;
}

void Runtime::Reset() {
    Shutdown();
    Scenes::Reset();
    Clock::_Reset();
    detail::routineFrame = 0;
    App::ResetQuit();
    App::SetFocused(true);
    auto& state = State();
    state.renderHooks.clear();
    state.unsimulated = 0.0;
    for (auto& list : state.lists) list.clear();
    for (int phase = 0; phase < 3; ++phase) {
        state.dirty[phase] = false;
        state.firstHole[phase] = ~std::size_t{0};
        state.holes[phase] = 0;
    }
    MainThreadQueue::Drain();
}

void Runtime::SendApplicationPause(bool paused) {
    Impl::SendToAll([paused](Component& component) { component.OnAppPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    App::SetFocused(focused);
    Impl::SendToAll([focused](Component& component) { component.OnAppFocus(focused); });
}

std::uint64_t Runtime::AddRenderHook(FrameHook hook) {
    auto& state = State();
    auto id = state.nextHookId++;
    state.renderHooks.push_back({id, std::move(hook)});
    return id;
}

void Runtime::RemoveRenderHook(std::uint64_t id) {
    auto& state = State();
    if (id == 0) return;
    for (auto it = state.renderHooks.begin(); it != state.renderHooks.end(); ++it) {
        if (it->id != id) continue;
        if (state.runningHooks) {
            it->id = 0;  // the hook may be the one running
            state.hookHoles = true;
        } else {
            state.renderHooks.erase(it);
        }
        return;
    }
}

void Runtime::SetPhysicsStepHook(PhysicsStepHook hook) { State().physicsStepHook = hook; }

std::size_t Runtime::RunningRoutineCount() { return State().runningRoutines; }
std::size_t Runtime::PendingDestroyCount() { return State().destroyQueue.size() + State().delayedDestroys.size(); }

// ---- lifecycle ----

void Runtime::_OnActivated(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        Guarded([&] { component.OnWake(); });
    }
    SceneObject* object = component.GetSceneObject();
    if (component._enabled && !component._enableCalled && object && object->ActiveInHierarchy() && !component._destroyed)
        Impl::CallEnable(component);
}

void Runtime::_OnDeactivated(Component& component) {
    if (component._enableCalled) Impl::CallDisable(component);
    _StopAllRoutines(component);
}

void Runtime::_EnableChanged(Component& component) {
    SceneObject* object = component.GetSceneObject();
    if (!object || !object->ActiveInHierarchy() || !component._awoken || component._destroyed) return;
    if (component._enabled && !component._enableCalled) {
        Impl::CallEnable(component);
    } else if (!component._enabled && component._enableCalled) {
        Impl::CallDisable(component);
    }
}

void Runtime::_AddToLists(Component& component) {
    auto& state = State();
    for (int phase = 0; phase < 3; ++phase) {
        if (!HasPhase(*component._type, phase) || component._listIndex[phase] >= 0) continue;
        component._listIndex[phase] = static_cast<std::int32_t>(state.lists[phase].size());
        state.lists[phase].push_back(component._idle ? IdleEntry(&component) : &component);
    }
}

void Runtime::_IdleChanged(Component& component) {
    auto& state = State();
    for (int phase = 0; phase < 3; ++phase) {
        const std::int32_t index = component._listIndex[phase];
        if (index < 0) continue;
        auto& list = state.lists[phase];
        const auto place = static_cast<std::size_t>(index);
        if (place < list.size() && list[place] && EntryComponent(list[place]) == &component)
            list[place] = component._idle ? IdleEntry(&component) : &component;
    }
}

void Runtime::_RemoveFromLists(Component& component) {
    auto& state = State();
    for (int phase = 0; phase < 3; ++phase) {
        std::int32_t index = component._listIndex[phase];
        if (index < 0) continue;
        auto& list = state.lists[phase];
        if (static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)] &&
            EntryComponent(list[static_cast<std::size_t>(index)]) == &component) {
            list[static_cast<std::size_t>(index)] = nullptr;
            state.firstHole[phase] = std::min(state.firstHole[phase], static_cast<std::size_t>(index));
            ++state.holes[phase];
        }
        component._listIndex[phase] = -1;
        state.dirty[phase] = true;
    }
}

// ---- routines ----

RoutineHandle Runtime::_StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    SceneObject* object = owner.GetSceneObject();
    if (!object || !object->ActiveInHierarchy()) {
        Console::Error("Routine couldn't be started because the scene object '" + (object ? object->Name() : "") +
                        "' is inactive!");
        return {};
    }
    auto& state = State();
    const std::uint32_t slot = Impl::AcquireSlot();
    RoutineExtra& extra = state.routineExtras[slot];
    extra.owner = &owner;
    extra.root = routine.Release();
    extra.root.promise().slot = slot;
    state.routineStates[slot].current = extra.root;
    state.routineStates[slot].ownerHint = &owner;
    const RoutineHandle handle(slot, extra.generation);
    owner._routines.push_back(slot);
    ++state.runningRoutines;
    if (Impl::Resume(slot)) {
        _FileRoutine(slot);
    } else {
        Impl::ReleaseSlot(slot);
    }
    return handle;
}

void Runtime::_StopRoutine(const RoutineHandle& handle) {
    if (!handle.IsDone()) _StopRoutineAt(handle.Slot());
}

void Runtime::_StopRoutineAt(std::uint32_t slot) {
    RoutineState& routine = State().routineStates[slot];
    if (routine.Is(RoutineState::Done)) return;
    if (IsRunning(slot)) {
        routine.End(RoutineState::StopRequested);  // finished once it suspends
        return;
    }
    Impl::Finish(slot);
}

void Runtime::_StopAllRoutines(Component& owner) {
    if (owner._routines.empty()) return;
    // Stopping takes each routine out of the owner's list: a copy in kept storage is walked, so
    // that pooled objects put away every frame allocate nothing.
    SpareList<std::uint32_t> copy(State().spareSlots);
    std::vector<std::uint32_t>& routines = *copy;
    routines.assign(owner._routines.begin(), owner._routines.end());
    for (std::uint32_t slot : routines) _StopRoutineAt(slot);
}

void Runtime::_FileRoutine(std::uint32_t slot) { Impl::File(State(), slot); }

bool RoutineHandle::IsDone() const {
    const auto& extras = State().routineExtras;
    return _slot >= extras.size() || extras[_slot].generation != _generation ||
           State().routineStates[_slot].Is(RoutineState::Done);
}

namespace detail {

std::uint64_t routineFrame = 0;
RoutineState* routineStates = nullptr;

double GameTimeNow() { return Clock::ElapsedTime(); }
double RealTimeNow() { return Clock::RealSeconds(); }

void SuspendOnPredicate(std::coroutine_handle<RoutinePromise> handle, RoutineWait wait,
                        std::function<bool()>&& predicate) {
    State().routineExtras[handle.promise().slot].predicate = std::move(predicate);
    SuspendRoutine(handle, wait);
}

void SuspendOnOperation(std::coroutine_handle<RoutinePromise> handle, SceneLoadPtr operation) {
    State().routineExtras[handle.promise().slot].operation = std::move(operation);
    SuspendRoutine(handle, RoutineWait::Operation);
}

void SuspendOnRoutine(std::coroutine_handle<RoutinePromise> handle, const RoutineHandle& awaited) {
    State().routineExtras[handle.promise().slot].awaited = awaited;
    SuspendRoutine(handle, RoutineWait::Routine);
}

}  // namespace detail

// ---- delayed calls ----

void Runtime::_CallLater(Component& owner, std::string_view method, float delay, float repeat) {
    auto& state = State();
    std::uint64_t sequence = state.nextInvocation++;
    std::uint32_t id = MethodNames::Intern(method);
    owner._pendingCalls.push_back({sequence, id});
    state.invocations.push_back(
        Invocation{Ref<Component>(&owner), sequence, id, Clock::ElapsedTime() + std::max(delay, 0.0f), repeat, false});
}

void Runtime::_CancelCall(const Component& owner, std::string_view method, bool all) {
    auto& calls = const_cast<Component&>(owner)._pendingCalls;
    std::uint32_t id = all ? MethodNames::None : MethodNames::Find(method);
    if (!all && id == MethodNames::None) return;
    std::erase_if(calls, [&](const Component::PendingCall& call) {
        if (!all && call.method != id) return false;
        Impl::MarkCancelled(call.sequence);
        return true;
    });
}

bool Runtime::_IsInvoking(const Component& owner, std::string_view method, bool any) {
    if (any) return !owner._pendingCalls.empty();
    std::uint32_t id = MethodNames::Find(method);
    if (id == MethodNames::None) return false;
    for (const auto& call : owner._pendingCalls) {
        if (call.method == id) return true;
    }
    return false;
}

// ---- destruction ----

void Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyRequested()) return;
    if (auto* component = dynamic_cast<Transform*>(object)) {
        (void)component;
        Console::Error("Destroying the transform component is not permitted; destroy the scene object instead.");
        return;
    }
    auto& state = State();
    if (delaySeconds > 0.0f) {
        state.delayedDestroys.push_back(PendingDestroy{Ref<Object>(object), Clock::ElapsedTime() + delaySeconds});
        return;
    }
    object->_destroyRequested = true;
    state.destroyQueue.push_back(PendingDestroy{Ref<Object>(object), 0.0});
}

void DestroyNow(Object* object) {
    if (!object) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        Runtime::_DestroySceneObjectNow(sceneObject);
    } else if (dynamic_cast<Transform*>(object)) {
        Console::Error("Destroying the transform component is not permitted; destroy the scene object instead.");
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Runtime::_DestroyComponentNow(component);
    }
}

void Runtime::_DestroySceneObjectNow(SceneObject* object) {
    SpareList<SceneObject*> treeList(State().spareTrees);
    SpareList<Ref<SceneObject>> handleList(State().spareHandles);
    std::vector<SceneObject*>& tree = *treeList;
    std::vector<Ref<SceneObject>>& handles = *handleList;
    Impl::CollectTree(object, tree);
    handles.assign(tree.begin(), tree.end());
    for (auto& handle : handles) {
        SceneObject* node = handle.Get();
        if (!node) continue;
        node->_destroyRequested = true;
        node->_activeInHierarchy = false;
        for (std::size_t i = 0; i < node->_components.size(); ++i) Impl::TearDownComponent(*node->_components[i]);
    }
    for (auto& handle : handles) {
        SceneObject* node = handle.Get();
        if (!node) continue;
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& component = *node->_components[i];
            if (component._awoken && !component._destroyed) {
                component._destroyed = true;
                Guarded([&] { component.OnDestroy(); });
            }
        }
    }
    if (!object) return;
    Transform* transform = object->GetTransform();
    if (transform->_parent) {
        transform->_parent->_RemoveChild(transform);
        transform->_parent = nullptr;
    } else if (object->GetScene()) {
        object->GetScene()->_RemoveRoot(object);
    }
    // Delete what is still below the object after the handlers ran, deepest first.
    tree.clear();
    Impl::CollectTree(object, tree);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* node = *it;
        for (auto& component : node->_components) Impl::TearDownComponent(*component);
        delete node;
    }
}

void Runtime::_DestroyComponentNow(Component* component) {
    SceneObject* object = component->GetSceneObject();
    Impl::TearDownComponent(*component);
    if (component->_awoken && !component->_destroyed) {
        component->_destroyed = true;
        Guarded([&] { component->OnDestroy(); });
    }
    if (!object) return;
    auto& components = object->_components;
    auto it = std::find_if(components.begin(), components.end(), [&](auto& owned) { return owned.get() == component; });
    if (it != components.end()) components.erase(it);
    object->_componentsStamp = SceneObject::_NextComponentsStamp();
}

}  // namespace engine
