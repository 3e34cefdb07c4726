// ButtonInteractable_Images and ButtonInteractable_Texts: tint a list of images or texts grey
// while the button on the same object is not interactable, white again when it is. Engine time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

template <class TGraphic>
class ButtonInteractableList : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.03f;

    void Update() override {
        const engine::Button* button = GetComponent<engine::Button>();
        if (!button || _source.empty()) return;
        const bool interactable = button->Interactable();
        if (interactable == _interactable) return;
        _interactable = interactable;
        for (auto& graphic : _source)
            if (graphic)
                graphic->CrossFadeColor(interactable ? engine::Color::White : _overlayColor, FadeSeconds, false, true);
    }

    std::vector<engine::Ref<TGraphic>> _source;
    engine::Color _overlayColor{0.5f, 0.5f, 0.5f, 1.0f};

private:
    bool _interactable = true;
};

class ButtonInteractable_Images final : public ButtonInteractableList<engine::Image> {};
class ButtonInteractable_Texts final : public ButtonInteractableList<engine::TextLabel> {};
