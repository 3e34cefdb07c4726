// InteractableBase: creation, set-up on its cell, death and removal, sound and burst.
#include "src/board/CellObjects/InteractableBase.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Haptics/HapticsManager.h"

namespace {

InteractableBase::DeathBurstPlayer g_deathBurstPlayer = nullptr;

}  // namespace

void InteractableBase::SetDeathBurstPlayer(DeathBurstPlayer player) { g_deathBurstPlayer = player; }

// Names each member to carry over, so a new authored field must be added here too.
// _healthSubscription has to stay 0 in the copy: with the source's id, OnEnable would return early
// and the copy would never hear its own health change. _removed, _cell and _init also start fresh.
InteractableBase::InteractableBase(const InteractableBase& other)
    : engine::Component(other),
      _health(other._health),
      _healthIndicator(other._healthIndicator),
      _sortingGroup(other._sortingGroup),
      _playDeathEffect(other._playDeathEffect),
      _deathEffectColor(other._deathEffectColor),
      _deathEffectOffset(other._deathEffectOffset),
      _onDeathAudioClip(other._onDeathAudioClip),
      _statusEffectsSolver(other._statusEffectsSolver),
      _aiInteractable(other._aiInteractable) {}

// ---- creation and set-up ----

void InteractableBase::OnWake() {
    engine::SceneObject* object = GetSceneObject();
    // An authored reference wins, and a component on the same object is the fallback.
    if (!_health) _health = object->GetComponent<Health>();
    if (!_statusEffectsSolver) _statusEffectsSolver = object->GetComponent<StatusEffectsSolver>();
    // The last resort adds a solver, so the lines below use it without a check.
    if (!_statusEffectsSolver) _statusEffectsSolver = object->AddComponent<StatusEffectsSolver>();
    if (Health* health = _health.Get()) {
        // Hits find the owner's solver through the health, and the focus tells a cell object by it.
        health->SetInteractableBase(this);
        _statusEffectsSolver->Setup(health);
    }
    if (!_healthIndicator) {
        // Reached only when no bar is authored: the solver is cleared, then the bar is looked up
        // by the child's name.
        _statusEffectsSolver->ClearStatusEffects();
        if (engine::Transform* child = GetTransform()->Find(HealthIndicatorName)) _healthIndicator = child->GetSceneObject();
    }
}

void InteractableBase::OnEnable() {
    Health* health = _health.Get();
    // An id of 0 means not subscribed. The check keeps repeated enabling from subscribing twice,
    // which would report each change twice.
    if (!health || _healthSubscription) return;
    // The callback holds a reference that it tests on each call, so a health that outlives this
    // object does not reach a dead owner.
    engine::Ref<InteractableBase> self(this);
    _healthSubscription = health->SubscribeHealthChanged([self](float current, float maximum) {
        if (InteractableBase* owner = self.Get()) owner->_OnHealthChanged(current, maximum);
    });
}

void InteractableBase::OnDisable() {
    if (Health* health = _health.Get(); health && _healthSubscription) health->UnsubscribeHealthChanged(_healthSubscription);
    // Back to 0 even when the health is already gone, so that the next OnEnable can subscribe
    // again.
    _healthSubscription = 0;
}

void InteractableBase::Setup(CellBehaviour* cell, float health) {
    _cell = cell;
    _init = true;
    // The side is taken first because the health receives it below. Without a cell, the side and
    // the draw order stay as they were.
    if (cell) _aiInteractable = cell->IsAiCell();
    if (Health* own = _health.Get()) {
        // A health of 150 gives a maximum of 150 and a visible bar; 0 gives infinity and a hidden
        // bar, as no finite hit can bring it down.
        own->SetMaxHealth(health > 0.0f ? health : std::numeric_limits<float>::infinity());
        own->SetAiMode(_aiInteractable);
        if (engine::SceneObject* bar = _healthIndicator.Get()) bar->SetActive(health > 0.0f);
    }
    if (engine::DrawOrderGroup* group = _sortingGroup.Get(); group && cell) group->SetSortingOrder(cell->GetSortingOrder());
}

CellBehaviour* InteractableBase::GetCell() const { return _cell.Get(); }

// Changes the side after set-up, in the object and its health together, so that the two do not
// disagree.
void InteractableBase::SetAiMode(bool mode) {
    _aiInteractable = mode;
    if (Health* health = _health.Get()) health->SetAiMode(mode);
}

// ---- death ----

void InteractableBase::_OnHealthChanged(float currentHealth, float /*maxHealth*/) {
    // Further reports after the removal are ignored, so a second hit in the same frame does not
    // run the death action again.
    if (currentHealth > 0.0f || _removed) return;
    // The action runs while the object is still active and bound to its cell. Both calls are
    // virtual: a crate pays its cash in the first, a blocker frees its covered cells in the
    // second.
    OnDeath();
    _Remove();
}

void InteractableBase::_Remove() {
    if (_removed) return;
    // Set before the cell is told, so that a call coming back here from RemoveInteractable ends at
    // the check above.
    _removed = true;
    if (CellBehaviour* cell = _cell.Get()) cell->RemoveInteractable();
    GetSceneObject()->SetActive(false);
}

// An override that wants the common haptic, sound and burst has to call this version itself, as
// the crate does before it pays.
void InteractableBase::OnDeath() {
    HapticsManager::LightImpact();
    PlayDeathAudio();
    PlayDeathEffect();
}

void InteractableBase::PlayDeathAudio() {
    if (_onDeathAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_onDeathAudioClip), _aiInteractable ? AiAudioSource : std::string_view());
}

void InteractableBase::PlayDeathEffect() {
    // Needs both the authored switch and an installed player; if either is absent, the death goes
    // on without a burst.
    if (!_playDeathEffect || !g_deathBurstPlayer) return;
    DeathBurst burst;
    burst.interactablePool = ABShortcuts::GameplayEffectsOn();
    burst.color = _deathEffectColor;
    // The offset is added in world axes: a node at (2, 0, 1) with an offset of (0, 0.5, 0) bursts
    // at (2, 0.5, 1).
    burst.position = _EffectPosition() + _deathEffectOffset;
    g_deathBurstPlayer(burst);
}

// The health may be a reference to another node than this component's, so its position is
// preferred.
engine::Vector3 InteractableBase::_EffectPosition() {
    if (Health* health = _health.Get())
        if (engine::Transform* node = health->SceneNode()) return node->Position();
    return GetTransform()->Position();
}

// ---- status effects ----

bool InteractableBase::CanAddStatus(const engine::Component* source) const {
    const StatusEffectsSolver* solver = _statusEffectsSolver.Get();
    // Without a solver the answer is false, so no status can be added.
    return solver && solver->CanAddStatus(source);
}

void InteractableBase::UpdateStatus(const engine::Component* source, float statusTime) {
    if (StatusEffectsSolver* solver = _statusEffectsSolver.Get()) solver->UpdateStatusTime(source, statusTime);
}

// The kinds pull this list in through Inherit. The side, the cell and the flags are left out
// because they are set at run time.
ENGINE_TEMPLATE_FIELDS(InteractableBase, fields) {
    fields.Add("_health", &InteractableBase::_health)
        .Add("_healthIndicator", &InteractableBase::_healthIndicator)
        .Add("_sortingGroup", &InteractableBase::_sortingGroup)
        .Add("_playDeathEffect", &InteractableBase::_playDeathEffect)
        .Add("_deathEffectColor", &InteractableBase::_deathEffectColor)
        .Add("_deathEffectOffset", &InteractableBase::_deathEffectOffset)
        .Add("_onDeathAudioClip", &InteractableBase::_onDeathAudioClip)
        .Add("_statusEffectsSolver", &InteractableBase::_statusEffectsSolver);
}
