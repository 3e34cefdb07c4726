// PVPData: the choice of the asset and of layouts, the current rival, its strength and the
// difficulty settings by power.
#include "src/gamedata/Design/Rivals/PVPData.h"

#include <algorithm>

#include "src/core/BetterRandom.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/AssetByPath.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Balance/DesignRounding.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Seams/RivalDataSources.h"

namespace {

using DifficultyData = PVPData::DifficultySettingsData::DifficultyData;

// Picks the rival of the coming PvP match and works out its strength. GetFile resolves the asset,
// possibly to a variant. GetCurrent takes the stored rival or generates one, then adjusts its
// hero, skill and personality. GenerateData spends a power budget, scaled by GetDifficultyFactor,
// on levels for that rival. Player state comes from RivalData and draws come from BetterRandom, so
// repeated calls can differ. Lookups by difficulty share one switch that returns a pointer into
// the record.
template <class Record, class Field>
const Field* FindByDifficulty(const Record& record, EnemyDifficulty difficulty) {
    switch (difficulty) {
        case EnemyDifficulty::VeryEasy: return &record.VeryEasy;
        case EnemyDifficulty::Easy: return &record.Easy;
        case EnemyDifficulty::Normal: return &record.Normal;
        case EnemyDifficulty::Hard: return &record.Hard;
        case EnemyDifficulty::Extreme: return &record.Extreme;
        case EnemyDifficulty::Boss: return &record.Boss;
    }
    // Reached when a number cast to EnemyDifficulty, as in _GenerateRival, matches no case.
    // Callers that take a rival's stored difficulty test for this null.
    return nullptr;
}

}  // namespace

// --- Difficulty settings and stars ---

float DifficultyData::GetEnemiesFactor() const { return BetterRandom::Range(EnemiesFactor.x, EnemiesFactor.y); }

const DifficultyData* PVPData::DifficultySettingsData::Find(EnemyDifficulty difficulty) const {
    return FindByDifficulty<DifficultySettingsData, DifficultyData>(*this, difficulty);
}

const engine::Vector2* PVPData::StarsFactors::Find(EnemyDifficulty difficulty) const {
    return FindByDifficulty<StarsFactors, engine::Vector2>(*this, difficulty);
}

std::shared_ptr<AIPersonality> PVPData::MultiplayerPlayerStageData::GetPersonality() const {
    return AIPersonality::Find(Personality);
}

DifficultyData PVPData::MultiplayerPlayerStageData::GetDifficultySettings() const {
    auto file = GetFile();
    if (!file) return {};
    const DifficultyData* settings = file->DifficultySettings.Find(Difficulty);
    // The settings are copied out because the pointer reaches into the asset, which this function
    // holds only until it returns.
    return settings ? *settings : DifficultyData{};
}

// The order of the tests decides where ranges overlap. With required powers 50, 100 and 150, a
// power of 160 is VeryEasy, 110 is Easy although it lies in the Normal band, 85 is Normal although
// it also lies between 50 and 100, 70 is Hard and 40 is Extreme.
EnemyDifficulty PVPData::MultiplayerPlayerStageData::ClassifyPower(float prevRequiredPower, float currentRequiredPower,
                                                                   float nextRequiredPower, float currentPower) {
    if (currentPower > nextRequiredPower) return EnemyDifficulty::VeryEasy;
    if (currentPower > currentRequiredPower && currentPower <= nextRequiredPower) return EnemyDifficulty::Easy;
    if (currentPower >= NormalPowerLow * currentRequiredPower && currentPower <= NormalPowerHigh * currentRequiredPower) {
        return EnemyDifficulty::Normal;
    }
    if (currentPower > prevRequiredPower && currentPower < currentRequiredPower) return EnemyDifficulty::Hard;
    return EnemyDifficulty::Extreme;
}

DifficultyData PVPData::MultiplayerPlayerStageData::GetDifficulty(float prevRequiredPower, float currentRequiredPower,
                                                                  float nextRequiredPower, float currentPower) {
    auto file = GetFile();
    if (!file) return {};
    const EnemyDifficulty difficulty =
        ClassifyPower(prevRequiredPower, currentRequiredPower, nextRequiredPower, currentPower);
    // Dereferenced without a test because ClassifyPower returns only classes that have an entry,
    // so Find cannot give null here.
    return *file->DifficultySettings.Find(difficulty);
}

float PVPData::MultiplayerPlayerStageData::GetDifficultyFactor() const {
    return _GetDifficultyFactor(ABShortcuts::PVPDifficultyPowerOn());
}

float PVPData::MultiplayerPlayerStageData::_GetDifficultyFactor(bool difficultyByPower) const {
    DifficultyData settings;
    if (difficultyByPower && RivalData::HasPvpPower()) {
        const int wins = RivalData::PvpWinCount();
        // The win count selects three neighbouring entries: after 3 wins the player's rating is
        // placed among the powers for 2, 3 and 4 wins.
        settings = GetDifficulty(RivalData::PvpPower(wins - 1), RivalData::PvpPower(wins), RivalData::PvpPower(wins + 1),
                                 static_cast<float>(RivalData::PlayerPowerRating()));
    } else {
        settings = GetDifficultySettings();
    }
    // The zero-filled settings returned without an asset also end here. Passing 0 on would make
    // the limit in GenerateData 0 and leave the rival at its starting levels.
    return settings.PowerFactor == 0.0f ? 1.0f : settings.PowerFactor;
}

engine::Vector2 PVPData::MultiplayerPlayerStageData::GetStarFactor() const {
    auto file = GetFile();
    if (!file) return DefaultStarFactor;
    const engine::Vector2* range = file->StarFactors.Find(Difficulty);
    return range ? *range : DefaultStarFactor;
}

int PVPData::MultiplayerPlayerStageData::GetStars() const {
    const engine::Vector2 range = GetStarFactor();
    const float factor = BetterRandom::Range(range.x, range.y);
    // A player with 4 stars counts as having 10, so a factor of 1.25 gives 12.5, which rounds to
    // the even 12.
    return DesignRounding::RoundHalfEvenToInt(factor * static_cast<float>(std::max(MinStarsBase, RivalData::PlayerStars())));
}

// --- The rival's strength ---

int PVPData::MultiplayerPlayerExtraData::LevelOf(std::string_view towerId) const {
    for (const auto& [tower, level] : Loadout) {
        if (tower && tower->Id == towerId) return level;
    }
    return 0;
}

PVPData::MultiplayerPlayerExtraData PVPData::MultiplayerPlayerExtraData::GenerateData(
    const MultiplayerPlayerStageData& rival) {
    // With a factor of 0.5 and a last PvP power of 400, the rival can buy levels up to a power of
    // 200.
    const float limit = rival.GetDifficultyFactor() * static_cast<float>(RivalData::LastPvpPower());
    return GenerateData(rival, limit);
}

PVPData::MultiplayerPlayerExtraData PVPData::MultiplayerPlayerExtraData::GenerateData(
    const MultiplayerPlayerStageData& rival, float limit) {
    MultiplayerPlayerExtraData data;
    std::shared_ptr<CharacterData> hero = rival.Player.GetHero();
    // A hero without a game piece object is dropped before any rating, so it adds no power, never
    // becomes a candidate, and is returned as null at level 0.
    if (hero && !hero->HasGamePieceObject()) hero = nullptr;
    int heroLevel = hero ? 1 : 0;

    for (auto& tower : rival.Player.GetLoadout()) {
        // A loadout that names a tower twice counts it once, as a dictionary would.
        const bool known = std::any_of(data.Loadout.begin(), data.Loadout.end(),
                                       [&](const auto& entry) { return entry.first->Id == tower->Id; });
        if (known) continue;
        const int level = tower->Id == BallTowerId ? 2 : 1;
        // The level is worked out before this move, which leaves tower null.
        data.Loadout.emplace_back(std::move(tower), level);
    }

    // The starting levels are granted whatever the limit: a start of 120 under a limit of 100 buys
    // nothing and stays at 120.
    float power = static_cast<float>(RivalData::PlayerPowerRatingFor(hero, heroLevel, data.Loadout));

    // Candidates: every tower index, and -1 for the hero.
    constexpr int HeroCandidate = -1;
    std::vector<int> candidates;
    // One counter per tower plus a last one for the hero, whose candidate value of -1 cannot serve
    // as an index.
    std::vector<int> steps(data.Loadout.size() + 1, 0);
    for (int i = 0; i < static_cast<int>(data.Loadout.size()); ++i) candidates.push_back(i);
    if (hero) candidates.push_back(HeroCandidate);

    // Each pass either takes a step, which the counters bound, or removes a candidate, so the loop
    // ends. At power 90 under a limit of 100, a step costing 15 removes its piece while one
    // costing 8 can still be taken.
    while (!candidates.empty()) {
        // The result indexes candidates directly, so the upper bound has to be exclusive.
        const int pick = BetterRandom::Range(0, static_cast<int>(candidates.size()));
        const int candidate = candidates[static_cast<std::size_t>(pick)];
        float cost = 0.0f;
        if (candidate == HeroCandidate) {
            // The cost is the rating gained by the next level: going from 40 to 55 costs 15. It is
            // computed afresh on each pass because the level may have changed.
            cost = RivalData::HeroPowerRating(*hero, heroLevel + 1) - RivalData::HeroPowerRating(*hero, heroLevel);
        } else {
            const auto& [tower, level] = data.Loadout[static_cast<std::size_t>(candidate)];
            cost = RivalData::WeaponPowerRating(*tower, level + 1) - RivalData::WeaponPowerRating(*tower, level);
        }
        int& taken = steps[candidate == HeroCandidate ? data.Loadout.size() : static_cast<std::size_t>(candidate)];
        // A step that costs nothing would be accepted for ever; it and any piece past the step
        // bound leave the candidates like a step that does not fit.
        if (cost > 0.0f && power + cost <= limit && taken < MaxGeneratedSteps) {
            if (candidate == HeroCandidate)
                ++heroLevel;
            else
                ++data.Loadout[static_cast<std::size_t>(candidate)].second;
            // The total grows by the accepted difference, so the whole set is not rated again
            // after each step.
            power += cost;
            ++taken;
        } else {
            // Erases by position in the list, not by candidate value. Loadout and steps keep their
            // size, so the remaining candidates still index the right entries.
            candidates.erase(candidates.begin() + pick);
        }
    }

    // Rounded only after the loop, so the comparisons with the limit use the exact running total.
    data.Power = DesignRounding::RoundHalfEvenToInt(power);
    data.Hero = {hero, heroLevel};
    return data;
}

// --- The asset, its layouts and the current rival ---

std::shared_ptr<PVPData> PVPData::GetFile() {
    return SelectVariant(ResourceHandler<PVPData>::GetItem(ResourcePath), RivalData::MultiplayerMode());
}

std::shared_ptr<PVPData> PVPData::SelectVariant(std::shared_ptr<PVPData> asset, int multiplayerMode) {
    if (!asset || multiplayerMode <= 0 || asset->ABPvpData.empty()) return asset;
    // Mode 1 takes the first variant, and mode 5 with two variants takes the second. The empty
    // check above keeps size() - 1 from wrapping around.
    const std::size_t index = std::min(static_cast<std::size_t>(multiplayerMode - 1), asset->ABPvpData.size() - 1);
    auto variant = AssetByPath<PVPData>(asset->ABPvpData[index]);
    return variant ? variant : asset;
}

std::vector<std::string> PVPData::GetLayouts(const PVPData& data) { return GetLayouts(data, ABShortcuts::PVPMapsOn()); }

std::vector<std::string> PVPData::GetLayouts(const PVPData& data, bool pvpMapsOn) {
    if (!pvpMapsOn || data.ABAILayouts.empty()) return data.AILayouts;
    if (data.AILayouts.empty()) return data.ABAILayouts;
    // Works on a copy so the shared asset stays unchanged. Duplicates are kept, so a path in both
    // lists is twice as likely to be drawn as a path listed once.
    std::vector<std::string> layouts = data.AILayouts;
    layouts.insert(layouts.end(), data.ABAILayouts.begin(), data.ABAILayouts.end());
    return layouts;
}

std::optional<int> PVPData::ScriptedSession(const PVPData& data, int sessionCount, int onboardingGames) {
    // With three sessions and an onboarding limit of 2, counts 0 and 1 are scripted and count 2 is
    // not; a limit of -1 makes count 2 scripted as well.
    const bool scripted = sessionCount >= 0 && sessionCount < static_cast<int>(data.Sessions.size()) &&
                          (onboardingGames < 0 || sessionCount < onboardingGames);
    return scripted ? std::optional<int>(sessionCount) : std::nullopt;
}

bool PVPData::FillsFirstLoadout(const ABParameters& pvpTest) {
    const ABValue* unlockAt = pvpTest.Find(UnlockAtParameter);
    if (!unlockAt) return false;
    const auto stage = ABParameters::ParseInt(ABParameters::ValueText(*unlockAt));
    // Text that yields no integer gives false, just as a missing parameter does.
    return stage && *stage >= LateUnlockStage;
}

std::string PVPData::GetSessionLayout() {
    auto file = GetFile();
    if (!file) return "";
    if (auto session = ScriptedSession(*file, RivalData::SessionCount(), ABShortcuts::PVPOnboardingGames())) {
        const std::string& layout = file->Sessions[static_cast<std::size_t>(*session)]._levelLayout;
        if (!layout.empty()) return layout;
    }
    // A scripted session whose own layout is empty also draws from the random pool.
    return BetterRandom::RandomElement(GetLayouts(*file));
}

std::string PVPData::GetFallbackLayout() {
    auto file = GetFile();
    return file ? file->FallbackLayout : std::string();
}

std::optional<std::vector<MultiplayerPlayerData>> PVPData::GetAllPlayers() {
    auto file = GetFile();
    if (!file) return std::nullopt;
    return file->AIPlayers;
}

PVPData::MultiplayerPlayerStageData PVPData::_GenerateRival() {
    auto file = GetFile();
    if (!file) return {};
    const int sessionCount = RivalData::SessionCount();
    if (auto session = ScriptedSession(*file, sessionCount, ABShortcuts::PVPOnboardingGames())) {
        // A copy, so filling the loadout below does not alter the session in the shared asset.
        MultiplayerPlayerStageData rival = file->Sessions[static_cast<std::size_t>(*session)];
        // Under a late PvP unlock the player already owns four towers at the first match.
        if (sessionCount == 0 && FillsFirstLoadout(ABRef::PVP())) {
            // The resize makes sure the last slot exists before it is written: three towers keep
            // their places and gain the fill tower as fourth, while in a full loadout the fourth
            // is replaced.
            rival.Player.Loadout.resize(FullLoadoutSize);
            rival.Player.Loadout[FullLoadoutSize - 1] = file->DefaultFillWeapon;
        }
        return rival;
    }
    MultiplayerPlayerStageData rival;
    // With an empty pool the rival has no loadout, so HasRival is false for it.
    if (file->AIPlayers.empty()) return rival;
    rival.Difficulty = static_cast<EnemyDifficulty>(RivalData::MultiplayerDifficulty());
    if (auto personality = AIPersonality::GetRandom()) rival.Personality = personality->Id;
    rival.Player = BetterRandom::RandomElement(file->AIPlayers);
    return rival;
}

PVPData::MultiplayerPlayerStageData PVPData::GetCurrent() {
    auto stored = RivalData::StoredRival();
    // A generated rival is not stored here, so a later call without a stored one can produce a
    // different rival.
    MultiplayerPlayerStageData rival = stored && stored->HasRival() ? *stored : _GenerateRival();
    auto file = GetFile();

    const std::string playerHero = RivalData::CurrentCharacter();
    const bool playerHasHero = !playerHero.empty() && RivalData::CharacterLevel(playerHero) > 0;
    // Tested before the difficulty, so an Easy rival with three towers gets no hero rather than
    // the default one. The size counts ids, including those that name no tower.
    if (static_cast<int>(rival.Player.Loadout.size()) < FullLoadoutSize || !playerHasHero) {
        rival.Player.Hero.clear();
        if (file) rival.Player.Skill = file->DefaultSkill;
    } else if (static_cast<int>(rival.Difficulty) <= static_cast<int>(EnemyDifficulty::Normal) && file) {
        // Weaker rivals meet the player with the default hero; without the asset there is none
        // to give, so the rival keeps its own.
        rival.Player.Hero = file->DefaultHero;
        rival.Player.Skill = file->DefaultSkill;
    }
    // An id that names no personality counts as none.
    if (!rival.GetPersonality()) {
        // When there are no personalities at all, the id stays as it was.
        if (auto personality = AIPersonality::GetRandom()) rival.Personality = personality->Id;
    }
    return rival;
}
