// ButtonScaler: the press feedback of a button: it shrinks while pressed and springs back on
// release, with a quicker down-and-up for a short tap. Engine time, so double speed changes
// nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Selectable;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ButtonScaler : public engine::Component, public engine::IPressHandler, public engine::IReleaseHandler {
public:
    void OnPress(engine::PointerEvent& eventData) override;
    void OnRelease(engine::PointerEvent& eventData) override;
    // The same animations without a pointer event (the speed-up button's touch-down press).
    void OnPointerDownEvent();
    void OnPointerUpEvent();

    bool IsScaling() const { return _step >= 0; }

    void OnWake() override;
    void Update() override;

    // ---- Design values ----
    engine::Vector3 scaleDownSize{0.9f};
    float scaleDuration = 0.1f;
    float clickTimeThreshold = 0.2f;
    float quickClickScaleDuration = 0.05f;
    engine::Curve scaleEase = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 _originalScale{0.0f};  // taken from the object when zero
    bool _disableIfButtonNonInteractable = false;

private:
    friend struct engine::TemplateFieldsOf<ButtonScaler>;

    // One leg of a scaling: from the scale it finds to `to` over `duration`.
    struct Leg {
        engine::Vector3 to{1.0f};
        float duration = 0.0f;
    };
    void _Run(Leg first);
    void _Run(Leg first, Leg second);
    void _BeginLeg();

    engine::Ref<engine::Selectable> _button;
    float _pointerDownTime = 0.0f;
    Leg _legs[2];
    int _legCount = 0;
    int _step = -1;  // the running leg; -1 = idle
    engine::Vector3 _from{1.0f};
    float _elapsed = 0.0f;
};
