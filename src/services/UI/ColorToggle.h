// ColorToggle: an on/off state shown by the alpha of an image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

class ColorToggle : public engine::Component {
public:
    // The alpha fade takes this long in real time, whatever the game speed.
    static constexpr float FadeSeconds = 0.2f;

    bool IsOn() const { return _isOn; }
    // Shows the state without raising the event.
    void SetIsOn(bool on);
    // Flips the state, shows it and raises the event with the new state.
    void Click(engine::PointerEvent& eventData);
    engine::UIEvent<bool>& Action() { return _action; }

    // Authoring.
    void SetSource(engine::Image* source) { _source = source; }
    float On() const { return _on; }
    void SetOn(float alpha) { _on = alpha; }
    float Off() const { return _off; }
    void SetOff(float alpha) { _off = alpha; }

    void Start() override;

private:
    void _Apply();

    engine::Ref<engine::Image> _source;
    float _on = 1.0f;
    float _off = 0.5f;
    bool _isOn = false;
    engine::UIEvent<bool> _action;
};
