// A fixed interface text in the current language.
#include "src/match/Popups/TranslatedText.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/TextLabel.h"
#include "src/services/TranslationsService.h"

// Shows the translation of _key in the label on each enable, and does nothing without a label or a
// key.
void TranslatedText::OnEnable() {
    auto* label = GetSceneObject()->GetComponent<engine::TextLabel>();
    if (!label || _key.empty()) return;
    // Taken only once: on a later enable the label may already hold a translation, which would
    // then replace the authored text.
    if (!_keptFallback) {
        _fallback = label->Text();
        _keptFallback = true;
    }
    const std::string translated = TranslationsService::GetValue(_key);
    label->SetText(translated.empty() ? _fallback : translated);
}

ENGINE_TEMPLATE_FIELDS(TranslatedText, fields) { fields.Add("_key", &TranslatedText::_key); }
