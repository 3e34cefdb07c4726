// RoutineRunner: the hidden, scene-independent host of the sequencer package's tween routines.
#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// Lives on a hidden object kept across scene loads, so tweens outlive the scene or the
// deactivated object that started them. Main thread only.
class RoutineRunner : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "RoutineRunner";

    // Makes the runner on first use.
    static RoutineRunner* Instance();

    engine::RoutineHandle Run(engine::Routine routine) { return StartRoutine(std::move(routine)); }

private:
    static inline engine::Ref<RoutineRunner> _instance;
};
