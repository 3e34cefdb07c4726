// Starting reward flights by kind, and the end of the last running one.
#include "src/matchui/Particles/ParticleController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/matchui/Particles/ParticleController_Effect.h"
#include "src/services/Audio/AudioManager.h"

// Turns a reward kind into a running flight: it copies the kind's template, hooks the sounds and
// the end handling onto the copy, lists it as running and starts it. When the flight reports its
// stop, the hooked handler refreshes the menu markers for currencies, takes the flight off the
// list and then calls the caller's callback. The menu is reached through optional function
// pointers, each tested before use, and sounds fall back to the audio manager.
void ParticleController::_Play(const std::string& clip) {
    if (MenuCalls::PlaySfx)
        MenuCalls::PlaySfx(clip);
    else
        Audio::AudioManager::PlaySfx(clip);
}

// Returns null for a kind whose template is not set, and StartEffect then gives up.
ParticleController_Effect* ParticleController::_Copy(const engine::Ref<ParticleController_Effect>& original) {
    if (!original) return nullptr;
    return engine::Clone(original.Get(), _transform.Get());
}

void ParticleController::StartEffect(EffectType effectType, engine::Transform* source, engine::Transform* target,
                                     int start, int amount, float delay, std::function<void()> onEffectStop) {
    static_cast<void>(start);
    static_cast<void>(amount);
    // None leaves before anything happens: no sound, no flight and no onEffectStop.
    if (effectType == EffectType::None) return;
    if (!_transform) _transform = GetTransform();
    // The flight can outlive this controller, so its stop handler holds a reference it can test
    // instead of a bare this.
    engine::Ref<ParticleController> self(this);
    ParticleController_Effect* effect = nullptr;
    // Experience is handled apart because it flies without the start sound.
    if (effectType == EffectType::Exp) {
        effect = _Copy(_expParticle);
    } else {
        _Play(_effectStart);
        switch (effectType) {
            case EffectType::Coins:
                effect = _Copy(_coinsParticle);
                break;
            case EffectType::Gems:
                effect = _Copy(_gemsParticle);
                break;
            case EffectType::Hero:
                effect = _Copy(_heroParticle);
                break;
            case EffectType::PvpTickets:
                effect = _Copy(_pvpTicketsParticle);
                break;
            case EffectType::Skipits:
                effect = _Copy(_skipitsParticle);
                break;
            default:
                // Thrown before a copy is made, so the running list is unchanged, though the start
                // sound has already been requested.
                throw std::out_of_range("effectType");
        }
    }
    // No template means no flight, so nothing is listed and onEffectStop is not called.
    if (!effect) return;
    const bool currency =
        effectType == EffectType::Coins || effectType == EffectType::Gems || effectType == EffectType::Hero;
    engine::Ref<ParticleController_Effect> flight(effect);
    // The caller's callback comes last, so RunningEffects() no longer counts this flight when it
    // runs.
    effect->OnEffectStop.push_back([self, flight, currency, onEffectStop] {
        if (currency && MenuCalls::RefreshFlags) MenuCalls::RefreshFlags();
        if (ParticleController* controller = self.Get()) controller->_ValidateEffectEnd(flight.Get());
        if (onEffectStop) onEffectStop();
    });
    if (currency) {
        // The sound id is copied into the handler, which therefore needs nothing from the
        // controller when an icon lands.
        const std::string single = _effectSingle;
        effect->OnParticleFinish.push_back([single](int, int) { _Play(single); });
    }
    // Listed before the start, because a flight without delay and with no icons stops inside
    // StartEffect. Added afterwards, it would stay on the list for good and the currency bar would
    // not be told to hide.
    _runningEffects.emplace_back(effect);
    effect->StartEffect(source, target, delay);
}

void ParticleController::StartEffect(EffectType effectType, engine::Transform* source, engine::Transform* target,
                                     int start, int amount, float delay) {
    StartEffect(effectType, source, target, start, amount, delay, {});
}

void ParticleController::StartEffect(EffectType effectType, engine::Transform* source, engine::Transform* target,
                                     int start, int amount, std::function<void()> onEffectStop) {
    StartEffect(effectType, source, target, start, amount, 0.0f, std::move(onEffectStop));
}

void ParticleController::_ValidateEffectEnd(ParticleController_Effect* effect) {
    _runningEffects.erase(std::remove_if(_runningEffects.begin(), _runningEffects.end(),
                                         [effect](const auto& running) { return running.Get() == effect; }),
                          _runningEffects.end());
    // With two flights running, the first to stop leaves one on the list and the bar stays; the
    // second empties it and the bar may go.
    if (_runningEffects.empty() && MenuCalls::HidePeekBar) MenuCalls::HidePeekBar();
}

ENGINE_TEMPLATE_FIELDS(ParticleController, fields) {
    fields.Add("_transform", &ParticleController::_transform)
        .Add("_coinsParticle", &ParticleController::_coinsParticle)
        .Add("_gemsParticle", &ParticleController::_gemsParticle)
        .Add("_heroParticle", &ParticleController::_heroParticle)
        .Add("_expParticle", &ParticleController::_expParticle)
        .Add("_pvpTicketsParticle", &ParticleController::_pvpTicketsParticle)
        .Add("_skipitsParticle", &ParticleController::_skipitsParticle)
        .Add("_effectStart", &ParticleController::_effectStart)
        .Add("_effectSingle", &ParticleController::_effectSingle);
}
