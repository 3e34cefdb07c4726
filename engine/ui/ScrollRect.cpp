// ScrollRect: bounds of content and view, drag with rubber-band over-stretch, coasting and
// springing back each frame.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// How far content dragged past the edge really moves: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Also keeps the division below away from a zero view size.
    if (viewSize <= 0.0f) return 0.0f;
    // Keeps the sign and approaches viewSize without reaching it. For a view of 400, a stretch of
    // 100 gives about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward the target (the engine's usual smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has passed the target. The value then lands on the target and the
    // velocity becomes 0, so the spring doesn't swing back.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace

// Without a viewport, the object's own rectangle serves as the view.
RectNode* ScrollRect::ViewRect() const {
    if (RectNode* viewport = _viewport.Get()) return viewport;
    return RectOf(this);
}

Bounds ScrollRect::ContentBounds() const {
    _UpdateBounds();
    return _contentBounds;
}

Bounds ScrollRect::ViewBounds() const {
    _UpdateBounds();
    return _viewBounds;
}

// Refreshes the cached bounds, both in the view's local space. Methods that use the cache call
// this first, and again after moving the content. Without a view the old values stay.
void ScrollRect::_UpdateBounds() const {
    RectNode* view = ViewRect();
    RectNode* content = _content.Get();
    if (!view) return;
    Rect viewArea = view->GetRect();
    _viewBounds = Bounds(Vector3(viewArea.Center(), 0.0f), Vector3(viewArea.Size(), 0.0f));
    if (!content) {
        _contentBounds = Bounds();
        return;
    }
    glm::mat4 toView = view->WorldToLocalMatrix();
    Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // Takes the box around all transformed corners, so scaled or rotated content is measured as
    // the view sees it.
    for (const Vector3& corner : content->WorldCorners()) {
        Vector3 local(toView * glm::vec4(corner, 1.0f));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    Bounds bounds = Bounds::FromMinMax(low, high);
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector3 size = bounds.Size();
    Vector3 center = bounds.center;
    Vector2 pivot = content->Pivot();
    Vector3 excess = _viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // Puts the padding on the side away from the pivot. With a view from -200 to 200 and
            // content from -200 to -100 with pivot 0, the centre goes from -150 to 0 and the
            // bounds fill the view.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = _viewBounds.Size()[axis];
        }
    }
    _contentBounds = Bounds(center, size);
}

// Returns the correction that would bring the content back over the view's edges after a move by
// delta. It reads the cached bounds, so they must be current. Example on x: view 0 to 400, content
// -300 to 700, delta 350. The low edge lands at 50, leaving a gap, and the offset is -50.
Vector2 ScrollRect::_CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0.0f);
    if (_movementType == ScrollBounds::Unrestricted) return offset;
    Vector2 low(_contentBounds.Min()), high(_contentBounds.Max());
    const Vector2 viewLow(_viewBounds.Min()), viewHigh(_viewBounds.Max());
    if (_horizontal) {
        low.x += delta.x;
        high.x += delta.x;
        float maxOffset = viewHigh.x - high.x;
        float minOffset = viewLow.x - low.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        low.y += delta.y;
        high.y += delta.y;
        float maxOffset = viewHigh.y - high.y;
        float minOffset = viewLow.y - low.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// An axis that isn't scrollable keeps its present position, whatever the caller asks for.
void ScrollRect::_SetContentAnchoredPosition(Vector2 position) {
    RectNode* content = _content.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    _UpdateBounds();
}

float ScrollRect::_GetNormalized(int axis) const {
    _UpdateBounds();
    float contentSize = _contentBounds.Size()[axis];
    float viewSize = _viewBounds.Size()[axis];
    float contentMin = _contentBounds.Min()[axis];
    float viewMin = _viewBounds.Min()[axis];
    // With nothing hidden the division below would be by zero or nearly so, and the answer is just
    // one end or the other.
    if (contentSize <= viewSize + 1e-5f) return viewMin > contentMin ? 1.0f : 0.0f;
    // 0 shows the content's low edge and 1 its high edge. View 0 to 400 over content -300 to 700
    // gives 300 / 600 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::_SetNormalized(float value, int axis) {
    RectNode* content = _content.Get();
    if (!content) return;
    // Layout is brought up to date first, so the bounds reflect changes made earlier in the same
    // frame.
    Canvas::ForceUpdateCanvases();
    _UpdateBounds();
    float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // The inverse of _GetNormalized: 0.5 with 600 hidden puts the content's low edge 300 below the
    // view's.
    float contentMinTarget = _viewBounds.Min()[axis] - value * hidden;
    Vector3 local = content->LocalPosition();
    float newLocal = local[axis] + contentMinTarget - _contentBounds.Min()[axis];
    if (std::abs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        content->SetLocalPosition(local);
        // Stops coasting on this axis, which would otherwise carry the content off the position
        // just set.
        _velocity[axis] = 0.0f;
        _UpdateBounds();
    }
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    _SetNormalized(position.x, 0);
    _SetNormalized(position.y, 1);
}

void ScrollRect::OnDragCandidate(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    // Coasting content stops here, before any drag has begun.
    _velocity = Vector2(0.0f);
}

void ScrollRect::OnDragBegin(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left || !IsActiveAndEnabled()) return;
    RectNode* view = ViewRect();
    RectNode* content = _content.Get();
    if (!view || !content) return;
    _UpdateBounds();
    // The result of the conversion below isn't checked, so the start point gets a defined value
    // first.
    _pointerStartLocal = Vector2(0.0f);
    view->ScreenPointToLocalPoint(eventData.position, Canvas::EventCameraOf(view), _pointerStartLocal);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDragMove(PointerEvent& eventData) {
    if (!_dragging || eventData.button != PointerEvent::PointerButton::Left || !IsActiveAndEnabled()) return;
    RectNode* view = ViewRect();
    RectNode* content = _content.Get();
    if (!view || !content) return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, Canvas::EventCameraOf(view), local)) return;
    _UpdateBounds();
    // Measured from the start of the drag, not from the last event, so rounding and earlier edge
    // corrections don't build up.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // Keep inside the view, then let it over-stretch a little when elastic.
    Vector2 offset = _CalculateOffset(position - content->AnchoredPosition());
    // Brings the content back to the edge. For Elastic, the loop then gives back part of the
    // overshoot: 100 past the edge of a 400 view has offset -100 and ends about 48 past it.
    position += offset;
    if (_movementType == ScrollBounds::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
        }
    }
    _SetContentAnchoredPosition(position);
}

void ScrollRect::OnDragEnd(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnWheel(PointerEvent& eventData) {
    RectNode* content = _content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    _UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheels scroll down for positive y; a single-axis view takes either wheel on its axis.
    delta.y *= -1.0f;
    if (_vertical && !_horizontal) {
        // The larger movement wins, so on a vertical view a wheel delta of (3, 1) scrolls by 3.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Holds until the end of AfterUpdate, where it makes the elastic spring slower.
    if (eventData.IsScrolling()) _scrolling = true;
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Only Clamped is corrected at once. Elastic content may pass the edge here and is sprung back
    // in AfterUpdate.
    if (_movementType == ScrollBounds::Clamped) position += _CalculateOffset(position - content->AnchoredPosition());
    _SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // Makes the next AfterUpdate take a fresh snapshot, so changes made while disabled raise no
    // event.
    _hasPrevious = false;
    _dragging = false;
    _scrolling = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = Vector2(0.0f);
}

void ScrollRect::_UpdatePrevious() {
    RectNode* content = _content.Get();
    _previousPosition = content ? content->AnchoredPosition() : Vector2(0.0f);
    _previousViewBounds = _viewBounds;
    _previousContentBounds = _contentBounds;
    _hasPrevious = true;
}

// Per-frame step: refresh the bounds, move the content if it is free, learn a velocity if it is
// dragged, then report any change. The snapshot must be updated last, since both the velocity and
// the change test compare against it.
void ScrollRect::AfterUpdate() {
    RectNode* content = _content.Get();
    if (!content) return;
    Canvas::ForceUpdateCanvases();
    _UpdateBounds();
    if (!_hasPrevious) _UpdatePrevious();
    const float deltaTime = Clock::UnscaledDeltaTime();
    Vector2 offset = _CalculateOffset(Vector2(0.0f));
    if (!_dragging && deltaTime > 0.0f && (offset != Vector2(0.0f) || _velocity != Vector2(0.0f))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movementType == ScrollBounds::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // While the wheel is turning the spring takes three times as long, so it fights
                // the scrolling less.
                float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, deltaTime);
                // Cuts off the slow tail, so the content comes to rest instead of creeping on.
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // _decelerationRate is the share of speed left after one second. Raising it to
                // deltaTime makes the decay the same at any frame rate.
                _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * deltaTime;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movementType == ScrollBounds::Clamped) {
            // Coasting may have crossed an edge in this step, so the new position is corrected
            // before it is applied.
            offset = _CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        _SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && deltaTime > 0.0f) {
        Vector2 newVelocity = (content->AnchoredPosition() - _previousPosition) / deltaTime;
        // Blends toward the latest speed, so one uneven frame doesn't decide the coasting after
        // release. A frame of 0.02 s takes 20% of the new value, and the cap stops frames over 0.1
        // s from overshooting it.
        _velocity = _velocity + (newVelocity - _velocity) * std::min(deltaTime * 10.0f, 1.0f);
    }
    // Compares with the last reported state, so layout changes and outside moves raise the event
    // as well as scrolling.
    if (!SameBounds(_viewBounds, _previousViewBounds) || !SameBounds(_contentBounds, _previousContentBounds) ||
        content->AnchoredPosition() != _previousPosition) {
        _onValueChanged.Raise(NormalizedPosition());
        _UpdatePrevious();
    }
    _scrolling = false;
}

}  // namespace engine
