// CurrencyEffects: the match interface's cash flights. It listens to the controller's two
// cash-effect events for the whole match and flies the coins to the cash counter (the PvP
// counter in PvP) from the pool, with a floating "+ {0}" over a gain on the board; and it
// pulses the cash and lives icons once when their counts change.
#pragma once

#include <string>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class RectNode;
class Transform;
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

    // The icon's scale factor t seconds into a pulse: up to the pulse factor at half the
    // pulse time and back to 1.
    float PulseScale(float t) const;
    bool IsCoinsPulsing() const { return _coinsPulseT >= 0.0f; }
    bool IsHealthPulsing() const { return _healthPulseT >= 0.0f; }
    void PlayCoinAudio() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Scene-set values ----
    engine::Ref<engine::RectNode> _cashAttractor;  // the cash counter
    engine::Ref<engine::RectNode> _effectsParent;  // full-screen element the flights and texts live under
    engine::Color _gainTextColor{1.0f, 0.83f, 0.28f, 1.0f};
    engine::Ref<engine::RectNode> _coinsMultiplayerTarget;  // the counter the coins fly to in PvP
    engine::Ref<engine::Transform> _coinsIconTransform;
    engine::Ref<engine::Transform> _healthIconTransform;
    float _pulseTime = 0.1f;
    float _pulseFactor = 1.3f;
    std::string _coinAudioClip;  // sound id as the cash pulse starts

private:
    friend struct engine::TemplateFieldsOf<CurrencyEffects>;

    void _Fly(int cash, const engine::Vector3& screenPoint);
    void _StepPulse(float& t, engine::Transform* icon);

    float _coinsPulseT = -1.0f;  // -1 = no pulse running
    float _healthPulseT = -1.0f;
    engine::AtomicEvent<>::SubscriptionId _onCash = 0;
    engine::AtomicEvent<>::SubscriptionId _onHealth = 0;

    engine::AtomicEvent<int, engine::Vector3>::SubscriptionId _on3D = 0;
    engine::AtomicEvent<int, engine::Vector3>::SubscriptionId _onUI = 0;
    bool _subscribed = false;
};
