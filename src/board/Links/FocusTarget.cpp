// The match's one focus target, and its reset at match set-up.
#include "src/board/Links/FocusTarget.h"

#include "engine/core/Object.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Seams/MatchSeams.h"

namespace {

engine::Ref<Health>& Stored() {
    static engine::Ref<Health> target;
    return target;
}

// The match's set-up clears the focus through its seam.
const bool focusResetInstalled = [] {
    MatchSeams::InstallFocusReset([] { FocusTarget::Set(nullptr); });
    return true;
}();

}  // namespace

void FocusTarget::Set(Health* health) {
    if (Health* previous = Stored().Get()) previous->SetOverrideTarget(false);
    Stored() = health;
    if (health) health->SetOverrideTarget(true);
}

Health* FocusTarget::Get() { return Stored().Get(); }

bool FocusTarget::IsCellObject() {
    const Health* health = Get();
    return health && health->GetInteractableBase<IHealthOwner>() != nullptr;
}

bool FocusTarget::IsEnemy() {
    const Health* health = Get();
    return health && health->GetEnemyBase<IHealthOwner>() != nullptr;
}
