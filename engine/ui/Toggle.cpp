// Toggle and ToggleGroup: setting, the group rule and the mark.
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    // No fade here: a newly assigned mark takes on the present state at once.
    _ShowMark(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = group;
    if (group && IsActiveAndEnabled()) group->RegisterToggle(this);
    // Joining a group while on turns the others off.
    if (group && _isOn && IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::_Set(bool on, bool notify) {
    if (_isOn == on) return;
    // Written before the group is asked, so that AnyTogglesOn() below already counts this toggle
    // with its new value.
    _isOn = on;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // With switch-off disallowed, turning off the only toggle that is on finds none left on,
        // so it goes back to true. If another member is still on, the off stands.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            // The others go off, and raise their events, before this toggle raises its own.
            group->NotifyToggleOn(this, notify);
        }
    }
    _ShowMark(_toggleTransition == ToggleEffect::None);
    if (notify) _onValueChanged.Raise(_isOn);
}

void Toggle::_ShowMark(bool instant) {
    if (Graphic* mark = _graphic.Get()) mark->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnTap(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) group->RegisterToggle(this);
    _ShowMark(true);
}

void Toggle::OnDisable() {
    // Only the membership ends; _group is kept, so OnEnable can register again.
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& toggle : _toggles) {
        if (toggle && toggle->IsOn()) on.push_back(toggle.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = _allowSwitchOff;
    // Lifts the group rule for the loop; otherwise _Set would turn the last toggle straight back
    // on.
    _allowSwitchOff = true;
    // Works on a copy, because handlers raised by _Set may register or unregister toggles and so
    // change _toggles during the loop.
    auto toggles = _toggles;
    for (auto& toggle : toggles) {
        if (Toggle* found = toggle.Get()) found->_Set(false, notify);
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy here too, since the events raised below can reach code that changes the membership.
    auto toggles = _toggles;
    for (auto& other : toggles) {
        Toggle* found = other.Get();
        if (!found || found == toggle || !found->IsOn()) continue;
        // The other leaves quietly from the group's point of view: no turning back on.
        found->_isOn = false;
        found->_ShowMark(found->_toggleTransition == Toggle::ToggleEffect::None);
        if (notify) found->_onValueChanged.Raise(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (const auto& entry : _toggles) {
        // One entry per toggle: SetGroup and OnEnable may both register the same one.
        if (entry.Get() == toggle) return;
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle no longer exists are swept out along with the one asked for.
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& entry) { return !entry || entry.Get() == toggle; });
}

void ToggleGroup::EnsureValidState() {
    // The empty check also guards front() below.
    if (_allowSwitchOff || AnyTogglesOn() || _toggles.empty()) return;
    if (Toggle* first = _toggles.front().Get()) first->SetIsOn(true);
}

}  // namespace engine
