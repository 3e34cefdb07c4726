// Toggle: an on/off control flipped by a click, with a value-changed event that a silent set
// does not raise; optionally one of a ToggleGroup, where turning one on turns the others off.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public ITapHandler {
public:
    enum class ToggleEffect { None, Fade };

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { _Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { _Set(on, false); }
    UIEvent<bool>& OnValueChanged() { return _onValueChanged; }

    // The mark shown while on (faded in and out over 0.1 s of real time, or at once).
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleEffect GetToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleEffect transition) { _toggleTransition = transition; }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnTap(PointerEvent& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void _Set(bool on, bool notify);
    void _ShowMark(bool instant);

    bool _isOn = false;
    UIEvent<bool> _onValueChanged;
    Ref<Graphic> _graphic;
    ToggleEffect _toggleTransition = ToggleEffect::Fade;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // A copy starts without members; its toggles join it when they are enabled.
    ToggleGroup(const ToggleGroup& other) : Component(other), _allowSwitchOff(other._allowSwitchOff) {}

    // Without switch-off one toggle of the group is always on.
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns the others off after one was turned on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns the first toggle on when none is and switch-off is not allowed.
    void EnsureValidState();

    void OnEnable() override { EnsureValidState(); }

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
