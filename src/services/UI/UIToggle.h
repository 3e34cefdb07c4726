// UIToggle: the on/off switch of the settings screens: a frame and a handle whose pictures
// follow the state, and a handle that slides between the two sides on game time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class UIToggle : public engine::Component, public engine::ITapHandler {
public:
    bool Value() const { return _value; }
    // Raises the event and slides the handle from the far side, also when the value is the
    // one already set.
    void SetValue(bool value);
    // Sets the state and puts the handle on its side at once, without event.
    void OverrideValue(bool value);
    void Toggle() { SetValue(!_value); }
    void OnTap(engine::PointerEvent& eventData) override;
    engine::UIEvent<bool>& ValueChanged() { return _valueChanged; }
    // Whether the handle is sliding.
    bool IsSliding() const { return _time >= 0.0f; }

    // Authoring.
    void SetHandleTransform(engine::RectNode* handle) { _handleTransform = handle; }
    void SetFrame(engine::Image* frame) { _frame = frame; }
    void SetHandle(engine::Image* handle) { _handle = handle; }
    void SetPictures(std::string offFrame, std::string onFrame, std::string offHandle, std::string onHandle);
    float Distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }
    float MoveTime() const { return _moveTime; }
    void SetMoveTime(float seconds) { _moveTime = seconds; }

    void Update() override;

private:
    friend struct engine::TemplateFieldsOf<UIToggle>;
    void _SetPictures();
    void _SetHandleX(float x);

    engine::Ref<engine::RectNode> _handleTransform;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _handle;
    std::string _offFrame;
    std::string _onFrame;
    std::string _offHandle;
    std::string _onHandle;
    float _distance = 43.1f;
    float _moveTime = 0.1f;
    engine::UIEvent<bool> _valueChanged;
    bool _value = false;
    float _time = -1.0f;  // -1: no slide running
};
