// StatusEffectsSolver: the status effects of one target (an enemy or a cell object). It keeps
// every registered effect, picks the strongest per status id as active, and each frame
// multiplies the active slows into the speed modifier and deals the due ticks. Effects taken
// from it come back when they end and wait for the next hit, so that hits in steady play make
// and destroy no components.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "src/match/Enemies/EnemyParts.h"
#include "src/match/Status/StatusEffect.h"

class Health;

class StatusEffectsSolver : public engine::Component, public EnemyStatusPort {
public:
    StatusEffectsSolver() = default;
    // A copy starts without effects; its owner sets it up.
    StatusEffectsSolver(const StatusEffectsSolver& other) : engine::Component(other) {}

    void Setup(Health* health);
    bool IsSetUp() const { return _init; }
    void RegisterStatus(StatusEffect* statusEffect);
    void RemoveStatus(StatusEffect* statusEffect);

    // An effect of kind T on this target for a new hit, as a fresh component would be: an ended
    // one of exactly that kind waiting here, else a new component. The caller sets it up and
    // calls Init; once ended it comes back here instead of being destroyed.
    template <class T>
    T* TakeEffect() {
        static_assert(std::is_base_of_v<StatusEffect, T>, "status effects derive from StatusEffect");
        if (StatusEffect* idle = _TakeIdle(typeid(T))) return static_cast<T*>(idle);
        // Where a new component would be made, one made ahead takes the identity it would take.
        if (StatusEffect* ahead = _TakeAhead(typeid(T))) {
            _NoteMade(typeid(T), &_MakeOf<T>);
            return static_cast<T*>(ahead);
        }
        T* effect = GetSceneObject()->AddComponent<T>();
        effect->_pooled = true;
        _ReserveId(*effect);
        _NoteMade(typeid(T), &_MakeOf<T>);
        return effect;
    }

    // The most effects of each kind any target has held at once this match: a target set up
    // again (an enemy taken from its pool) keeps that many idle, made then rather than on a hit
    // in the middle of a frame. Forgotten at a match's start.
    static std::size_t PeakOf(const std::type_info& kind);
    // Beyond the peak a target keeps more made ahead (AheadOf(peak) in all), for the later
    // peaks of the match: those are set aside (engine::MakeAside) and come into play only where
    // a new component would be made, taking the identity it would take, so that having them
    // changes nothing in play.
    static std::size_t AheadOf(std::size_t peak) { return peak + peak / 2 + MinAhead; }
    // Effects of that kind made ahead and not yet in play.
    std::size_t CountAhead(const std::type_info& kind) const;
    // Parts another library ties to a target's bomb marks (the flames' mark owner), made ahead
    // with the target's effects, set aside in the same way: called as a target is set up again
    // once some target has held such a mark.
    using AheadPartsMaker = void (*)(engine::SceneObject& target);
    static void SetAheadPartsMaker(AheadPartsMaker maker);
    static void ForgetPeaks();

    // source: the projectile or weapon that applies the effect.
    bool CanAddStatus(const engine::Component* source) const;
    // Every effect of that source gets the new duration and a timer of 0; false when it has none
    // (so a hit that either renews its effect or adds one searches once).
    bool UpdateStatusTime(const engine::Component* source, float statusTime);
    // The elapsed time of the first effect of that source, 0 without one.
    float GetStatusTime(const engine::Component* source) const;

    float GetSpeedModifier() const override { return _speedModifier; }
    // Ends every effect; nothing before Setup.
    void ClearStatusEffects() override;

    const std::vector<engine::Ref<StatusEffect>>& StatusEffects() const { return _statusEffects; }
    const std::vector<engine::Ref<StatusEffect>>& CurrentStatusEffects() const { return _currentStatusEffects; }

    void Update() override;

private:
    friend class StatusEffect;

    StatusEffect* _TakeIdle(const std::type_info& kind);
    StatusEffect* _TakeAhead(const std::type_info& kind);
    template <class T>
    static StatusEffect* _MakeOf(engine::SceneObject& object) {
        return object.AddComponent<T>();
    }
    using MakeEffect = StatusEffect* (*)(engine::SceneObject&);
    void _NoteMade(const std::type_info& kind, MakeEffect make);
    // Room for the ids of later hits, so that reusing the effect does not grow its id.
    static void _ReserveId(StatusEffect& effect);
    // Tops the idle effects of every kind seen up to its peak.
    void _KeepPeakIdle();
    std::size_t _Held(const std::type_info& kind) const;
    void _KeepIdle(StatusEffect* effect);
    void _RecomputeActive();
    void _IdleWhenBare();
    void _PickStep(const engine::Ref<StatusEffect>& ref);
    StatusEffect* _FindBySource(const engine::Component* source) const;
    // The handle of an effect's source, as it was when the effect was registered.
    struct SourceKey {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool operator==(const SourceKey&) const = default;
    };
    static SourceKey _KeyOf(const engine::Component* source) {
        return source ? SourceKey{source->InstanceId(), source->Generation()} : SourceKey{};
    }
    // Visits, in registration order, every effect whose source is that one (while the visit
    // returns true), reading the effects themselves only where the keys match.
    template <class Visit>
    void _ForEachOfSource(const engine::Component* source, Visit&& visit) const;

    static constexpr std::size_t MinAhead = 4;
    static constexpr std::size_t ExpectedEffects = 64;
    static constexpr std::size_t ExpectedActiveEffects = 8;

    float _speedModifier = 1.0f;
    std::vector<engine::Ref<StatusEffect>> _statusEffects;
    // By place in _statusEffects while it holds no more than this room (kept in the component, so
    // that it adds no allocation); with more effects the searches read the effects.
    std::array<SourceKey, ExpectedEffects> _sourceKeys{};
    std::size_t _keyCount = 0;  // the keys in use: they hold while it is the number of effects
    bool _KeysHold() const { return _keyCount == _statusEffects.size(); }
    void _RekeyAll();
    std::vector<engine::Ref<StatusEffect>> _currentStatusEffects;
    // The active effects of this frame's pass: a tick may kill the target, whose death ends
    // bomb effects and changes the active list while it is walked. Kept to reuse its storage.
    std::vector<engine::Ref<StatusEffect>> _frameEffects;
    // Ended pooled effects, disabled until taken again.
    std::vector<engine::Ref<StatusEffect>> _idleEffects;
    // Effects made ahead with set-aside identities, disabled, not yet in play.
    std::vector<engine::Ref<StatusEffect>> _aheadEffects;
    engine::Ref<Health> _health;
    bool _init = false;
};
