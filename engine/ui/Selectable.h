// Selectable: the base of the controls (buttons, toggles, sliders, input fields): the
// interactable switch (its own and that of the opacity groups above), the state the pointer
// puts it in, and the colour tint of its target graphic for each state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct TintSet {
    Color normalColor = Color::White;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds

    bool operator==(const TintSet&) const = default;
};

enum class ControlState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPressHandler,
                   public IReleaseHandler,
                   public IHoverEnterHandler,
                   public IHoverExitHandler,
                   public IFocusHandler,
                   public IBlurHandler {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag, and no opacity group above forbids interaction.
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const TintSet& Colors() const { return _colors; }
    void SetColors(const TintSet& colors);
    // The graphic the tint goes to; the first graphic on the same object when none is set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // Tints fade on real time by default; false puts them on the scaled game clock.
    bool TintIgnoresTimeScale() const { return _tintIgnoresTimeScale; }
    void SetTintIgnoresTimeScale(bool ignore) { _tintIgnoresTimeScale = ignore; }

    ControlState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    void OnPress(PointerEvent& eventData) override;
    void OnRelease(PointerEvent& eventData) override;
    void OnHoverEnter(PointerEvent& eventData) override;
    void OnHoverExit(PointerEvent& eventData) override;
    void OnFocus() override;
    void OnBlur() override;

    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of the opacity groups above.
    void Update() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    // Moves the look to the state; instant skips the fade.
    virtual void DoStateTransition(ControlState state, bool instant);
    void _Evaluate(bool instant);

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    TintSet _colors;
    Ref<Graphic> _targetGraphic;
    bool _tintIgnoresTimeScale = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
    ControlState _shownState = ControlState::Normal;
    bool _shown = false;
};

}  // namespace engine
