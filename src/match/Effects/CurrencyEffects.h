// CurrencyEffects: the match interface's cash flights. It listens to the controller's two
// cash-effect events for the whole match and flies the coins to the cash counter from the
// pool, with a floating "+ {0}" over a gain on the board.
#pragma once

#include <string>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class RectNode;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class CurrencyEffects : public engine::Component {
public:
    static constexpr const char* GainTextFormat = "+ {0}";

    // "+ {0}" with the amount.
    static std::string GainText(int amount);
    // The interface point (screen pixels) where a board position shows; the point itself
    // without a main camera.
    static engine::Vector3 ScreenPointOf(const engine::Vector3& world);

    // A gain at a board position: coins fly from where it shows, and its "+" text rises there.
    void CashEffect3D(int cash, const engine::Vector3& position);
    // A gain from an interface element (its world position): coins fly from there.
    void CashEffectUI(int cash, const engine::Vector3& position);

    void Start() override;
    void OnDestroy() override;

    // ---- Scene-set values ----
    engine::Ref<engine::RectNode> _cashAttractor;  // the cash counter
    engine::Ref<engine::RectNode> _effectsParent;  // full-screen element the flights and texts live under
    engine::Color _gainTextColor{1.0f, 0.83f, 0.28f, 1.0f};

private:
    friend struct engine::TemplateFieldsOf<CurrencyEffects>;

    void _Fly(int cash, const engine::Vector3& screenPoint);

    engine::AtomicEvent<int, engine::Vector3>::SubscriptionId _on3D = 0;
    engine::AtomicEvent<int, engine::Vector3>::SubscriptionId _onUI = 0;
    bool _subscribed = false;
};
