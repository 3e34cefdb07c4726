// The bomb barrels among the cell objects: ExplosiveInteractable ("ExplosiveBomb", a bomb),
// FireInteractable ("FireBomb", a bomb and burning ground) and FreezeInteractable
// ("FreezeBomb", a freezing blast). Destroyed, each sets off its blast on the enemies and cell
// objects of its cell's side with the values its cell handed it (-1 keeps the barrel's own).
#pragma once

#include <string_view>

#include "src/board/CellObjects/InteractableBase.h"
#include "src/towers/DeathEffects/DeathBlasts.h"

class ExplosiveInteractable : public InteractableBase, public ExplosiveBlast {
public:
    static constexpr std::string_view CellType = "ExplosiveBomb";

    ExplosiveInteractable() : ExplosiveBlast(3.0f) {}
    ExplosiveInteractable(const ExplosiveInteractable&) = default;

    // The common death, then the blast.
    void OnDeath() override;
    virtual void Fire();
};

class FireInteractable : public InteractableBase, public FireBlast {
public:
    static constexpr std::string_view CellType = "FireBomb";

    FireInteractable() : FireBlast(0.6f) {}
    FireInteractable(const FireInteractable&) = default;

    void OnDeath() override;
    virtual void Fire();
};

class FreezeInteractable : public InteractableBase, public FreezeBlast {
public:
    static constexpr std::string_view CellType = "FreezeBomb";

    // A default stun factor of 0: a full stop.
    FreezeInteractable() : FreezeBlast(3.0f, 0.0f) {}
    FreezeInteractable(const FreezeInteractable&) = default;

    void OnDeath() override;
    virtual void Fire();
};
