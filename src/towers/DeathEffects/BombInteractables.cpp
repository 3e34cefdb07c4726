// The bomb barrels: their blasts at death and the set-ups their cells give them.
#include "src/towers/DeathEffects/BombInteractables.h"

#include "engine/templates/TemplateTypes.h"
#include "src/board/CellObjects/CellObjectFactory.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"

// Turns the death of a barrel into a blast and hands each barrel the values of its cell. Each
// OnDeath runs the common death first and then Fire, which passes the barrel's position, damage
// and side to the SetOff of its blast base class. The values get there through set-up functions
// registered with the cell object factory during static initialization, one per cell type. Those
// must run before the barrel dies, or it goes off with its template or constructor values.
void ExplosiveInteractable::OnDeath() {
    InteractableBase::OnDeath();
    Fire();
}

void ExplosiveInteractable::Fire() { SetOff(GetTransform()->Position(), _damage, _aiInteractable); }

void FireInteractable::OnDeath() {
    InteractableBase::OnDeath();
    Fire();
}

// Radius and tick damage are passed in here, while SetOff reads the burning ground's own radius,
// times and rate from the members.
void FireInteractable::Fire() { SetOff(GetTransform()->Position(), _damage, _blastRadius, _tickDamage, _aiInteractable); }

void FreezeInteractable::OnDeath() {
    InteractableBase::OnDeath();
    Fire();
}

// Only the damage is passed; radius, stun time and stun factor are read from the members by
// SetOff.
void FreezeInteractable::Fire() { SetOff(GetTransform()->Position(), _damage, _aiInteractable); }

namespace {

// The barrels belong to this library, above the board's: their cells' set-ups are told to the
// board's factory when the program starts.
[[maybe_unused]] const bool barrelSetupsRegistered = [] {
    CellObjectFactory::RegisterTypeSetup(ExplosiveInteractable::CellType, [](InteractableBase& object, const CellBehaviour& cell) {
        // An object of another class registered under this cell type is left untouched. For this
        // barrel only values above 0 replace its own, so a cell value of 0 keeps them just as -1
        // does.
        if (auto* barrel = dynamic_cast<ExplosiveInteractable*>(&object))
            barrel->SetupSkill(cell._interactableDamage, cell._interactableBlastRadius);
    });
    CellObjectFactory::RegisterTypeSetup(FireInteractable::CellType, [](InteractableBase& object, const CellBehaviour& cell) {
        // Seven floats in a row, so a swapped pair would still compile: hang time comes before
        // tick time, and the ground's radius is last. The blast radius is taken only along with a
        // damage of 0 or more; a cell with damage -1 and radius 5 changes neither.
        if (auto* barrel = dynamic_cast<FireInteractable*>(&object))
            barrel->SetupSkill(cell._interactableDamage, cell._interactableBlastRadius, cell._interactableTickDamage,
                               cell._interactableTickRate, cell._interactableHangTime, cell._interactableTickTime,
                               cell._interactableTickBlastRadius);
    });
    CellObjectFactory::RegisterTypeSetup(FreezeInteractable::CellType, [](InteractableBase& object, const CellBehaviour& cell) {
        // Here 0 is a real value and only negatives keep the barrel's own, so a cell can ask for a
        // stun factor of 0.
        if (auto* barrel = dynamic_cast<FreezeInteractable*>(&object))
            barrel->SetupSkill(cell._interactableDamage, cell._interactableBlastRadius, cell._interactableStunTime,
                               cell._interactableStunMod);
    });
    // The result only gives the constant an initializer, which is what makes the registrations run
    // once at start.
    return true;
}();

}  // namespace

ENGINE_TEMPLATE_FIELDS(ExplosiveInteractable, fields) {
    // Inherit covers just the cell object side; the members that come from the blast base are
    // listed one by one.
    fields.Inherit<InteractableBase>()
        .Add("_damage", &ExplosiveInteractable::_damage)
        .Add("_blastRadius", &ExplosiveInteractable::_blastRadius)
        .Add("_sourceId", &ExplosiveInteractable::_sourceId)
        .AddEvent("_onFire", &ExplosiveInteractable::_onFire);
}

ENGINE_TEMPLATE_FIELDS(FireInteractable, fields) {
    fields.Inherit<InteractableBase>()
        .Add("_damage", &FireInteractable::_damage)
        .Add("_tickDamage", &FireInteractable::_tickDamage)
        .Add("_tickRate", &FireInteractable::_tickRate)
        .Add("_tickTime", &FireInteractable::_tickTime)
        .Add("_hangTime", &FireInteractable::_hangTime)
        .Add("_blastRadius", &FireInteractable::_blastRadius)
        .Add("_tickBlastRadius", &FireInteractable::_tickBlastRadius)
        .Add("_sourceId", &FireInteractable::_sourceId)
        .AddEvent("_onFire", &FireInteractable::_onFire);
}

ENGINE_TEMPLATE_FIELDS(FreezeInteractable, fields) {
    fields.Inherit<InteractableBase>()
        .Add("_damage", &FreezeInteractable::_damage)
        .Add("_blastRadius", &FreezeInteractable::_blastRadius)
        .Add("_stunTime", &FreezeInteractable::_stunTime)
        .Add("_stunMod", &FreezeInteractable::_stunMod)
        .Add("_sourceId", &FreezeInteractable::_sourceId)
        .AddEvent("_onFire", &FreezeInteractable::_onFire);
}
