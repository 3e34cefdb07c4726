// Restart and replay through the animator's own Play, Rebind and Advance.
#include "engine/ui/AnimatorControl.h"

#include <string>

namespace engine {

void AnimatorControl::Restart(Animator& animator) {
    animator.Rebind();
    // Entering the default state again runs its time-0 events as a fresh start does.
    std::string first = animator.GetCurrentAnimatorStateInfo(0).name;
    if (first.empty()) return;
    PlayFromStart(animator, first);
}

void AnimatorControl::ReplayCurrentState(Animator& animator) {
    std::string current = animator.GetCurrentAnimatorStateInfo(0).name;
    if (current.empty()) return;
    PlayFromStart(animator, current);
}

void AnimatorControl::PlayFromStart(Animator& animator, std::string_view state) {
    animator.Play(state, 0.0f);
    animator.Advance(0.0f);
}

bool AnimatorControl::IsPlaying(const Animator& animator, std::string_view tag) {
    AnimatorStateView info = animator.GetCurrentAnimatorStateInfo(0);
    return info.IsTag(tag) && info.normalizedTime < 1.0f;
}

}  // namespace engine
