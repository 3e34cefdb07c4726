// AutoBalanceManager: the measured tower damage per second.
#include "src/match/Brain/AutoBalanceManager.h"

#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"

// Turns the towers that LevelManager lists into one damage-per-second number. GetDps goes through
// the singleton to CalculateLevelDps, which has the ReadTower hook fill a TowerReading for each
// tower, rates it with TowerDps and scales the sum by the tower count. TowerDps needs no instance:
// it joins the reading with the stored meta level and the run statistics.
float AutoBalanceManager::TowerDps(const TowerReading& reading) {
    if (!reading.data) return 0.0f;
    int metaLevel = 0;
    // A weapon with no stored level, or one stored as zero or less, counts as meta level 0.
    if (int stored = 0; GameData::GetWeaponsLevels().TryGetValue(reading.data->GetMetaId(), stored) && stored > 0)
        metaLevel = stored;
    GamePieceData::DPSFactors factors;
    factors.DamageModifier = reading.damageModifier;
    factors.FireRateModifier = reading.rateModifier;
    if (reading.isHero) {
        factors.DamageFactor = StatsManager::GetHeroDamageStat(false);
        factors.FireRateFactor = StatsManager::GetHeroFireRateStat(false);
        factors.RangeFactor = StatsManager::GetHeroRangeStat(false);
    } else {
        factors.DamageFactor = StatsManager::GetDamageStat(false);
        factors.TickDamageFactor = StatsManager::GetTickDamageStat(false);
        factors.BlastDamageFactor = StatsManager::GetBlastDamageStat(false);
        factors.ShotDamageFactor = StatsManager::GetShotDamageStat(false);
        factors.FireRateFactor = StatsManager::GetFireRateStat(false);
        factors.RangeFactor = StatsManager::GetRangeStat(false);
        factors.BlastRangeFactor = StatsManager::GetBlastRadiusStat(false);
    }
    return reading.data->GetDPS(metaLevel, reading.towerLevel, factors);
}

float AutoBalanceManager::CalculateLevelDps() const {
    const auto towers = LevelManager::GetTowers();
    if (!towers || towers->empty()) return 0.0f;
    float sum = 0.0f;
    for (const MatchLinks::ITower* tower : *towers) {
        TowerReading reading;
        // The reading is fresh for each tower, so nothing carries over from the one before.
        if (tower && Hooks::ReadTower && Hooks::ReadTower(*tower, reading)) sum += TowerDps(reading);
    }
    // The bonus counts all list entries, also those that added nothing: five give 1 + 0.01 x 4 =
    // 1.04. The empty check above keeps the unsigned size() - 1 from wrapping.
    return sum * (1.0f + 0.01f * static_cast<float>(towers->size() - 1));
}

float AutoBalanceManager::GetDps() {
    const AutoBalanceManager* manager = Instance();
    return manager ? manager->CalculateLevelDps() : 0.0f;
}

ENGINE_TEMPLATE_FIELDS(AutoBalanceManager, fields) {}
