// MouseClick3D: a scene component that raises its click event when a 3D collider is tapped:
// pressed (not through the interface or a blocking layer) and released soon enough and near
// enough to the press point. A second finger cancels the tap.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvent.h"

class MouseClick3D : public engine::Component {
public:
    static constexpr float DefaultClickTime = 0.35f;   // real seconds from press to release
    static constexpr float DefaultClickDelta = 0.02f;  // fraction of the screen width

    void SetBlockingMask(std::uint32_t layerMask) { _blockingMask = layerMask; }
    void SetCollider(engine::Component* collider) { _collider = collider; }
    void SetAction(std::function<void()> action) { _onClick.AddListener(std::move(action)); }

    // Set in the scene.
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void SetClickTime(float seconds) { _clickTime = seconds; }
    void SetClickDelta(float screenWidths) { _clickDelta = screenWidths; }
    engine::UIEvent<>& OnClick() { return _onClick; }
    bool IsDown() const { return _isDown; }

    void Update() override;

private:
    engine::Ref<engine::Component> _collider;
    std::uint32_t _blockingMask = 0;
    float _clickTime = DefaultClickTime;
    float _clickDelta = DefaultClickDelta;
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _startPos{0.0f};
    double _startTime = 0.0;  // real seconds since start
    bool _isDown = false;
    engine::UIEvent<> _onClick;
};
