// Slider: clamping, the fill and handle anchors, and the value under the pointer.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {

// Keeps a value inside its range and mirrors it in the anchors of a fill and a handle. Pointer
// input runs the other way: _UpdateDrag turns the screen position into a fraction of the track,
// SetNormalizedValue turns that into a value, and _Set clamps it, redraws and raises the event.
// Direction affects only the mapping between fraction and position, so the stored value does not
// depend on it.
void Slider::SetMinValue(float value) {
    if (_minValue == value) return;
    _minValue = value;
    _Set(_value, true);
    // Needed even when _Set finds the value unchanged, because its fraction moves with the range:
    // 5 in 0..10 is 0.5, but in 0..20 it is 0.25.
    _UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (_maxValue == value) return;
    _maxValue = value;
    _Set(_value, true);
    _UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (_wholeNumbers == whole) return;
    _wholeNumbers = whole;
    _Set(_value, true);
    _UpdateVisuals();
}

float Slider::_Clamp(float value) const {
    // The minimum may be larger than the maximum, while std::clamp requires ordered bounds.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    float clamped = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::_Set(float value, bool notify) {
    float clamped = _Clamp(value);
    // Compares after clamping, so pushing further past an end raises no event. The visuals are
    // updated before the event, so listeners find them current.
    if (_value == clamped) return;
    _value = clamped;
    _UpdateVisuals();
    if (notify) _onValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by an empty range. A reversed range still works: 2.5 between 10 and 0 gives
    // -7.5 / -10 = 0.75.
    if (std::abs(_maxValue - _minValue) < 1e-6f) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    _UpdateVisuals();
}

void Slider::SetFillRect(RectNode* rect) {
    _fillRect = rect;
    _UpdateVisuals();
}

void Slider::SetHandleRect(RectNode* rect) {
    _handleRect = rect;
    _UpdateVisuals();
}

int Slider::_Axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}
bool Slider::_Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

void Slider::_UpdateVisuals() {
    const int axis = _Axis();
    const float normalized = NormalizedValue();
    if (RectNode* fill = _fillRect.Get()) {
        auto* image = fill->GetSceneObject()->GetComponent<Image>();
        Vector2 low(0.0f), high(1.0f);
        // A Filled image shows the value itself, so its rectangle keeps the full anchors.
        // Otherwise one edge moves: at 0.3 the fill spans 0..0.3, or 0.7..1 when reversed.
        if (image && image->Type() == ImageMode::Filled) {
            image->SetFillAmount(normalized);
        } else if (_Reversed()) {
            low[axis] = 1.0f - normalized;
        } else {
            high[axis] = normalized;
        }
        fill->SetAnchors(low, high);
    }
    if (RectNode* handle = _handleRect.Get()) {
        Vector2 low(0.0f), high(1.0f);
        // Equal anchors on the slider's axis pin the handle to a point; on the other axis it
        // stretches with its parent.
        low[axis] = high[axis] = _Reversed() ? 1.0f - normalized : normalized;
        handle->SetAnchors(low, high);
    }
}

void Slider::_UpdateDrag(const PointerEvent& eventData) {
    // The area pressed in: the handle's parent, else the fill's, else the slider itself.
    RectNode* area = nullptr;
    // The parent is measured because its rectangle is the track the anchors refer to; the handle
    // itself moves with the value.
    if (RectNode* handle = _handleRect.Get()) area = dynamic_cast<RectNode*>(handle->Parent());
    RectNode* fill = _fillRect.Get();
    if (!area && fill) area = dynamic_cast<RectNode*>(fill->Parent());
    if (!area) area = RectOf(this);
    if (!area) return;
    const int axis = _Axis();
    Rect bounds = area->GetRect();
    if (bounds.Size()[axis] <= 0.0f) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, Canvas::EventCameraOf(area), local)) return;
    // A press at 30 on a track from -50 to 50 gives 0.8, or 0.2 when reversed. Clamping lets a
    // drag past the end hold the end value.
    float t = std::clamp((local[axis] - bounds.Position()[axis]) / bounds.Size()[axis], 0.0f, 1.0f);
    SetNormalizedValue(_Reversed() ? 1.0f - t : t);
}

void Slider::OnPress(PointerEvent& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerEvent::PointerButton::Left) return;
    // The base records the press and shows the pressed tint before the value jumps to the pointer.
    Selectable::OnPress(eventData);
    _UpdateDrag(eventData);
}

void Slider::OnDragMove(PointerEvent& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerEvent::PointerButton::Left) return;
    _UpdateDrag(eventData);
}

// Lets the value follow the first small movement instead of waiting for the drag threshold.
void Slider::OnDragCandidate(PointerEvent& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a value stored without the setters into range, silently. The visuals still need their
    // own update, as _Set stops early when nothing changed.
    _Set(_value, false);
    _UpdateVisuals();
}

}  // namespace engine

// The fields scene templates may set on a slider.
namespace engine {
// These entries point at the members, so the setters' clamping and redrawing are bypassed;
// OnEnable does both.
ENGINE_TEMPLATE_FIELDS(Slider, fields) {
    fields.Add("MinValue", &Slider::_minValue)
        .Add("MaxValue", &Slider::_maxValue)
        .Add("Value", &Slider::_value)
        .Add("Direction", &Slider::_direction)
        .Add("FillRect", &Slider::_fillRect)
        .Add("HandleRect", &Slider::_handleRect);
}
}  // namespace engine
