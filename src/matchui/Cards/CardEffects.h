// CardEffects: the fade of a card, the title or a button of the card screen, and the exit slide
// of the taken card, whose end tells the screen that the card was bought.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
class CanvasGroup;
class RectNode;
}  // namespace engine
class UpgradeCardsScreen;

class CardEffects : public engine::Component {
public:
    // Shows (true) or hides (false) the element by fading; nothing when already going that way.
    void SetFading(bool fade);
    // The taken card: it slides to its target and fades, then raises the screen's card-bought event.
    void SetSelected(UpgradeCardsScreen* screen);
    void ResetCard();
    bool IsSelected() const { return _selectedCard; }
    bool IsRunning() const { return _timer >= 0.0f; }
    bool IsShown() const { return _used; }

    void OnWake() override;
    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _effectTime = 0.25f;
    float finishTime = 0.35f;
    engine::Ref<engine::RectNode> _cardPivot;
    engine::Ref<engine::RectNode> _cardPivotTarget;
    engine::Curve _cardMovementAnimationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    float _timer = -1.0f;
    float _sourceFade = 0.0f;
    float _targetFade = 1.0f;
    engine::Vector2 _sourceSelected{};
    bool _selectedCard = false;
    engine::Ref<UpgradeCardsScreen> _upgradeCardsScreen;
    bool _used = true;  // authored shown
};
