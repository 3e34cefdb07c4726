// Pointer questions over the engine's input and interface hit tests.
#include "src/core/Input/ClickInput.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

engine::Vector2 ClickInput::GetClickPosition() {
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
