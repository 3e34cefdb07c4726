// Interface helpers on top of the engine's animation state machine: restarting a panel's
// animation at every show and waiting for a state by tag.
#pragma once

#include <string_view>

#include "engine/anim/Animator.h"

namespace engine {

class AnimatorControl {
public:
    // Back to the default state with every parameter false, sampled at time 0 so that the
    // first pose and its time-0 events apply at once.
    static void Restart(Animator& animator);
    // The current state again from its start (parameters kept), sampled at time 0.
    static void ReplayCurrentState(Animator& animator);
    // Plays a state from its start and samples it.
    static void PlayFromStart(Animator& animator, std::string_view state);
    // True while the current state carries the tag and has not reached its end.
    static bool IsPlaying(const Animator& animator, std::string_view tag);
};

}  // namespace engine
