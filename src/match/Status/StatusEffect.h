// StatusEffect: a timed effect a hit leaves on an enemy or a cell object, a component of the
// target's scene object bound to the target's solver. Its source is the projectile or the
// weapon (status beam, flame) that applied it: a target keeps one effect per source. An effect
// taken from the solver (StatusEffectsSolver::TakeEffect) goes back to it when it ends, for the
// next hit; one added on its own is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/gamedata/Design/Pieces/DamageType.h"

class Projectile;
class StatusEffectsSolver;
class WeaponBase;
namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class StatusEffect : public engine::Component {
public:
    // How the solver applies an effect each frame.
    enum class Kind { Slow, TickDamage, ExplodeOnDeath };

    // Slows: the smaller factor is stronger; ticks: the higher tick; bombs: the larger damage.
    virtual float GetStatusStrength() const = 0;
    // The slow's factor, the tick due this frame (advancing the tick timer), or the damage.
    virtual float GetStatusParameters() = 0;

    // Binds the effect to the solver and registers it. source is the projectile or weapon
    // that applied it (a projectile and a weapon are both components), or none.
    void Init(StatusEffectsSolver* solver, std::string_view statusId, DamageType damageType, float statusTime,
              engine::Component* source);
    // New duration, timer back to 0.
    void UpdateStatusTime(float statusTime);

    void SetAiStatus(bool aiMode) { _aiStatus = aiMode; }
    bool GetAiStatus() const { return _aiStatus; }
    const std::string& GetStatusId() const { return _statusId; }
    DamageType GetStatusDamageType() const { return _damageType; }
    engine::Component* GetSource() const { return _source.Get(); }
    // The source as the towers' classes (named where they are complete); none when the
    // source is of the other kind or gone.
    template <class TProjectile = ::Projectile>
    TProjectile* GetStatusSource() const {
        return dynamic_cast<TProjectile*>(_source.Get());
    }
    template <class TWeapon = ::WeaponBase>
    TWeapon* GetStatusSourceWeapon() const {
        return dynamic_cast<TWeapon*>(_source.Get());
    }
    float GetCurrentStatusTime() const { return _statusTimer; }
    float GetStatusTime() const { return _statusTime; }
    Kind GetKind() const { return _kind; }
    // True once the effect has ended (it is destroyed at the end of the frame, or idles in its
    // solver until the next hit).
    bool HasEnded() const { return _ended; }

    // Ends the effect now: the solver drops it and its component is destroyed (or kept idle).
    void End() { _OnEffectEnded(); }

    void AfterUpdate() override;
    void OnDestroy() override;

protected:
    explicit StatusEffect(Kind kind) : _kind(kind) {}
    StatusEffect(const StatusEffect&) = default;

    virtual void _OnEffectEnded();

    engine::Ref<engine::Component> _source;
    float _statusTimer = 0.0f;
    float _statusTime = 0.0f;
    std::string _statusId;
    DamageType _damageType = DamageType::None;
    engine::Ref<StatusEffectsSolver> _solver;
    bool _aiStatus = false;

private:
    friend struct engine::TemplateFieldsOf<StatusEffect>;
    friend class StatusEffectsSolver;
    // Back to the state of a fresh component (the id keeps its storage), for the next hit.
    void _ResetForReuse();

    Kind _kind;
    bool _ended = false;
    // Taken from the solver: kept idle there once ended instead of destroyed.
    bool _pooled = false;
    // Made ahead by the solver: its set-aside identity, until it comes into play.
    std::vector<std::uint32_t> _asideIdentities;
};
