// ColorToggle: the state to the source's alpha.
#include "src/services/UI/ColorToggle.h"

void ColorToggle::SetIsOn(bool on) {
    _isOn = on;
    _Apply();
}

void ColorToggle::Click(engine::PointerEvent& /*eventData*/) {
    _isOn = !_isOn;
    _Apply();
    // Raised last, so a handler that asks IsOn gets the new state and the fade towards it has
    // already been requested.
    _action.Raise(_isOn);
}

void ColorToggle::Start() { _Apply(); }

void ColorToggle::_Apply() {
    if (engine::Image* source = _source.Get()) source->CrossFadeAlpha(_isOn ? _on : _off, FadeSeconds, true);
}
