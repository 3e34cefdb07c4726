// The one camera component: orthographic (the game camera looking straight down on the boards,
// which lie in the horizontal x-z plane) or perspective (camera-mode and world-space canvases).
// It looks along its transform's forward axis; screen points are pixels from the bottom left,
// as the interface's.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/ScreenProjector.h"

namespace engine {

// Which depth textures a camera renders for the effects that read them (flags).
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera : public Component, public IScreenProjector {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Perspective: the vertical angle of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Perspective: where rays through screen points start.
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    // Orthographic: half the height of the view in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0.0f ? size : 0.01f; }
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    // Width over height of the screen the camera draws to.
    float Aspect() const;
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }

    // Screen pixels (z = distance along the view direction) and back.
    Vector3 WorldToScreenPoint(const Vector3& world) const override;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const override;
    // The ray through a screen point along the view direction.
    Ray ScreenPointToRay(const Vector2& screen) const override;
    Vector3 ViewPosition() const override;
    Quaternion ViewRotation() const override;
    // Orthographic: the same at every distance.
    float ViewHeightAtDistance(float distance) const override;
    // The part of the plane at right angles to the view that the camera sees at a distance, in
    // view units (the same at every distance for an orthographic camera).
    Rect ViewRect(float distance = 0.0f) const;
    // Whether a box of world space is (partly) in view.
    bool SeesBox(const Vector3& min, const Vector3& max) const;

    // SeesBox for many boxes: what it takes from the camera, taken once. Holds while the camera,
    // its transform and the screen stay as they were.
    class BoxTest {
    public:
        explicit BoxTest(const Camera& camera);
        bool Sees(const Vector3& min, const Vector3& max) const;
        // Where a box lies for every box inside it: Inside, Sees holds for each; Outside, for
        // none; Across (always for a perspective view), each must be tested. Decided only at
        // least `margin` world units off the view's edges, so that rounding cannot tip it.
        enum class Placing { Outside, Across, Inside };
        Placing Place(const Vector3& min, const Vector3& max, float margin) const;
        // Whether every value taken from the camera is the same to the bit, so that every box
        // gets the same answer from both.
        bool SameAs(const BoxTest& other) const;

    private:
        bool _orthographic;
        float _near;
        float _tanHalfAngle;  // perspective: tan of half the vertical angle of view
        float _aspect;
        Vector3 _position;
        Quaternion _inverse;
        glm::mat3 _toView;
        Rect _view;  // orthographic: the same at every distance
    };

    // Turns the camera to look straight down, screen-up along +z.
    void LookDown();

    // The camera tagged "MainCamera", else the first enabled camera; none when there is none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _orthographic = true;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _orthographicSize = 5.0f;
    Color _background{0.12f, 0.14f, 0.18f, 1.0f};
    int _depth = 0;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
};

}  // namespace engine
