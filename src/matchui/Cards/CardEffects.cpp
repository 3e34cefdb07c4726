// The card screen's fades and the taken card's exit slide.
#include "src/matchui/Cards/CardEffects.h"

#include <algorithm>

#include "engine/math/CurveJson.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/Cards/UpgradeCardsScreen.h"

// Runs one timer for two effects: an alpha fade between 0 and 1, or the slide of a selected card
// from the position recorded on waking to its target. SetFading and SetSelected set the end values
// and start the timer at 0; Update advances it, and -1 marks it idle. ResetCard puts the card back
// in place for the next offer.
void CardEffects::OnWake() {
    if (engine::RectNode* pivot = _cardPivot.Get()) _sourceSelected = pivot->AnchoredPosition();
}

void CardEffects::SetFading(bool fade) {
    if (fade == _used) return;
    _used = fade;
    _sourceFade = fade ? 0.0f : 1.0f;
    _targetFade = fade ? 1.0f : 0.0f;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(fade);
    _timer = 0.0f;
}

void CardEffects::SetSelected(UpgradeCardsScreen* screen) {
    _upgradeCardsScreen = screen;
    _selectedCard = true;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(false);
    _timer = 0.0f;
    _targetFade = 0.0f;
}

void CardEffects::ResetCard() {
    _selectedCard = false;
    if (engine::RectNode* pivot = _cardPivot.Get()) pivot->SetAnchoredPosition(_sourceSelected);
    SetFading(true);
}

void CardEffects::Update() {
    if (_timer < 0.0f) return;
    _timer += BetterTimer::DeltaTime();
    // A zero _effectTime counts as complete at once instead of dividing by zero.
    const float t = _effectTime > 0.0f ? _timer / _effectTime : 1.0f;
    if (_selectedCard) {
        engine::RectNode* pivot = _cardPivot.Get();
        const engine::RectNode* target = _cardPivotTarget.Get();
        if (pivot && target) {
            const engine::Vector2 offset = target->AnchoredPosition() - _sourceSelected;
            pivot->SetAnchoredPosition(_sourceSelected + offset * _cardMovementAnimationCurve.Evaluate(t));
        }
    } else if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(_sourceFade + std::clamp(t, 0.0f, 1.0f) * (_targetFade - _sourceFade));
    }
    // finishTime, not _effectTime, ends the run: with 0.35 and 0.25 the fade is full at 0.25 s and
    // the end step follows about 0.1 s later.
    if (_timer < finishTime) return;
    _timer = -1.0f;
    if (_selectedCard && _targetFade == 0.0f) {
        UpgradeCardsScreen* screen = _upgradeCardsScreen.Get();
        // Claiming all cards runs several slides together; the flag on the screen lets the first
        // one to finish raise the event and keeps the others quiet.
        if (screen && !screen->_claimedCard) {
            screen->_claimedCard = true;
            screen->FinishedBuying();
        }
    }
}

ENGINE_TEMPLATE_FIELDS(CardEffects, fields) {
    fields.Add("_canvasGroup", &CardEffects::_canvasGroup)
        .Add("_effectTime", &CardEffects::_effectTime)
        .Add("finishTime", &CardEffects::finishTime)
        .Add("_cardPivot", &CardEffects::_cardPivot)
        .Add("_cardPivotTarget", &CardEffects::_cardPivotTarget)
        .Add("_cardMovementAnimationCurve", &CardEffects::_cardMovementAnimationCurve);
}
