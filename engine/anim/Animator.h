// A small animation state machine: named bool parameters, states with tags and lengths,
// transitions on parameter conditions or at the end of a state, animation events that call
// code, speed, restart and sampling at time 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorCondition {
    int parameter;  // id from Animator::StringToHash
    bool value;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state at which it may leave
};

struct AnimationEvent {
    float time = 0.0f;          // seconds into the state
    std::string function;       // the method called by name on the object (see CallByName)
    std::function<void()> callback;  // or code called directly
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
};

// The authored machine; shared by the animators that use it.
struct AnimatorController {
    std::vector<AnimatorState> states;  // the first is the default state
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> boolParameters;

    const AnimatorState* Find(std::string_view name) const;
};

struct AnimatorStateView {
    std::string name;
    std::string tag;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool IsName(std::string_view other) const { return name == other; }
    bool IsTag(std::string_view other) const { return tag == other; }
};

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Whether the animator follows the game-speed clock (scaled) or real time.
    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

    // Only layer 0 exists.
    AnimatorStateView GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Jumps to a state at a normalized time.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Back to the default state with every parameter false.
    void Rebind();
    // Advances by the given seconds (0 samples the current pose and runs due transitions).
    void Advance(float seconds);

    void Update() override;

private:
    void _Enter(const AnimatorState* state, float time);
    bool _ConditionsHold(const AnimatorTransition& transition) const;
    void _FireEvents(float from, float to);

    std::shared_ptr<const AnimatorController> _controller;
    const AnimatorState* _current = nullptr;
    float _time = 0.0f;
    float _speed = 1.0f;
    bool _unscaled = false;
    std::unordered_map<int, bool> _bools;
};

}  // namespace engine
