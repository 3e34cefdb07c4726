// Selectable: pointer state to selection state to tint.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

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
    _Evaluate(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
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

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::_Evaluate(bool instant) {
    if (!IsActiveAndEnabled()) return;
    SelectionState state = CurrentSelectionState();
    if (_shown && state == _shownState && !instant) return;
    _shown = true;
    _shownState = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (_transition != Transition::ColorTint) return;
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    Color tint;
    switch (state) {
        case SelectionState::Normal: tint = _colors.normalColor; break;
        case SelectionState::Highlighted: tint = _colors.highlightedColor; break;
        case SelectionState::Pressed: tint = _colors.pressedColor; break;
        case SelectionState::Selected: tint = _colors.selectedColor; break;
        case SelectionState::Disabled: tint = _colors.disabledColor; break;
    }
    graphic->CrossFadeColor(tint * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration,
                            _tintIgnoresTimeScale, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = true;
    _Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    _Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    _Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    _Evaluate(false);
}

void Selectable::OnSelect() {
    _selected = true;
    _Evaluate(false);
}

void Selectable::OnDeselect() {
    _selected = false;
    _Evaluate(false);
}

void Selectable::OnEnable() {
    _shown = false;
    _Evaluate(true);
}

void Selectable::OnDisable() {
    _pointerInside = _pointerDown = _selected = false;
    _shown = false;
    if (_transition == Transition::ColorTint) {
        if (Graphic* graphic = TargetGraphic()) graphic->CrossFadeColor(_colors.normalColor, 0.0f, true, true);
    }
}

void Selectable::Update() { _Evaluate(false); }

}  // namespace engine
