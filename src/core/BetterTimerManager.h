// BetterTimer::TimerManager: ticks registered timers on its own, each frame or each physics
// step; removal is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/core/BetterTimer.h"

// A component on a hidden object; main thread only. A timer added during the manager's own
// pass is first ticked in the next pass.
class BetterTimer::TimerManager : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "TimerManager";

    // Makes the manager on first use.
    static TimerManager* Instance();

    // False for no timer, without a manager, or when the timer is already in a list.
    static bool AddTimer(std::shared_ptr<BaseTimer> timer, bool isPhysicsUpdate);
    // Marks the timer; it is no longer ticked and leaves the lists late in the frame. False for
    // no timer, without a manager, for a timer in neither list or one already marked.
    static bool RemoveTimer(const std::shared_ptr<BaseTimer>& timer);

    void Update() override;
    void PhysicsUpdate() override;
    void AfterUpdate() override;

private:
    bool _Contains(const BaseTimer* timer) const;
    bool _IsMarked(const BaseTimer* timer) const;
    void _TickAll(const std::vector<std::shared_ptr<BaseTimer>>& timers, bool fixed);

    static engine::Ref<TimerManager> _instance;

    std::vector<std::shared_ptr<BaseTimer>> _timers;
    std::vector<std::shared_ptr<BaseTimer>> _fixedTimers;
    std::vector<std::shared_ptr<BaseTimer>> _timersToRemove;
};
