// PVPData: the PvP design asset: scripted rivals of the first matches, the pool of rival
// loadouts, the settings and league-star ranges per difficulty, and the rival board layouts;
// with the making of the current rival and of its strength.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/MathJson.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Rivals/MultiplayerPlayerData.h"
#include "src/services/ABParameters.h"

class AIPersonality;
class CharacterData;
class GamePieceData;

class PVPData : public engine::Asset {
public:
    static constexpr std::string_view ContentFolder = "MultiplayerPlayersData";
    static constexpr std::string_view ResourcePath = "MultiplayerPlayersData/PVPData";
    // Rivals start this tower one level above the others.
    static constexpr std::string_view BallTowerId = "weapons.ball";
    static constexpr int FullLoadoutSize = 4;
    // Under a PvP unlock from this stage on, the first scripted rival gets a fourth tower.
    static constexpr int LateUnlockStage = 6;
    static constexpr std::string_view UnlockAtParameter = "UnlockAt";
    static constexpr float NormalPowerLow = 0.8f;
    static constexpr float NormalPowerHigh = 1.2f;
    // Star ranges of a difficulty without an entry.
    static constexpr engine::Vector2 DefaultStarFactor{1.0f, 1.1f};
    static constexpr int MinStarsBase = 10;
    // A bound on the levels one rival piece can gain, so that tiny costs under a large limit
    // still end the strength loop in reasonable time.
    static constexpr int MaxGeneratedSteps = 1000;

    // The towers of a rival with their levels, in loadout order (each tower once).
    using PieceLevels = std::vector<std::pair<std::shared_ptr<GamePieceData>, int>>;

    struct DifficultySettingsData {
        struct DifficultyData {
            float PowerFactor = 0.0f;  // 0 counts as 1
            engine::Vector2 EnemiesFactor{0.0f, 0.0f};  // a range
            // The rival's damage factor moves by the step size every step time until the limit.
            float DPSFactorStepSize = 0.0f;
            float DPSFactorStepTime = 0.0f;
            float DPSFactorStepLimit = 0.0f;

            // A uniform draw between EnemiesFactor.x and EnemiesFactor.y.
            float GetEnemiesFactor() const;

            bool operator==(const DifficultyData&) const = default;

            ENGINE_JSON_RECORD(DifficultyData, PowerFactor, EnemiesFactor, DPSFactorStepSize, DPSFactorStepTime,
                               DPSFactorStepLimit)
        };

        DifficultyData VeryEasy;
        DifficultyData Easy;
        DifficultyData Normal;
        DifficultyData Hard;
        DifficultyData Extreme;
        DifficultyData Boss;

        // None for a value outside the difficulty classes.
        const DifficultyData* Find(EnemyDifficulty difficulty) const;

        ENGINE_JSON_RECORD(DifficultySettingsData, VeryEasy, Easy, Normal, Hard, Extreme, Boss)
    };

    struct StarsFactors {
        engine::Vector2 VeryEasy{0.0f, 0.0f};
        engine::Vector2 Easy{0.0f, 0.0f};
        engine::Vector2 Normal{0.0f, 0.0f};
        engine::Vector2 Hard{0.0f, 0.0f};
        engine::Vector2 Extreme{0.0f, 0.0f};
        engine::Vector2 Boss{0.0f, 0.0f};

        const engine::Vector2* Find(EnemyDifficulty difficulty) const;

        ENGINE_JSON_RECORD(StarsFactors, VeryEasy, Easy, Normal, Hard, Extreme, Boss)
    };

    // One rival.
    struct MultiplayerPlayerStageData {
        std::string PlayerName;
        EnemyDifficulty Difficulty = EnemyDifficulty::VeryEasy;
        std::string Personality;  // an AIPersonality id, "" for none
        MultiplayerPlayerData Player;
        std::string _levelLayout;  // the rival's board layout, by template path; "" for none

        // A record without a loadout counts as no rival.
        bool HasRival() const { return !Player.Loadout.empty(); }
        std::shared_ptr<AIPersonality> GetPersonality() const;

        // The asset's settings of the rival's difficulty; all zero outside the classes or without the asset.
        DifficultySettingsData::DifficultyData GetDifficultySettings() const;
        // The asset's settings of the difficulty that a power stands for between the required
        // powers of the previous, current and next win count; all zero without the asset.
        static DifficultySettingsData::DifficultyData GetDifficulty(float prevRequiredPower, float currentRequiredPower,
                                                                    float nextRequiredPower, float currentPower);
        // The class GetDifficulty picks, first match wins: above next VeryEasy; above current
        // Easy; within 0.8 to 1.2 of current Normal; above previous Hard; else Extreme.
        static EnemyDifficulty ClassifyPower(float prevRequiredPower, float currentRequiredPower,
                                             float nextRequiredPower, float currentPower);
        // The power factor of the rival's settings, or of the settings by power while rivals
        // follow the PvP power table; 1 when it is 0.
        float GetDifficultyFactor() const;
        float _GetDifficultyFactor(bool difficultyByPower) const;
        // The league-star range of its difficulty; (1, 1.1) outside the classes or without the asset.
        engine::Vector2 GetStarFactor() const;
        // A draw from the star range times max(10, the player's stars), rounded half to even.
        int GetStars() const;

        bool operator==(const MultiplayerPlayerStageData&) const = default;

        ENGINE_JSON_RECORD(MultiplayerPlayerStageData, PlayerName, Difficulty, Personality, Player, _levelLayout)
    };

    // The rival's strength: its power and the levels of its hero and towers.
    struct MultiplayerPlayerExtraData {
        std::int32_t Power = 0;
        std::pair<std::shared_ptr<CharacterData>, int> Hero{nullptr, 0};
        PieceLevels Loadout;

        // Levels bought for the rival, one random step at a time, while its power stays within
        // its difficulty's share of the player's last PvP power.
        static MultiplayerPlayerExtraData GenerateData(const MultiplayerPlayerStageData& rival);
        // The same against a given limit.
        static MultiplayerPlayerExtraData GenerateData(const MultiplayerPlayerStageData& rival, float limit);
        // The level of a tower id; 0 when the rival does not have it.
        int LevelOf(std::string_view towerId) const;
    };

    std::vector<std::string> ABPvpData;  // paths of the variants the PvP mode chooses; they carry no "AutoLoad"
    float SuddenDeathFactor = 1.0f;
    float NoHeroFactor = 1.0f;
    std::vector<MultiplayerPlayerData> AIPlayers;
    DifficultySettingsData DifficultySettings;
    StarsFactors StarFactors;
    std::vector<MultiplayerPlayerStageData> Sessions;  // scripted rivals of the first matches, in order
    std::string FallbackLayout;
    std::vector<std::string> AILayouts;
    std::vector<std::string> ABAILayouts;
    std::string DefaultHero;        // a hero id
    std::string DefaultSkill;       // a skill id
    std::string DefaultFillWeapon;  // a tower id
    std::int32_t TicketsPerGame = 2;

    // The asset, or while the PvP mode is above 0 its variant min(mode - 1, count - 1).
    static std::shared_ptr<PVPData> GetFile();
    // The choice GetFile makes; without variants, or when the chosen path names no asset, the asset itself.
    static std::shared_ptr<PVPData> SelectVariant(std::shared_ptr<PVPData> asset, int multiplayerMode);

    // AILayouts, ABAILayouts while the PVPMaps test is on, or both in that order.
    static std::vector<std::string> GetLayouts(const PVPData& data);
    static std::vector<std::string> GetLayouts(const PVPData& data, bool pvpMapsOn);
    // The scripted rival's layout when the coming match has one, else a random layout; "" without the asset.
    static std::string GetSessionLayout();
    static std::string GetFallbackLayout();
    // AIPlayers; none without the asset.
    static std::optional<std::vector<MultiplayerPlayerData>> GetAllPlayers();

    // The rival of the coming match: the stored one when it has a loadout, else a new one;
    // with the hero and skill its difficulty and the player's hero allow, and a personality.
    static MultiplayerPlayerStageData GetCurrent();
    static MultiplayerPlayerStageData _GenerateRival();

    // The index into Sessions of the scripted rival for the match after sessionCount matches;
    // none when the match meets a random rival (onboardingGames below 0 means no limit).
    static std::optional<int> ScriptedSession(const PVPData& data, int sessionCount, int onboardingGames);
    // Whether the first scripted rival gets the fill tower: the test's "UnlockAt" reads as an
    // integer of 6 or more, whatever its enabled flag.
    static bool FillsFirstLoadout(const ABParameters& pvpTest);

    ENGINE_JSON_RECORD(PVPData, ABPvpData, SuddenDeathFactor, NoHeroFactor, AIPlayers, DifficultySettings, StarFactors,
                       Sessions, FallbackLayout, AILayouts, ABAILayouts, DefaultHero, DefaultSkill, DefaultFillWeapon,
                       TicketsPerGame)
};
