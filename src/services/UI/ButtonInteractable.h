// Button tints: an image or a rich-text label that dims while its button is not interactable
// (ButtonInteractable_Image, ButtonInteractable_Text).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

// Fades the source only when the button's own interactable flag changes, so that other code may
// recolour the source in between and keep its colour until the next change.
template <class TSource>
class ButtonInteractable : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.03f;

    // Authoring.
    void SetButton(engine::Button* button) { _button = button; }
    engine::Button* Button() const { return _button.Get(); }
    void SetSource(TSource* source) { _source = source; }
    TSource* Source() const { return _source.Get(); }
    const engine::Color& OverlayColor() const { return _overlayColor; }
    void SetOverlayColor(const engine::Color& color) { _overlayColor = color; }

    void OnWake() override {
        if (!_button) _button = GetComponent<engine::Button>();
        // An unset source takes what the design tools would have picked.
        if (!_source && GetSceneObject()) _source = GetSceneObject()->template ComponentInChildren<TSource>(true);
    }

    void Update() override {
        engine::Button* button = _button.Get();
        if (!button) return;
        const bool interactable = button->Interactable();
        if (interactable == _interactable) return;
        _interactable = interactable;
        // The platform's scaled clock, not the game-speed factor.
        if (TSource* source = _source.Get())
            source->CrossFadeColor(interactable ? engine::Color::White : _overlayColor, FadeSeconds, false, true);
    }

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<TSource> _source;
    engine::Color _overlayColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool _interactable = true;
};

class ButtonInteractable_Image : public ButtonInteractable<engine::Image> {};

class ButtonInteractable_Text : public ButtonInteractable<engine::RichTextLabel> {};
