// GameplayAnalytics: the static snapshot of the running match (mode, stage, league standing,
// milestones, power, hero, loadout, rival, waves, lives and difficulty-brain values) that is
// added to every analytics event of the match and of its result screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/services/AnalyticsManager.h"

// All static and main-thread only. The snapshot outlives the gameplay scene: the menu fills
// it when it starts a match, the result screens and the PvP give-up clear it.
class GameplayAnalytics {
public:
    GameplayAnalytics() = delete;

    // GameMode values.
    static constexpr int GameModeCampaign = 0;
    static constexpr int GameModePvp = 1;
    static constexpr int GameModePreview = 2;

    // One snapshot field per analytics key, in the order of the keys (AnalyticsEvents::Snapshot).
    struct GameAnalyticsData {
        std::int32_t GameMode = 0;
        std::int32_t PlayerMaxStage = 0;
        std::int32_t CurrentStage = 0;
        std::int32_t Attempts = 0;
        std::int32_t PVPTier = 0;
        std::int32_t PVPRank = 0;
        std::int32_t PVPStars = 0;
        std::int32_t PVPStreak = 0;
        std::int32_t PVPAttempts = 0;
        std::string PVPLayout;
        std::int32_t StageIndex = 0;
        std::int32_t Loop = 0;
        std::int32_t TotalMilestones = 0;
        std::int32_t LeftMilestones = 0;
        std::int32_t PowerRating = 0;
        std::string Character;  // JSON of a HeroInformation
        std::string Loadout;    // JSON of a LoadoutInformation
        std::string Rival;      // JSON of a HeroInformation::RivalInformation in PvP, else ""
        std::int32_t TotalWaves = 0;
        std::int32_t CurrentWave = 0;
        std::int32_t StartHealth = 0;
        std::int32_t CurrentHealth = 0;
        std::int32_t UsedHealth = 0;
        std::int32_t BonusHealth = 0;
        std::int32_t GameplayPower = 0;
        std::int32_t GameplayDPS = 0;
        std::int32_t GameplayPenaltyCount = 0;

        bool operator==(const GameAnalyticsData&) const = default;
    };

    // A piece named by id with its level (the rival's hero and towers).
    struct PieceInformation {
        std::string id;
        std::int32_t level = 0;

        bool operator==(const PieceInformation&) const = default;
        ENGINE_JSON_RECORD(PieceInformation, id, level)
    };

    // The player's hero and its four perk choices; an index is the chosen perk + 1 (0 for none).
    struct HeroInformation {
        // The PvP rival as the match meets it.
        struct RivalInformation {
            struct RivalLoadout {
                PieceInformation key_a;
                PieceInformation key_b;
                PieceInformation key_c;
                PieceInformation key_d;

                bool operator==(const RivalLoadout&) const = default;
                ENGINE_JSON_RECORD(RivalLoadout, key_a, key_b, key_c, key_d)
            };

            std::string personality;
            std::string difficulty;  // the EnemyDifficulty's name
            std::int32_t power = 0;
            PieceInformation hero;
            RivalLoadout loadout;

            bool operator==(const RivalInformation&) const = default;
            ENGINE_JSON_RECORD(RivalInformation, personality, difficulty, power, hero, loadout)
        };

        std::int32_t unlocked_heroes = 0;
        std::string id;
        std::int32_t level = 0;
        std::int32_t tower_bonus_index = 0;
        std::string tower_bonus;
        std::int32_t skill_bonus_index = 0;
        std::string skill_bonus;
        std::int32_t gadget_bonus_index = 0;
        std::string gadget_bonus;
        std::int32_t hero_bonus_index = 0;
        std::string hero_bonus;

        bool operator==(const HeroInformation&) const = default;
        ENGINE_JSON_RECORD(HeroInformation, unlocked_heroes, id, level, tower_bonus_index, tower_bonus,
                           skill_bonus_index, skill_bonus, gadget_bonus_index, gadget_bonus, hero_bonus_index,
                           hero_bonus)
    };

    // The player's unlocked tower count and the first four loadout slots; an empty slot is an
    // empty record.
    struct LoadoutInformation {
        struct TowerInformation {
            std::string id;
            std::int32_t level = 0;
            std::string ultimate;  // id of the chosen ultimate form, "" for none

            bool operator==(const TowerInformation&) const = default;
            ENGINE_JSON_RECORD(TowerInformation, id, level, ultimate)
        };

        std::int32_t unlocked_towers = 0;
        TowerInformation key_a;
        TowerInformation key_b;
        TowerInformation key_c;
        TowerInformation key_d;

        bool operator==(const LoadoutInformation&) const = default;
        ENGINE_JSON_RECORD(LoadoutInformation, unlocked_towers, key_a, key_b, key_c, key_d)
    };

    // The perk texts "{hero}.tower.{index + 1}" and so on.
    static constexpr std::string_view TowerBonusFormat = "{0}.tower.{1}";
    static constexpr std::string_view SkillBonusFormat = "{0}.skill.{1}";
    static constexpr std::string_view GadgetBonusFormat = "{0}.gadget.{1}";
    static constexpr std::string_view HeroBonusFormat = "{0}.hero.{1}";

    static const GameAnalyticsData& Data() { return _data; }

    // Replaces the whole snapshot with the match about to start.
    static void Initialize(bool pvp);
    static bool WasInitialized() { return _data.TotalWaves > 0; }
    // Fills Rival from the rival's records, leaving everything else as it is.
    static void UpdateRivalParameters(const PVPData::MultiplayerPlayerStageData& stageData,
                                      const PVPData::MultiplayerPlayerExtraData& extraData);
    static void UpdateBrainParameters(int power, int dps, int penalty);
    static void NextWave();
    // Counts every decrease of the lives into UsedHealth and every increase into BonusHealth.
    static void ChangeCurrentHealth(int currentHealth);
    // The given parameters (new ones when none are given) with every snapshot key added that
    // they do not hold yet: a key the caller set keeps its value.
    static AnalyticsParameters GenerateExtraParameters(AnalyticsManager::Parameters extraParameters = std::nullopt);
    // Zeroes the whole snapshot.
    static void Clear();
    // Lets the progress store's match-result reports carry the snapshot too
    // (GameData::SetMatchSnapshotSource); start-up calls it once.
    static void InstallSnapshotSource();

    // The records Initialize and UpdateRivalParameters serialise, from the progress store and
    // the design data as they are now.
    static HeroInformation GetHeroInformation();
    static LoadoutInformation GetLoadoutInformation();
    static HeroInformation::RivalInformation GetRivalInformation(const PVPData::MultiplayerPlayerStageData& stageData,
                                                                 const PVPData::MultiplayerPlayerExtraData& extraData);

private:
    static GameAnalyticsData _data;
};
