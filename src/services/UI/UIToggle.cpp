// UIToggle: state, pictures and the handle's slide.
#include "src/services/UI/UIToggle.h"

#include <algorithm>

#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"

// Holds the on/off state and derives the pictures and the handle's side from it. SetValue starts a
// slide by zeroing the timer, which Update advances until the move time has passed; OverrideValue
// jumps straight to the end position. A negative timer means that no slide is running. New picture
// names show only at the next state change, since storing them does not touch the images.
void UIToggle::SetPictures(std::string offFrame, std::string onFrame, std::string offHandle, std::string onHandle) {
    _offFrame = std::move(offFrame);
    _onFrame = std::move(onFrame);
    _offHandle = std::move(offHandle);
    _onHandle = std::move(onHandle);
}

void UIToggle::SetValue(bool value) {
    _value = value;
    // Restarted before the event, so a listener that calls OverrideValue can still cancel the
    // slide; the pictures are set afterwards from whatever state it left.
    _time = 0.0f;
    _valueChanged.Raise(value);
    _SetPictures();
}

void UIToggle::OverrideValue(bool value) {
    _value = value;
    _time = -1.0f;
    _SetPictures();
    _SetHandleX(value ? _distance : -_distance);
}

void UIToggle::OnTap(engine::PointerEvent& /*eventData*/) { Toggle(); }

void UIToggle::Update() {
    if (_time < 0.0f) return;
    _time += BetterTimer::DeltaTime();
    // A move time of 0 or less is an instant move, not a division by zero.
    const float t = _moveTime > 0.0f ? std::clamp(_time / _moveTime, 0.0f, 1.0f) : 1.0f;
    // The state has already changed, so the start is the side opposite to it. Switching on with
    // distance 40, a quarter of the way through, gives -40 + 80 * 0.25 = -20.
    const float from = _value ? -_distance : _distance;
    const float to = _value ? _distance : -_distance;
    _SetHandleX(from + (to - from) * t);
    // Checked after the handle is placed, so the last step lands exactly on the target side before
    // the slide stops.
    if (_time > _moveTime) _time = -1.0f;
}

void UIToggle::_SetPictures() {
    if (engine::Image* frame = _frame.Get()) frame->SetSprite(_value ? _onFrame : _offFrame);
    if (engine::Image* handle = _handle.Get()) handle->SetSprite(_value ? _onHandle : _offHandle);
}

void UIToggle::_SetHandleX(float x) {
    engine::RectNode* handle = _handleTransform.Get();
    if (!handle) return;
    // Only x is replaced; the handle keeps its authored height.
    engine::Vector2 position = handle->AnchoredPosition();
    position.x = x;
    handle->SetAnchoredPosition(position);
}

// The fields scene templates may set on a switch.
ENGINE_TEMPLATE_FIELDS(UIToggle, fields) {
    // These bind the private members directly, without going through the setters, which is why the
    // header declares a friend.
    fields.Add("HandleTransform", &UIToggle::_handleTransform)
        .Add("Frame", &UIToggle::_frame)
        .Add("Handle", &UIToggle::_handle)
        .Add("OffFrame", &UIToggle::_offFrame)
        .Add("OnFrame", &UIToggle::_onFrame)
        .Add("OffHandle", &UIToggle::_offHandle)
        .Add("OnHandle", &UIToggle::_onHandle)
        .Add("Distance", &UIToggle::_distance)
        .Add("MoveTime", &UIToggle::_moveTime);
}
