// The cash crate's payout and the template names of the plain cell objects.
#include "src/board/CellObjects/CellObjectKinds.h"

#include <cmath>

#include "engine/templates/TemplateTypes.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"

void CashInteractable::OnDeath() {
    InteractableBase::OnDeath();
    if (_cash <= 0) return;
    if (_aiInteractable) {
        LevelManager::ChangeAICash(_cash);
        return;
    }
    // In double precision, then rint: half to even in the default rounding mode.
    const double cash = static_cast<double>(StatsManager::GetCoinsModifier(false)) * static_cast<double>(_cash);
    LevelManager::ChangeCash(static_cast<int>(std::rint(cash)), _EffectPosition());
}

ENGINE_TEMPLATE_FIELDS(CashInteractable, fields) {
    fields.Inherit<InteractableBase>().Add("_cash", &CashInteractable::_cash);
}

ENGINE_TEMPLATE_FIELDS(DestructibleInteractable, fields) { fields.Inherit<InteractableBase>(); }

ENGINE_TEMPLATE_FIELDS(NonDestructibleInteractable, fields) { fields.Inherit<InteractableBase>(); }
