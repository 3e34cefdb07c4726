// The registrations of the list tints.
#include "src/matchui/Tweens/ButtonInteractable_Images.h"

#include "engine/templates/TemplateTypes.h"

// Registers, for both tint components, the list of graphics and the colour they fade to while
// their button is not interactable.
ENGINE_TEMPLATE_FIELDS(ButtonInteractable_Images, fields) {
    fields.Add("_source", &ButtonInteractable_Images::_source)
        .Add("_overlayColor", &ButtonInteractable_Images::_overlayColor);
}

ENGINE_TEMPLATE_FIELDS(ButtonInteractable_Texts, fields) {
    fields.Add("_source", &ButtonInteractable_Texts::_source)
        .Add("_overlayColor", &ButtonInteractable_Texts::_overlayColor);
}
