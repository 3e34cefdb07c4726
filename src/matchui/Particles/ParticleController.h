// ParticleController: the menu's reward flights by kind (coins, gems, hero scrolls, experience,
// PvP tickets, skip tokens): it copies the kind's template flight under itself, plays the start
// and arrival sounds, keeps the list of running flights and, when the last has stopped, lets the
// temporary currency bar slide away. Cosmetic: the grant has already been made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ParticleController_Effect;
namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ParticleController : public engine::Component {
public:
    enum class EffectType : int { None = 0, Coins = 1, Gems = 2, Hero = 3, Exp = 4, PvpTickets = 5, Skipits = 6 };

    // The menu's side of a stopped flight; the menus install them (none until they exist).
    struct MenuCalls {
        static inline void (*RefreshFlags)() = nullptr;   // the main menu's markers
        static inline void (*HidePeekBar)() = nullptr;    // the temporary currency bar slides off
        static inline void (*PlaySfx)(const std::string& clip) = nullptr;  // else the audio manager
    };

    // start and amount are the caller's balance before the grant and the grant; they do not
    // change the flight. Throws std::out_of_range on "effectType" for a kind outside None..Skipits.
    void StartEffect(EffectType effectType, engine::Transform* source, engine::Transform* target, int start,
                     int amount, float delay, std::function<void()> onEffectStop);
    void StartEffect(EffectType effectType, engine::Transform* source, engine::Transform* target, int start,
                     int amount, float delay);
    void StartEffect(EffectType effectType, engine::Transform* source, engine::Transform* target, int start,
                     int amount, std::function<void()> onEffectStop);

    std::size_t RunningEffects() const { return _runningEffects.size(); }

    // ---- Design values ----
    engine::Ref<engine::Transform> _transform;
    engine::Ref<ParticleController_Effect> _coinsParticle;
    engine::Ref<ParticleController_Effect> _gemsParticle;
    engine::Ref<ParticleController_Effect> _heroParticle;
    engine::Ref<ParticleController_Effect> _expParticle;
    engine::Ref<ParticleController_Effect> _pvpTicketsParticle;
    engine::Ref<ParticleController_Effect> _skipitsParticle;
    std::string _effectStart;   // sound id as a flight starts
    std::string _effectSingle;  // sound id per arriving coin, gem or hero scroll

private:
    friend struct engine::TemplateFieldsOf<ParticleController>;

    ParticleController_Effect* _Copy(const engine::Ref<ParticleController_Effect>& original);
    void _ValidateEffectEnd(ParticleController_Effect* effect);
    static void _Play(const std::string& clip);

    std::vector<engine::Ref<ParticleController_Effect>> _runningEffects;
};
