// Button: a selectable that raises its click event when pressed and released on it (or when
// clicked from code) while interactable.
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class T>
struct TemplateFieldsOf;

class Button : public Selectable, public ITapHandler {
public:
    UIEvent<>& OnClick() { return _onClick; }

    // Raises the click when the button is active and interactable.
    void Click();
    void OnTap(PointerEvent& eventData) override;

private:
    friend struct TemplateFieldsOf<Button>;
    UIEvent<> _onClick;
    // The calls a template authors for the click, raised after the listeners.
    EventList<> _onClickCalls{"OnClick"};
};

}  // namespace engine
