// MouseDragMovementScript: a scene component that turns a finger's movement into a movement
// vector each frame (for panning a view): a press starts it unless it is over the interface,
// misses the accepted layers or meets a blocking layer; each held frame reports the movement
// in screen widths, pointing against the finger; release, a second finger or a refused press
// stop it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvent.h"

class MouseDragMovementScript : public engine::Component {
public:
    // Set in the scene.
    void SetLayerMask(std::uint32_t layerMask) { _layerMask = layerMask; }
    void SetBlockingMask(std::uint32_t layerMask) { _blockingMask = layerMask; }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    engine::UIEvent<>& OnStart() { return _onStart; }
    engine::UIEvent<engine::Vector2>& OnMove() { return _onMove; }
    engine::UIEvent<>& OnStop() { return _onStop; }
    bool IsDown() const { return _isDown; }

    void Update() override;

private:
    std::uint32_t _layerMask = 0;  // 0: any press counts
    std::uint32_t _blockingMask = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _startPos{0.0f};  // the position of the last frame while held
    bool _isDown = false;
    engine::UIEvent<> _onStart;
    engine::UIEvent<engine::Vector2> _onMove;
    engine::UIEvent<> _onStop;
};
