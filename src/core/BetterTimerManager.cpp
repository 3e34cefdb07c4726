// Registration and ticking of the timer manager's timers.
#include "src/core/BetterTimerManager.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"

// Keeps shared timers in a frame list and a physics list, and ticks each from the matching engine
// callback of one component. Removal takes two stages: RemoveTimer puts the timer in a third list,
// _TickAll skips what is marked there, and AfterUpdate erases it from both tick lists. AddTimer
// and RemoveTimer go through _instance and return false until Instance() has made the component.
engine::Ref<BetterTimer::TimerManager> BetterTimer::TimerManager::_instance;

namespace {

bool Holds(const std::vector<std::shared_ptr<BetterTimer::BaseTimer>>& list, const BetterTimer::BaseTimer* timer) {
    return std::any_of(list.begin(), list.end(), [timer](const auto& entry) { return entry.get() == timer; });
}

void Erase(std::vector<std::shared_ptr<BetterTimer::BaseTimer>>& list, const BetterTimer::BaseTimer* timer) {
    std::erase_if(list, [timer](const auto& entry) { return entry.get() == timer; });
}

}  // namespace

BetterTimer::TimerManager* BetterTimer::TimerManager::Instance() {
    if (TimerManager* held = _instance.Get()) return held;
    engine::SceneObject* object = engine::SceneObject::CreateHidden(std::string(ObjectName));
    _instance = object->AddComponent<TimerManager>();
    return _instance.Get();
}

bool BetterTimer::TimerManager::_Contains(const BaseTimer* timer) const {
    return Holds(_timers, timer) || Holds(_fixedTimers, timer);
}

bool BetterTimer::TimerManager::_IsMarked(const BaseTimer* timer) const { return Holds(_timersToRemove, timer); }

bool BetterTimer::TimerManager::AddTimer(std::shared_ptr<BaseTimer> timer, bool isPhysicsUpdate) {
    TimerManager* manager = _instance.Get();
    // A marked timer still counts as contained until AfterUpdate, so adding it again in the frame
    // of its removal returns false.
    if (!timer || !manager || manager->_Contains(timer.get())) return false;
    (isPhysicsUpdate ? manager->_fixedTimers : manager->_timers).push_back(std::move(timer));
    return true;
}

bool BetterTimer::TimerManager::RemoveTimer(const std::shared_ptr<BaseTimer>& timer) {
    TimerManager* manager = _instance.Get();
    if (!timer || !manager || !manager->_Contains(timer.get()) || manager->_IsMarked(timer.get())) return false;
    manager->_timersToRemove.push_back(timer);
    return true;
}

void BetterTimer::TimerManager::_TickAll(const std::vector<std::shared_ptr<BaseTimer>>& timers, bool fixed) {
    // By index over the count at the start: a handler may add timers, which reallocates.
    const std::size_t count = timers.size();
    for (std::size_t i = 0; i < count && i < timers.size(); ++i) {
        // The copied pointer keeps the timer alive during its own tick and stays valid if a
        // handler's AddTimer reallocates the list.
        std::shared_ptr<BaseTimer> timer = timers[i];
        // Looked up just before each tick, so a timer removed by an earlier handler in this pass
        // is skipped at once.
        if (_IsMarked(timer.get())) continue;
        if (fixed) {
            timer->FixedTick();
        } else {
            timer->Tick();
        }
    }
}

void BetterTimer::TimerManager::Update() { _TickAll(_timers, false); }

void BetterTimer::TimerManager::PhysicsUpdate() { _TickAll(_fixedTimers, true); }

void BetterTimer::TimerManager::AfterUpdate() {
    if (_timersToRemove.empty()) return;
    // The marks don't record which list a timer is in, so both are searched. They also share
    // ownership, which keeps each timer alive until the clear below.
    for (const auto& timer : _timersToRemove) {
        Erase(_timers, timer.get());
        Erase(_fixedTimers, timer.get());
    }
    _timersToRemove.clear();
}
