// StatsManager: run statistics from the meta bonuses and the bought run-upgrade cards.
#include "src/match/Stats/StatsManager.h"

#include <cmath>
#include <string>

#include "src/core/BetterRandom.h"
#include "src/gamedata/Balance/DesignRounding.h"
#include "src/gamedata/Balance/InformationManager.h"
#include "src/gamedata/Balance/SolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Level/LevelManager.h"

namespace {

// Holds the player's statistics for one run and answers the match's questions about damage, rates,
// prices and crits. PrepareStats lays down the base values and has to run before the first
// purchase; BuyUpgrade then collects card values in _gameplayUpgrades, and _ApplyRunModifiers
// solves the current values anew from base and cards. The stat getters look up the keys below in
// _currentModifiers and turn percentages into multipliers, counts or random rolls. For the AI
// side, or without an instance, they give neutral values such as 1 or 0.
constexpr std::string_view TowerDamage = "modifier.tower-damage-percent";
constexpr std::string_view HeroDamageFireRate = "modifier.hero-tower-damage-fire-rate";
constexpr std::string_view GlobalDamage = "modifier.global.damage.percent";
constexpr std::string_view ShotDamage = "modifier.tower-shot-damage-percent";
constexpr std::string_view BlastDamage = "modifier.tower-blast-damage-percent";
constexpr std::string_view TickDamage = "modifier.tower-tick-damage-percent";
constexpr std::string_view FireRate = "modifier.tower-fire-rate-percent";
constexpr std::string_view Range = "modifier.tower-range-percent";
constexpr std::string_view BlastRadius = "modifier.tower-blast-radius-percent";
constexpr std::string_view HangTime = "modifier.tower-hang-time-percent";
constexpr std::string_view BulletSpeed = "modifier.tower-bullet-speed-percent";
constexpr std::string_view HeroDamage = "modifier.hero-tower-damage-percent";
constexpr std::string_view HeroFireRate = "modifier.hero-tower-fire-rate-percent";
constexpr std::string_view HeroBulletSpeed = "modifier.hero-tower-bullet-speed-percent";
constexpr std::string_view HeroCooldown = "modifier.hero-tower-special-cooldown-percent";
constexpr std::string_view HeroRange = "modifier.hero-tower-range-percent";
constexpr std::string_view HeroBlastRadius = "modifier.hero-tower-blast-radius-percent";
constexpr std::string_view SkillBlastRadius = "modifier.skill-blast-radius-percent";
constexpr std::string_view SkillAmount = "modifier.skill-amount";
constexpr std::string_view PiercingTargets = "modifier.hero-tower-piercing-projectile";
constexpr std::string_view ExtraShot = "modifier.tower-additional-projectile";
constexpr std::string_view HeroCritRate = "modifier.hero-crit-rate";
constexpr std::string_view HeroCritDamage = "modifier.hero-crit-damage";
constexpr std::string_view CritRate = "modifier.crit-rate";
constexpr std::string_view CritDamage = "modifier.crit-damage";
constexpr std::string_view HeroTowerCritRate = "modifier.hero-tower-crit-rate";
constexpr std::string_view HeroTowerCritDamage = "modifier.hero-tower-crit-damage";
constexpr std::string_view StartHealth = "modifier.start-health";
constexpr std::string_view StartHealthPercent = "modifier.start-health-percent";
constexpr std::string_view Gain = "modifier.gain-percent";
constexpr std::string_view Price = "modifier.price-percent";
// The slot number is appended, so slot 3 reads "modifier.price-percent-slot-3".
constexpr std::string_view SlotPricePrefix = "modifier.price-percent-slot-";

// 1 + x/100, 1 when the key is absent.
float Percent(const PlayerParametersDictionary* modifiers, std::string_view key) {
    if (!modifiers) return 1.0f;
    const float* value = modifiers->Find(key);
    // A stored 25 gives 1.25 and a stored -20 gives 0.8; nothing is clamped here.
    return value ? 1.0f + *value / 100.0f : 1.0f;
}

// x/100 when present, else 0: the extra terms of the combined damage and rate stats.
float Extra(const PlayerParametersDictionary& modifiers, std::string_view key, float weight) {
    const float* value = modifiers.Find(key);
    // With weight 2 a stored 10 adds 0.2. An absent key adds nothing, so the result can be summed
    // onto a Percent value.
    return value ? weight * *value / 100.0f : 0.0f;
}

// The rate and damage of one crit pair, when both are present and above 0.
bool CritPair(const PlayerParametersDictionary& modifiers, std::string_view rateKey, std::string_view damageKey,
              float& rate, float& damage) {
    const float* r = modifiers.Find(rateKey);
    const float* d = modifiers.Find(damageKey);
    // A rate without damage, or the reverse, makes no crit. The outputs stay untouched on failure,
    // so callers must test the result before using them.
    if (!r || !d || *r <= 0.0f || *d <= 0.0f) return false;
    rate = *r;
    damage = *d;
    return true;
}

float PriceFrom(const float* value) {
    if (!value) return 1.0f;
    // The value is a discount: 30 gives 0.7, and -20 raises the price to 1.2. From 100 upwards the
    // factor stays at 0.01, so it never reaches zero or turns negative.
    return *value >= 100.0f ? 0.01f : (100.0f - *value) / 100.0f;
}

}  // namespace

// Starts a run from the meta bonuses and drops all cards bought before, so calling it in mid-run
// loses them.
void StatsManager::PrepareStats() {
    StatsManager* stats = Instance();
    if (!stats) return;
    const auto [attributes, modifiers] = InformationManager::GetFinalInfo();
    stats->_baseStats = PlayerParametersDictionary();
    // Attributes arrive as bonuses and are kept as factors, 0.25 becoming 1.25; the modifiers
    // below stay in their own units.
    for (const auto& [id, value] : attributes) stats->_baseStats.Set(id, value + 1.0f);
    stats->_baseModifiers = modifiers;
    stats->_gameplayUpgrades = PlayerParametersDictionary();
    // The current values start as copies of the base, so the getters answer correctly before any
    // card is bought.
    stats->_currentStats = stats->_baseStats;
    stats->_currentModifiers = stats->_baseModifiers;
}

void StatsManager::BuyUpgrade(const UpgradeData& upgradeData, UpgradeRarity upgradeRarity, float cardsClaimed) {
    StatsManager* stats = Instance();
    if (!stats) return;
    std::pair<std::string, float> solved{upgradeData.Id, 0.0f};
    // The solver returns both key and value, and its key may differ from the card's Id. Without a
    // solver file the card is entered under its own Id with 0.
    if (const auto solver = UpgradeSolverData::GetFile()) solved = solver->Solve(upgradeData.Id, upgradeData, upgradeRarity);
    stats->_gameplayUpgrades.Add(solved.first, solved.second);
    // Solved before the event at the end is raised, so listeners that call the getters already see
    // the new card's effect.
    stats->_ApplyRunModifiers();
    // The share shrinks as more cards are claimed: a factor of 12 gives 0.12 with none claimed and
    // 0.1 with 20.
    LevelManager::AddEnemyHealthModifier(upgradeData.GetHpFactorByRarity(upgradeRarity) / (cardsClaimed + 100.0f));
    OnPickedCard().Raise(upgradeData.UpgradeParameters);
}

void StatsManager::_ApplyRunModifiers() {
    // Works on a copy of the base modifiers rather than the current ones; starting from the
    // current ones would count earlier cards again with every purchase.
    PlayerParametersDictionary working = _baseModifiers;
    for (const auto& [id, value] : _gameplayUpgrades) working.Add(id, value);
    auto [attributes, modifiers] = SolverData::Solve(_baseStats, working);
    _currentStats = std::move(attributes);
    _currentModifiers = std::move(modifiers);
}

// Hands out a copy, so changing the result doesn't affect the run.
PlayerParametersDictionary StatsManager::GetGameplayUpgrades() {
    const StatsManager* stats = Instance();
    return stats ? stats->_gameplayUpgrades : PlayerParametersDictionary();
}

engine::AtomicEvent<CardsParameters>& StatsManager::OnPickedCard() {
    // Created on first use and shared by the whole program. It outlives any single StatsManager
    // and keeps its listeners through PrepareStats, so listeners have to remove themselves.
    static engine::AtomicEvent<CardsParameters> event;
    return event;
}

// The single place where the AI side is cut off from the player's modifiers. The pointer leads
// into the instance, so use it at once and don't store it: the next purchase changes what it
// points to.
const PlayerParametersDictionary* StatsManager::_PlayerModifiers(bool isAi) {
    if (isAi) return nullptr;
    const StatsManager* stats = Instance();
    return stats ? &stats->_currentModifiers : nullptr;
}

float StatsManager::GetDamageStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    // Needed before Extra, which takes the modifiers by reference.
    if (!m) return 1.0f;
    // The terms are added, not multiplied: 20 tower damage, 10 on the combined key and 5 global
    // damage give 1.2 + 0.2 + 0.05 = 1.45.
    return Percent(m, TowerDamage) + Extra(*m, HeroDamageFireRate, 2.0f) + Extra(*m, GlobalDamage, 1.0f);
}
float StatsManager::GetShotDamageStat(bool isAi) { return Percent(_PlayerModifiers(isAi), ShotDamage); }
float StatsManager::GetBlastDamageStat(bool isAi) { return Percent(_PlayerModifiers(isAi), BlastDamage); }
float StatsManager::GetTickDamageStat(bool isAi) { return Percent(_PlayerModifiers(isAi), TickDamage); }
float StatsManager::GetFireRateStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    if (!m) return 1.0f;
    // The combined key counts once here and twice for damage: a stored 10 adds 0.1 to the rate and
    // 0.2 to the damage.
    return Percent(m, FireRate) + Extra(*m, HeroDamageFireRate, 1.0f);
}
float StatsManager::GetRangeStat(bool isAi) { return Percent(_PlayerModifiers(isAi), Range); }
float StatsManager::GetBlastRadiusStat(bool isAi) { return Percent(_PlayerModifiers(isAi), BlastRadius); }
float StatsManager::GetHangTimeStat(bool isAi) { return Percent(_PlayerModifiers(isAi), HangTime); }
float StatsManager::GetBulletSpeedStat(bool isAi) { return Percent(_PlayerModifiers(isAi), BulletSpeed); }
float StatsManager::GetHeroDamageStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    if (!m) return 1.0f;
    // Built like GetDamageStat but from the hero's own damage key; the general tower damage key
    // isn't included.
    return Percent(m, HeroDamage) + Extra(*m, HeroDamageFireRate, 2.0f) + Extra(*m, GlobalDamage, 1.0f);
}
float StatsManager::GetHeroFireRateStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    if (!m) return 1.0f;
    return Percent(m, HeroFireRate) + Extra(*m, HeroDamageFireRate, 1.0f);
}
float StatsManager::GetHeroBulletSpeedStat(bool isAi) { return Percent(_PlayerModifiers(isAi), HeroBulletSpeed); }
float StatsManager::GetHeroCooldownStat(bool isAi) { return Percent(_PlayerModifiers(isAi), HeroCooldown); }
float StatsManager::GetHeroRangeStat(bool isAi) { return Percent(_PlayerModifiers(isAi), HeroRange); }
float StatsManager::GetHeroBlastRadiusStat(bool isAi) { return Percent(_PlayerModifiers(isAi), HeroBlastRadius); }
float StatsManager::GetSkillBlastRadiusStat(bool isAi) { return Percent(_PlayerModifiers(isAi), SkillBlastRadius); }

int StatsManager::GetSkillAmountStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    const float* value = m ? m->Find(SkillAmount) : nullptr;
    // Rounds to the nearest whole number with ties going to the even one, so 2.5 gives 2 and 3.5
    // gives 4.
    return value ? DesignRounding::RoundHalfEvenToInt(*value) : 0;
}

int StatsManager::GetPiercingTargetsStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    const float* value = m ? m->Find(PiercingTargets) : nullptr;
    return value ? DesignRounding::RoundHalfEvenToInt(*value) : 0;
}

int StatsManager::GetExtraShotChanceStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    const float* value = m ? m->Find(ExtraShot) : nullptr;
    // Zero or less returns without a roll, so no random number is drawn.
    if (!value || *value <= 0.0f) return 0;
    // Rolls anew on each call, so ask once per shot. A stored 30 gives one extra shot in about 30
    // of 100 calls, and never more than one.
    return BetterRandom::Chance(*value / 100.0f) ? 1 : 0;
}

std::pair<float, bool> StatsManager::GetCritStat(bool isAi) {
    std::pair<float, bool> result{1.0f, false};
    const auto* m = _PlayerModifiers(isAi);
    if (!m) return result;
    float rate = 0.0f;
    float damage = 0.0f;
    // Two separate rolls, hero pair first. A damage value of 50 gives a factor of 2.5.
    if (CritPair(*m, HeroCritRate, HeroCritDamage, rate, damage) && BetterRandom::Chance(rate / 100.0f))
        result = {(damage + 200.0f) / 100.0f, true};
    if (CritPair(*m, CritRate, CritDamage, rate, damage) && BetterRandom::Chance(rate / 100.0f)) {
        // Multiplied onto the first result: 2.5 from the hero pair and a damage value of 100 here
        // give 2.5 * 3 = 7.5. If the first roll missed, the factor is 3 alone.
        result.first *= (damage + 200.0f) / 100.0f;
        result.second = true;
    }
    return result;
}

std::pair<float, bool> StatsManager::GetHeroCritStat(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    float rate = 0.0f;
    float damage = 0.0f;
    // A single roll on the hero tower's own pair. The damage is added to 100 here, not to 200 as
    // in GetCritStat, so 50 gives 1.5.
    if (m && CritPair(*m, HeroTowerCritRate, HeroTowerCritDamage, rate, damage) && BetterRandom::Chance(rate / 100.0f))
        return {(damage + 100.0f) / 100.0f, true};
    return {1.0f, false};
}

int StatsManager::GetStartHealthModifier(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    const float* value = m ? m->Find(StartHealth) : nullptr;
    // Rounds down, also below zero: 2.9 gives 2 and -0.5 gives -1.
    return value ? static_cast<int>(std::floor(*value)) : 0;
}

float StatsManager::GetStartHealthPercentModifier(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    const float* value = m ? m->Find(StartHealthPercent) : nullptr;
    // A multiplier, unlike the flat amount above: a stored 15 gives 1.15.
    return value ? (100.0f + *value) / 100.0f : 1.0f;
}

float StatsManager::GetCoinsModifier(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    const float* value = m ? m->Find(Gain) : nullptr;
    return value ? (100.0f + *value) / 100.0f : 1.0f;
}

float StatsManager::GetPriceModifier(bool isAi) {
    const auto* m = _PlayerModifiers(isAi);
    return PriceFrom(m ? m->Find(Price) : nullptr);
}

// Takes no side and always reads the player's modifiers. The argument's type picks the overload:
// an int means a slot, a bool means the side, so a plain 0 asks for slot 0.
float StatsManager::GetPriceModifier(int slot) {
    const auto* m = _PlayerModifiers(false);
    if (!m) return 1.0f;
    return PriceFrom(m->Find(std::string(SlotPricePrefix) + std::to_string(slot)));
}

// A component of the gameplay scene's controller object, set by nothing but its own set-up.
ENGINE_TEMPLATE_FIELDS(StatsManager, fields) { (void)fields; }
