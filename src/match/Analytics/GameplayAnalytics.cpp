// GameplayAnalytics: filling, updating and handing out the match's analytics snapshot.
#include "src/match/Analytics/GameplayAnalytics.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/Console.h"
#include "engine/json/Json.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/services/AnalyticsEvents.h"

namespace {

using Data = GameplayAnalytics::GameAnalyticsData;

// The snapshot's keys with their fields, in key order; exactly one of the two fields is set.
struct SnapshotEntry {
    // The name the value is sent under in the analytics parameters.
    std::string_view key;
    // Tested first by GenerateExtraParameters, which otherwise reads through text; a row with
    // neither set would go through a null member pointer.
    std::int32_t Data::*number;
    std::string Data::*text;
};

namespace Key = AnalyticsEvents::Snapshot;
constexpr SnapshotEntry SnapshotEntries[] = {
    {Key::GameMode, &Data::GameMode, nullptr},
    {Key::PlayerMaxStage, &Data::PlayerMaxStage, nullptr},
    {Key::CurrentStage, &Data::CurrentStage, nullptr},
    {Key::Attempts, &Data::Attempts, nullptr},
    {Key::PvpTier, &Data::PVPTier, nullptr},
    {Key::PvpRank, &Data::PVPRank, nullptr},
    {Key::PvpStars, &Data::PVPStars, nullptr},
    {Key::PvpStreak, &Data::PVPStreak, nullptr},
    {Key::PvpAttempts, &Data::PVPAttempts, nullptr},
    {Key::PvpLayout, nullptr, &Data::PVPLayout},
    {Key::StageIndex, &Data::StageIndex, nullptr},
    {Key::Loop, &Data::Loop, nullptr},
    {Key::TotalMilestones, &Data::TotalMilestones, nullptr},
    {Key::LeftMilestones, &Data::LeftMilestones, nullptr},
    {Key::PowerRating, &Data::PowerRating, nullptr},
    {Key::ExpLevel, &Data::PowerRating, nullptr},
    {Key::Character, nullptr, &Data::Character},
    {Key::Loadout, nullptr, &Data::Loadout},
    {Key::Rival, nullptr, &Data::Rival},
    {Key::TotalWaves, &Data::TotalWaves, nullptr},
    {Key::CurrentWave, &Data::CurrentWave, nullptr},
    {Key::StartHealth, &Data::StartHealth, nullptr},
    {Key::CurrentHealth, &Data::CurrentHealth, nullptr},
    {Key::UsedHealth, &Data::UsedHealth, nullptr},
    {Key::BonusHealth, &Data::BonusHealth, nullptr},
    {Key::GameplayPower, &Data::GameplayPower, nullptr},
    {Key::GameplayDps, &Data::GameplayDPS, nullptr},
    {Key::GameplayPenaltyCount, &Data::GameplayPenaltyCount, nullptr},
};
// A key added to AllKeys without a row here, or a row without a key, stops the build.
static_assert(std::size(SnapshotEntries) == std::size(AnalyticsEvents::Snapshot::AllKeys));

// The name a difficulty class goes by; a value outside the classes as its number.
std::string DifficultyName(EnemyDifficulty difficulty) {
    // There is no default label, so a compiler can warn when a new class lacks a name; a value
    // without one, say 42, leaves the switch and becomes "42".
    switch (difficulty) {
        case EnemyDifficulty::VeryEasy: return "VeryEasy";
        case EnemyDifficulty::Easy: return "Easy";
        case EnemyDifficulty::Normal: return "Normal";
        case EnemyDifficulty::Hard: return "Hard";
        case EnemyDifficulty::Extreme: return "Extreme";
        case EnemyDifficulty::Boss: return "Boss";
    }
    return std::to_string(static_cast<std::int32_t>(difficulty));
}

// A text that cannot be written as JSON (not UTF-8) leaves the record out rather than
// failing the match start.
template <class T>
std::string ToJsonOrEmpty(const T& record, std::string_view what) {
    // Only JSON errors are turned into an empty text; other exceptions still reach the caller.
    try {
        return engine::Json::ToJson(record);
    } catch (const engine::JsonError& error) {
        engine::Console::Error("GameplayAnalytics: the " + std::string(what) + " record is left out: " + error.what());
        return {};
    }
}

// Counts the entries with a level of at least 1, since an item may be listed at level 0 without
// being unlocked: levels 0, 1 and 4 give 2.
int CountAboveZero(const GameData::IntDictionary& levels) {
    int count = 0;
    for (const auto& entry : levels) {
        if (entry.second > 0) ++count;
    }
    return count;
}

// Turns a zero-based perk choice into the one-based number and text of the record. Index 0 gives
// number 1 and a text formatted with the hero id and 1; index -1, for no choice, gives number 0
// and an empty text. The invariant culture keeps the text the same whatever the device's language.
void SetPerk(int index, std::string_view format, const std::string& heroId, std::int32_t& indexField,
             std::string& textField) {
    indexField = index + 1;
    textField = index < 0 ? std::string()
                          : engine::Text::Format(engine::CultureInfo::Invariant(), format, heroId, index + 1);
}

bool IsEmptySlot(const std::string& slot) { return slot.empty() || slot == "*"; }

// A selected stage number folded into the campaign list: past the end the stages from
// SkipInLoop on repeat, each repetition one loop more. Index -1 when nothing can be played
// there (no stages, or SkipInLoop outside the list, where the fold would never end).
struct FoldedStage {
    int index = -1;
    int loop = 0;
};

FoldedStage FoldStage(int selected, int stageCount, int skipInLoop) {
    FoldedStage folded;
    folded.index = GameData::GetStageDesignIndex(selected, stageCount, skipInLoop);
    // Stage numbers inside the list are in loop 0. Leaving on a negative index also keeps an
    // unusable SkipInLoop away from the division below.
    if (folded.index < 0 || selected < stageCount) return folded;
    const int loopLength = stageCount - skipInLoop;
    // With 10 stages and SkipInLoop 2, a repetition is 8 stages long: selected 10 to 17 give loop
    // 1, and 18 gives 1 + 8 / 8 = 2.
    folded.loop = 1 + (selected - stageCount) / loopLength;
    return folded;
}

// "Boards/PvP/layout_01" names the layout "layout_01".
std::string LayoutName(const std::string& templatePath) {
    // A path without a slash is already the name and is returned whole.
    const auto slash = templatePath.find_last_of('/');
    return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

}  // namespace

// One snapshot shared by all the static methods: Initialize replaces it, the update methods change
// it during the match, and GenerateExtraParameters reads it.
GameplayAnalytics::GameAnalyticsData GameplayAnalytics::_data;

// Collects the player's progress, the stage, the PvP standing and the equipment into a new record
// and puts it in place of the old one. It has to run before the update methods of a match, because
// whatever they stored earlier is replaced too.
void GameplayAnalytics::Initialize(bool pvp) {
    GameAnalyticsData data;
    // PvP is tested first, so a preview mode still selected in the store does not change the mode
    // of a PvP match.
    if (pvp) {
        data.GameMode = GameModePvp;
    } else if (GameData::StageMode_Selected == StageMode::Preview) {
        data.GameMode = GameModePreview;
    } else {
        data.GameMode = GameModeCampaign;
    }
    data.PlayerMaxStage = GameData::Stage_Current();
    const int selected = GameData::Stage_Selected();
    data.CurrentStage = selected;

    const std::shared_ptr<Stages> stages = Stages::GetFile();
    // Without the stages file the count is 0, so no stage is found and the stage fields below keep
    // their defaults.
    const int stageCount = stages ? static_cast<int>(stages->StagesInformation.size()) : 0;
    const int skipInLoop = stages ? stages->SkipInLoop : 0;
    const FoldedStage folded = FoldStage(selected, stageCount, skipInLoop);
    // Reported only when there are stages, where a missing index points to the loop setting; an
    // empty list passes without a message.
    if (stageCount > 0 && folded.index < 0) {
        engine::Console::Error("GameplayAnalytics: SkipInLoop " + std::to_string(skipInLoop) + " must lie in [0, " +
                               std::to_string(stageCount) + "): stage " + std::to_string(selected) +
                               " has no stage to play");
    }
    data.StageIndex = folded.index;
    data.Loop = folded.loop;

    // The record of the stage number being played: that is where the match end writes its
    // progress, also for a looped number.
    StageProgressionData progress;
    GameData::GetStagesData().TryGetValue(Stages::GetStageId(selected), progress);
    data.Attempts = progress.Attempts;

    // A valid index also means that stages is not null, since a missing file gives a count of 0
    // and no index.
    if (folded.index >= 0) {
        const Stages::StageData& stage = stages->StagesInformation[static_cast<std::size_t>(folded.index)];
        const std::shared_ptr<LevelData> level = stage.GetLevelData();
        // Milestones sit on the stage's wave total, which leaves gold-rush waves out.
        const int stageWaves = level ? Stages::StageData::CountWaves(*level) : 0;
        const int milestones = static_cast<int>(stage.Milestones.size());
        int reached = 0;
        for (int i = 0; i < milestones; ++i) {
            // The best wave in the progress record is compared with each milestone's wave, so with
            // 3 milestones and one reached, LeftMilestones is 2.
            if (progress.Wave >= Stages::StageData::WaveMilestone(stageWaves, i)) ++reached;
        }
        data.TotalMilestones = milestones;
        data.LeftMilestones = milestones - reached;
        // Every wave of the level, as the wave counter (NextWave) counts gold-rush waves too.
        data.TotalWaves = level ? static_cast<std::int32_t>(level->Waves.size()) : 0;
        // Both start equal, because ChangeCurrentHealth measures each loss or gain from
        // CurrentHealth.
        data.StartHealth = data.CurrentHealth = level ? level->PlayerHealth : 0;
    }

    // The PvP standing is recorded in every mode; only the layout depends on a PvP match.
    data.PVPTier = GameData::Leaderboard_PlayerTier();
    data.PVPRank = GameData::Leaderboard_PlayerRank();
    data.PVPStars = GameData::Leaderboard_PlayerStars();
    data.PVPStreak = GameData::GameTracking_PVP_Streak();
    data.PVPAttempts = GameData::Multiplayer_SessionCount();
    if (pvp) data.PVPLayout = LayoutName(GameData::Multiplayer_Layout);
    data.PowerRating = StageDataManager::GetPlayerPowerRating();
    data.Character = ToJsonOrEmpty(GetHeroInformation(), "hero");
    data.Loadout = ToJsonOrEmpty(GetLoadoutInformation(), "loadout");
    // Stored last, so the shared snapshot keeps its old content until the new record is complete.
    _data = std::move(data);
}

GameplayAnalytics::HeroInformation GameplayAnalytics::GetHeroInformation() {
    HeroInformation hero;
    hero.unlocked_heroes = CountAboveZero(GameData::GetCharacterLevels());
    hero.id = GameData::ChooseCharacter_Current();
    // Without a chosen hero the level is 0 and no level is looked up.
    hero.level = hero.id.empty() ? 0 : GameData::GetCharacterLevel(hero.id);
    SetPerk(GameData::GetCharacterTower(hero.id), TowerBonusFormat, hero.id, hero.tower_bonus_index, hero.tower_bonus);
    SetPerk(GameData::GetCharacterSkill(hero.id), SkillBonusFormat, hero.id, hero.skill_bonus_index, hero.skill_bonus);
    SetPerk(GameData::GetCharacterGadget(hero.id), GadgetBonusFormat, hero.id, hero.gadget_bonus_index,
            hero.gadget_bonus);
    SetPerk(GameData::GetCharacterHero(hero.id), HeroBonusFormat, hero.id, hero.hero_bonus_index, hero.hero_bonus);
    return hero;
}

// Each loadout slot keeps its own key, so the position of a tower can be read from the record:
// slots "x", "*", "y" fill key_a and key_c and leave key_b as it was created.
GameplayAnalytics::LoadoutInformation GameplayAnalytics::GetLoadoutInformation() {
    LoadoutInformation loadout;
    loadout.unlocked_towers = CountAboveZero(GameData::GetWeaponsLevels());
    LoadoutInformation::TowerInformation* keys[] = {&loadout.key_a, &loadout.key_b, &loadout.key_c, &loadout.key_d};
    const GameData::StringList& slots = GameData::GetWeaponsLoadout();
    // Bounded by both lists, so a short loadout leaves the last keys at their defaults and slots
    // past the fourth are not recorded.
    for (int i = 0; i < slots.Count() && i < static_cast<int>(std::size(keys)); ++i) {
        const std::string id = slots.Get(i);
        if (IsEmptySlot(id)) continue;
        LoadoutInformation::TowerInformation& tower = *keys[i];
        tower.id = id;
        tower.level = GameData::GetWeaponLevel(id);
        const int ultimate = GameData::GetWeaponUltimate(id);
        const std::shared_ptr<GamePieceData> piece = GamePieceData::GetPiece(id);
        // The stored ultimate is an index into the piece's list. A missing piece or an index
        // outside the list leaves the ultimate field at its default, while the id and level are
        // still recorded.
        if (piece && ultimate >= 0 && ultimate < static_cast<int>(piece->UltimateUpgrades.size())) {
            tower.ultimate = piece->UltimateUpgrades[static_cast<std::size_t>(ultimate)].Id;
        }
    }
    return loadout;
}

// Builds the rival's record from the two match inputs alone, without touching the snapshot. Unlike
// the player's loadout, the towers are packed to the front, so a key tells the order of the usable
// towers and not their slot.
GameplayAnalytics::HeroInformation::RivalInformation GameplayAnalytics::GetRivalInformation(
    const PVPData::MultiplayerPlayerStageData& stageData, const PVPData::MultiplayerPlayerExtraData& extraData) {
    HeroInformation::RivalInformation rival;
    if (const std::shared_ptr<AIPersonality> personality = stageData.GetPersonality()) {
        rival.personality = personality->Id;
    }
    rival.difficulty = DifficultyName(stageData.Difficulty);
    rival.power = extraData.Power;
    const auto& [heroData, heroLevel] = extraData.Hero;
    // The id needs a hero of at least level 1, but the level is recorded as given.
    if (heroData && heroLevel >= 1) rival.hero.id = heroData->Id;
    rival.hero.level = heroLevel;

    PieceInformation* keys[] = {&rival.loadout.key_a, &rival.loadout.key_b, &rival.loadout.key_c, &rival.loadout.key_d};
    std::size_t next = 0;
    for (const auto& [tower, level] : extraData.Loadout) {
        if (next == std::size(keys)) break;
        // Skipped entries use up no key: a null tower followed by x at level 3 and y at level 2
        // gives key_a x and key_b y.
        if (!tower || level < 1) continue;
        *keys[next++] = PieceInformation{tower->Id, level};
    }
    return rival;
}

// Replaces only the rival text. A record that cannot be written as JSON leaves it empty, even if
// an earlier one was stored.
void GameplayAnalytics::UpdateRivalParameters(const PVPData::MultiplayerPlayerStageData& stageData,
                                              const PVPData::MultiplayerPlayerExtraData& extraData) {
    _data.Rival = ToJsonOrEmpty(GetRivalInformation(stageData, extraData), "rival");
}

// Overwrites the previous figures and does not add to them, so the snapshot holds the latest
// values given.
void GameplayAnalytics::UpdateBrainParameters(int power, int dps, int penalty) {
    _data.GameplayPower = power;
    _data.GameplayDPS = dps;
    _data.GameplayPenaltyCount = penalty;
}

void GameplayAnalytics::NextWave() { ++_data.CurrentWave; }

// Splits health changes into losses and gains, each a running total that never shrinks. From 20, a
// change to 15 adds 5 to UsedHealth, and a later change to 18 adds 3 to BonusHealth while
// UsedHealth keeps its 5.
void GameplayAnalytics::ChangeCurrentHealth(int currentHealth) {
    if (currentHealth == _data.CurrentHealth) return;
    if (currentHealth < _data.CurrentHealth) {
        _data.UsedHealth += _data.CurrentHealth - currentHealth;
    } else {
        _data.BonusHealth += currentHealth - _data.CurrentHealth;
    }
    // Updated after the comparison, since the next change is measured from this value.
    _data.CurrentHealth = currentHealth;
}

// Adds the whole snapshot to the event's own parameters, or to an empty set when none are given.
AnalyticsParameters GameplayAnalytics::GenerateExtraParameters(AnalyticsManager::Parameters extraParameters) {
    AnalyticsParameters parameters = extraParameters ? std::move(*extraParameters) : AnalyticsParameters{};
    for (const SnapshotEntry& entry : SnapshotEntries) {
        if (entry.number) {
            // A key the caller has already set keeps the caller's value, because try_emplace adds
            // only missing keys.
            parameters.try_emplace(std::string(entry.key), AnalyticsValue(_data.*entry.number));
        } else {
            parameters.try_emplace(std::string(entry.key), AnalyticsValue(_data.*entry.text));
        }
    }
    return parameters;
}

// Returns every field to its default, so events sent afterwards no longer carry the last match's
// values.
void GameplayAnalytics::Clear() { _data = GameAnalyticsData{}; }

// Lets the game data attach the snapshot to its events through a function it is given. The lambda
// captures nothing and reads the shared snapshot at each call, so it need not be installed again
// for a new match.
void GameplayAnalytics::InstallSnapshotSource() {
    GameData::SetMatchSnapshotSource(
        [](AnalyticsParameters parameters) { return GenerateExtraParameters(std::move(parameters)); });
}
