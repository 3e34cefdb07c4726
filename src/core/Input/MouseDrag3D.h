// MouseDrag3D: a scene component that reads a drag that starts on a 3D collider: a press that
// the collider takes, then movement while held (start once it exceeds the drag threshold, a
// drag event per frame with the movement and the pointer position, an end on release).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvent.h"

class MouseDrag3D : public engine::Component {
public:
    static constexpr float DefaultDragDelta = 0.02f;  // screen pixels: any movement of a pixel

    void SetBlockingMask(std::uint32_t layerMask) { _blockingMask = layerMask; }
    void SetCollider(engine::Component* collider) { _collider = collider; }
    void SetDragStartAction(std::function<void()> action) { _onDragStart.AddListener(std::move(action)); }
    // The action gets the movement since the last drag event (last position - new position,
    // in screen pixels) and the new position.
    void SetDragAction(std::function<void(engine::Vector2, engine::Vector2)> action) {
        _onDrag.AddListener(std::move(action));
    }
    void SetDragEndAction(std::function<void()> action) { _onDragEnd.AddListener(std::move(action)); }

    // Set in the scene.
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void SetDragDelta(float pixels) { _dragDelta = pixels; }
    bool IsDown() const { return _isDown; }
    bool IsDragging() const { return _isDragging; }

    void Update() override;

private:
    engine::Ref<engine::Component> _collider;
    std::uint32_t _blockingMask = 0;
    float _dragDelta = DefaultDragDelta;
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _lastPosition{0.0f};
    bool _isDown = false;
    bool _isDragging = false;
    engine::UIEvent<> _onDragStart;
    engine::UIEvent<engine::Vector2, engine::Vector2> _onDrag;
    engine::UIEvent<> _onDragEnd;
};
