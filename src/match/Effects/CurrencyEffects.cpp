// CurrencyEffects: the flights of the controller's cash effects and the gain texts.
#include "src/match/Effects/CurrencyEffects.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/match/Effects/CoinsEffect.h"
#include "src/match/Effects/PopupEffect.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/services/Audio/AudioManager.h"

// Turns the level manager's events into coin flights, gain texts and icon pulses. Start subscribes
// four handlers and OnDestroy removes them by the ids it stored. Both cash-effect handlers end in
// _Fly, which expects a screen point; only the board one projects its position first and adds a
// text. The count handlers only set a pulse timer to 0 (cash also plays its sound), and Update
// then steps the timer until it falls back to -1.
std::string CurrencyEffects::GainText(int amount) {
    std::string text = GainTextFormat;
    const std::size_t at = text.find("{0}");
    // Replaces the three characters of the placeholder, so 5 gives "+ 5"; a format without it
    // comes back unchanged.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(amount));
    return text;
}

// Static because DamageNumberDisplay places its numbers through it as well. The depth is dropped
// from a projected point, while the fallback returns the world point with its z intact.
engine::Vector3 CurrencyEffects::ScreenPointOf(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return world;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y, 0.0f};
}

void CurrencyEffects::Start() {
    // The controller's cache is filled on its first use, which may not have come yet.
    if (_subscribed || !engine::FindAnyOf<LevelManager>(true)) return;
    // The handlers capture this reference instead of the bare pointer and do nothing when it
    // yields null.
    engine::Ref<CurrencyEffects> self(this);
    _on3D = LevelManager::OnCashEffect3D().Add([self](int cash, engine::Vector3 position) {
        if (CurrencyEffects* effects = self.Get()) effects->CashEffect3D(cash, position);
    });
    _onUI = LevelManager::OnCashEffectUI().Add([self](int cash, engine::Vector3 position) {
        if (CurrencyEffects* effects = self.Get()) effects->CashEffectUI(cash, position);
    });
    // One pulse at a time: changes within a running pulse do not restart it.
    _onCash = LevelManager::OnCashChanged().Add([self] {
        if (CurrencyEffects* effects = self.Get(); effects && effects->_coinsPulseT <= 0.0f) {
            effects->_coinsPulseT = 0.0f;
            effects->PlayCoinAudio();
        }
    });
    _onHealth = LevelManager::OnHealthChanged().Add([self] {
        if (CurrencyEffects* effects = self.Get(); effects && effects->_healthPulseT <= 0.0f)
            effects->_healthPulseT = 0.0f;
    });
    // Stays false when Start left early without a level manager, so OnDestroy then has nothing to
    // remove.
    _subscribed = true;
}

void CurrencyEffects::PlayCoinAudio() const {
    if (!_coinAudioClip.empty()) Audio::AudioManager::PlaySfx(_coinAudioClip);
}

// A triangle wave: with a pulse time of 0.1 and a factor of 1.3, t = 0.025 gives 1.15, 0.05 gives
// 1.3 and 0.075 gives 1.15 again. The clamp holds a t past the end at exactly 1.
float CurrencyEffects::PulseScale(float t) const {
    const float half = _pulseTime / 2.0f;
    const float p = t <= half ? t / half : 1.0f - (t - half) / half;
    return 1.0f + (_pulseFactor - 1.0f) * std::clamp(p, 0.0f, 1.0f);
}

// Takes the timer by reference so that cash and lives share one routine. A missing icon does not
// stop the timer, so the pulse still ends and the next one can start.
void CurrencyEffects::_StepPulse(float& t, engine::Transform* icon) {
    if (t < 0.0f) return;
    t += BetterTimer::DeltaTime();
    if (icon) icon->SetLocalScale(engine::Vector3(PulseScale(t)));
    if (t >= _pulseTime) {
        t = -1.0f;
        if (icon) icon->SetLocalScale(engine::Vector3(1.0f));
    }
}

void CurrencyEffects::Update() {
    _StepPulse(_coinsPulseT, _coinsIconTransform.Get());
    _StepPulse(_healthPulseT, _healthIconTransform.Get());
}

void CurrencyEffects::OnDestroy() {
    if (!_subscribed || !LevelManager::HasInstance()) return;
    LevelManager::OnCashEffect3D().Remove(_on3D);
    LevelManager::OnCashEffectUI().Remove(_onUI);
    LevelManager::OnCashChanged().Remove(_onCash);
    LevelManager::OnHealthChanged().Remove(_onHealth);
    _subscribed = false;
}

void CurrencyEffects::_Fly(int cash, const engine::Vector3& screenPoint) {
    CoinsEffectPool* pool = PoolsManager::CoinsEffectPool();
    engine::RectNode* parent = _effectsParent.Get();
    // The PvP counter is used only when it is set in the scene; otherwise a multiplayer match also
    // flies to _cashAttractor.
    const bool pvp = LevelManager::IsMultiplayerMatch() && _coinsMultiplayerTarget;
    engine::RectNode* target = pvp ? _coinsMultiplayerTarget.Get() : _cashAttractor.Get();
    CoinsEffect* flight = pool ? pool->Get3D(parent, target, screenPoint, cash, {}) : nullptr;
    // Without a flight to carry it, the cash is credited at once rather than lost.
    if (!flight && cash != 0) LevelManager::ChangeCash(cash);
}

void CurrencyEffects::CashEffect3D(int cash, const engine::Vector3& position) {
    const engine::Vector3 screen = ScreenPointOf(position);
    _Fly(cash, screen);
    // Zero or negative cash still went through _Fly above; only the "+" text is kept for real
    // gains.
    if (cash <= 0) return;
    TextEffectPool* texts = PoolsManager::TextEffectPool();
    engine::RectNode* parent = _effectsParent.Get();
    if (!texts || !parent) return;
    engine::Vector2 local{screen.x, screen.y};
    parent->ScreenPointToLocalPoint({screen.x, screen.y}, nullptr, local);
    texts->Get(parent, local, GainText(cash), _gainTextColor);
}

// The position is handed on without projection, unlike in CashEffect3D: it is used as a screen
// point as it stands.
void CurrencyEffects::CashEffectUI(int cash, const engine::Vector3& position) { _Fly(cash, position); }

// Lists the scene-set values only; the pulse timers, subscription ids and _subscribed are runtime
// state.
ENGINE_TEMPLATE_FIELDS(CurrencyEffects, fields) {
    fields.Add("_cashAttractor", &CurrencyEffects::_cashAttractor)
        .Add("_effectsParent", &CurrencyEffects::_effectsParent)
        .Add("_gainTextColor", &CurrencyEffects::_gainTextColor)
        .Add("_coinsMultiplayerTarget", &CurrencyEffects::_coinsMultiplayerTarget)
        .Add("_coinsIconTransform", &CurrencyEffects::_coinsIconTransform)
        .Add("_healthIconTransform", &CurrencyEffects::_healthIconTransform)
        .Add("_pulseTime", &CurrencyEffects::_pulseTime)
        .Add("_pulseFactor", &CurrencyEffects::_pulseFactor)
        .Add("_coinAudioClip", &CurrencyEffects::_coinAudioClip);
}
