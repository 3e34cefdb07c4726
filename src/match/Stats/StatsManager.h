// StatsManager: the run statistics of one match: the meta bonuses the player brings plus the
// run-upgrade cards bought during the match, turned into the multipliers, counts and crit
// rolls that towers, heroes, skills, the shop and the set-up read. The rival side always gets
// the neutral value.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/AtomicEvent.h"
#include "src/core/PrivateSingleton.h"
#include "src/gamedata/Balance/PlayerParametersDictionary.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Upgrades/UpgradeRarity.h"

class UpgradeData;

class StatsManager : public PrivateSingleton<StatsManager> {
public:
    // The modifier keys the getters read, without the "modifier." prefix.
    static constexpr std::string_view ModifierPrefix = "modifier.";

    // Called once by the match set-up, before the start lives are computed.
    static void PrepareStats();
    // Records a bought run-upgrade card; cardsClaimed is the card screen's weighted count of
    // cards claimed so far, which softens the enemy-health rise of each further card.
    static void BuyUpgrade(const UpgradeData& upgradeData, UpgradeRarity upgradeRarity, float cardsClaimed);
    static PlayerParametersDictionary GetGameplayUpgrades();

    // Raised after a card was bought, with the card's flags.
    static engine::AtomicEvent<CardsParameters>& OnPickedCard();

    static float GetDamageStat(bool isAi);
    static float GetShotDamageStat(bool isAi);
    static float GetBlastDamageStat(bool isAi);
    static float GetTickDamageStat(bool isAi);
    static float GetFireRateStat(bool isAi);
    static float GetRangeStat(bool isAi);
    static float GetBlastRadiusStat(bool isAi);
    static float GetHangTimeStat(bool isAi);
    static float GetBulletSpeedStat(bool isAi);
    static float GetHeroDamageStat(bool isAi);
    static float GetHeroFireRateStat(bool isAi);
    static float GetHeroBulletSpeedStat(bool isAi);
    static float GetHeroCooldownStat(bool isAi);
    static float GetHeroRangeStat(bool isAi);
    static float GetHeroBlastRadiusStat(bool isAi);
    static float GetSkillBlastRadiusStat(bool isAi);
    static int GetSkillAmountStat(bool isAi);
    static int GetPiercingTargetsStat(bool isAi);
    static int GetExtraShotChanceStat(bool isAi);
    // (multiplier, is a crit), rolled per hit.
    static std::pair<float, bool> GetCritStat(bool isAi);
    static std::pair<float, bool> GetHeroCritStat(bool isAi);
    static int GetStartHealthModifier(bool isAi);
    static float GetStartHealthPercentModifier(bool isAi);
    static float GetCoinsModifier(bool isAi);
    static float GetPriceModifier(bool isAi);
    // The price of one shop slot; this overload has no side.
    static float GetPriceModifier(int slot);

private:
    // Without a statistics object in the scene every getter answers as for the rival side.
    static const PlayerParametersDictionary* _PlayerModifiers(bool isAi);
    void _ApplyRunModifiers();

    PlayerParametersDictionary _gameplayUpgrades;
    PlayerParametersDictionary _baseStats;
    PlayerParametersDictionary _baseModifiers;
    PlayerParametersDictionary _currentStats;
    PlayerParametersDictionary _currentModifiers;
};
