// ScrollRect: a view onto content larger than it. Dragging moves the content; on release it
// coasts with its velocity, slowing by the deceleration rate per second, and springs back
// inside the view (elastic) or stops at its edges (clamped). Either axis can be switched
// off. Its normalized position runs from 0 (left, bottom) to 1 (right, top). It runs on
// real time. Children that do not handle drags pass them on to it; children that do can
// forward them with EventDelivery or by calling its drag handlers.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IDragCandidateHandler,
                   public IDragBeginHandler,
                   public IDragMoveHandler,
                   public IDragEndHandler,
                   public IWheelHandler {
public:
    enum class ScrollBounds { Unrestricted, Elastic, Clamped };

    RectNode* Content() const { return _content.Get(); }
    void SetContent(RectNode* content) { _content = content; }
    // The visible area; the scroll view's own rectangle when none is set.
    RectNode* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectNode* viewport) { _viewport = viewport; }
    RectNode* ViewRect() const;

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    ScrollBounds GetMovementType() const { return _movementType; }
    void SetMovementType(ScrollBounds type) { _movementType = type; }
    // Seconds the spring back into the view takes, roughly.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The part of the velocity left after one second of coasting.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }

    // Content units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(const Vector2& velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2(0.0f); }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return _GetNormalized(0); }
    void SetHorizontalNormalizedPosition(float value) { _SetNormalized(value, 0); }
    float VerticalNormalizedPosition() const { return _GetNormalized(1); }
    void SetVerticalNormalizedPosition(float value) { _SetNormalized(value, 1); }

    // Raised with the normalized position in the frame step after it changed.
    UIEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnDragCandidate(PointerEvent& eventData) override;
    void OnDragBegin(PointerEvent& eventData) override;
    void OnDragMove(PointerEvent& eventData) override;
    void OnDragEnd(PointerEvent& eventData) override;
    void OnWheel(PointerEvent& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override;

    // The content's box and the view's box, both in the view's space.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;

private:
    void _UpdateBounds() const;
    Vector2 _CalculateOffset(const Vector2& delta) const;
    void _SetContentAnchoredPosition(Vector2 position);
    float _GetNormalized(int axis) const;
    void _SetNormalized(float value, int axis);
    void _UpdatePrevious();

    Ref<RectNode> _content;
    Ref<RectNode> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollBounds _movementType = ScrollBounds::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;

    Vector2 _velocity{0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocal{0.0f};
    Vector2 _contentStartPosition{0.0f};

    mutable Bounds _contentBounds;
    mutable Bounds _viewBounds;
    Bounds _previousContentBounds;
    Bounds _previousViewBounds;
    Vector2 _previousPosition{0.0f};
    bool _hasPrevious = false;

    UIEvent<Vector2> _onValueChanged;
};

}  // namespace engine
