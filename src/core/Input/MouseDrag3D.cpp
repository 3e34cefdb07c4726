// The drag reader of 3D objects.
#include "src/core/Input/MouseDrag3D.h"

#include "engine/ui/Input.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/PointerPress.h"

void MouseDrag3D::Update() {
    if (!_collider) return;
    if (!_camera) {
        _camera = engine::Camera::Main();
        return;
    }
    if (engine::Input::TouchCount() >= 2 && _isDown) {
        // A second finger cancels the press. A drag under way is ended too, so that whoever
        // took it up (a piece being moved) is not left holding it, and the next press starts
        // a drag of its own.
        _isDown = false;
        if (_isDragging) {
            _isDragging = false;
            _onDragEnd.Raise();
        }
    }

    if (ClickInput::IsDown()) {
        const engine::Vector2 position = ClickInput::GetClickPosition();
        if (PointerPress::IsTaken(*_camera, _collider.Get(), _blockingMask, position)) {
            _isDown = true;
            _lastPosition = position;
        }
    }

    if (_isDown && ClickInput::IsHolding()) {
        const engine::Vector2 position = ClickInput::GetClickPosition();
        if (!_isDragging && engine::Distance(_lastPosition, position) > _dragDelta) {
            _isDragging = true;
            _onDragStart.Raise();
        }
        if (_isDragging) {
            _onDrag.Raise(_lastPosition - position, position);
            _lastPosition = position;
        }
    }

    if (ClickInput::IsUp() && _isDown) {
        _isDown = false;
        if (_isDragging) _onDragEnd.Raise();
        _isDragging = false;
    }
}
