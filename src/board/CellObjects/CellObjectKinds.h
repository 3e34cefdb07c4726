// The cell objects without a blast: CashInteractable (a crate that pays cash when destroyed),
// DestructibleInteractable (an obstacle that only frees its cell) and
// NonDestructibleInteractable (an obstacle with infinite health that never dies).
#pragma once

#include "src/board/CellObjects/InteractableBase.h"

class CashInteractable : public InteractableBase {
public:
    CashInteractable() = default;
    CashInteractable(const CashInteractable&) = default;

    void SetCashReward(int cash) { _cash = cash; }
    int GetCashReward() const { return _cash; }
    // The common death, then the cash: the rival's as it is, the player's after the coin
    // modifier, rounded half to even, flying from the crate.
    void OnDeath() override;

    int _cash = 0;
};

class DestructibleInteractable : public InteractableBase {
public:
    DestructibleInteractable() = default;
    DestructibleInteractable(const DestructibleInteractable&) = default;
};

class NonDestructibleInteractable : public InteractableBase {
public:
    NonDestructibleInteractable() = default;
    NonDestructibleInteractable(const NonDestructibleInteractable&) = default;
};
