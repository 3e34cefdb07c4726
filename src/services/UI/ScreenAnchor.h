// ScreenAnchor: keeps a scene object at a fixed distance in front of the camera, on the view
// ray through a point of the screen (a corner, an edge's middle, the centre or an element).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectNode.h"

class ScreenAnchor : public engine::Component {
public:
    enum class UpdateType : int { Once = 0, EveryFrame = 1 };
    enum class AnchorType : int {
        None = 0,
        Center = 1,
        Top = 2,
        Bottom = 3,
        Left = 4,
        Right = 5,
        TopRight = 6,
        TopLeft = 7,
        BottomRight = 8,
        BottomLeft = 9,
        Target = 10,
    };

    // Authoring. No camera: the main camera, else any camera, found at creation.
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    engine::Camera* Camera() const { return _camera.Get(); }
    float Distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }
    UpdateType GetUpdateType() const { return _updateType; }
    void SetUpdateType(UpdateType type) { _updateType = type; }
    AnchorType GetAnchorType() const { return _anchorType; }
    void SetAnchorType(AnchorType type) { _anchorType = type; }
    // For Target: its world position is read as a screen point in pixels.
    void SetTarget(engine::RectNode* target) { _target = target; }

    // Disables itself when the scene has no camera.
    void OnWake() override;
    void Start() override;
    void Update() override;

private:
    bool _SetUp();
    void _Place();

    engine::Ref<engine::Camera> _camera;
    float _distance = 10.0f;
    UpdateType _updateType = UpdateType::Once;
    AnchorType _anchorType = AnchorType::None;
    engine::Ref<engine::RectNode> _target;
};
