// StatusEffectsSolver: the active list and the per-frame application of the effects.
#include "src/match/Status/StatusEffectsSolver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/templates/TemplateTypes.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Status/StatusEffect.h"
#include "src/match/Status/StatusEffectKinds.h"

void StatusEffectsSolver::Setup(Health* health) {
    _health = health;
    _statusEffects.clear();
    _keyCount = 0;
    _currentStatusEffects.clear();
    // Room for the effects a target under heavy fire carries at once (every poison cloud is a
    // source of its own; the active ones are one per status id), made as it is set up rather
    // than on the hits.
    _statusEffects.reserve(ExpectedEffects);
    _idleEffects.reserve(ExpectedEffects);
    _currentStatusEffects.reserve(ExpectedActiveEffects);
    _frameEffects.reserve(ExpectedActiveEffects);
    _speedModifier = 1.0f;
    _init = true;
}

void StatusEffectsSolver::RegisterStatus(StatusEffect* statusEffect) {
    if (!statusEffect) return;
    SetIdle(false);
    _statusEffects.emplace_back(statusEffect);
    if (_keyCount + 1 == _statusEffects.size() && _keyCount < _sourceKeys.size())
        _sourceKeys[_keyCount++] = _KeyOf(statusEffect->GetSource());
    // The pick is a walk of the effects in registration order, so one more effect is one more
    // step of it (the earlier effects' ids and strengths are fixed once they are registered);
    // a stale handle among the active ones makes it walk them all again.
    const bool stale = std::any_of(_currentStatusEffects.begin(), _currentStatusEffects.end(),
                                   [](const engine::Ref<StatusEffect>& active) { return !active.Get(); });
    if (stale)
        _RecomputeActive();
    else
        _PickStep(_statusEffects.back());
}

void StatusEffectsSolver::RemoveStatus(StatusEffect* statusEffect) {
    auto it = std::find_if(_statusEffects.begin(), _statusEffects.end(),
                           [statusEffect](const engine::Ref<StatusEffect>& e) { return e.Get() == statusEffect; });
    if (it == _statusEffects.end()) return;
    const bool keyed = _KeysHold();
    const auto place = static_cast<std::size_t>(it - _statusEffects.begin());
    _statusEffects.erase(it);
    if (keyed) {
        std::copy(_sourceKeys.begin() + static_cast<std::ptrdiff_t>(place + 1),
                  _sourceKeys.begin() + static_cast<std::ptrdiff_t>(_keyCount),
                  _sourceKeys.begin() + static_cast<std::ptrdiff_t>(place));
        --_keyCount;
    } else if (_statusEffects.size() <= _sourceKeys.size()) {
        _RekeyAll();
    }
    // An effect that is not active took no part in the pick's outcome: one that beat it later
    // took the place of its id as it would have taken that of the one before it. A stale handle
    // among the active ones makes the pick walk them all again.
    const bool active = std::any_of(_currentStatusEffects.begin(), _currentStatusEffects.end(),
                                    [statusEffect](const engine::Ref<StatusEffect>& ref) {
                                        const StatusEffect* effect = ref.Get();
                                        return !effect || effect == statusEffect;
                                    });
    if (active) _RecomputeActive();
}

// Per status id the strongest; the earliest registered among equals.
void StatusEffectsSolver::_RecomputeActive() {
    _currentStatusEffects.clear();
    for (const engine::Ref<StatusEffect>& ref : _statusEffects) _PickStep(ref);
}

// One effect against the active list: first of its id, or stronger than the one of its id
// (which then leaves, the new one going to the end).
void StatusEffectsSolver::_PickStep(const engine::Ref<StatusEffect>& ref) {
    StatusEffect* effect = ref.Get();
    if (!effect) return;
    auto same = std::find_if(_currentStatusEffects.begin(), _currentStatusEffects.end(),
                             [effect](const engine::Ref<StatusEffect>& active) {
                                 return active.Get()->GetStatusId() == effect->GetStatusId();
                             });
    if (same == _currentStatusEffects.end()) {
        _currentStatusEffects.push_back(ref);
    } else if (effect->GetStatusStrength() > same->Get()->GetStatusStrength()) {
        _currentStatusEffects.erase(same);
        _currentStatusEffects.push_back(ref);
    }
}

namespace {

// The kinds of effect taken so far and the most of each one target has held at once; a fixed
// table, as there are only a few kinds.
struct KindPeak {
    const std::type_info* kind = nullptr;
    StatusEffect* (*make)(engine::SceneObject&) = nullptr;
    std::size_t peak = 0;
};
constexpr std::size_t MaxKinds = 8;
std::array<KindPeak, MaxKinds> kindPeaks;

// Room for an id kept by an effect made ahead, so that its first hit does not grow it.
constexpr std::size_t ReservedIdLength = 64;

KindPeak* PeakEntry(const std::type_info& kind, bool add) {
    for (KindPeak& entry : kindPeaks) {
        if (entry.kind && *entry.kind == kind) return &entry;
        if (!entry.kind) {
            if (!add) return nullptr;
            entry.kind = &kind;
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

std::size_t StatusEffectsSolver::PeakOf(const std::type_info& kind) {
    const KindPeak* entry = PeakEntry(kind, false);
    return entry ? entry->peak : 0;
}

void StatusEffectsSolver::ForgetPeaks() { kindPeaks = {}; }

namespace {
StatusEffectsSolver::AheadPartsMaker g_aheadPartsMaker = nullptr;
}  // namespace

void StatusEffectsSolver::SetAheadPartsMaker(AheadPartsMaker maker) { g_aheadPartsMaker = maker; }

std::size_t StatusEffectsSolver::_Held(const std::type_info& kind) const {
    std::size_t held = 0;
    for (const auto* list : {&_statusEffects, &_idleEffects}) {
        for (const engine::Ref<StatusEffect>& ref : *list) {
            const StatusEffect* effect = ref.Get();
            held += effect && effect->_pooled && !effect->IsDestroyRequested() && typeid(*effect) == kind;
        }
    }
    return held;
}

void StatusEffectsSolver::_NoteMade(const std::type_info& kind, MakeEffect make) {
    KindPeak* entry = PeakEntry(kind, true);
    if (!entry) return;
    entry->make = make;
    // The new effect is not registered yet.
    entry->peak = std::max(entry->peak, _Held(kind) + 1);
}

void StatusEffectsSolver::_ReserveId(StatusEffect& effect) { effect._statusId.reserve(ReservedIdLength); }

void StatusEffectsSolver::_KeepPeakIdle() {
    engine::SceneObject* object = GetSceneObject();
    if (!object) return;
    for (const KindPeak& entry : kindPeaks) {
        if (!entry.kind) break;
        if (!entry.make) continue;
        std::size_t held = _Held(*entry.kind);
        for (; held < entry.peak; ++held) {
            StatusEffect* effect = entry.make(*object);
            if (!effect) break;
            effect->_pooled = true;
            _ReserveId(*effect);
            _KeepIdle(effect);
        }
        const std::size_t wanted = AheadOf(entry.peak);
        for (std::size_t ahead = CountAhead(*entry.kind); held + ahead < wanted; ++ahead) {
            std::vector<std::uint32_t> identities;
            identities.reserve(1);
            StatusEffect* effect = engine::MakeAside(identities, [&] { return entry.make(*object); });
            if (!effect) break;
            effect->_asideIdentities = std::move(identities);
            effect->_pooled = true;
            _ReserveId(*effect);
            effect->SetEnabled(false);
            _aheadEffects.emplace_back(effect);
        }
    }
    // Room to hold them all at once, registered or idle.
    std::size_t room = 0;
    for (const KindPeak& entry : kindPeaks) room += entry.kind ? AheadOf(entry.peak) : 0;
    _statusEffects.reserve(room);
    _idleEffects.reserve(room);
    if (g_aheadPartsMaker && PeakOf(typeid(StatusEffect_ExplodeOnDeath)) > 0) g_aheadPartsMaker(*object);
}

std::size_t StatusEffectsSolver::CountAhead(const std::type_info& kind) const {
    std::size_t ahead = 0;
    for (const engine::Ref<StatusEffect>& ref : _aheadEffects) {
        const StatusEffect* effect = ref.Get();
        ahead += effect && !effect->IsDestroyRequested() && typeid(*effect) == kind;
    }
    return ahead;
}

namespace {

// Takes the first live effect of the kind out of the list; stale handles (effects destroyed on
// their own) are dropped when none fits.
StatusEffect* TakeFirstOfKind(std::vector<engine::Ref<StatusEffect>>& list, const std::type_info& kind) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        StatusEffect* effect = it->Get();
        if (!effect || effect->IsDestroyRequested() || typeid(*effect) != kind) continue;
        list.erase(it);
        return effect;
    }
    std::erase_if(list, [](const engine::Ref<StatusEffect>& kept) { return !kept.Get(); });
    return nullptr;
}

}  // namespace

StatusEffect* StatusEffectsSolver::_TakeAhead(const std::type_info& kind) {
    StatusEffect* effect = TakeFirstOfKind(_aheadEffects, kind);
    if (!effect) return nullptr;
    engine::PlaceAsideIdentities(effect->_asideIdentities);
    effect->_asideIdentities.clear();
    effect->_ResetForReuse();
    effect->SetEnabled(true);
    return effect;
}

StatusEffect* StatusEffectsSolver::_TakeIdle(const std::type_info& kind) {
    StatusEffect* effect = TakeFirstOfKind(_idleEffects, kind);
    if (!effect) return nullptr;
    effect->_ResetForReuse();
    effect->SetEnabled(true);
    return effect;
}

void StatusEffectsSolver::_KeepIdle(StatusEffect* effect) {
    effect->SetEnabled(false);
    _idleEffects.emplace_back(effect);
}

// A source gone since its effect was registered keys as none: no live source has that key.
void StatusEffectsSolver::_RekeyAll() {
    _keyCount = 0;
    for (const engine::Ref<StatusEffect>& ref : _statusEffects) {
        const StatusEffect* effect = ref.Get();
        _sourceKeys[_keyCount++] = _KeyOf(effect ? effect->GetSource() : nullptr);
    }
}

template <class Visit>
void StatusEffectsSolver::_ForEachOfSource(const engine::Component* source, Visit&& visit) const {
    if (!source || !_KeysHold()) {
        // No source: the effects whose source is gone (or never was) match.
        for (const engine::Ref<StatusEffect>& ref : _statusEffects)
            if (StatusEffect* effect = ref.Get(); effect && effect->GetSource() == source && !visit(*effect)) return;
        return;
    }
    // A live source is the one object its slot and generation name, so only an effect keyed
    // with both can be of it.
    const SourceKey key = _KeyOf(source);
    for (std::size_t i = 0; i < _keyCount; ++i) {
        if (_sourceKeys[i] != key) continue;
        if (StatusEffect* effect = _statusEffects[i].Get(); effect && effect->GetSource() == source && !visit(*effect))
            return;
    }
}

StatusEffect* StatusEffectsSolver::_FindBySource(const engine::Component* source) const {
    StatusEffect* found = nullptr;
    _ForEachOfSource(source, [&found](StatusEffect& effect) {
        found = &effect;
        return false;
    });
    return found;
}

bool StatusEffectsSolver::CanAddStatus(const engine::Component* source) const { return !_FindBySource(source); }

bool StatusEffectsSolver::UpdateStatusTime(const engine::Component* source, float statusTime) {
    bool found = false;
    _ForEachOfSource(source, [statusTime, &found](StatusEffect& effect) {
        effect.UpdateStatusTime(statusTime);
        found = true;
        return true;
    });
    return found;
}

float StatusEffectsSolver::GetStatusTime(const engine::Component* source) const {
    const StatusEffect* effect = _FindBySource(source);
    return effect ? effect->GetCurrentStatusTime() : 0.0f;
}

void StatusEffectsSolver::ClearStatusEffects() {
    if (!_init) return;
    // Each end removes the effect from the list.
    while (!_statusEffects.empty()) {
        StatusEffect* effect = _statusEffects.back().Get();
        if (effect && !effect->HasEnded()) {
            effect->End();
        }
        if (!_statusEffects.empty() && _statusEffects.back().Get() == effect) {
            _statusEffects.pop_back();
            if (_keyCount == _statusEffects.size() + 1) --_keyCount;
        }
    }
    _keyCount = 0;
    _currentStatusEffects.clear();
    _speedModifier = 1.0f;
    _KeepPeakIdle();
}

void StatusEffectsSolver::Update() {
    if (!_init || !LevelManager::IsPlaying()) return;
    _speedModifier = 1.0f;
    // Only a tick's damage can change the active list (a kill ends bomb effects), so the pass
    // walks the list itself up to the first due tick and a copy of it from there on.
    bool copied = false;
    const std::size_t count = _currentStatusEffects.size();
    for (std::size_t i = 0; i < count; ++i) {
        StatusEffect* effect = (copied ? _frameEffects[i] : _currentStatusEffects[i]).Get();
        if (!effect || effect->HasEnded()) continue;
        switch (effect->GetKind()) {
            case StatusEffect::Kind::TickDamage: {
                const float tick = effect->GetStatusParameters();
                if (tick > 0.0f) {
                    if (Health* health = _health.Get()) {
                        if (!copied) {
                            _frameEffects.assign(_currentStatusEffects.begin(), _currentStatusEffects.end());
                            copied = true;
                        }
                        // Ticks round half to even, as the default rounding mode does.
                        health->Damage(std::nearbyint(tick), effect->GetStatusId(), effect->GetStatusDamageType());
                    }
                }
                break;
            }
            case StatusEffect::Kind::Slow: {
                const float factor = effect->GetStatusParameters();
                if (factor < 1.0f) _speedModifier *= factor;
                break;
            }
            case StatusEffect::Kind::ExplodeOnDeath: effect->GetStatusParameters(); break;
        }
    }
    _IdleWhenBare();
}

// Without effects and at full speed the step does nothing until the next effect registers.
void StatusEffectsSolver::_IdleWhenBare() {
    if (_statusEffects.empty() && _currentStatusEffects.empty() && _speedModifier == 1.0f) SetIdle(true);
}

ENGINE_TEMPLATE_FIELDS(StatusEffectsSolver, fields) { (void)fields; }
