// Button: clicks go to the listeners only while the button can be used.
#include "engine/ui/Button.h"

#include "engine/templates/TemplateTypes.h"

namespace engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Raise();
    _onClickCalls.Raise();
}

void Button::OnTap(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    Click();
}

}  // namespace engine

// The fields scene templates may set on a button.
namespace engine {
ENGINE_TEMPLATE_FIELDS(Button, fields) { fields.AddEvent("OnClick", &Button::_onClickCalls); }
}  // namespace engine
