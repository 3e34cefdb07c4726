// Selectable: pointer state to selection state to tint.
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Turns pointer, focus and interactability changes into one selection state and fades the target
// graphic to that state's colour. The event handlers only set flags and call _Evaluate, which
// ranks the flags through CurrentSelectionState, compares the result with the state last shown and
// passes a change to DoStateTransition. A copy takes over the settings but starts with no hover,
// press, focus or shown state, since those belong to the original's own events.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _colors(other._colors),
      _targetGraphic(other._targetGraphic),
      _tintIgnoresTimeScale(other._tintIgnoresTimeScale) {}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    _Evaluate(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetTransform()); }

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    // Instant also forces the transition when the state itself has not changed.
    _Evaluate(true);
}

void Selectable::SetColors(const TintSet& colors) {
    if (_colors == colors) return;
    _colors = colors;
    _Evaluate(true);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = _targetGraphic.Get()) return graphic;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    _Evaluate(true);
}

// The order is the priority: a focused control under the pointer shows Selected, and pressing it
// shows Pressed.
ControlState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return ControlState::Disabled;
    if (_pointerDown) return ControlState::Pressed;
    if (_selected) return ControlState::Selected;
    if (_pointerInside) return ControlState::Highlighted;
    return ControlState::Normal;
}

void Selectable::_Evaluate(bool instant) {
    if (!IsActiveAndEnabled()) return;
    ControlState state = CurrentSelectionState();
    // Update comes through here repeatedly, so an unchanged state must not start its fade again.
    if (_shown && state == _shownState && !instant) return;
    _shown = true;
    _shownState = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(ControlState state, bool instant) {
    if (_transition != Transition::ColorTint) return;
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    Color tint;
    switch (state) {
        case ControlState::Normal: tint = _colors.normalColor; break;
        case ControlState::Highlighted: tint = _colors.highlightedColor; break;
        case ControlState::Pressed: tint = _colors.pressedColor; break;
        case ControlState::Selected: tint = _colors.selectedColor; break;
        case ControlState::Disabled: tint = _colors.disabledColor; break;
    }
    graphic->CrossFadeColor(tint * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration,
                            _tintIgnoresTimeScale, true);
}

void Selectable::OnPress(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    _pointerDown = true;
    _Evaluate(false);
}

void Selectable::OnRelease(PointerEvent& eventData) {
    if (eventData.button != PointerEvent::PointerButton::Left) return;
    // After a release the state falls back to Selected, Highlighted or Normal, depending on the
    // remaining flags.
    _pointerDown = false;
    _Evaluate(false);
}

void Selectable::OnHoverEnter(PointerEvent&) {
    _pointerInside = true;
    _Evaluate(false);
}

void Selectable::OnHoverExit(PointerEvent&) {
    _pointerInside = false;
    _Evaluate(false);
}

void Selectable::OnFocus() {
    _selected = true;
    _Evaluate(false);
}

void Selectable::OnBlur() {
    _selected = false;
    _Evaluate(false);
}

void Selectable::OnEnable() {
    // Forgets the shown state so that the first evaluation after enabling applies the colour
    // without a fade.
    _shown = false;
    _Evaluate(true);
}

void Selectable::OnDisable() {
    // The flags are cleared so that an old hover or press does not reappear on enabling. _Evaluate
    // does nothing on an inactive control, so the graphic is reset directly below.
    _pointerInside = _pointerDown = _selected = false;
    _shown = false;
    if (_transition == Transition::ColorTint) {
        if (Graphic* graphic = TargetGraphic()) graphic->CrossFadeColor(_colors.normalColor, 0.0f, true, true);
    }
}

// Polls, because a group above can change IsInteractable without any call to this control.
void Selectable::Update() { _Evaluate(false); }

}  // namespace engine
