// The difficulty brain's reading of a player's tower: its design data, merge level and the
// ranged weapon's modifiers, handed to the measure of the towers' damage per second.
#include "src/match/Brain/AutoBalanceManager.h"
#include "src/towers/Towers/RangedWeapon.h"
#include "src/towers/Towers/TowerBase.h"

namespace {

bool ReadTower(const MatchLinks::ITower& tower, AutoBalanceManager::TowerReading& reading) {
    const auto* base = dynamic_cast<const TowerBase*>(&tower);
    if (!base || !base->Data) return false;
    reading.data = base->Data;
    reading.towerLevel = base->Level;
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(base)) {
        reading.damageModifier = ranged->DamageModifier;
        reading.rateModifier = ranged->RateModifier;
    }
    const GamePieceObject* piece = base->GetGamePieceObject();
    reading.isHero = piece && piece->IsHeroTower();
    return true;
}

const bool installed = [] {
    AutoBalanceManager::Hooks::ReadTower = &ReadTower;
    return true;
}();

}  // namespace
