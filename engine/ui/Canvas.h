// Canvas: the root of a tree of interface elements, drawn over the screen (overlay), on a
// plane in front of a camera, or as a rectangle in the world; and its point conversions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/ScreenProjector.h"

namespace engine {

class Transform;
class RectNode;

enum class CanvasMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    CanvasMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasMode mode);
    // Canvas units per screen pixel divide by it: at 2 an element 100 wide covers 200 pixels.
    // Only a root canvas's factor counts; nested canvases use their root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    IScreenProjector* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(IScreenProjector* camera);
    // How far in front of its camera a camera-mode canvas lies.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    // Higher orders draw on top and are hit first. Nested canvases keep their root's order
    // unless they override it.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The root's render mode (nested canvases follow their root).
    CanvasMode EffectiveRenderMode() const;
    // The camera that hit tests and conversions go through: none for an overlay, and for a
    // camera canvas without camera, which then behaves as an overlay.
    const IScreenProjector* EventCamera() const;

    // Points on the canvas are in its own rectangle's space (its pivot at the origin).
    bool ScreenToCanvasPoint(const Vector2& screenPoint, Vector2& canvasPoint) const;
    Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const;
    Vector2 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector2& screenPoint) const;

    // Fits the screen-space canvases to the screen and rebuilds the layouts marked dirty.
    // The event system and the draw list call it each frame; code that reads positions right
    // after changing the screen or a layout may call it too.
    static void ForceUpdateCanvases();
    // The enabled canvases in the order they were enabled.
    static const std::vector<Ref<Canvas>>& EnabledCanvases();
    // The nearest enabled canvas at or above a transform, or none.
    static Canvas* CanvasOf(const Transform* transform);
    static const IScreenProjector* EventCameraOf(const Transform* transform);

    void OnEnable() override;
    void OnDisable() override;
    // Once per frame, after the per-frame calls that may have changed layouts: brings every
    // canvas up to date even without an event system or renderer (the headless game).
    void AfterUpdate() override;

    std::uint64_t EnableSequence() const { return _enableSequence; }

private:
    void _FitRoot();

    CanvasMode _renderMode = CanvasMode::ScreenSpaceOverlay;
    float _scaleFactor = 1.0f;
    Ref<IScreenProjector> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    std::uint64_t _enableSequence = 0;
};

// Sets the scale factor of the canvas on its object from the screen size each update.
class CanvasScale : public Component {
public:
    enum class ScaleRule { ConstantPixelSize, ScaleWithScreenSize };

    ScaleRule GetScaleMode() const { return _mode; }
    void SetScaleMode(ScaleRule mode) { _mode = mode; }
    float ScaleFactor() const { return _scaleFactor; }  // for ConstantPixelSize
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { _referenceResolution = resolution; }
    // 0 matches the width, 1 the height, between them a blend in log space.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }

    float ComputeScaleFactor() const;

private:
    ScaleRule _mode = ScaleRule::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
};

}  // namespace engine
