// Slider: a value between a minimum and a maximum (whole numbers optional), shown by a fill
// and a handle and set by pressing or dragging along it; a silent set raises no event.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class T>
struct TemplateFieldsOf;

class Slider : public Selectable, public IDragMoveHandler, public IDragCandidateHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // Clamped to the range, and rounded with whole numbers.
    float Value() const { return _value; }
    void SetValue(float value) { _Set(value, true); }
    void SetValueWithoutNotify(float value) { _Set(value, false); }
    // The value as 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    UIEvent<float>& OnValueChanged() { return _onValueChanged; }

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    // The fill is stretched from the start to the value (a Filled image gets its fill amount
    // instead); the handle is anchored at the value.
    RectNode* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectNode* rect);
    RectNode* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectNode* rect);

    void OnPress(PointerEvent& eventData) override;
    void OnDragMove(PointerEvent& eventData) override;
    void OnDragCandidate(PointerEvent& eventData) override;
    void OnEnable() override;

private:
    friend struct TemplateFieldsOf<Slider>;
    void _Set(float value, bool notify);
    float _Clamp(float value) const;
    void _UpdateVisuals();
    void _UpdateDrag(const PointerEvent& eventData);
    int _Axis() const;
    bool _Reversed() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    Ref<RectNode> _fillRect;
    Ref<RectNode> _handleRect;
    UIEvent<float> _onValueChanged;
};

}  // namespace engine
