// The tap reader of 3D objects.
#include "src/core/Input/MouseClick3D.h"

#include "engine/core/Clock.h"
#include "engine/ui/Input.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/PointerPress.h"

// Turns a press and a later release into at most one click: the press half stores a position and
// time, and the release half measures against them.
void MouseClick3D::Update() {
    if (!_collider) return;
    if (!_camera) {
        _camera = engine::Camera::Main();
        return;
    }
    if (engine::Input::TouchCount() >= 2) _isDown = false;

    if (ClickInput::IsDown()) {
        const engine::Vector2 position = ClickInput::GetClickPosition();
        if (PointerPress::IsTaken(*_camera, _collider.Get(), _blockingMask, position)) {
            _isDown = true;
            _startPos = position;
            _startTime = engine::Clock::RealSeconds();
        }
    }

    // Tested after the press, so a press and release within one frame still count as a tap.
    if (ClickInput::IsUp() && _isDown) {
        _isDown = false;
        if (engine::Clock::RealSeconds() - _startTime > _clickTime) return;
        const engine::Vector2 position = ClickInput::GetClickPosition();
        const engine::Vector2 moved = PointerPress::ScreenWidthsBetween(_startPos, position);
        _startPos = position;
        // At the default limit on a screen 1000 pixels wide, 30 pixels give 0.03 and no click.
        if (engine::Magnitude(moved) > _clickDelta) return;
        _onClick.Raise();
    }
}
