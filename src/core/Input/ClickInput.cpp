// Pointer questions over the engine's input and interface hit tests.
#include "src/core/Input/ClickInput.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

engine::Vector2 ClickInput::GetClickPosition() {
    // In the frame it went down the pointer is where it went down, though a window may already
    // have reported it moved on: a press is aimed where it was made.
    if (IsDown()) return engine::Input::MouseDownPosition(0);
    if (engine::Input::TouchCount() > 0) return engine::Input::TouchAt(0).position;
    return engine::Input::PointerPosition();
}

bool ClickInput::IsOverUI() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (events && events->IsPointerOverSceneObject()) return true;
    return IsOverUI(GetClickPosition());
}

bool ClickInput::IsOverUI(const engine::Vector2& position) { return engine::UI::IsOverElement(position); }

bool ClickInput::IsDown() { return engine::Input::PointerPressed(0); }
bool ClickInput::IsUp() { return engine::Input::PointerReleased(0); }
bool ClickInput::IsHolding() { return engine::Input::PointerHeld(0); }
