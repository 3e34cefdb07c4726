// The match scene's start feedback.
#include "src/matchui/BoardEffects/GameplayGeneralEffects.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Level/MatchLinks.h"
#include "src/services/Mobile/GameManager.h"

// Plays the scene's start feedback once, asking whether the boot has loaded before it reads the
// A/B table; an unset or destroyed object, or one without a feedback component, means that nothing
// plays.
void GameplayGeneralEffects::Start() {
    if (!Mobile::GameManager::IsLoaded() || !ABShortcuts::GameplayEffectsOn()) return;
    engine::SceneObject* object = _feedbackStart.Get();
    if (!object) return;
    if (auto* feedback = object->GetComponent<MatchLinks::IFeedback>()) feedback->Play();
}

ENGINE_TEMPLATE_FIELDS(GameplayGeneralEffects, fields) {
    fields.Add("_feedbackStart", &GameplayGeneralEffects::_feedbackStart);
}
