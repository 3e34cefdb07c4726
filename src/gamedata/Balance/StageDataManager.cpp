// The stage economy formulas: stepped reward growth, experience, milestones, expected attempts
// and the stage and player power ratings.
#include "src/gamedata/Balance/StageDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "src/core/Currency.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Balance/DesignRounding.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Balance/APSData.h"

// clang-format off
const std::array<int, 100> StageDataManager::APS{
    0, 0, 0, 1, 1, 1, 1, 1, 2, 2,
    1, 2, 2, 1, 2, 2, 1, 2, 2, 2,
    1, 2, 2, 1, 2, 2, 1, 2, 2, 2,
    1, 2, 2, 1, 2, 2, 2, 1, 2, 2,
    1, 2, 2, 1, 3, 2, 1, 2, 3, 3,
    2, 1, 3, 2, 1, 3, 2, 3, 1, 3,
    1, 2, 3, 2, 1, 3, 2, 3, 1, 3,
    2, 2, 1, 3, 1, 3, 2, 3, 2, 3,
    2, 1, 3, 3, 2, 3, 2, 3, 3, 3,
    1, 1, 3, 2, 3, 3, 3, 2, 3, 2};
// clang-format on

namespace {

StageDataManager::ABSources& Sources() {
    static StageDataManager::ABSources sources;
    return sources;
}

ABParameters ReBalance() { return Sources().ReBalance ? Sources().ReBalance() : ABRef::ReBalance(); }
ABParameters PVEDifficulty() { return Sources().PVEDifficulty ? Sources().PVEDifficulty() : ABRef::PVEDifficulty(); }

int PVEDifficultyMode() { return ABShortcuts::Read::Int(PVEDifficulty(), ABRef::ParameterNames::Mode, 0); }

// The ReBalance factor on every rating; none when the test is off or the value does not parse.
std::optional<float> PowerRatingFactor() {
    const ABParameters test = ReBalance();
    if (!test.IsEnabled) return std::nullopt;
    const ABValue* value = test.Find(StageDataManager::PowerRatingFactorName);
    if (!value) return std::nullopt;
    return ABParameters::ParseFloat(ABParameters::ValueText(*value));
}

float RangeHalfWidth() {
    const ABParameters test = ReBalance();
    if (test.IsEnabled) {
        if (const ABValue* value = test.Find(StageDataManager::RangesVersionName)) {
            if (ABParameters::ParseInt(ABParameters::ValueText(*value)) == 1) {
                return StageDataManager::POWER_RATING_RANGE_FACTOR_V1;
            }
        }
    }
    return StageDataManager::POWER_RATING_RANGE_FACTOR;
}

// An integer-valued growth figure as a whole number; huge figures saturate.
int ToInt(float value) { return DesignRounding::RoundHalfEvenToInt(value); }

// The attempts table of one PvE difficulty mode: an APSData list, or the built-in table.
struct AttemptsTable {
    std::shared_ptr<APSData> data;  // keeps the list alive
    const std::vector<float>* list = nullptr;

    // Stages from here on read the table's last entry.
    std::size_t Length() const { return list ? list->size() : StageDataManager::APS.size(); }

    float At(int stage) const {
        if (stage < 0) return 0.0f;
        if (!list) {
            const auto& table = StageDataManager::APS;
            return static_cast<float>(table[std::min<std::size_t>(static_cast<std::size_t>(stage), table.size() - 1)]);
        }
        return (*list)[std::min<std::size_t>(static_cast<std::size_t>(stage), list->size() - 1)];
    }
};

// Mode 3 reads HardAPS only where withHard; modes 0 and below never ask the asset. A missing
// or empty list keeps the built-in table.
AttemptsTable TableForMode(int mode, bool withHard) {
    AttemptsTable table;
    if (mode <= 0) return table;
    table.data = APSData::GetFile();
    if (!table.data) return table;
    const std::vector<float>* list = nullptr;
    if (withHard && mode == 3) list = &table.data->HardAPS;
    if (mode == 2) list = &table.data->GraphAPS;
    if (mode == 1) list = &table.data->LineAPS;
    if (list && !list->empty()) table.list = list;
    return table;
}

// The five stepped series of one stage index, advanced one stage at a time so that a rating
// over n stages costs n steps instead of n squared; each step is the same one the standalone
// formulas take, so the values agree exactly.
struct StageSeries {
    int stage = 0;
    float coins = StageDataManager::BASE_COINS_REWARD;
    float milestone1 = StageDataManager::BASE_MILESONE1_REWARD;
    float milestone2 = StageDataManager::BASE_MILESONE2_REWARD;
    float milestone3 = StageDataManager::BASE_MILESONE3_REWARD;
    float hero = StageDataManager::BASE_MILESONE3_REWARD_HERO;

    void Advance() {
        using S = StageDataManager;
        ++stage;
        coins = S::GrowthStep(coins, S::COINS_REWARD_FACTOR, S::REWARD_STEPS);
        milestone1 = S::GrowthStep(milestone1, S::MILESTONES_REWARD_FACTOR, S::MILESONE1_STEPS);
        milestone2 = S::GrowthStep(milestone2, S::MILESTONES_REWARD_FACTOR, S::MILESONE2_STEPS);
        if (stage < S::FIRST_HERO_STAGE) milestone3 = S::GrowthStep(milestone3, S::MILESTONES_REWARD_FACTOR, S::MILESONE3_STEPS);
        if (stage > S::FIRST_HERO_STAGE) hero = S::GrowthStep(hero, S::MILESTONES_HERO_REWARD_FACTOR, S::MILESONE3_HERO_STEPS);
    }
    // Far enough (about 2200 stages) every series has overflowed to infinity and stays there.
    bool Exhausted() const { return std::isinf(coins) && std::isinf(milestone1) && std::isinf(milestone2) && std::isinf(hero); }
    int Coins() const { return ToInt(coins); }
    int Milestone3() const { return stage >= StageDataManager::FIRST_HERO_STAGE ? 0 : ToInt(milestone3); }
    int Hero() const { return stage < StageDataManager::FIRST_HERO_STAGE ? 0 : ToInt(hero); }
};

// The rating walk shared by both GetPowerRating forms. ratedStage(n) is the stage whose
// rewards the rating of stage n adds; table gives its expected attempts.
template <class RatedStage>
int WalkPowerRating(int stage, RatedStage ratedStage, const AttemptsTable& table) {
    if (stage <= 0) return 0;
    const std::optional<float> factor = PowerRatingFactor();
    StageSeries series;
    int previous = 0;
    for (std::int64_t n = 1; n <= stage; ++n) {
        const int s = ratedStage(static_cast<int>(n));
        while (series.stage < s) series.Advance();
        const float a = table.At(s);
        if (a <= 0.0f) continue;
        const int before = previous;
        std::int64_t coins = series.Coins();
        if (a > 1.0f) {
            coins += DesignRounding::RoundHalfEvenToInt((a - 1.0f) * StageDataManager::FAIL_REWARD_FACTOR *
                                                        static_cast<float>(coins));
        }
        // Summed in 64 bits: near the 32-bit limit the three would overflow an int.
        coins += static_cast<std::int64_t>(ToInt(series.milestone1)) + ToInt(series.milestone2) + series.Milestone3();
        const std::int64_t hero = series.Hero();

        float d = static_cast<float>(hero) * StageDataManager::HERO_TO_POWER_FACTOR;
        d += static_cast<float>(previous + coins);
        if (factor) d = d * *factor;
        previous = DesignRounding::RoundHalfEvenToInt(d);
        // Past the table and the overflow of every series each stage adds the same, so once the
        // rating stops changing it stays: huge stage numbers end here instead of walking on.
        if (previous == before && series.Exhausted() && static_cast<std::size_t>(s) >= table.Length()) break;
    }
    return previous;
}

RewardData CurrencyReward(const std::shared_ptr<Currency>& currency, std::string_view fallbackId, int amount) {
    RewardData reward;
    reward.Type = RewardData::RewardType::Currency;
    reward.Id = currency ? currency->GetId() : std::string(fallbackId);
    if (currency) reward.Icon = currency->GetIcon();
    reward.Amount = amount;
    return reward;
}

}  // namespace

void StageDataManager::SetABSources(ABSources sources) { Sources() = std::move(sources); }

float StageDataManager::GrowthStep(float value, float factor, float step) {
    const float a = value * factor;
    // Rounded in floating point (half to even, the default rounding mode) rather than through an
    // int, so that far stages keep growing instead of sticking at the int range.
    if (std::fabs(std::fmod(a, step)) < 0.001f) return static_cast<float>(std::nearbyint(static_cast<double>(a)));
    return std::ceil(a / step) * step;
}

float StageDataManager::SteppedGrowth(float start, float factor, float step, int steps) {
    float value = start;
    for (int i = 0; i < steps; ++i) {
        value = GrowthStep(value, factor, step);
        if (std::isinf(value)) break;  // it stays there; huge stage numbers end here
    }
    return value;
}

// ---- Rewards ----

std::vector<RewardData> StageDataManager::GetStageRewardData() { return GetStageRewardData(GameData::Stage_Selected()); }

std::vector<RewardData> StageDataManager::GetStageRewardData(int stage) {
    RewardData exp;
    exp.Type = RewardData::RewardType::Exp;
    exp.Id = std::string(ExpRewardId);
    exp.Amount = _GetStageExpReward(stage);

    const std::shared_ptr<Currency> coins = GameData::Currency_Coins();
    RewardData coinReward;
    coinReward.Type = RewardData::RewardType::Currency;
    if (coins) {
        coinReward.Id = coins->GetId();
        coinReward.Icon = coins->GetIcon();
    }
    coinReward.Amount = _GetRewardForStage(stage);
    return {exp, coinReward};
}

float StageDataManager::_GetCumulativeExp(int stage) {
    const float ratio = static_cast<float>(stage) / 8.0f;
    // The power is taken in double and narrowed, as the engine's float power does.
    return 70.0f * static_cast<float>(std::pow(static_cast<double>(ratio), static_cast<double>(1.36f)));
}

int StageDataManager::_GetStageExpReward(int stage) {
    // Below stage 1 the power of a negative ratio has no value; nothing is paid.
    if (stage <= 0) return 0;
    float exp = _GetCumulativeExp(stage);
    if (stage >= 2) exp -= _GetCumulativeExp(stage - 1);
    // Ceiling first; the rounding of the whole float only saturates it.
    return DesignRounding::RoundHalfEvenToInt(std::ceil(exp));
}

int StageDataManager::_GetRewardForStage(int stage) {
    return ToInt(SteppedGrowth(BASE_COINS_REWARD, COINS_REWARD_FACTOR, REWARD_STEPS, stage));
}

// ---- Milestones ----

int StageDataManager::_GetMilestone1ForStage(int stage) {
    return ToInt(SteppedGrowth(BASE_MILESONE1_REWARD, MILESTONES_REWARD_FACTOR, MILESONE1_STEPS, stage));
}

int StageDataManager::_GetMilestone2ForStage(int stage) {
    return ToInt(SteppedGrowth(BASE_MILESONE2_REWARD, MILESTONES_REWARD_FACTOR, MILESONE2_STEPS, stage));
}

int StageDataManager::_GetMilestone3ForStage(int stage) {
    if (stage >= FIRST_HERO_STAGE) return 0;
    return ToInt(SteppedGrowth(BASE_MILESONE3_REWARD, MILESTONES_REWARD_FACTOR, MILESONE3_STEPS, stage));
}

int StageDataManager::_GetMilestone3HeroForStage(int stage) {
    if (stage < FIRST_HERO_STAGE) return 0;
    return ToInt(SteppedGrowth(BASE_MILESONE3_REWARD_HERO, MILESTONES_HERO_REWARD_FACTOR, MILESONE3_HERO_STEPS,
                               stage - FIRST_HERO_STAGE));
}

std::vector<StageDataManager::Milestone> StageDataManager::GetStageMilestonesData() {
    return GetStageMilestonesData(GameData::Stage_Selected());
}

std::vector<StageDataManager::Milestone> StageDataManager::GetStageMilestonesData(int stage) {
    const std::shared_ptr<Currency> coins = GameData::Currency_Coins();
    std::vector<Milestone> milestones(3);
    milestones[0].Rewards.push_back(CurrencyReward(coins, CoinsCurrencyId, _GetMilestone1ForStage(stage)));
    milestones[1].Rewards.push_back(CurrencyReward(coins, CoinsCurrencyId, _GetMilestone2ForStage(stage)));
    if (const int third = _GetMilestone3ForStage(stage); third > 0) {
        milestones[2].Rewards.push_back(CurrencyReward(coins, CoinsCurrencyId, third));
    }
    if (const int hero = _GetMilestone3HeroForStage(stage); hero > 0) {
        milestones[2].Rewards.push_back(CurrencyReward(GameData::Currency_Hero(), HeroCurrencyId, hero));
    }
    return milestones;
}

// ---- Expected attempts ----

float StageDataManager::GetAPS() { return GetAPS(GameData::Stage_Selected()); }

float StageDataManager::GetAPS(int stage) {
    if (stage < 0) return 0.0f;
    return TableForMode(PVEDifficultyMode(), true).At(stage);
}

float StageDataManager::GetAPS(int stage, int forceMode) { return TableForMode(forceMode, false).At(stage); }

// ---- Power ratings ----

int StageDataManager::GetPowerRating() { return GetPowerRating(GameData::Stage_Selected()); }

int StageDataManager::GetPowerRating(int stage) {
    // With the fixed table (mode 0) the rating of stage n counts the rewards of stage n - 1.
    const int mode = PVEDifficultyMode();
    const AttemptsTable table = TableForMode(mode, true);
    return WalkPowerRating(
        stage, [mode](int n) { return mode <= 0 ? n - 1 : n; }, table);
}

int StageDataManager::GetPowerRating(int stage, int forceMode) {
    const AttemptsTable table = TableForMode(forceMode, false);
    return WalkPowerRating(
        stage, [forceMode](int n) { return forceMode <= 0 ? n - 1 : n; }, table);
}

std::pair<int, int> StageDataManager::GetPowerRatingRange() { return GetPowerRatingRange(GameData::Stage_Selected()); }

std::pair<int, int> StageDataManager::GetPowerRatingRange(int stage) {
    const float rating = static_cast<float>(GetPowerRating(stage));
    const float w = RangeHalfWidth();
    return {DesignRounding::RoundHalfEvenToInt((1.0f - w) * rating), DesignRounding::RoundHalfEvenToInt((w + 1.0f) * rating)};
}

float StageDataManager::GetWeaponPowerRating(const GamePieceData* weaponData, int weaponLevel) {
    if (!weaponData || !weaponData->HasGamePieceObject() || weaponLevel <= 0) return 0.0f;
    float sum = 0.0f;
    for (int level = 1; level < weaponLevel; ++level) sum += static_cast<float>(weaponData->GetUpgradeCost(level));
    return sum;
}

float StageDataManager::GetHeroPowerRating(const CharacterData* heroData, int heroLevel) {
    return GetWeaponPowerRating(heroData, heroLevel) * HERO_TO_POWER_FACTOR;
}

int StageDataManager::GetPlayerPowerRating(const std::shared_ptr<CharacterData>& heroData, int heroLevel,
                                           const WeaponLevels& weaponsData) {
    float sum = 0.0f;
    std::set<const GamePieceData*> counted;
    for (const auto& [weapon, level] : weaponsData) {
        if (!counted.insert(weapon.get()).second) continue;
        sum += GetWeaponPowerRating(weapon.get(), level);
    }
    sum += GetHeroPowerRating(heroData.get(), heroLevel);
    return DesignRounding::RoundHalfEvenToInt(sum);
}

int StageDataManager::GetPlayerPowerRating() {
    WeaponLevels towers;
    const auto& pieces = GamePieceData::GetFiles();
    std::set<const GamePieceData*> taken;
    for (const std::string& id : GameData::GetWeaponsLoadout()) {
        const int level = GameData::GetWeaponLevel(id);
        if (level <= 0) continue;
        for (const auto& piece : pieces) {
            if (piece && piece->Id == id && taken.insert(piece.get()).second) {
                towers.emplace_back(piece, level);
                break;
            }
        }
    }

    std::shared_ptr<CharacterData> hero;
    int heroLevel = 0;
    // The getter that picks and stores a first hero when none is stored yet.
    const std::string heroId = GameData::ChooseCharacter_Current();
    if (!heroId.empty()) {
        heroLevel = GameData::GetCharacterLevel(heroId);
        if (heroLevel > 0) hero = CharacterData::GetCharacter(heroId);
    }
    return GetPlayerPowerRating(hero, heroLevel, towers);
}
