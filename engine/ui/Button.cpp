// Button: clicks go to the listeners only while the button can be used.
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Raise();
}

void Button::OnTap(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    Click();
}

}  // namespace engine
