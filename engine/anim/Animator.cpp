// The animation state machine's stepping: time, events, then transitions.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"

namespace engine {

// Update picks a clock and hands its delta to Advance, which moves the state's time, fires the
// events passed and then follows transitions through _Enter. The current state is a pointer into
// the controller's state list, so that list must not change while an animator uses it. Find
// returns the first state of a given name, or null.
const AnimatorState* AnimatorController::Find(std::string_view name) const {
    for (const auto& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, folded to a signed int as the parameter ids are.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // The current state may point into the controller just released, so it must be set anew.
    Rebind();
}

void Animator::SetBool(int id, bool value) { _bools[id] = value; }

bool Animator::GetBool(int id) const {
    // A parameter never set reads as false, so a condition that wants false holds for it.
    auto it = _bools.find(id);
    return it != _bools.end() && it->second;
}

AnimatorStateView Animator::GetCurrentAnimatorStateInfo(int) const {
    if (!_current) return {};
    float normalized = _current->length > 0.0f ? _time / _current->length : 1.0f;
    return AnimatorStateView{_current->name, _current->tag, normalized, _current->length};
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!_controller) return;
    // At 0.5 a 2 s state starts at 1 s; events up to there are skipped, since _Enter fires only at
    // time 0.
    if (const AnimatorState* target = _controller->Find(state)) _Enter(target, normalizedTime * target->length);
}

void Animator::Rebind() {
    _bools.clear();
    _current = _controller && !_controller->states.empty() ? &_controller->states.front() : nullptr;
    _time = 0.0f;
}

void Animator::_Enter(const AnimatorState* state, float time) {
    _current = state;
    _time = time;
    if (time == 0.0f) _FireEvents(-1.0f, 0.0f);
}

bool Animator::_ConditionsHold(const AnimatorTransition& transition) const {
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& condition) { return GetBool(condition.parameter) == condition.value; });
}

void Animator::_FireEvents(float from, float to) {
    if (!_current) return;
    for (const auto& event : _current->events) {
        // Open at the start, closed at the end: an event at 0.5 fires in a step from 0.4 to 0.5
        // and not again from 0.5 to 0.6. A start of -1 lets events at 0 in.
        if (event.time > from && event.time <= to) {
            if (event.callback) {
                event.callback();
            } else if (!event.function.empty() && GetSceneObject()) {
                GetSceneObject()->CallByName(event.function, CallByNameOptions::DontRequireReceiver);
            }
        }
    }
}

void Animator::Advance(float seconds) {
    if (!_controller || !_current) return;
    float before = _time;
    _time += seconds * _speed;
    // With length 1, a step from 0.9 to 1.2 fires the events up to 1, wraps to 0.2, then fires
    // those from 0 to 0.2.
    if (_current->loop && _current->length > 0.0f && _time >= _current->length) {
        _FireEvents(before, _current->length);
        _time = std::fmod(_time, _current->length);
        _FireEvents(-1.0f, _time);
    } else {
        // Stops at the end, but a time that Play put beyond the length stays there instead of
        // jumping back.
        if (!_current->loop) _time = std::min(_time, std::max(_current->length, before));
        _FireEvents(before, _time);
    }
    // At most a few transitions per step, so that a cycle of instant transitions cannot hang.
    for (int hop = 0; hop < 8; ++hop) {
        const AnimatorTransition* taken = nullptr;
        float normalized = _current->length > 0.0f ? _time / _current->length : 1.0f;
        for (const auto& transition : _controller->transitions) {
            if (!transition.from.empty() && transition.from != _current->name) continue;
            // Otherwise an any-state transition would restart its own target each step while its
            // conditions hold.
            if (transition.from.empty() && transition.to == _current->name) continue;
            if (transition.hasExitTime && normalized < transition.exitTime) continue;
            if (!transition.hasExitTime && transition.conditions.empty()) continue;
            if (!_ConditionsHold(transition)) continue;
            taken = &transition;
            break;
        }
        if (!taken) break;
        const AnimatorState* target = _controller->Find(taken->to);
        if (!target) break;
        // Time past the exit point is dropped: the target starts at 0.
        _Enter(target, 0.0f);
    }
}

void Animator::Update() { Advance(_unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()); }

}  // namespace engine
