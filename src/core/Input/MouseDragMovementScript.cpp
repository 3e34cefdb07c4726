// The drag-to-move reader.
#include "src/core/Input/MouseDragMovementScript.h"

#include "engine/ui/Input.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/PointerPress.h"

// Runs cancel, press, move and release in that order each frame, sharing _isDown and _startPos.
// Listeners can get a stop without a start before it, as while no camera is found or when a press
// is refused.
void MouseDragMovementScript::Update() {
    if (!_camera) {
        _camera = engine::Camera::Main();
        _onStop.Raise();
        return;
    }
    if (engine::Input::TouchCount() >= 2 && _isDown) {
        _isDown = false;
        _onStop.Raise();
    }

    if (ClickInput::IsDown()) {
        const engine::Vector2 position = ClickInput::GetClickPosition();
        // HitsLayers answers false for an empty mask, so without the zero test an unset _layerMask
        // would refuse every press.
        const bool refused = ClickInput::IsOverUI(position) ||
                             (_layerMask != 0 && !PointerPress::HitsLayers(*_camera, _layerMask, position)) ||
                             PointerPress::HitsLayers(*_camera, _blockingMask, position);
        if (refused) {
            _onStop.Raise();
        } else {
            _startPos = position;
            _isDown = true;
            _onStart.Raise();
        }
    }

    if (_isDown && ClickInput::IsHolding()) {
        const engine::Vector2 position = ClickInput::GetClickPosition();
        _onMove.Raise(PointerPress::ScreenWidthsBetween(_startPos, position));
        // Each event then carries one frame's movement: x from 100 to 110 to 125 at width 1000
        // reports -0.01, then -0.015.
        _startPos = position;
    }

    if (ClickInput::IsUp() && _isDown) {
        _isDown = false;
        _onStop.Raise();
    }
}
