// UICamera: a plain perspective or orthographic view over the whole screen, looking along its
// transform's forward axis (+z), for camera-mode and world-space canvases and their hit tests.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ScreenProjector.h"

namespace engine {

class UICamera : public Component, public IScreenProjector {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // The first enabled camera whose object is tagged "MainCamera", or none.
    static UICamera* Main();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float OrthographicSize() const { return _orthographicSize; }  // half the view height
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }

    Vector3 WorldToScreenPoint(const Vector3& world) const override;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const override;
    Ray ScreenPointToRay(const Vector2& screen) const override;
    Vector3 ViewPosition() const override;
    Quaternion ViewRotation() const override;
    float ViewHeightAtDistance(float distance) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _Aspect() const;

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
};

}  // namespace engine
